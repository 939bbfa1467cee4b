// The level database: one SQLite connection for the process, opened on the first query.
//
// The working copy in the writable directory has the resource's file name (mundiales.pngs.sqlite)
// and is copied once per installation from the resource ui/mundiales.pngs.sqlite. The copy is written to a temporary
// file, checked byte for byte and renamed into place before "bd_cargada" is set, so an
// interrupted or short copy is never mistaken for a good one and is simply tried again.
//
// A working copy that SQLite proves damaged (corrupt, not a database, a failing quick_check), or
// that lacks the level table, one of its columns or any row, is set aside and copied again, and
// the progress of the rows that can still be read is carried over to the new copy. One that
// cannot be read for any other reason (another program holds a lock on it) is kept as it is and
// the player is told. A working copy found while "bd_cargada" is false is kept if sound.
//
// Failures never stop the game: they are written to stderr ("Can't open database: %s\n",
// "SQL error: %s\n") and the caller goes on. Main thread only.
#pragma once

#include <functional>
#include <string>

struct sqlite3;

/// One result row as SQLite's one-shot execute hands it over, read by column name.
/// A NULL value (or a column the row does not have) reads as "" and as 0.
class SQLRow {
public:
    SQLRow(int argc, char** values, char** names) : argc_(argc), values_(values), names_(names) {}
    /// The column's text, "" for NULL or a missing column.
    std::string text(const char* column) const;
    /// The column's text as a decimal integer (atoi rules), 0 for NULL or a missing column.
    int integer(const char* column) const;
    /// True when the row has that column and its value is not NULL.
    bool has(const char* column) const;

private:
    const char* raw(const char* column) const;
    int argc_;
    char** values_;
    char** names_;
};

/// The database connection (static functions; process-wide state).
class SQLiteHelper {
public:
    /// Called for each result row; return 0 to go on, anything else stops the statement.
    using RowCallback = std::function<int(const SQLRow&)>;

    /// Makes sure the connection is open; does nothing if it already is.
    static void openDB();
    /// Start-up, before the first query: when the working copy was made ("bd_cargada") but is
    /// missing or damaged (see above): moves a damaged one aside (beside it, as
    /// "<file>.corrupt-<unix time>"), says so once on stderr, and clears "bd_cargada",
    /// "VERSION_1.30" and "VERSION_1.31" so that the copy and its one-time corrections are made
    /// again. The Logic progress in the settings is not touched. A copy that is only locked is
    /// kept and the player told. Does nothing while a connection is open. True when it will be
    /// copied again.
    static bool verifyWorkingCopy();
    /// First-run copy of the database file; true when the working copy is in place.
    static bool initDB();
    /// Closes the connection. Inside a row callback SQLite refuses (a statement still runs):
    /// the connection then stays open and usable and only its cache memory is released.
    static void closeDB();
    /// Runs sql with SQLite's one-shot execute (opening the database first), calling onRow for
    /// each result row. On an error writes "SQL error: %s\n" and returns false.
    static bool execute(const std::string& sql, const RowCallback& onRow = {});
    /// The row callback of updates: ignores the rows.
    static int respuesta(void* data, int argc, char** argv, char** columnNames);

    /// Full path of the working copy.
    static std::string databasePath();
    /// The resource the working copy is made from.
    static const char* resourcePath() { return "ui/mundiales.pngs.sqlite"; }
    /// True while a connection is open.
    static bool isOpen() { return _db != nullptr; }
    /// How long a statement waits for another program's lock on the file before it fails.
    static constexpr int kBusyTimeoutMs = 3000;
    static int busyTimeoutMs() { return busyTimeoutMs_; }
    /// Shortens the wait in tests (kBusyTimeoutMs restores it).
    static void setBusyTimeoutForTesting(int ms) { busyTimeoutMs_ = ms; }

    static sqlite3* _db;     ///< the connection, null while closed
    static int rc;           ///< the last result code
    static char* zErrMsg;    ///< the last error message (null once reported and freed)

private:
    static int busyTimeoutMs_;
    static std::string carryFrom_;  // a set-aside copy whose rows go onto the next fresh copy
};
