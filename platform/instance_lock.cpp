/*
 * Holds an exclusive flock on one file per data directory, with the open descriptors kept in a
 * static map for the life of the process. A lock that cannot be made or taken for reasons other
 * than a rival holder is reported on stderr as Unavailable. HeldElsewhere prints nothing by
 * itself; the message for it is a separate call.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include <SDL.h>

#include "source/app/language_manager.h"

namespace platform {

InstanceLockResult acquireInstanceLock(const std::string& dataDir) {
    // The descriptors stay open (and locked) until the process ends.
    static std::map<std::string, int> held;
    std::string path = dataDir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kInstanceLockFile;
    // An flock belongs to one opening of the file, so opening it again here would clash with this
    // process's own lock and give HeldElsewhere. The ending slash is settled first: "data" and
    // "data/" share one entry.
    if (held.count(path)) return InstanceLockResult::Acquired;

    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A folder made read-only since keeps its lock file, and a lock needs only to read it.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        std::fprintf(stderr, "quandrix: no lock file in %s (%s); running without one\n", dataDir.c_str(),
                     std::strerror(errno));
        return InstanceLockResult::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return InstanceLockResult::HeldElsewhere;
        std::fprintf(stderr, "quandrix: cannot lock %s (%s); running without the lock\n", path.c_str(),
                     std::strerror(err));
        return InstanceLockResult::Unavailable;
    }
    held[path] = fd;
    return InstanceLockResult::Acquired;
}

void tellAnotherCopyIsRunning(const std::string& dataDir) {
    std::fprintf(stderr, "quandrix: another copy of the game is running on the data directory %s\n", dataDir.c_str());
    const std::string text = LanguageManager::getInstance()->getStringForKey(
        "ALREADY_RUNNING", "Quandrix is already running. Switch to the open window to keep playing.");
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Quandrix", text.c_str(), nullptr);
}

}  // namespace platform
