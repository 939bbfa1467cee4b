#include "source/app/sqlite_helper.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

sqlite3* SQLiteHelper::_db = nullptr;
int SQLiteHelper::rc = SQLITE_OK;
char* SQLiteHelper::zErrMsg = nullptr;

namespace {
constexpr const char* kCopiedKey = "bd_cargada";

struct ExecContext {
    const SQLiteHelper::RowCallback* onRow;
};

int rowTrampoline(void* data, int argc, char** argv, char** names) {
    const auto* ctx = static_cast<const ExecContext*>(data);
    return (*ctx->onRow)(SQLRow(argc, argv, names));
}

// The whole file as it is on disk now (empty when it cannot be read).
std::vector<uint8_t> readBack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Why the working copy at path cannot be used, or "" when it is a sound level database. It is
// opened for writing when it can be, so that a journal left by a killed write is rolled back
// first (a read-only check would take an interrupted but sound database for a damaged one).
std::string damageOf(const std::string& path) {
    if (!pathExists(path)) return "it is missing";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK) {
        std::string why = std::string("it cannot be opened (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
        sqlite3_close(db);
        return why;
    }
    std::string verdict;
    auto firstColumn = [](void* out, int argc, char** argv, char**) {
        auto* s = static_cast<std::string*>(out);
        if (s->empty() && argc > 0) *s = argv[0] ? argv[0] : "";
        return 0;
    };
    char* err = nullptr;
    std::string why;
    if (sqlite3_exec(db, "PRAGMA quick_check", firstColumn, &verdict, &err) != SQLITE_OK) {
        why = std::string("it is not a sound database (") + (err ? err : sqlite3_errmsg(db)) + ")";
    } else if (verdict != "ok") {
        why = "it is not a sound database (" + verdict + ")";
    } else if (sqlite3_exec(db, "SELECT count(*) FROM niveles", nullptr, nullptr, &err) != SQLITE_OK) {
        // An empty file is a valid, empty database to SQLite: it still holds no levels.
        why = std::string("it holds no levels (") + (err ? err : sqlite3_errmsg(db)) + ")";
    }
    sqlite3_free(err);
    sqlite3_close(db);
    return why;
}

// Moves path (and a journal beside it, which belongs to it and must not be rolled into a fresh
// copy) to path.corrupt-<unix time>[-n]; returns where it went, "" when it could not be moved.
std::string setAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + std::to_string(engine::Clock::nowSeconds());
    std::string target = base;
    for (int n = 1; pathExists(target); ++n) target = base + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target.c_str()) != 0) return "";
    const std::string journal = path + "-journal";
    if (pathExists(journal)) std::rename(journal.c_str(), (target + "-journal").c_str());
    return target;
}
}  // namespace

// ---- rows -------------------------------------------------------------------------------

const char* SQLRow::raw(const char* column) const {
    if (!column || !names_) return nullptr;
    for (int i = 0; i < argc_; ++i)
        if (names_[i] && std::strcmp(names_[i], column) == 0) return values_ ? values_[i] : nullptr;
    return nullptr;
}

std::string SQLRow::text(const char* column) const {
    const char* v = raw(column);
    return v ? std::string(v) : std::string();
}

int SQLRow::integer(const char* column) const {
    const char* v = raw(column);
    return v ? std::atoi(v) : 0;
}

bool SQLRow::has(const char* column) const { return raw(column) != nullptr; }

// ---- connection ---------------------------------------------------------------------------

// The working copy has the resource's file name: "ui/" left out.
std::string SQLiteHelper::databasePath() {
    const std::string resource = resourcePath();
    return engine::Files::writableDirectory() + resource.substr(resource.rfind('/') + 1);
}

bool SQLiteHelper::initDB() {
    engine::Settings& store = engine::Settings::instance();
    if (store.getBool(kCopiedKey, false)) return true;

    const std::vector<uint8_t> bytes = engine::Files::readResource(resourcePath());
    if (bytes.empty()) {
        std::fprintf(stderr, "Can't open database: %s\n", "the level database resource is missing or empty");
        return false;
    }
    // The atomic write puts a complete file in place or leaves the old one; reading it back
    // catches a copy that the disk did not keep as written.
    const std::string path = databasePath();
    if (!engine::Files::writeFileAtomically(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "Can't open database: %s\n", "the level database could not be copied");
        return false;
    }
    if (readBack(path) != bytes) {
        std::remove(path.c_str());
        std::fprintf(stderr, "Can't open database: %s\n", "the copied level database differs from the resource");
        return false;
    }
    store.setBool(kCopiedKey, true);
    store.flush();
    return true;
}

bool SQLiteHelper::verifyWorkingCopy() {
    // An open connection is in use and has been checked already.
    if (_db) return false;
    engine::Settings& store = engine::Settings::instance();
    if (!store.getBool(kCopiedKey, false)) return false;
    const std::string path = databasePath();
    const std::string why = damageOf(path);
    if (why.empty()) return false;
    std::string movedTo;
    if (pathExists(path)) {
        movedTo = setAside(path);
        if (movedTo.empty()) {
            // Never copy over what cannot be kept: the player may still want it.
            std::fprintf(stderr, "Level database: %s is damaged (%s) and could not be set aside; it is left as it is\n",
                         path.c_str(), why.c_str());
            return false;
        }
    }
    // Copied again by the next open, and the one-time corrections are applied again to the copy.
    {
        engine::Settings::Batch batch;
        store.setBool(kCopiedKey, false);
        store.setBool("VERSION_1.30", false);
        store.setBool("VERSION_1.31", false);
    }
    if (movedTo.empty())
        std::fprintf(stderr, "Level database: %s %s; copying it again from the game\n", path.c_str(), why.c_str());
    else
        std::fprintf(stderr, "Level database: %s was damaged (%s); moved it to %s and copying it again from the game\n",
                     path.c_str(), why.c_str(), movedTo.c_str());
    return true;
}

void SQLiteHelper::openDB() {
    if (_db) return;
    if (!initDB()) {
        // Nothing is opened, so the next query tries the copy again.
        rc = SQLITE_CANTOPEN;
        return;
    }
    rc = sqlite3_open(databasePath().c_str(), &_db);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "Can't open database: %s\n", _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
        // SQLite hands back a handle even when opening fails; drop it so the next query retries.
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    engine::log::debug("Open database successfully");
}

void SQLiteHelper::closeDB() {
    if (!_db) return;
    rc = sqlite3_close(_db);
    if (rc == SQLITE_OK) {
        _db = nullptr;
    } else {
        // A statement is still running (we are inside its row callback): keep the connection.
        sqlite3_db_release_memory(_db);
    }
}

int SQLiteHelper::respuesta(void*, int, char**, char**) { return 0; }

bool SQLiteHelper::execute(const std::string& sql, const RowCallback& onRow) {
    openDB();
    if (!_db) {
        std::fprintf(stderr, "SQL error: %s\n", sqlite3_errstr(SQLITE_CANTOPEN));
        return false;
    }
    // Keep our own handle: a row callback may close the connection (closeDB keeps it open then,
    // but the handle must not be re-read from the static after the call).
    sqlite3* db = _db;
    zErrMsg = nullptr;
    ExecContext ctx{&onRow};
    if (onRow)
        rc = sqlite3_exec(db, sql.c_str(), rowTrampoline, &ctx, &zErrMsg);
    else
        rc = sqlite3_exec(db, sql.c_str(), respuesta, nullptr, &zErrMsg);
    if (rc != SQLITE_OK) {
        std::fprintf(stderr, "SQL error: %s\n", zErrMsg ? zErrMsg : sqlite3_errstr(rc));
        sqlite3_free(zErrMsg);
        zErrMsg = nullptr;
        return false;
    }
    return true;
}
