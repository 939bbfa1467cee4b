#include "source/app/sqlite_helper.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/files.h"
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
    std::fprintf(stdout, "Open database successfully\n");
    std::fflush(stdout);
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
