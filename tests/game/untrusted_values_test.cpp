// Values in the stores that the game did not write itself (a hand-edited settings file, a total
// grown for years, a pending result for a level that is not there) are read by one rule and
// never overflow, go negative or pay twice.
#include <climits>
#include <map>
#include <string>

#include "tests/game/game_test_support.h"

namespace {

using gametest::GameTest;

class UntrustedValuesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.useFolders();
        testing::internal::CaptureStderr();
    }
    void TearDown() override {
        testing::internal::GetCapturedStderr();
        GameTest::TearDown();
    }
    LogicSQLHelper& logic() { return *LogicSQLHelper::getInstance(); }
    engine::Settings& settings() { return engine::Settings::instance(); }
    // The settings file as the player left it, then read again.
    void settingsFileHolds(const std::map<std::string, std::string>& values) {
        settings().close();
        gametest::writeFile(game.data + "/settings.txt", engine::Settings::serialize(values));
        settings().open(game.data + "/settings.txt");
    }
    std::map<std::string, std::string> onDisk() {
        std::map<std::string, std::string> out;
        const std::vector<uint8_t> bytes = gametest::readFile(game.data + "/settings.txt");
        EXPECT_TRUE(engine::Settings::parse(std::string(bytes.begin(), bytes.end()), out));
        return out;
    }
};

TEST_F(UntrustedValuesTest, CountersSaturateInsteadOfWrapping) {
    struct Case {
        const char* what;
        const char* key;
        std::string stored;
        std::function<void()> add;
        std::function<int()> read;
        int want;
    };
    const Case cases[] = {
        {"elixirs plus a bonus", "elixires_disponibles", "2147483647", [&] { logic().addElixiresUsuario(10); },
         [&] { return logic().getElixiresGanados(); }, INT_MAX},
        {"elixirs never below 0", "elixires_disponibles", "3", [&] { logic().addElixiresUsuario(-10); },
         [&] { return logic().getElixiresGanados(); }, 0},
        {"hints plus a gift", "NUMERO_PISTAS", "2147483647", [&] { logic().addHintsUsuario(1); },
         [&] { return logic().getHintsUsuario(); }, INT_MAX},
        {"attempts plus a visit", "NUMERO_PISTAS4", "2147483647", [&] { logic().sumarIntento(4, LOGICA); },
         [&] { return logic().getIntentos(4, LOGICA); }, INT_MAX},
        {"negative attempts", "NUMERO_PISTAS4", "-7", [&] { logic().sumarIntento(4, LOGICA); },
         [&] { return logic().getIntentos(4, LOGICA); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settingsFileHolds({{c.key, c.stored}});
        c.add();
        EXPECT_EQ(c.read(), c.want);
        EXPECT_EQ(onDisk()[c.key], std::to_string(c.want));
    }
}

// One rule for every int the store reads: blanks around and a '+' allowed, out of range
// clamped, anything else the key's default; the file then holds the value the game used.
TEST_F(UntrustedValuesTest, EveryIntegerKeyReadsByOneNumberRule) {
    struct Case {
        std::string stored;
        int elixirs;  // "elixires_disponibles", default 0
        int hints;    // "NUMERO_PISTAS", default 1
    };
    const Case cases[] = {
        {"40", 40, 40},           {"+40", 40, 40},      {" 40", 40, 40},       {"40 ", 40, 40},
        {"99999999999", INT_MAX, INT_MAX}, {"-5", 0, -5}, {"forty", 0, 1},      {"", 0, 1},
        {"4 0", 0, 1},            {"0x28", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.stored + "'");
        settingsFileHolds({{"elixires_disponibles", c.stored}, {"NUMERO_PISTAS", c.stored}});
        EXPECT_EQ(logic().getElixiresGanados(), c.elixirs);
        EXPECT_EQ(logic().getHintsUsuario(), c.hints);
        const std::map<std::string, std::string> file = onDisk();
        EXPECT_EQ(file.at("elixires_disponibles"), std::to_string(c.elixirs));
        EXPECT_EQ(file.at("NUMERO_PISTAS"), std::to_string(c.hints));
    }
}

// A pending result is paid only for a level the database has, with 1 to 3 elixirs, and only
// once: a record for a level recorded solved long ago is dropped, while one that was written to
// the database just before a kill (and not paid yet) is still paid.
TEST_F(UntrustedValuesTest, PendingResultsAreCheckedAgainstTheDatabase) {
    ASSERT_TRUE(logic().setNivelSuperadoElixir(16, 2));  // solved and paid long ago
    struct Case {
        const char* what;
        int id, stars;
        bool writtenNotPaid;  // the record was written to its row just before a kill
        bool payable;
    };
    const Case cases[] = {
        {"a good record", 1, 3, false, true},
        {"an unknown level", 999, 3, false, false},
        {"a million elixirs", 1, 1000000, false, false},
        {"negative elixirs", 1, -4, false, false},
        {"no elixirs", 1, 0, false, false},
        {"a level paid already", 16, 2, false, false},
        {"written to the row, then killed", 16, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logic().setAnimacionDesbloqueoPendiente(true, c.id, c.stars);
        if (c.writtenNotPaid) {
            ASSERT_TRUE(logic().grabarResultadoPendiente(c.id, c.stars));
        }
        EXPECT_EQ(logic().comprobarResultadoPendiente(), c.payable);
        // A record that can never be paid is gone; a payable one waits for the map.
        EXPECT_EQ(logic().getAnimacionDesbloqueoPendiente(), c.payable);
        if (!c.payable) {
            EXPECT_EQ(logic().getAnimacionDesbloqueoPendienteIdNivel(), 0);
            EXPECT_EQ(logic().getAnimacionDesbloqueoPendienteEstrellas(), 0);
        }
        logic().setAnimacionDesbloqueoPendiente(false, 0, 0);
    }
    // The row is not touched by the checks.
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT superado FROM niveles WHERE idnivel=1"), "0");
}

// A database that cannot answer now (another program holds a write lock) leaves the record
// pending, to be paid on a later visit.
TEST_F(UntrustedValuesTest, APendingResultWaitsWhileTheDatabaseCannotAnswer) {
    SQLiteHelper::setBusyTimeoutForTesting(50);
    ASSERT_TRUE(SQLiteHelper::execute("SELECT 1"));
    logic().setAnimacionDesbloqueoPendiente(true, 1, 2);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(game.workingDb().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(logic().comprobarResultadoPendiente());
    EXPECT_TRUE(logic().getAnimacionDesbloqueoPendiente());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(logic().comprobarResultadoPendiente());
}

}  // namespace
