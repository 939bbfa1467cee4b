// Files: where the game reads its content from and where it may write.
//
// Content (assets/) is read-only and found under one resource root; a relative name is joined
// to it, an absolute path is taken as is. A missing resource is an ordinary condition for a game
// that ships partial asset sets, so reading one gives an empty result and a single line on
// stderr, never an exception or a crash.
//
// Everything the game writes goes to one writable directory (XDG data home by default) and is
// written atomically: a temporary file beside the target, flushed and synced, renamed over the
// old file, then the directory synced. A crash at any point leaves either the old file or the
// new one. Tests can simulate that crash at each step through a fault hook.
//
// The state is process-wide and guarded by a mutex, so any thread may read resources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// The steps of an atomic write, in order; a test fault hook may stop the write before any one.
enum class WriteStep { OpenTemp, WriteData, SyncTemp, Rename, SyncDir };

/// Resource lookup and durable file writing (static functions; process-wide state).
class Files {
public:
    /// Same enum as engine::WriteStep, reachable as Files::WriteStep.
    using WriteStep = ::engine::WriteStep;

    /// Sets the folder the game's content is read from (default: the current directory).
    static void setResourceRoot(const std::string& dir);
    /// Sets several content folders, searched in order (built content first, then committed).
    static void setResourceRoots(const std::vector<std::string>& dirs);
    /// The first content folder.
    static std::string resourceRoot();
    /// Every content folder, in search order.
    static std::vector<std::string> resourceRoots();
    /// root + "/" + relative for the first root holding it (else the first root); "" gives the
    /// root itself and an absolute path is returned unchanged.
    static std::string fullPathForResource(const std::string& relative);
    /// True when the resource exists as a regular file.
    static bool resourceExists(const std::string& relative);
    /// The whole file's bytes; empty (and one line on stderr) when missing or unreadable.
    static std::vector<uint8_t> readResource(const std::string& relative);
    /// The whole file as a string; empty (and one line on stderr) when missing or unreadable.
    static std::string readResourceText(const std::string& relative);

    /// Sets the directory the game writes to, created with its parents when missing; "" restores the default.
    static void setWritableDirectory(const std::string& dir);
    /// The directory the game writes to, ending with '/', created if missing.
    /// Default: $XDG_DATA_HOME/quandrix/, else $HOME/.local/share/quandrix/.
    static std::string writableDirectory();
    /// Creates a directory and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& dir);

    /// Replaces fullPath with data so that a crash leaves the old or the new content, never a mix.
    /// Returns false on any failure, leaving the old file in place.
    static bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size);
    /// Test hook called before each step of an atomic write; returning true simulates a crash
    /// there (the write stops, returns false and leaves the disk as a crash would). Empty clears.
    static void setWriteFaultForTesting(std::function<bool(WriteStep)> fault);
    /// Full paths of files successfully written inside the writable directory, in order (for
    /// tests): the most recent ones, at most 1000, at least 750 once that many were written.
    static const std::vector<std::string>& filesWritten();
    /// Forgets the record of written files.
    static void clearFilesWritten();
};

}  // namespace engine
