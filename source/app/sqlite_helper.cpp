#include "source/app/sqlite_helper.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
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
#include "source/app/progress_notices.h"

sqlite3* SQLiteHelper::_db = nullptr;
int SQLiteHelper::rc = SQLITE_OK;
char* SQLiteHelper::zErrMsg = nullptr;
int SQLiteHelper::busyTimeoutMs_ = SQLiteHelper::kBusyTimeoutMs;
std::string SQLiteHelper::carryFrom_;

namespace {
constexpr const char* kCopiedKey = "bd_cargada";

enum class CopyState { Sound, Missing, Damaged, Unusable };
struct CopyVerdict {
    CopyState state;
    std::string why;
};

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

// Only what SQLite itself calls corruption is damage; anything else (locked by another program,
// no permission, an I/O error) may pass, and the file must be kept.
bool provesDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The columns the game reads from the level table.
constexpr const char* kColumns[] = {"idnivel", "tiponivel", "superado", "locked", "estrellas",
                                    "textonivel", "solucion", "intentos", "pattern"};

// What the working copy at path is. It is opened for writing when it can be, so that a journal
// left by a killed write is rolled back first (a read-only check would take an interrupted but
// sound database for a damaged one).
CopyVerdict examine(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {CopyState::Missing, "it is missing"};
    // Never opened: a FIFO would hang the start for ever, and nothing else holds levels.
    if (!S_ISREG(st.st_mode)) return {CopyState::Damaged, "it is not a regular file"};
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
        return {provesDamage(rc) ? CopyState::Damaged : CopyState::Unusable, why};
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, SQLiteHelper::busyTimeoutMs());
    CopyVerdict verdict{CopyState::Sound, ""};
    // A failing statement: damage only when SQLite says so.
    auto failed = [&](int code, const char* what) {
        verdict = {provesDamage(code) ? CopyState::Damaged : CopyState::Unusable,
                   std::string(what) + " (" + sqlite3_errmsg(db) + ")"};
    };
    std::string check;
    auto firstColumn = [](void* out, int argc, char** argv, char**) {
        auto* s = static_cast<std::string*>(out);
        if (s->empty() && argc > 0) *s = argv[0] ? argv[0] : "";
        return 0;
    };
    std::vector<std::string> columns;
    auto columnName = [](void* out, int argc, char** argv, char** names) {
        for (int i = 0; i < argc; ++i)
            if (names[i] && std::strcmp(names[i], "name") == 0 && argv[i])
                static_cast<std::vector<std::string>*>(out)->push_back(argv[i]);
        return 0;
    };
    std::string count;
    if ((rc = sqlite3_exec(db, "PRAGMA quick_check", firstColumn, &check, nullptr)) != SQLITE_OK) {
        failed(rc, "it cannot be checked");
    } else if (check != "ok") {
        verdict = {CopyState::Damaged, "it is not a sound database (" + check + ")"};
    } else if ((rc = sqlite3_exec(db, "PRAGMA table_info(niveles)", columnName, &columns, nullptr)) != SQLITE_OK) {
        failed(rc, "its tables cannot be read");
    } else if (columns.empty()) {
        // An empty file is a valid, empty database to SQLite: it still holds no levels.
        verdict = {CopyState::Damaged, "it holds no level table"};
    } else {
        for (const char* want : kColumns)
            if (std::find(columns.begin(), columns.end(), want) == columns.end()) {
                verdict = {CopyState::Damaged, std::string("its level table has no column ") + want};
                break;
            }
        if (verdict.state == CopyState::Sound) {
            if ((rc = sqlite3_exec(db, "SELECT count(*) FROM niveles", firstColumn, &count, nullptr)) != SQLITE_OK)
                failed(rc, "its levels cannot be read");
            else if (count == "0")
                verdict = {CopyState::Damaged, "it holds no levels"};
        }
    }
    sqlite3_close(db);
    return verdict;
}

// The progress of the rows that can still be read from a set-aside copy: solved rows with their
// elixirs, and attempts. Reading stops quietly where the damage starts.
struct OldRow {
    int id, superado, estrellas, intentos;
};
std::vector<OldRow> readableProgress(const std::string& path) {
    std::vector<OldRow> rows;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT * FROM niveles",
            [](void* out, int argc, char** argv, char** names) {
                const SQLRow row(argc, argv, names);
                if (!row.has("idnivel")) return 0;
                const OldRow r{row.integer("idnivel"), row.integer("superado"), row.integer("estrellas"),
                               row.integer("intentos")};
                if (r.superado != 0 || r.intentos > 0) static_cast<std::vector<OldRow>*>(out)->push_back(r);
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

// Writes that progress onto the fresh copy at path, in one transaction; returns the rows carried.
int carryOver(const std::vector<OldRow>& rows, const std::string& path) {
    if (rows.empty()) return 0;
    sqlite3* db = nullptr;
    sqlite3_stmt* solved = nullptr;
    sqlite3_stmt* tried = nullptr;
    int carried = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "UPDATE niveles SET superado=1, estrellas=?1 WHERE idnivel=?2 AND superado=0", -1,
                           &solved, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "UPDATE niveles SET intentos=max(intentos, ?1) WHERE idnivel=?2", -1, &tried,
                           nullptr) == SQLITE_OK) {
        for (const OldRow& r : rows) {
            if (r.superado != 0) {
                // A solved row was paid 1 to 3 elixirs.
                sqlite3_bind_int(solved, 1, std::min(3, std::max(1, r.estrellas)));
                sqlite3_bind_int(solved, 2, r.id);
                if (sqlite3_step(solved) == SQLITE_DONE && sqlite3_changes(db) > 0) ++carried;
                sqlite3_reset(solved);
            }
            if (r.intentos > 0) {
                sqlite3_bind_int(tried, 1, r.intentos);
                sqlite3_bind_int(tried, 2, r.id);
                sqlite3_step(tried);
                sqlite3_reset(tried);
            }
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) carried = 0;
    }
    sqlite3_finalize(solved);
    sqlite3_finalize(tried);
    sqlite3_close(db);
    return carried;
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
    const std::string path = databasePath();

    // A working copy already there (the settings that recorded it were lost, or the copy was
    // made just before a kill) holds the player's Elixir progress: it is kept when it is sound,
    // set aside when it is damaged, and never copied over.
    const CopyVerdict there = examine(path);
    if (there.state == CopyState::Sound) {
        store.setBool(kCopiedKey, true);
        store.flush();
        return true;
    }
    if (there.state == CopyState::Unusable) {
        std::fprintf(stderr, "Can't open database: %s %s; it is kept as it is\n", path.c_str(), there.why.c_str());
        ProgressNotices::databaseInUse();
        return false;
    }
    if (there.state == CopyState::Damaged) {
        const std::string movedTo = setAside(path);
        if (movedTo.empty()) {
            std::fprintf(stderr, "Can't open database: %s is damaged (%s) and could not be set aside\n", path.c_str(),
                         there.why.c_str());
            return false;
        }
        std::fprintf(stderr, "Level database: %s was damaged (%s); moved it to %s and copying it again from the game\n",
                     path.c_str(), there.why.c_str(), movedTo.c_str());
        carryFrom_ = movedTo;
    }

    const std::vector<uint8_t> bytes = engine::Files::readResource(resourcePath());
    if (bytes.empty()) {
        std::fprintf(stderr, "Can't open database: %s\n", "the level database resource is missing or empty");
        return false;
    }
    // The atomic write puts a complete file in place or leaves the old one; reading it back
    // catches a copy that the disk did not keep as written.
    if (!engine::Files::writeFileAtomically(path, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "Can't open database: %s\n", "the level database could not be copied");
        ProgressNotices::cannotSave();
        return false;
    }
    if (readBack(path) != bytes) {
        std::remove(path.c_str());
        std::fprintf(stderr, "Can't open database: %s\n", "the copied level database differs from the resource");
        return false;
    }
    if (!carryFrom_.empty()) {
        const int carried = carryOver(readableProgress(carryFrom_), path);
        if (carried > 0)
            std::fprintf(stderr, "Level database: carried %i solved levels over from %s\n", carried, carryFrom_.c_str());
        carryFrom_.clear();
    }
    store.setBool(kCopiedKey, true);
    store.flush();
    return true;
}

bool SQLiteHelper::verifyWorkingCopy() {
    // An open connection is in use and has been checked already.
    if (_db) return false;
    engine::Settings& store = engine::Settings::instance();
    // Not copied yet: the copy (initDB) looks at what lies there itself.
    if (!store.getBool(kCopiedKey, false)) return false;
    const std::string path = databasePath();
    const CopyVerdict verdict = examine(path);
    if (verdict.state == CopyState::Sound) return false;
    if (verdict.state == CopyState::Unusable) {
        // Locked by another program (a backup, an open sqlite3) is not damage: keep it, say so.
        std::fprintf(stderr, "Level database: %s %s; it is kept as it is\n", path.c_str(), verdict.why.c_str());
        ProgressNotices::databaseInUse();
        return false;
    }
    std::string movedTo;
    if (verdict.state == CopyState::Damaged) {
        movedTo = setAside(path);
        if (movedTo.empty()) {
            // Never copy over what cannot be kept: the player may still want it.
            std::fprintf(stderr, "Level database: %s is damaged (%s) and could not be set aside; it is left as it is\n",
                         path.c_str(), verdict.why.c_str());
            return false;
        }
        carryFrom_ = movedTo;
    }
    // Copied again by the next open, and the one-time corrections are applied again to the copy.
    {
        engine::Settings::Batch batch;
        store.setBool(kCopiedKey, false);
        store.setBool("VERSION_1.30", false);
        store.setBool("VERSION_1.31", false);
    }
    if (movedTo.empty())
        std::fprintf(stderr, "Level database: %s %s; copying it again from the game\n", path.c_str(), verdict.why.c_str());
    else
        std::fprintf(stderr, "Level database: %s was damaged (%s); moved it to %s and copying it again from the game\n",
                     path.c_str(), verdict.why.c_str(), movedTo.c_str());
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
    // Another program reading the file (a backup) holds it only for a moment: wait for it.
    sqlite3_busy_timeout(_db, busyTimeoutMs_);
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
