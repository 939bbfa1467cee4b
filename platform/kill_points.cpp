/*
 * Counts the steps by which the program changes its files, and can log each one or kill the
 * process at a chosen number. Two sources feed the one counter: the write hook of engine::Files
 * and a SQLite VFS that wraps the default one. A run with only a log lists the numbered steps; the
 * same run with one of those numbers as the kill point dies there. Installation must come before a
 * database is opened, because a connection keeps the VFS it was opened with.
 */
#include "platform/kill_points.h"

#include <sqlite3.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/settings.h"

namespace platform {

namespace {

// Counting starts at 1, so 0 means no kill.
long killAt = 0;
long steps = 0;
std::FILE* logFile = nullptr;

// FNV-1a of the settings file's bytes as they are on disk now ("-" when there is none).
std::string settingsHash() {
    // Read back from disk at each logged step, so the log shows which step changed the settings.
    // An existing but empty file still gives a number, unlike a missing one.
    const std::string& path = engine::Settings::instance().filePath();
    std::FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!f) return "-";
    uint64_t h = 1469598103934665603ull;
    for (int c; (c = std::fgetc(f)) != EOF;) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    std::fclose(f);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string baseName(const char* path) {
    // SQLite passes a null name for temporary files.
    if (!path) return "-";
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// One write step is reached: logged, and the end of the process when it is the chosen one.
void reach(const char* kind, const std::string& file) {
    ++steps;
    // The line is written before the kill and flushed at once; SIGKILL would discard whatever is
    // still in the stream's buffer, losing the very step that matters.
    if (logFile) {
        std::fprintf(logFile, "%ld %s %s %s\n", steps, kind, file.c_str(), settingsHash().c_str());
        std::fflush(logFile);
    }
    if (steps == killAt) {
        // SIGKILL cannot be caught, so no destructor or exit handler gets to save anything. The
        // exit below it uses the matching code, 128 + 9.
        std::raise(SIGKILL);
        std::_Exit(137);
    }
}

const char* stepName(engine::WriteStep s) {
    switch (s) {
        case engine::WriteStep::OpenTemp: return "file-open";
        case engine::WriteStep::WriteData: return "file-write";
        case engine::WriteStep::SyncTemp: return "file-sync";
        case engine::WriteStep::Rename: return "file-rename";
        case engine::WriteStep::SyncDir: return "file-syncdir";
    }
    return "file";
}

// ---- a SQLite VFS that passes everything to the default one, with a step before each write ----

sqlite3_vfs* realVfs = nullptr;
// SQLite keeps pointers to this and to the method table rather than copies, so both must outlive
// every connection.
sqlite3_vfs killVfs;
sqlite3_io_methods killMethods;

// SQLite allocates the block and sees only its first member, so base must stay first for the casts
// to work. The wrapped VFS's own file object lies directly behind this struct in the same block.
struct KillFile {
    sqlite3_file base;
    sqlite3_file* real;
    // Used only in the log; a longer name is cut to 63 characters.
    char name[64];
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f)->real; }
const char* nameOf(sqlite3_file* f) { return reinterpret_cast<KillFile*>(f)->name; }

int kClose(sqlite3_file* f) {
    const int rc = real(f)->pMethods->xClose(real(f));
    return rc;
}
int kRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return real(f)->pMethods->xRead(real(f), buf, n, off); }
// Each write takes two numbers. If they are 7 and 8, a kill at 7 leaves the file untouched and a
// kill at 8 leaves 2048 bytes of a 4096-byte page; a kill at 9 comes after the full write.
int kWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    reach("sql-write", nameOf(f));
    // Counted here instead of through reach, which would end the process before the half write
    // could be made.
    ++steps;
    if (logFile) {
        std::fprintf(logFile, "%ld sql-write-half %s %s\n", steps, nameOf(f), settingsHash().c_str());
        std::fflush(logFile);
    }
    if (steps == killAt) {
        // The write cut in the middle: half of its bytes reach the file.
        real(f)->pMethods->xWrite(real(f), buf, n / 2, off);
        std::raise(SIGKILL);
        std::_Exit(137);
    }
    return real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int kTruncate(sqlite3_file* f, sqlite3_int64 size) {
    reach("sql-truncate", nameOf(f));
    return real(f)->pMethods->xTruncate(real(f), size);
}
int kSync(sqlite3_file* f, int flags) {
    reach("sql-sync", nameOf(f));
    return real(f)->pMethods->xSync(real(f), flags);
}
// Queries and locks change no file contents, so they pass through without a step.
int kFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int kLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int kUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int kCheckReserved(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int kFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int kSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int kDevice(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

int kOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* kf = reinterpret_cast<KillFile*>(file);
    // SQLite calls xClose after an open, even a failed one, whenever pMethods is set. It therefore
    // stays null until the wrapped open has set its own, and then follows it whatever the return
    // code.
    kf->base.pMethods = nullptr;
    kf->real = reinterpret_cast<sqlite3_file*>(kf + 1);
    std::snprintf(kf->name, sizeof kf->name, "%s", baseName(name).c_str());
    const int rc = realVfs->xOpen(realVfs, name, kf->real, flags, outFlags);
    if (kf->real->pMethods) kf->base.pMethods = &killMethods;
    return rc;
}
// In SQLite's default journal mode, deleting the journal is what commits a transaction. A kill at
// this step leaves the journal behind, and the next open rolls the change back.
int kDelete(sqlite3_vfs*, const char* name, int syncDir) {
    reach("sql-delete", baseName(name));
    return realVfs->xDelete(realVfs, name, syncDir);
}
int kAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return realVfs->xAccess(realVfs, name, flags, out); }
int kFullPath(sqlite3_vfs*, const char* name, int n, char* out) { return realVfs->xFullPathname(realVfs, name, n, out); }
void* kDlOpen(sqlite3_vfs*, const char* name) { return realVfs->xDlOpen(realVfs, name); }
void kDlError(sqlite3_vfs*, int n, char* msg) { realVfs->xDlError(realVfs, n, msg); }
void (*kDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return realVfs->xDlSym(realVfs, h, sym); }
void kDlClose(sqlite3_vfs*, void* h) { realVfs->xDlClose(realVfs, h); }
int kRandomness(sqlite3_vfs*, int n, char* out) { return realVfs->xRandomness(realVfs, n, out); }
int kSleep(sqlite3_vfs*, int us) { return realVfs->xSleep(realVfs, us); }
int kCurrentTime(sqlite3_vfs*, double* out) { return realVfs->xCurrentTime(realVfs, out); }
int kLastError(sqlite3_vfs*, int n, char* out) { return realVfs->xGetLastError ? realVfs->xGetLastError(realVfs, n, out) : 0; }

void installSqliteKillPoints() {
    sqlite3_initialize();
    // Must be looked up before killVfs is registered as the default; afterwards this would find
    // killVfs itself and each call would recurse without end.
    realVfs = sqlite3_vfs_find(nullptr);
    if (!realVfs) return;
    // Version 1 of the file methods: no shared memory and no memory mapping, so every write to a
    // file goes through xWrite (the level database uses the rollback journal, which needs neither).
    killMethods = sqlite3_io_methods{};
    killMethods.iVersion = 1;
    killMethods.xClose = kClose;
    killMethods.xRead = kRead;
    killMethods.xWrite = kWrite;
    killMethods.xTruncate = kTruncate;
    killMethods.xSync = kSync;
    killMethods.xFileSize = kFileSize;
    killMethods.xLock = kLock;
    killMethods.xUnlock = kUnlock;
    killMethods.xCheckReservedLock = kCheckReserved;
    killMethods.xFileControl = kFileControl;
    killMethods.xSectorSize = kSectorSize;
    killMethods.xDeviceCharacteristics = kDevice;

    killVfs = sqlite3_vfs{};
    // Version 1 ends at xGetLastError, so SQLite does not look for the later methods, which stay
    // null.
    killVfs.iVersion = 1;
    // Room for both objects: with 8-byte pointers KillFile takes 8 + 8 + 64 = 80 bytes, and the
    // wrapped file starts at byte 80.
    killVfs.szOsFile = static_cast<int>(sizeof(KillFile)) + realVfs->szOsFile;
    killVfs.mxPathname = realVfs->mxPathname;
    killVfs.zName = "quandrix-kill-points";
    killVfs.xOpen = kOpen;
    killVfs.xDelete = kDelete;
    killVfs.xAccess = kAccess;
    killVfs.xFullPathname = kFullPath;
    killVfs.xDlOpen = kDlOpen;
    killVfs.xDlError = kDlError;
    killVfs.xDlSym = kDlSym;
    killVfs.xDlClose = kDlClose;
    killVfs.xRandomness = kRandomness;
    killVfs.xSleep = kSleep;
    killVfs.xCurrentTime = kCurrentTime;
    killVfs.xGetLastError = kLastError;
    // The 1 makes it the default, so databases opened later without naming a VFS go through it.
    sqlite3_vfs_register(&killVfs, 1);
}

}  // namespace

void installKillPointsFromEnvironment() {
    const char* at = std::getenv("QUANDRIX_TEST_KILL_AT");
    const char* log = std::getenv("QUANDRIX_TEST_KILL_LOG");
    const char* now = std::getenv("QUANDRIX_TEST_NOW");
    // Independent of the other two variables: the clock can be fixed with no kill point or log.
    if (now && *now) engine::Clock::setFixedForTesting(std::strtoll(now, nullptr, 10));
    if (!(at && *at) && !(log && *log)) return;
    // Text that is not a number gives 0, which kills nothing.
    killAt = at ? std::strtol(at, nullptr, 10) : 0;
    // Appending keeps the lines of earlier runs; each run numbers its steps from 1 again. If the
    // file cannot be opened, steps are still counted and the kill still works.
    if (log && *log) logFile = std::fopen(log, "a");
    // The hook learns only the kind of step, so the log shows "-" for the file.
    engine::Files::setWriteFaultForTesting([](engine::WriteStep step) {
        reach(stepName(step), "-");
        return false;
    });
    installSqliteKillPoints();
}

}  // namespace platform
