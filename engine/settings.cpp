#include "engine/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <charconv>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/clock.h"
#include "engine/files.h"

namespace engine {

namespace {

const char kHeader[] = "# quandrix settings 1";
const char kEnd[] = "# end";

bool needsEscape(unsigned char c) {
    return c < 0x20 || c == '%' || c == '=';
}

std::string escape(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        if (i + 2 >= s.size()) return false;
        const int hi = hexValue(s[i + 1]);
        const int lo = hexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

enum class ReadResult { Ok, Missing, Unreadable };

// Reads a regular file only: opening does not wait (a FIFO would block for ever) and anything
// that is not a regular file is unreadable.
ReadResult readFile(const std::string& path, std::string& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::Unreadable;
    }
    char buf[16 * 1024];
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            failed = n < 0;
            break;
        }
    }
    ::close(fd);
    return failed ? ReadResult::Unreadable : ReadResult::Ok;
}

// Identifies one version of the file on disk; "" when it is missing or not a regular file.
// Every save renames a new file into place, so a change by anyone shows in the inode or mtime.
std::string stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// The number rule for ints: blanks around, an optional sign, decimal digits. Saturates at the
// 64-bit range; false when the text is no number at all.
bool parseInteger(const std::string& text, int64_t& out) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    bool negative = false;
    if (b < e && (text[b] == '+' || text[b] == '-')) negative = text[b++] == '-';
    if (b == e) return false;
    int64_t value = 0;
    bool saturated = false;
    for (size_t i = b; i < e; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        if (!saturated && value > (INT64_MAX - digit) / 10) saturated = true;
        if (!saturated) value = value * 10 + digit;
    }
    if (saturated) out = negative ? INT64_MIN : INT64_MAX;
    else out = negative ? -value : value;
    return true;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

Settings& Settings::instance() {
    static Settings s;
    return s;
}

std::string Settings::defaultFilePath() {
    return Files::writableDirectory() + "settings.txt";
}

std::string Settings::serialize(const std::map<std::string, std::string>& values) {
    std::string text = kHeader;
    text += '\n';
    for (const auto& [key, value] : values) {
        text += escape(key);
        text += '=';
        text += escape(value);
        text += '\n';
    }
    text += kEnd;
    text += '\n';
    return text;
}

bool Settings::parse(const std::string& text, std::map<std::string, std::string>& out) {
    out.clear();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    // Tolerate a file saved by an editor with CRLF line ends; a real CR is always escaped.
    for (auto& line : lines)
        if (!line.empty() && line.back() == '\r') line.pop_back();

    if (lines.size() < 2 || lines.front() != kHeader || lines.back() != kEnd) return false;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        std::string key, value;
        if (!unescape(line.substr(0, eq), key) || !unescape(line.substr(eq + 1), value)) return false;
        out[key] = std::move(value);
    }
    return true;
}

void Settings::open(const std::string& filePath) {
    if (open_) close();
    path_ = filePath;
    open_ = true;
    dirty_ = false;
    saveFailing_ = false;
    values_.clear();
    changes_.clear();
    seenStamp_.clear();
    flushCount_ = 0;
    lastSetAside_.clear();

    std::string text;
    switch (readFile(path_, text)) {
    case ReadResult::Missing:
        return;
    case ReadResult::Unreadable:
        setAside("cannot read the file");
        return;
    case ReadResult::Ok:
        break;
    }
    std::map<std::string, std::string> loaded;
    if (!parse(text, loaded)) {
        setAside("not a complete settings file");
        return;
    }
    values_ = std::move(loaded);
    seenStamp_ = stampOf(path_);
}

void Settings::refresh() const {
    if (!open_) return;
    const std::string stamp = stampOf(path_);
    if (stamp.empty() || stamp == seenStamp_) return;
    std::string text;
    std::map<std::string, std::string> loaded;
    // A file that cannot be parsed now is left for the next open to set aside; until then the
    // values in memory stand.
    if (readFile(path_, text) != ReadResult::Ok || !parse(text, loaded)) return;
    for (const auto& [key, value] : changes_) loaded[key] = value;
    values_ = std::move(loaded);
    seenStamp_ = stamp;
}

void Settings::setAside(const std::string& why) {
    // Never overwrite what may be the player's only copy of their progress: move it out of
    // the way and keep it, so it can be recovered by hand.
    const std::string base = path_ + ".corrupt-" + std::to_string(Clock::nowSeconds());
    std::string target = base;
    for (int n = 1; pathExists(target); ++n) target = base + "-" + std::to_string(n);

    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        std::string bytes;
        const bool copied = readFile(path_, bytes) == ReadResult::Ok &&
                            Files::writeFileAtomically(target, bytes.data(), bytes.size());
        if (!copied) {
            std::fprintf(stderr, "settings: %s is unreadable (%s) and could not be set aside: %s\n",
                         path_.c_str(), why.c_str(), std::strerror(errno));
            return;
        }
    }
    lastSetAside_ = target;
    std::fprintf(stderr, "settings: %s is unreadable (%s); moved it to %s and started from defaults\n",
                 path_.c_str(), why.c_str(), target.c_str());
}

void Settings::close() {
    if (open_ && (dirty_ || batchPending_)) save();
    batchPending_ = false;
    open_ = false;
    dirty_ = false;
    path_.clear();
    values_.clear();
    changes_.clear();
    seenStamp_.clear();
}

void Settings::ensureOpen() {
    if (!open_) open(defaultFilePath());
}

bool Settings::getBool(const std::string& key, bool def) {
    ensureOpen();
    refresh();
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    return def;
}

int64_t Settings::readInteger(const std::string& key, int64_t def, int64_t lo, int64_t hi) {
    ensureOpen();
    refresh();
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    int64_t value = def;
    if (parseInteger(it->second, value)) value = std::min(std::max(value, lo), hi);
    // A value written by hand (or by an older release) is stored again as it was read, so the
    // file says what the game uses.
    const std::string canonical = std::to_string(value);
    if (it->second != canonical) {
        std::fprintf(stderr, "settings: %s held '%s'; read as %s\n", key.c_str(), it->second.c_str(), canonical.c_str());
        set(key, canonical);
    }
    return value;
}

int Settings::getInt(const std::string& key, int def) { return getInt(key, def, INT_MIN, INT_MAX); }

int Settings::getInt(const std::string& key, int def, int lo, int hi) {
    return static_cast<int>(readInteger(key, def, lo, hi));
}

int64_t Settings::getInt64(const std::string& key, int64_t def, int64_t lo, int64_t hi) {
    return readInteger(key, def, lo, hi);
}

void Settings::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void Settings::setInt(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void Settings::setInt64(const std::string& key, int64_t value) {
    set(key, std::to_string(value));
}

void Settings::set(const std::string& key, std::string value) {
    ensureOpen();
    log_.add(key + "=" + value);
    changes_[key] = value;
    values_[key] = std::move(value);
    if (batchDepth_ > 0) {
        batchPending_ = true;
        return;
    }
    save();
}

void Settings::removeIf(const std::function<bool(const std::string& key)>& remove) {
    ensureOpen();
    bool removed = false;
    for (auto it = values_.begin(); it != values_.end();) {
        if (remove(it->first)) {
            log_.add("-" + it->first);
            it = values_.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    if (!removed) return;
    if (batchDepth_ > 0) {
        batchPending_ = true;
        return;
    }
    save();
}

Settings::Batch::Batch() { ++Settings::instance().batchDepth_; }

Settings::Batch::~Batch() {
    Settings& s = Settings::instance();
    if (--s.batchDepth_ > 0 || !s.batchPending_) return;
    s.batchPending_ = false;
    if (s.open_) s.save();
}

bool Settings::save() {
    // Read-modify-write: what another writer saved since stays, only our changed keys change.
    refresh();
    const std::string text = serialize(values_);
    if (Files::writeFileAtomically(path_, text.data(), text.size())) {
        dirty_ = false;
        changes_.clear();
        seenStamp_ = stampOf(path_);
        saveFailing_ = false;
        return true;
    }
    dirty_ = true;
    // Told once; the retries that follow each change stay quiet until one goes through.
    if (!saveFailing_)
        std::fprintf(stderr, "settings: could not save %s; the change is kept in memory and saved with the next one\n",
                     path_.c_str());
    saveFailing_ = true;
    if (saveFailed_) saveFailed_(path_);
    return false;
}

void Settings::flush() {
    ensureOpen();
    ++flushCount_;
    log_.add("flush");
    // Inside a batch the save waits for the batch's end, so the group stays whole.
    if (dirty_ && batchDepth_ == 0) save();
}

bool Settings::has(const std::string& key) {
    ensureOpen();
    refresh();
    return values_.count(key) != 0;
}

std::map<std::string, std::string> Settings::all() const {
    refresh();
    return values_;
}

}  // namespace engine
