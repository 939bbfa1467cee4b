// A working copy of the level database that is damaged is set aside and copied again at
// start-up; the Logic progress in the settings stays as it was.
#include <sys/stat.h>

#include <filesystem>

#include "source/app/game_application.h"
#include "tests/game/game_test_support.h"

namespace {

using gametest::GameTest;

// Files beside the working copy that hold a set-aside copy.
std::vector<std::string> setAsideCopies(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("mundiales.pngs.sqlite.corrupt-", 0) == 0 && name.find("-journal") == std::string::npos)
            out.push_back(e.path().string());
    }
    return out;
}

class DamagedDatabaseTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Clock::setFixedForTesting(1760000000);
    }
    // The message boxes shown so far, by their text (the test language has no text for the
    // progress notices, so each shows its key).
    static std::vector<std::string> notices() {
        std::vector<std::string> out;
        for (const engine::MessageBoxRecord& box : engine::Device::messageBoxLog()) out.push_back(box.message);
        return out;
    }
    // A first start, then a quiz row solved and paid (3 elixirs) and a Logic level solved.
    void aPlayerWithProgress() {
        startUp();
        gametest::runSql(game.workingDb(), "UPDATE niveles SET superado=1, estrellas=3, intentos=2 WHERE idnivel=4");
        engine::Settings::instance().open(game.data + "/settings.txt");
        LogicSQLHelper::getInstance()->addElixiresUsuario(3);
        LogicSQLHelper::getInstance()->setNivelSuperadoLogica(1, 2);
        LogicSQLHelper::getInstance()->setTutorialSuperado();
        engine::Settings::instance().close();
        engine::Device::clearMessageBoxLog();
    }
    // One start-up of the application shell (settings, migrations, first scene) and its end.
    std::string startUp() {
        ProgressNotices::resetForTesting();  // a new run
        platform::HeadlessRuntime rt(game.options());
        EXPECT_TRUE(rt.ok());
        testing::internal::CaptureStderr();
        EXPECT_TRUE(rt.launch(platform::createGameApplication));
        const std::string err = testing::internal::GetCapturedStderr();
        SQLiteHelper::closeDB();
        platform::releaseGameApplication();
        return err;
    }
};

TEST_F(DamagedDatabaseTest, GarbageEmptyTruncatedOrMissingCopiesAreReplacedAtStartUp) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
        bool keptAside;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { gametest::writeFile(p, std::string(4096, 'x')); }, true},
        {"empty", [](const std::string& p) { gametest::writeFile(p, ""); }, true},
        {"truncated",
         [](const std::string& p) {
             const std::vector<uint8_t> b = gametest::readFile(p);
             gametest::writeFile(p, std::string(b.begin(), b.begin() + static_cast<long>(b.size() / 2)));
         },
         true},
        {"header only",
         [](const std::string& p) {
             const std::vector<uint8_t> b = gametest::readFile(p);
             gametest::writeFile(p, std::string(b.begin(), b.begin() + 100));
         },
         true},
        {"missing", [](const std::string& p) { std::remove(p.c_str()); }, false},
    };
    // A first start makes the copy and applies its corrections; the player solves some levels.
    startUp();
    engine::Settings::instance().open(game.data + "/settings.txt");
    LogicSQLHelper::getInstance()->setNivelSuperadoLogica(1, 3);
    LogicSQLHelper::getInstance()->setNivelSuperadoLogica(2, 2);
    LogicSQLHelper::getInstance()->addElixiresUsuario(20);
    engine::Settings::instance().close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t asideBefore = setAsideCopies(game.data).size();
        c.damage(game.workingDb());
        const std::vector<uint8_t> damaged = gametest::readFile(game.workingDb());

        const std::string err = startUp();
        // One message, naming the file.
        const std::string line = "Level database: " + game.workingDb();
        EXPECT_NE(err.find(line), std::string::npos) << err;
        EXPECT_EQ(err.find(line), err.rfind(line)) << err;
        EXPECT_EQ(err.find("SQL error"), std::string::npos) << err;

        // A sound copy again, with its corrections applied and every row unlocked.
        EXPECT_EQ(gametest::querySql(game.workingDb(), "PRAGMA quick_check"), "ok");
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM niveles"), "10");
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT solucion FROM niveles WHERE idnivel=88"), "208");
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM niveles WHERE locked=1"), "0");

        // The damaged bytes are kept beside it.
        const std::vector<std::string> aside = setAsideCopies(game.data);
        ASSERT_EQ(aside.size(), asideBefore + (c.keptAside ? 1u : 0u));
        if (c.keptAside) {
            bool found = false;
            for (const std::string& a : aside) found = found || gametest::readFile(a) == damaged;
            EXPECT_TRUE(found);
        }

        // The Logic progress is untouched.
        engine::Settings::instance().open(game.data + "/settings.txt");
        EXPECT_TRUE(LogicSQLHelper::getInstance()->getNivelSuperadoLogica(1));
        EXPECT_EQ(LogicSQLHelper::getInstance()->getNivelStarsLogica(2), 2);
        EXPECT_EQ(LogicSQLHelper::getInstance()->getElixiresGanados(), 20);
        EXPECT_TRUE(engine::Settings::instance().getBool("bd_cargada"));
        engine::Settings::instance().close();
    }
}

TEST_F(DamagedDatabaseTest, ASoundCopyAndItsProgressAreLeftAlone) {
    startUp();
    gametest::runSql(game.workingDb(), "UPDATE niveles SET superado=1, estrellas=3 WHERE idnivel=4");
    const std::vector<uint8_t> before = gametest::readFile(game.workingDb());
    const std::string err = startUp();
    EXPECT_EQ(err.find("Level database"), std::string::npos) << err;
    EXPECT_EQ(gametest::readFile(game.workingDb()), before);
    EXPECT_TRUE(setAsideCopies(game.data).empty());
}

TEST_F(DamagedDatabaseTest, AJournalLeftByAKilledWriteIsRolledBackNotTakenForDamage) {
    startUp();
    // A hot journal: a transaction that wrote into the file and was never committed.
    const std::string path = game.workingDb();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN; UPDATE niveles SET superado=1;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copy the files as a kill would leave them, while the transaction is still open.
    const std::vector<uint8_t> file = gametest::readFile(path);
    const std::vector<uint8_t> journal = gametest::readFile(path + "-journal");
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (journal.empty()) GTEST_SKIP() << "SQLite kept the change in memory";
    gametest::writeFile(path, std::string(file.begin(), file.end()));
    gametest::writeFile(path + "-journal", std::string(journal.begin(), journal.end()));

    const std::string err = startUp();
    EXPECT_EQ(err.find("Level database"), std::string::npos) << err;
    EXPECT_TRUE(setAsideCopies(game.data).empty());
    EXPECT_EQ(gametest::querySql(path, "SELECT count(*) FROM niveles WHERE superado=1"), "0");
}

// Another program holding the file (a backup tool, an open sqlite3 shell) is not damage: the
// copy and its solved rows are kept, the player is told once, and the next start uses it.
TEST_F(DamagedDatabaseTest, ALockedCopyIsKeptAndThePlayerTold) {
    aPlayerWithProgress();
    SQLiteHelper::setBusyTimeoutForTesting(100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(game.workingDb().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const std::string err = startUp();
    EXPECT_NE(err.find("database is locked"), std::string::npos) << err;
    EXPECT_NE(err.find("it is kept as it is"), std::string::npos) << err;
    EXPECT_EQ(notices(), std::vector<std::string>{"PROGRESS_DATABASE_IN_USE"});
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(setAsideCopies(game.data).empty());
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT superado||estrellas FROM niveles WHERE idnivel=4"), "13");
    // Released: the next start is an ordinary one.
    engine::Device::clearMessageBoxLog();
    const std::string later = startUp();
    EXPECT_EQ(later.find("Level database"), std::string::npos) << later;
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT superado||estrellas FROM niveles WHERE idnivel=4"), "13");
}

// A settings file that cannot be read is set aside, but the level database is not touched: its
// solved rows stay, the elixirs they paid and the finished tutorial come back, and one notice
// says what could not be rebuilt.
TEST_F(DamagedDatabaseTest, ALostSettingsFileKeepsTheDatabaseAndRebuildsFromIt) {
    const std::string settings = game.data + "/settings.txt";
    const std::pair<const char*, std::function<std::string(const std::string&)>> damages[] = {
        {"wrong header", [](const std::string& t) { return "# other 1" + t.substr(t.find('\n')); }},
        {"no end line", [](const std::string& t) { return t.substr(0, t.rfind("# end")); }},
        {"a bad escape", [](const std::string& t) { return t.substr(0, t.find('\n') + 1) + "KEY=%G1\n# end\n"; }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(game.data);
        std::filesystem::create_directories(game.data);
        aPlayerWithProgress();
        const std::vector<uint8_t> text = gametest::readFile(settings);
        gametest::writeFile(settings, damage(std::string(text.begin(), text.end())));
        const std::string err = startUp();
        EXPECT_EQ(notices(), std::vector<std::string>{"PROGRESS_SETTINGS_REBUILT"});
        EXPECT_TRUE(setAsideCopies(game.data).empty()) << err;
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT superado||estrellas||intentos FROM niveles WHERE idnivel=4"),
                  "132");
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM niveles"), "10");
        engine::Settings::instance().open(settings);
        LogicSQLHelper* logic = LogicSQLHelper::getInstance();
        EXPECT_EQ(logic->getElixiresGanados(), 3);
        EXPECT_TRUE(logic->getTutorialSuperado());
        EXPECT_TRUE(engine::Settings::instance().getBool("bd_cargada"));
        EXPECT_TRUE(engine::Settings::instance().getBool("VERSION_1.31"));
        // Only the settings held the Logic result.
        EXPECT_FALSE(logic->getNivelSuperadoLogica(1));
        engine::Settings::instance().close();
        // The next start is an ordinary one: nothing rebuilt or paid again.
        engine::Device::clearMessageBoxLog();
        startUp();
        EXPECT_TRUE(notices().empty());
        engine::Settings::instance().open(settings);
        EXPECT_EQ(LogicSQLHelper::getInstance()->getElixiresGanados(), 3);
        engine::Settings::instance().close();
    }
}

// A working copy that SQLite opens fine but that lacks what the game reads (no rows, no level
// table, a missing column) is damaged: it is set aside, copied again, and the progress of the
// rows that can still be read is carried over.
TEST_F(DamagedDatabaseTest, ACopyWithoutTheLevelSchemaIsReplacedWithItsProgressCarriedOver) {
    struct Case {
        const char* what;
        const char* sql;       // run on a new, empty file that takes the working copy's place
        const char* row4;      // superado, estrellas, intentos of row 4 afterwards
    };
    const Case cases[] = {
        {"no rows", "CREATE TABLE niveles (idnivel INTEGER PRIMARY KEY, tiponivel, superado, locked, estrellas, "
                    "textonivel, solucion, intentos, pattern)", "000"},
        {"no level table", "CREATE TABLE other (x)", "000"},
        {"no superado column", "CREATE TABLE niveles (idnivel INTEGER PRIMARY KEY, tiponivel, locked, estrellas, "
                               "textonivel, solucion, intentos, pattern); INSERT INTO niveles VALUES (4,1,0,2,'t','s',5,'')",
         "005"},
        {"no pattern column", "CREATE TABLE niveles (idnivel INTEGER PRIMARY KEY, tiponivel, superado, locked, "
                              "estrellas, textonivel, solucion, intentos); INSERT INTO niveles VALUES (4,1,1,0,2,'t','s',3);"
                              "INSERT INTO niveles VALUES (999,1,1,0,3,'t','s',1)",
         "123"},
    };
    startUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t asideBefore = setAsideCopies(game.data).size();
        std::remove(game.workingDb().c_str());
        ASSERT_EQ(gametest::runSql(game.workingDb(), c.sql), SQLITE_OK);
        const std::string err = startUp();
        EXPECT_NE(err.find("Level database: " + game.workingDb() + " was damaged"), std::string::npos) << err;
        EXPECT_EQ(err.find("no such column"), std::string::npos) << err;
        EXPECT_EQ(setAsideCopies(game.data).size(), asideBefore + 1);
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM niveles"), "10");
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT solucion FROM niveles WHERE idnivel=88"), "208");
        EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT superado||estrellas||intentos FROM niveles WHERE idnivel=4"),
                  c.row4);
    }
}

// Only regular files are opened: a FIFO in the working copy's place would hang the start for
// ever; it is set aside like a damaged copy and a fresh copy made.
TEST_F(DamagedDatabaseTest, AFifoInPlaceOfTheCopyIsSetAsideNotOpened) {
    startUp();
    std::remove(game.workingDb().c_str());
    ASSERT_EQ(::mkfifo(game.workingDb().c_str(), 0600), 0);
    const std::string err = startUp();
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    struct stat st {};
    ASSERT_EQ(::stat(game.workingDb().c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM niveles"), "10");
    ASSERT_EQ(setAsideCopies(game.data).size(), 1u);
}

}  // namespace
