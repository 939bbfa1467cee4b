// Shared helpers for the game's tests: a temporary content folder with a small level database
// and language files, a temporary data folder, and the process-wide game state reset per test.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/review_prompt.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "platform/headless.h"
#include "platform/start_hook.h"
#include "source/app/ad_helper.h"
#include "source/app/java_bridge.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/progress_notices.h"
#include "source/app/sqlite_helper.h"

namespace gametest {

/// The scene on stage, or null.
inline engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

/// The sound effects played so far (paths, in order), as the recording audio backend saw them.
inline std::vector<std::string> effects() {
    std::vector<std::string> out;
    if (engine::RecordingAudioBackend* r = engine::Audio::instance().recorder())
        for (const engine::AudioRecord& rec : r->records())
            if (rec.call == "effect") out.push_back(rec.path);
    return out;
}

/// Whether a node's world bounding box lies inside the window (half a point of slack).
inline bool insideWindow(engine::Node* n) {
    const engine::Size w = engine::Director::getInstance()->getWinSize();
    const engine::Rect r = n->getWorldBoundingBox();
    return r.minX() >= -0.5f && r.maxX() <= w.width + 0.5f && r.minY() >= -0.5f && r.maxY() <= w.height + 0.5f;
}

/// How the tests name a scene: its name when it has one (the level selectors), else its type.
inline std::string sceneLabel(const engine::Scene* s) {
    if (!s) return "";
    return s->getName().empty() ? s->typeName() : s->getName();
}

inline std::string makeTempDir() {
    char tmpl[] = "/tmp/quandrix-game-XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

inline bool fileExists(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

inline std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// Runs SQL on a database file directly (not through the game); returns SQLite's result code.
inline int runSql(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(dbPath.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

/// One text value read directly from a database file ("<none>" when there is no row).
inline std::string querySql(const std::string& dbPath, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "<none>";
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* p, int, char** v, char**) {
                *static_cast<std::string*>(p) = v[0] ? v[0] : "NULL";
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

/// The shipped schema with the rows the migrations touch (locked, with their old texts) and a few more.
inline const char* fixtureSql() {
    return "CREATE TABLE niveles (idnivel INTEGER PRIMARY KEY, tiponivel INTEGER NOT NULL, superado INTEGER NOT NULL "
           "DEFAULT 0, locked INTEGER NOT NULL DEFAULT 0, estrellas INTEGER NOT NULL DEFAULT 0, textonivel TEXT NOT "
           "NULL, solucion TEXT NOT NULL, intentos INTEGER NOT NULL DEFAULT 0, pattern TEXT NOT NULL DEFAULT '');"
           "INSERT INTO niveles VALUES (1,1,0,0,0,'1, 2, 3, ?','4',0,'');"
           "INSERT INTO niveles VALUES (4,1,0,1,0,'41, 37, 33, ?, 25, 21, 71, 13','29',0,'');"
           "INSERT INTO niveles VALUES (15,3,0,1,0,'7','2',0,'');"
           "INSERT INTO niveles VALUES (16,3,0,1,0,'8','1',0,'');"
           "INSERT INTO niveles VALUES (17,2,0,1,0,'9','a',0,'A:B:C:D');"
           "INSERT INTO niveles VALUES (88,1,0,1,0,'15, 29, 56, 106, ?','207',0,'');"
           "INSERT INTO niveles VALUES (115,1,0,1,0,'4, 1, 5, 6, 11, 17, 29, ?','46',0,'');"
           "INSERT INTO niveles VALUES (122,2,0,1,0,'41','d',0,'A:B:C:D');"
           "INSERT INTO niveles VALUES (137,2,0,1,0,'46','c',0,'A:B:C:D');"
           "INSERT INTO niveles VALUES (145,1,0,1,0,'?, 16, 80, 480, 3600','3',0,'');";
}

/// A content folder and a data folder in a new temporary directory.
struct TempGame {
    std::string root = makeTempDir();
    std::string res = root + "/res";
    std::string data = root + "/data";

    TempGame() {
        engine::Files::createDirectories(res + "/ui");
        engine::Files::createDirectories(res + "/locate");
        engine::Files::createDirectories(data);
        EXPECT_EQ(runSql(resourceDb(), fixtureSql()), SQLITE_OK);
        writeLanguage("en", R"({"LOCAL_NOTIFICATION_REMMEBER": "Come back!", "RATE_PREMIO_CONGRATS_CONTENT": "Gift added",
            "RATE_PREMIO_CONGRATS_TITLE": "Thanks", "NOTIFICATION_GIFT_OWNED": "A free hint",
            "NOTIFICATION_GIFT_OWNED_TITLE": "Gift", "HELLO": "Hello"})");
    }
    ~TempGame() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string resourceDb() const { return res + "/ui/mundiales.pngs.sqlite"; }
    std::string workingDb() const { return data + "/mundiales.pngs.sqlite"; }
    void writeLanguage(const std::string& code, const std::string& text) const {
        writeFile(res + "/locate/Localized_" + code + ".json", text);
    }
    platform::Options options() const {
        platform::Options o;
        o.headless = true;
        o.width = 960;
        o.height = 640;
        o.assets = res;
        o.dataDir = data;
        o.language = "en";
        o.seed = 7;
        return o;
    }
    /// Points the engine at these folders without a runtime (store and database tests).
    void useFolders() const {
        engine::Files::setResourceRoots({res});
        engine::Files::setWritableDirectory(data);
        engine::Settings::instance().open(data + "/settings.txt");
    }
};

/// Resets every process-wide piece of game state a test may have touched.
inline void resetGameState() {
    SQLiteHelper::closeDB();
    LanguageManager::resetForTesting();
    PurgeLocalizedStringCache();
    JavaBridge::install(nullptr);
    AdHelper::getInstance()->resetForTesting();
    engine::Device::clearMessageBoxLog();
    engine::Device::takePendingMessageBoxes();
    engine::Device::setLanguageCode("en");
    engine::Device::setPreferredLanguageCode("");
    engine::Audio::instance().setPlayerMusicLevel(1.f);
    engine::Audio::instance().setPlayerEffectsLevel(1.f);
    engine::Analytics::resetForTesting();
    engine::ReviewPrompt::resetForTesting();
    engine::Files::setWriteFaultForTesting({});
    engine::Clock::setFixedForTesting(std::nullopt);
    engine::Rand48::game().clearForced();
    ProgressNotices::resetForTesting();
    SQLiteHelper::setBusyTimeoutForTesting(SQLiteHelper::kBusyTimeoutMs);
    engine::Settings::instance().setSaveFailureListener({});
}

/// Each test starts from a fresh game state in its own temporary folders.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override {
        platform::releaseGameApplication();
        resetGameState();
        engine::Settings::instance().close();
    }
    RecordingJavaBridge& bridge() { return *recordingJavaBridge(); }
    TempGame game;
};

}  // namespace gametest
