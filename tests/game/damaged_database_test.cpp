// A working copy of the level database that is damaged is set aside and copied again at
// start-up; the Logic progress in the settings stays as it was.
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
    // One start-up of the application shell (settings, migrations, first scene) and its end.
    std::string startUp() {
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

}  // namespace
