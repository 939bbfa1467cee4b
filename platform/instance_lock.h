// One running game per data directory: a second copy on the same progress would keep its own
// values in memory and save over the first one's. The lock is an advisory lock (flock) on a
// file in the data directory, held for the rest of the process's life and released by the
// system however the process ends (a kill too), so it never goes stale.
#pragma once

#include <string>

namespace platform {

enum class InstanceLockResult {
    Acquired,     ///< this process is the one running game on the directory
    HeldElsewhere,///< another process holds it
    Unavailable,  ///< no lock file can be made there (read-only or full folder): run without one
};

/// Takes the lock of dataDir (a folder path ending with '/' or not) for the process's life.
/// Taking it again in the same process gives Acquired.
InstanceLockResult acquireInstanceLock(const std::string& dataDir);

/// For a window start that finds the lock held: a message box (in the player's language) and a
/// line on stderr saying that the game is already running.
void tellAnotherCopyIsRunning(const std::string& dataDir);

/// The lock file's name inside the data directory.
constexpr const char* kInstanceLockFile = "quandrix.lock";

}  // namespace platform
