#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

namespace engine {

namespace {
// Files written that filesWritten() remembers at most.
constexpr std::size_t kWrittenKept = 1000;
}  // namespace

namespace {

struct FilesState {
    std::mutex mutex;
    std::vector<std::string> resourceRoots{"."};
    std::string writableDir;  // "" until set or first asked for; always ends with '/'
    std::function<bool(WriteStep)> fault;
    std::vector<std::string> written;
    // Problems already told since the last write that went through: a store that keeps
    // retrying a write that cannot succeed says so once, not at every attempt.
    std::set<std::string> reported;
};

FilesState& state() {
    static FilesState s;
    return s;
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string defaultWritableDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return withSlash(xdg) + "quandrix/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/quandrix/";
    // No home at all (a bare service account): keep the data next to the process.
    return "./quandrix/";
}

std::string joinResource(const std::string& root, const std::string& relative) {
    if (relative.empty()) return root;
    if (relative.front() == '/' || root.empty()) return relative;
    if (root.back() == '/') return root + relative;
    return root + "/" + relative;
}

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[64 * 1024];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Asks the test hook whether to simulate a crash before this step.
bool crashAt(const std::function<bool(WriteStep)>& fault, WriteStep step) {
    return fault && fault(step);
}

void reportProblem(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (!state().reported.insert(line).second) return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void reportWriteError(const std::string& what, const std::string& path) {
    reportProblem("write failed (" + what + "): " + path + ": " + std::strerror(errno));
}

}  // namespace

void Files::setResourceRoot(const std::string& dir) { setResourceRoots({dir}); }

void Files::setResourceRoots(const std::vector<std::string>& dirs) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().resourceRoots = dirs.empty() ? std::vector<std::string>{"."} : dirs;
}

std::string Files::resourceRoot() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().resourceRoots.front();
}

std::vector<std::string> Files::resourceRoots() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().resourceRoots;
}

std::string Files::fullPathForResource(const std::string& relative) {
    const std::vector<std::string> roots = resourceRoots();
    if (roots.size() > 1) {
        for (const std::string& root : roots) {
            const std::string candidate = joinResource(root, relative);
            struct stat st {};
            if (::stat(candidate.c_str(), &st) == 0) return candidate;
        }
    }
    return joinResource(roots.front(), relative);
}

bool Files::resourceExists(const std::string& relative) {
    struct stat st {};
    return ::stat(fullPathForResource(relative).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<uint8_t> Files::readResource(const std::string& relative) {
    const std::string path = fullPathForResource(relative);
    std::vector<uint8_t> bytes;
    if (!readWhole(path, bytes)) {
        std::fprintf(stderr, "resource not found: %s\n", path.c_str());
        return {};
    }
    return bytes;
}

std::string Files::readResourceText(const std::string& relative) {
    const std::vector<uint8_t> bytes = readResource(relative);
    return std::string(bytes.begin(), bytes.end());
}

bool Files::createDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void Files::setWritableDirectory(const std::string& dir) {
    if (dir.empty()) {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().writableDir.clear();  // back to the default, resolved when next asked for
        return;
    }
    const std::string d = withSlash(dir);
    if (!createDirectories(d)) reportProblem("cannot create writable directory: " + d);
    std::lock_guard<std::mutex> lock(state().mutex);
    state().writableDir = d;
}

std::string Files::writableDirectory() {
    std::string dir;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        if (state().writableDir.empty()) state().writableDir = defaultWritableDirectory();
        dir = state().writableDir;
    }
    // Created on every call: the player (or a test) may have removed it since.
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 && !createDirectories(dir))
        reportProblem("cannot create writable directory: " + dir);
    return dir;
}

bool Files::writeFileAtomically(const std::string& fullPath, const void* data, size_t size) {
    std::function<bool(WriteStep)> fault;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        fault = state().fault;
    }
    const std::string tmp = fullPath + ".tmp";
    const auto* bytes = static_cast<const uint8_t*>(data);

    if (crashAt(fault, WriteStep::OpenTemp)) return false;
    // A new file every time: whatever lies at the temporary name (a leftover of a crash, or a FIFO
    // that opening would wait on for ever) is removed first and never opened.
    ::unlink(tmp.c_str());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        reportWriteError("open", tmp);
        return false;
    }

    if (crashAt(fault, WriteStep::WriteData)) {
        // A crash mid-write leaves a partial temporary file behind; the target is untouched.
        if (size > 0) std::fwrite(bytes, 1, size / 2, f);
        std::fclose(f);
        return false;
    }
    if ((size > 0 && std::fwrite(bytes, 1, size, f) != size) || std::fflush(f) != 0) {
        reportWriteError("write", tmp);
        std::fclose(f);
        ::unlink(tmp.c_str());
        return false;
    }

    if (crashAt(fault, WriteStep::SyncTemp)) {
        std::fclose(f);
        return false;
    }
    if (::fsync(::fileno(f)) != 0) {
        reportWriteError("sync", tmp);
        std::fclose(f);
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::fclose(f) != 0) {
        reportWriteError("close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }

    if (crashAt(fault, WriteStep::Rename)) return false;
    if (std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        reportWriteError("rename", fullPath);
        ::unlink(tmp.c_str());
        return false;
    }

    // Until the directory is synced the rename itself may not survive a power loss.
    if (crashAt(fault, WriteStep::SyncDir)) return false;
    const std::string dir = directoryOf(fullPath);
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd < 0) {
        reportWriteError("open directory", dir);
        return false;
    }
    // Some file systems cannot sync a directory at all; there is nothing more to do there.
    const bool synced = ::fsync(dfd) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced) reportWriteError("sync directory", dir);
    ::close(dfd);
    if (!synced) return false;

    std::lock_guard<std::mutex> lock(state().mutex);
    state().reported.clear();
    const std::string& wdir = state().writableDir.empty() ? defaultWritableDirectory() : state().writableDir;
    if (fullPath.compare(0, wdir.size(), wdir) == 0) {
        // A record for tests, kept short in a long game: the oldest quarter goes at the cap.
        std::vector<std::string>& written = state().written;
        if (written.size() >= kWrittenKept) written.erase(written.begin(), written.begin() + kWrittenKept / 4);
        written.push_back(fullPath);
    }
    return true;
}

void Files::setWriteFaultForTesting(std::function<bool(WriteStep)> fault) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().fault = std::move(fault);
}

const std::vector<std::string>& Files::filesWritten() {
    return state().written;
}

void Files::clearFilesWritten() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().written.clear();
}

}  // namespace engine
