#include "engine/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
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

ReadResult readFile(const std::string& path, std::string& out) {
    out.clear();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    char buf[16 * 1024];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? ReadResult::Unreadable : ReadResult::Ok;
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
    values_.clear();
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
}

void Settings::ensureOpen() {
    if (!open_) open(defaultFilePath());
}

bool Settings::getBool(const std::string& key, bool def) {
    ensureOpen();
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    return def;
}

int Settings::getInt(const std::string& key, int def) {
    ensureOpen();
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return def;
    const std::string& s = it->second;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (ec != std::errc() || end != s.data() + s.size()) return def;
    return value;
}

void Settings::setBool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void Settings::setInt(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void Settings::set(const std::string& key, std::string value) {
    ensureOpen();
    log_.push_back(key + "=" + value);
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
            log_.push_back("-" + it->first);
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
    const std::string text = serialize(values_);
    if (Files::writeFileAtomically(path_, text.data(), text.size())) {
        dirty_ = false;
        return true;
    }
    dirty_ = true;
    std::fprintf(stderr, "settings: could not save %s; the change is kept in memory and saved with the next one\n",
                 path_.c_str());
    return false;
}

void Settings::flush() {
    ensureOpen();
    ++flushCount_;
    log_.push_back("flush");
    // Inside a batch the save waits for the batch's end, so the group stays whole.
    if (dirty_ && batchDepth_ == 0) save();
}

bool Settings::has(const std::string& key) {
    ensureOpen();
    return values_.count(key) != 0;
}

std::map<std::string, std::string> Settings::all() const {
    return values_;
}

}  // namespace engine
