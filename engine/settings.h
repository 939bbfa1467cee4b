// Settings: the key-value store that holds the player's options and all of their progress,
// so it must never lose data.
//
// Durability: every set rewrites the whole file at once through Files::writeFileAtomically,
// so a crash or power loss at any moment leaves either the old or the new value on disk.
// flush() therefore has nothing left to do except retry a save that failed earlier. A failed
// save keeps the new value in memory, says so on stderr (and to the save-failure listener), and
// the next change tries again.
//
// Another writer: a save re-reads the file first and changes only the keys set since the last
// save, and every read picks up a file that changed on disk since it was last seen. Two
// processes on one file (which the one-instance lock normally prevents) then keep each other's
// keys instead of the last writer erasing the first one's progress.
//
// The file is plain text so it can be read and fixed by hand:
//
//   # quandrix settings 1
//   KEY=VALUE            (one line per key, sorted by key)
//   # end                (its absence means the file was cut short)
//
// '%', '=', CR, LF and every other byte below 0x20 are written as %XX in keys and values.
// Values are text: bools "true"/"false", ints in decimal. An int may be hand-edited: blanks
// around it and a leading '+' are allowed, a value out of range is clamped, anything else reads
// as the caller's default; in each of those cases the file is rewritten with the value read.
// Only regular files are read (a FIFO or a directory in its place is set aside, never waited on).
//
// A file that cannot be read is never overwritten: it is renamed to
// "<file>.corrupt-<unix time>" (with a counter suffix if that name is taken), stderr says
// where it went, and the store starts from defaults. A missing file simply means defaults.
//
// The store belongs to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/recent_log.h"

namespace engine {

/// The persistent key-value settings store.
class Settings {
public:
    /// The process's one store.
    static Settings& instance();

    /// Loads the store from filePath (closing any other file first); later sets save there.
    void open(const std::string& filePath);
    /// Retries a failed save, then forgets the values; the next use opens the default file.
    void close();
    /// True when a file is open.
    bool isOpen() const { return open_; }
    /// The file the store saves to ("" when closed).
    const std::string& filePath() const { return path_; }
    /// The file opened on first use when open() was never called: writableDirectory() + "settings.txt".
    static std::string defaultFilePath();

    /// The value if the key holds "true" or "false", else def.
    bool getBool(const std::string& key, bool def = false);
    /// The key's int (see the number rule above), clamped to the 32-bit range; def when absent.
    int getInt(const std::string& key, int def = 0);
    /// The same, clamped to [lo, hi] (def is returned as it is for a value that is no number).
    int getInt(const std::string& key, int def, int lo, int hi);
    /// The same rule in 64 bits (times in seconds).
    int64_t getInt64(const std::string& key, int64_t def, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX);
    /// Stores "true" or "false" and saves the file.
    void setBool(const std::string& key, bool value);
    /// Stores the int in decimal and saves the file.
    void setInt(const std::string& key, int value);
    /// Stores a 64-bit int in decimal and saves the file.
    void setInt64(const std::string& key, int64_t value);
    /// Called with the file's path after every save that failed (the change stays in memory).
    void setSaveFailureListener(std::function<void(const std::string& path)> listener) {
        saveFailed_ = std::move(listener);
    }
    /// True when the last save failed and its changes wait in memory.
    bool hasUnsavedChanges() const { return dirty_; }
    /// Records a flush; saves only if an earlier save failed (every set already saved).
    void flush();
    /// True when the key holds a value.
    bool has(const std::string& key);
    /// Forgets every key for which remove() is true, in one save (none is made when nothing goes).
    void removeIf(const std::function<bool(const std::string& key)>& remove);
    /// Every key with its value as text, sorted by key (empty while no file is open).
    std::map<std::string, std::string> all() const;

    /// Groups several sets into one save: while a Batch lives, sets only change the values in
    /// memory; the last Batch to end saves them all in one atomic write. A change that spans
    /// several keys (a reward and the flag that says it was paid) is then on disk all together
    /// or not at all. Batches nest.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    /// True while a Batch is open.
    bool inBatch() const { return batchDepth_ > 0; }

    /// Number of flush() calls since the store was opened (for tests).
    int flushCount() const { return flushCount_; }
    /// Where the last open() moved an unreadable file to ("" if it was readable or missing) (for tests).
    std::string lastSetAsidePath() const { return lastSetAside_; }
    /// "KEY=VALUE" per set and "flush" per flush, in order, the most recent kWriteLogKept at
    /// least (for tests).
    const std::vector<std::string>& writeLog() const { return log_.lines(); }
    static constexpr std::size_t kWriteLogKept = 512;
    /// Clears the write log.
    void clearLog() { log_.clear(); }

    /// The file's text for a set of values (the exact bytes save() writes).
    static std::string serialize(const std::map<std::string, std::string>& values);
    /// Parses a file's text; false when it is not a complete, well-formed settings file.
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);

private:
    Settings() = default;
    void ensureOpen();
    void set(const std::string& key, std::string value);
    bool save();
    void setAside(const std::string& why);
    // Takes in a file another writer changed since it was last read here; keeps unsaved changes.
    void refresh() const;
    int64_t readInteger(const std::string& key, int64_t def, int64_t lo, int64_t hi);

    std::string path_;
    bool open_ = false;
    bool dirty_ = false;
    bool saveFailing_ = false;  // the last save failed and was reported
    mutable std::map<std::string, std::string> values_;
    // Keys set since the last successful save, with their values: what a save changes on disk.
    std::map<std::string, std::string> changes_;
    // What the file on disk was when last read or written here (device, inode, size, mtime).
    mutable std::string seenStamp_;
    std::function<void(const std::string&)> saveFailed_;
    int flushCount_ = 0;
    std::string lastSetAside_;
    RecentLog log_{kWriteLogKept};
    int batchDepth_ = 0;
    bool batchPending_ = false;
};

}  // namespace engine
