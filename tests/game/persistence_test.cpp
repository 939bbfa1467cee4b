// The progress store and the level database against real files in a temporary folder.
#include <sqlite3.h>

#include "tests/game/game_test_support.h"

namespace {

using gametest::GameTest;

// Writes progress and level changes through the helper behind logic() and then checks what reached
// the disk. Settings are compared as a key-to-text map, taken from store() or parsed again from
// settings.txt, while level changes are read from the working database with querySql, apart from
// the helper's own connection. Several tests break something on purpose, by removing or replacing
// a file or by failing one step of a file write, and then check that a later call recovers. A test
// that changes the database files or reads them from outside closes the helper's connection first
// where one may be open.
class StoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The test bodies use game.data, game.workingDb() and game.resourceDb() directly, so the
        // folders have to exist before any of them runs.
        game.useFolders();
    }
    LogicSQLHelper& logic() { return *LogicSQLHelper::getInstance(); }
    engine::Settings& store() { return engine::Settings::instance(); }
};

// ---- the stored key forms -----------------------------------------------------------------

TEST_F(StoreTest, KeyFormsAreTheStoredOnes) {
    // The keys are written out in full instead of being built from n, so a change in how the
    // helper composes a key fails here and does not silently orphan progress that is already
    // stored.
    struct Case {
        int n;
        const char *hint, *attempts, *solved, *stars, *played;
    };
    const Case cases[] = {
        {3, "nivel_3_hint", "NUMERO_PISTAS3", "SUP_LOGICA__3", "STARS_LOGICA__3", "LEVEL_JUGADO_3"},
        {14, "nivel_14_hint", "NUMERO_PISTAS14", "SUP_LOGICA__14", "STARS_LOGICA__14", "LEVEL_JUGADO_14"},
        {1, "nivel_1_hint", "NUMERO_PISTAS1", "SUP_LOGICA__1", "STARS_LOGICA__1", "LEVEL_JUGADO_1"},
    };
    // The store is not reset between rows. Per-level keys start fresh on each row because the
    // levels differ, but the hint counter is shared and carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        store().clearLog();
        // The counter starts at 1 and is not held at zero: the three rows take it to 0, -1 and -2.
        // A caller that must not overdraw has to look at the balance first.
        logic().gastarPista(c.n);
        logic().sumarIntento(c.n, LOGICA);
        logic().setNivelSuperadoLogica(c.n, 2);
        logic().setNivelJugadoAlgunaVezLogica(c.n);
        EXPECT_TRUE(store().getBool(c.hint));
        // Level 14 runs before level 1, and NUMERO_PISTAS1 is a prefix of NUMERO_PISTAS14. Reading
        // 1 on both rows shows that the keys are matched whole.
        EXPECT_EQ(store().getInt(c.attempts), 1);
        EXPECT_TRUE(store().getBool(c.solved));
        EXPECT_EQ(store().getInt(c.stars), 2);
        EXPECT_TRUE(store().getBool(c.played));
    }
    // The attempts keys never touch the hint counter they share a prefix with: 1 - 3 hints paid.
    EXPECT_EQ(logic().getHintsUsuario(), -2);
    EXPECT_EQ(store().getInt("NUMERO_PISTAS"), -2);
}

TEST_F(StoreTest, FreshStoreReadsEveryDefault) {
    EXPECT_EQ(logic().getElixiresGanados(), 0);
    EXPECT_EQ(logic().getHintsUsuario(), 1);
    EXPECT_FALSE(logic().getNivelSuperadoLogica(5));
    EXPECT_EQ(logic().getNivelStarsLogica(5), 0);
    EXPECT_EQ(logic().getIntentos(5, LOGICA), 0);
    EXPECT_FALSE(logic().getTutorialSuperado());
    EXPECT_FALSE(logic().getRegaloVoto());
    EXPECT_EQ(logic().getRegaloNumero(), 0);
    EXPECT_FALSE(logic().getRegaloGastado());
    EXPECT_FALSE(logic().getRegaloNotifGastado());
    EXPECT_FALSE(logic().getAnimacionDesbloqueoPendiente());
    EXPECT_EQ(logic().getUnixTimeUltimoCollect(), 0);
    EXPECT_EQ(logic().getNumeroPremioUltimoObtenido(), 0);
    // A getter that saved its default on first use would leave a key behind, and an untouched
    // record could then no longer be told from one that was set.
    EXPECT_TRUE(store().all().empty()) << "reading must not write";
}

TEST_F(StoreTest, RecordsWriteTheirKeys) {
    logic().setAnimacionDesbloqueoPendiente(true, 42, 3);
    logic().setRegaloVoto(true, 5);
    logic().setRegaloGastado(true);
    logic().setRegaloNotif(true);
    logic().setTutorialSuperado();
    logic().setNumeroPremioUltimoObtenido(4);
    // A fixed clock makes the collection time a known number, so it can stand in the expected map
    // like the other values.
    engine::Clock::setFixedForTesting(1700000123);
    logic().setUnixTimeUltimoCollect();
    // Settings are held as text, so booleans are expected as "true" and numbers as their decimal
    // digits.
    const std::map<std::string, std::string> want = {
        {"animacion_desbloqueo_pendiente", "true"}, {"animacion_desbloqueo_pendiente_idnivel", "42"},
        {"animacion_desbloqueo_pendiente_estrellas", "3"}, {"RATE_REGALO", "true"},
        {"FLAG_REGALO_VOTO_NUMERO", "5"}, {"FLAG_REGALO_VOTO_USADO", "true"},
        {"NOTIFICATIONS_GIFT_KEY", "true"}, {"TUTORIAL_SUPERADO", "true"},
        {"DAILYPRIZES_ULTIMO_PREMIO_OBTENIDO", "4"}, {"DAILYPRIZES_UNIX_TIME_ULTIMO_COLLECT", "1700000123"},
    };
    // Comparing whole maps also catches a setter that writes a key too many, which separate
    // lookups would miss.
    EXPECT_EQ(store().all(), want);
    EXPECT_EQ(logic().getAnimacionDesbloqueoPendienteIdNivel(), 42);
    EXPECT_EQ(logic().getAnimacionDesbloqueoPendienteEstrellas(), 3);
    EXPECT_EQ(logic().getUnixTimeUltimoCollect(), 1700000123);
    // Written through at once: a second store on the same file sees everything.
    store().open(game.data + "/settings.txt");
    EXPECT_EQ(store().all(), want);
}

// The setter keeps the latest result and not the best one: 3 stars followed by 1 reads back as 1.
// A caller that wants to preserve a better earlier result has to compare before it writes.
TEST_F(StoreTest, StarsAreOverwrittenByTheSetter) {
    logic().setNivelSuperadoLogica(2, 3);
    logic().setNivelSuperadoLogica(2, 1);
    EXPECT_EQ(logic().getNivelStarsLogica(2), 1);
    EXPECT_TRUE(logic().getNivelSuperadoLogica(2));
}

// ---- requirements -------------------------------------------------------------------------

TEST(Requirements, PerLevel) {
    // Numbers without a requirement give -1, tried on both sides of the range with 0, -3 and 15.
    // The entry 1000 has a requirement of its own, which the next test meets once level 14 is
    // reached.
    const std::pair<int, int> table[] = {{1, 0},   {2, 6},   {3, 12},  {4, 18},  {5, 24},    {6, 30},
                                         {7, 34},  {8, 38},  {9, 40},  {10, 45}, {11, 50},   {12, 55},
                                         {13, 60}, {14, 75}, {15, -1}, {0, -1},  {1000, 1000}, {-3, -1}};
    for (auto [level, need] : table) EXPECT_EQ(LogicSQLHelper::getElixiresRequeridosNivelLogica(level), need) << level;
}

TEST_F(StoreTest, ElixirsToTheNextRequirement) {
    // A requirement that is met exactly counts as reached, so the distance runs to the next one: 5
    // owned lacks 1 to reach 6, but 6 owned lacks 6 to reach 12, and 38 lacks 2 to reach 40. From
    // 75 on the goal is 1000, giving 1000 - 75 = 925. Beyond that goal the result is not clamped,
    // so 1200 gives -200.
    const std::pair<int, int> table[] = {{0, 6},  {5, 1},  {6, 6},  {37, 1},    {38, 2},   {39, 1},
                                         {74, 1}, {75, 925}, {80, 920}, {1000, 0}, {1200, -200}};
    for (auto [owned, missing] : table) {
        // Setting the key directly gives each row its exact balance, where adding elixirs would
        // build on the row before.
        store().setInt("elixires_disponibles", owned);
        EXPECT_EQ(logic().getElixiresParaSiguienteNivel(), missing) << owned << " owned";
    }
}

// ---- hints -----------------------------------------------------------------------------------

TEST_F(StoreTest, HintEconomy) {
    EXPECT_EQ(logic().getHintsUsuario(), 1);
    EXPECT_FALSE(logic().userOwnsHint(3));
    logic().gastarPista(3);
    EXPECT_EQ(logic().getHintsUsuario(), 0);
    // Ownership is recorded for the level itself, so it holds although the balance is now 0.
    EXPECT_TRUE(logic().userOwnsHint(3));
    EXPECT_EQ(logic().addHintsUsuario(4), 4);
    // The quiz kinds cost a hint every time and are never owned.
    for (int quiz : {15, 16, 17}) {
        logic().gastarPista(quiz);
        EXPECT_FALSE(logic().userOwnsHint(quiz)) << quiz;
    }
    // The 4 hints added, less one for each of the three quiz kinds.
    EXPECT_EQ(logic().getHintsUsuario(), 1);
}

// A record that spans several keys is saved in one write, so a kill can never store half of it
// (the kill test, tests/stress/kill_test.py, found these with a kill between the keys).
TEST_F(StoreTest, EachRecordOfSeveralKeysIsOneSave) {
    struct Case {
        const char* what;
        std::function<void()> write;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"a hint bought", [&] { logic().gastarPista(4); }, {"nivel_4_hint", "NUMERO_PISTAS"}},
        {"a Logic result", [&] { logic().setNivelSuperadoLogica(3, 2); }, {"SUP_LOGICA__3", "STARS_LOGICA__3"}},
        {"a pending Elixir result", [&] { logic().setAnimacionDesbloqueoPendiente(true, 9, 3); },
         {"animacion_desbloqueo_pendiente", "animacion_desbloqueo_pendiente_idnivel",
          "animacion_desbloqueo_pendiente_estrellas"}},
        {"the rating gift due", [&] { logic().setRegaloVoto(true, 5); }, {"RATE_REGALO", "FLAG_REGALO_VOTO_NUMERO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A crash at the one save leaves every key of the record as it was; without the crash
        // the record is there whole.
        const std::map<std::string, std::string> before = store().all();
        // Each save opens its temporary file once, so counting OpenTemp counts saves; a record
        // written key by key would give 2 or more. Returning true fails the Rename step, the last
        // one, when the new content is complete but has not yet replaced the old file.
        int saves = 0;
        engine::Files::setWriteFaultForTesting([&](engine::WriteStep s) {
            if (s == engine::WriteStep::OpenTemp) ++saves;
            return s == engine::WriteStep::Rename;
        });
        // Captured only to keep the output of the provoked failure out of the test log; the text
        // is not checked.
        testing::internal::CaptureStderr();
        c.write();
        testing::internal::GetCapturedStderr();
        // The fault has to be lifted before the flush below, or the retry would fail at the same
        // step.
        engine::Files::setWriteFaultForTesting({});
        EXPECT_EQ(saves, 1);
        std::map<std::string, std::string> onDisk;
        const std::vector<uint8_t> bytes = gametest::readFile(game.data + "/settings.txt");
        // On the first row nothing has been saved yet, so there may be nothing to parse. The map
        // then stays empty, which agrees with the empty state before the write.
        if (!bytes.empty()) {
            ASSERT_TRUE(engine::Settings::parse(std::string(bytes.begin(), bytes.end()), onDisk));
        }
        for (const std::string& k : c.keys) {
            const auto was = before.find(k);
            const auto is = onDisk.find(k);
            // Presence is compared before the value, so a key that is absent both before the write
            // and on disk counts as unchanged.
            EXPECT_EQ(was == before.end(), is == onDisk.end()) << k;
            if (was != before.end() && is != onDisk.end()) {
                EXPECT_EQ(was->second, is->second) << k;
            }
        }
        store().flush();  // the failed save is retried whole
        const std::vector<uint8_t> after = gametest::readFile(game.data + "/settings.txt");
        ASSERT_TRUE(engine::Settings::parse(std::string(after.begin(), after.end()), onDisk));
        for (const std::string& k : c.keys) EXPECT_EQ(onDisk.count(k), 1u) << k;
    }
}

// ---- the level database ------------------------------------------------------------------------

TEST_F(StoreTest, FirstQueryCopiesEveryByteAndMarksIt) {
    // Makes sure the copy found later was made by the query and was not already there.
    ASSERT_FALSE(gametest::fileExists(game.workingDb()));
    EXPECT_TRUE(logic().sumarIntentoSQL(1));
    EXPECT_TRUE(store().getBool("bd_cargada"));
    SQLiteHelper::closeDB();
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT intentos FROM niveles WHERE idnivel=1"), "1");
    // A later start does not copy again, even when the resource changed.
    gametest::runSql(game.resourceDb(), "DELETE FROM niveles");
    EXPECT_TRUE(logic().sumarIntentoSQL(1));
    // A second copy would bring over the emptied table and give 0. In play it would also wipe the
    // attempts, stars and unlocks stored in the working file.
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM niveles"), "10");
}

// initDB makes the copy without running a level statement, so the two files can be compared before
// any update changes one of them.
TEST_F(StoreTest, CopyIsExactlyTheResource) {
    ASSERT_TRUE(SQLiteHelper::initDB());
    EXPECT_EQ(gametest::readFile(game.workingDb()), gametest::readFile(game.resourceDb()));
}

TEST_F(StoreTest, FailedCopyIsNeverMarkedDoneAndIsRetried) {
    struct Case {
        const char* what;
        bool emptyResource;
        bool missingResource;
        std::optional<engine::WriteStep> crashAt;
    };
    const Case cases[] = {
        {"empty resource", true, false, std::nullopt},
        {"missing resource", false, true, std::nullopt},
        {"crash opening the temporary file", false, false, engine::WriteStep::OpenTemp},
        {"crash while writing", false, false, engine::WriteStep::WriteData},
        {"crash before sync", false, false, engine::WriteStep::SyncTemp},
        {"crash before rename", false, false, engine::WriteStep::Rename},
    };
    // Some rows empty or delete the resource, so its bytes are kept in memory to restore it at the
    // end of each row.
    const std::vector<uint8_t> good = gametest::readFile(game.resourceDb());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row has to look like a first start. The row before ended with a good copy, an open
        // connection and the flag set, and with those left in place the query would succeed
        // without copying anything.
        SQLiteHelper::closeDB();
        std::remove(game.workingDb().c_str());
        // Cleared before the fault is armed, because saving a setting passes through the same
        // write steps and would be hit by it.
        store().setBool("bd_cargada", false);
        if (c.emptyResource) gametest::writeFile(game.resourceDb(), "");
        if (c.missingResource) std::remove(game.resourceDb().c_str());
        if (c.crashAt) {
            const engine::WriteStep at = *c.crashAt;
            engine::Files::setWriteFaultForTesting([at](engine::WriteStep s) { return s == at; });
        }
        testing::internal::CaptureStderr();
        // The failure has to reach the caller as false. The two messages checked below show that
        // the open failed and that the statement was still reported as an error.
        EXPECT_FALSE(logic().updateVersions131());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Can't open database: "), std::string::npos) << err;
        EXPECT_NE(err.find("SQL error: "), std::string::npos) << err;
        // Were the flag set after a failed copy, later starts would take the copy as done and the
        // levels would stay missing.
        EXPECT_FALSE(store().getBool("bd_cargada"));
        EXPECT_FALSE(gametest::fileExists(game.workingDb())) << "no partial working copy";
        EXPECT_FALSE(SQLiteHelper::isOpen());

        // Mended: the next query copies and works.
        engine::Files::setWriteFaultForTesting({});
        gametest::writeFile(game.resourceDb(), std::string(good.begin(), good.end()));
        EXPECT_TRUE(logic().updateVersions131());
        EXPECT_TRUE(store().getBool("bd_cargada"));
    }
}

// While the game runs a vanished copy only fails its queries; the next start-up copies it again
// (damaged_database_test.cpp).
TEST_F(StoreTest, DeletedWorkingCopyIsOnlyReplacedAtTheNextStartUp) {
    // Run for its side effect: the first query makes the working copy that is then deleted.
    ASSERT_TRUE(logic().updateVersions131());
    SQLiteHelper::closeDB();
    std::remove(game.workingDb().c_str());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(logic().setNivelDesbloqueado(4));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("SQL error: no such table: NIVELES"), std::string::npos) << err;
    // SQLite creates a blank database when it opens a path that does not exist. The file is
    // therefore back but holds no tables, which is why its mere existence does not prove a good
    // copy.
    EXPECT_TRUE(gametest::fileExists(game.workingDb()));
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT count(*) FROM sqlite_master"), "0");
}

TEST_F(StoreTest, StatementsAreExactlyTheStoredOnes) {
    // The trace below is attached to one connection, so that connection has to be open beforehand
    // and stay open until the last case has run.
    SQLiteHelper::openDB();
    ASSERT_TRUE(SQLiteHelper::isOpen());
    std::vector<std::string> ran;
    // SQLite calls the hook as each statement starts and passes the prepared statement as the
    // third argument. The lambda captures nothing, since it must convert to a plain C function
    // pointer; the vector travels through the context argument instead.
    sqlite3_trace_v2(
        SQLiteHelper::_db, SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* stmt, void*) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            return 0;
        },
        &ran);
    struct Case {
        std::function<bool()> op;
        std::vector<std::string> sql;
    };
    const Case cases[] = {
        {[&] { return logic().setNivelSuperadoElixir(88, 3); }, {"UPDATE NIVELES SET superado=1,estrellas=3 WHERE idnivel=88"}},
        {[&] { return logic().setNivelDesbloqueado(122); }, {"UPDATE NIVELES SET locked=0 WHERE idnivel=122"}},
        {[&] { return logic().sumarIntentoSQL(4); }, {"UPDATE NIVELES SET intentos=intentos+1 WHERE idnivel=4"}},
        {[&] { return logic().updateVersions131(); }, {"UPDATE niveles SET locked=0 WHERE 1"}},
        {[&] { return logic().updateVersions(); },
         {"UPDATE niveles SET textonivel='41, 37, 33, ?, 25, 21, 17, 13' WHERE idnivel=4;",
          "UPDATE niveles SET textonivel='15, 29, 56, 108, ?' WHERE idnivel=88;",
          "UPDATE niveles SET solucion='208' WHERE idnivel=88;",
          "UPDATE niveles SET textonivel='4, 1, 5, 6, 11, 17, 28, ?' WHERE idnivel=115;",
          "UPDATE niveles SET textonivel='?, 16, 80, 480, 3360' WHERE idnivel=145;",
          "UPDATE niveles SET solucion='4' WHERE idnivel=145;", "UPDATE niveles SET solucion='C' WHERE idnivel=137;",
          "UPDATE niveles SET solucion='D' WHERE idnivel=122;"}},
    };
    for (const Case& c : cases) {
        // Each case is compared with its own statements only. The match is on exact text and
        // order, so letter case and the closing semicolons count too.
        ran.clear();
        EXPECT_TRUE(c.op());
        EXPECT_EQ(ran, c.sql);
    }
    // The hook holds the address of the local vector, so it is removed before that vector goes out
    // of scope.
    sqlite3_trace_v2(SQLiteHelper::_db, 0, nullptr, nullptr);
    SQLiteHelper::closeDB();
    const std::string db = game.workingDb();
    EXPECT_EQ(gametest::querySql(db, "SELECT superado || ',' || estrellas FROM niveles WHERE idnivel=88"), "1,3");
    EXPECT_EQ(gametest::querySql(db, "SELECT intentos FROM niveles WHERE idnivel=4"), "1");
    EXPECT_EQ(gametest::querySql(db, "SELECT textonivel FROM niveles WHERE idnivel=4"), "41, 37, 33, ?, 25, 21, 17, 13");
    EXPECT_EQ(gametest::querySql(db, "SELECT textonivel || '|' || solucion FROM niveles WHERE idnivel=145"),
              "?, 16, 80, 480, 3360|4");
    // A sum of 0 over the whole table shows that the WHERE 1 update unlocked every level and not
    // just 122.
    EXPECT_EQ(gametest::querySql(db, "SELECT sum(locked) FROM niveles"), "0");
}

TEST_F(StoreTest, ElixirAttemptsTouchNoRowAndNoKey) {
    // Creates the working copy, so that the sum below is taken over real rows.
    ASSERT_TRUE(logic().updateVersions131());
    for (int scene : {15, 16, 17}) logic().sumarIntento(scene, ELIXIR);
    EXPECT_EQ(logic().getIntentos(15, ELIXIR), 0);
    SQLiteHelper::closeDB();
    EXPECT_EQ(gametest::querySql(game.workingDb(), "SELECT sum(intentos) FROM niveles"), "0");
    // rfind with start position 0 can match only at the beginning of the key, so this is a prefix
    // test. The prefix covers the keys that scenes 15, 16 and 17 would get if they were counted
    // like Logic levels.
    for (const auto& [key, value] : store().all()) EXPECT_EQ(key.rfind("NUMERO_PISTAS1", 0), std::string::npos) << key;
}

TEST_F(StoreTest, RowsReadByNameWithNullAsEmptyOrZero) {
    ASSERT_TRUE(SQLiteHelper::initDB());
    // A table without constraints lets each column be NULL in one row and filled in the other.
    gametest::runSql(game.workingDb(),
                     "CREATE TABLE loose (idnivel INTEGER, estrellas INTEGER, textonivel TEXT, pattern TEXT);"
                     "INSERT INTO loose VALUES (9, NULL, NULL, NULL); INSERT INTO loose VALUES (NULL, 2, 'x', 'A:B');");
    std::vector<std::string> seen;
    EXPECT_TRUE(SQLiteHelper::execute("SELECT * from loose ORDER BY rowid", [&](const SQLRow& row) {
        seen.push_back(std::to_string(row.integer("idnivel")) + "/" + std::to_string(row.integer("estrellas")) + "/" +
                       row.text("textonivel") + "/" + row.text("pattern") + "/" + row.text("missing") + "/" +
                       (row.has("pattern") ? "has" : "null"));
        return 0;
    }));
    // In the first row NULL reads as 0 or as empty text, and only has() tells it from a real
    // value. A column that is not in the result, here "missing", reads as empty text in both rows.
    EXPECT_EQ(seen, (std::vector<std::string>{"9/0////null", "0/2/x/A:B//has"}));
}

TEST_F(StoreTest, CloseInsideARowCallbackKeepsTheConnection) {
    int rows = 0;
    EXPECT_TRUE(SQLiteHelper::execute("SELECT count(idnivel) as numero from niveles", [&](const SQLRow& row) {
        EXPECT_EQ(row.integer("numero"), 10);
        // The statement is still running here, and closing would take the connection away beneath
        // it. The request is dropped, not postponed: the connection is still open after execute
        // has returned.
        SQLiteHelper::closeDB();
        ++rows;
        return 0;
    }));
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(SQLiteHelper::isOpen()) << "refused while the statement ran";
    EXPECT_TRUE(logic().sumarIntentoSQL(1));
    SQLiteHelper::closeDB();
    EXPECT_FALSE(SQLiteHelper::isOpen());
    EXPECT_TRUE(logic().sumarIntentoSQL(1)) << "the next query opens again";
}

TEST_F(StoreTest, FailedOpenIsRetriedAtTheNextQuery) {
    // Makes the copy first, so that the failures below come from opening the file and not from
    // copying it.
    ASSERT_TRUE(SQLiteHelper::initDB());
    std::remove(game.workingDb().c_str());
    // A directory where the file should be: SQLite cannot open it.
    ASSERT_TRUE(engine::Files::createDirectories(game.workingDb()));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(logic().sumarIntentoSQL(1));
    // The second call shows that a failed open leaves no state behind that would block or fake the
    // next attempt.
    EXPECT_FALSE(logic().sumarIntentoSQL(1));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Can't open database: "), std::string::npos) << err;
    EXPECT_NE(err.find("SQL error: "), std::string::npos) << err;
    EXPECT_FALSE(SQLiteHelper::isOpen());
    std::filesystem::remove(game.workingDb());
    // SELECT 1 names no table, so it succeeds even on the blank database that SQLite creates now
    // that the directory is gone.
    EXPECT_TRUE(SQLiteHelper::execute("SELECT 1"));
    EXPECT_TRUE(SQLiteHelper::isOpen());
}

}  // namespace
