#include "engine/rendered_pictures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <unistd.h>
#include <zlib.h>

#include "engine/files.h"
#include "engine/svg_render.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct State {
    std::mutex mutex;
    std::string cacheDir;  // "" for the default
    std::vector<std::string> log;
    bool toldUnwritable = false;
};

State& state() {
    static State s;
    return s;
}

void note(const std::string& line) {
    std::lock_guard<std::mutex> lock(state().mutex);
    std::vector<std::string>& log = state().log;
    if (log.size() >= 1000) log.erase(log.begin(), log.begin() + 250);  // a long game loads many
    log.push_back(line);
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string defaultCacheDirectory() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg == '/') return withSlash(xdg) + "quandrix/pictures/";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return withSlash(home) + ".cache/quandrix/pictures/";
    return "";  // nowhere sensible: draw every time
}

// FNV-1a, 64 bits: enough to tell versions of a file apart, not meant to resist anyone.
uint64_t hashOf(const std::vector<uint8_t>& bytes, const std::string& salt) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    for (char c : salt) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::string sizeName(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// A cache entry: "QPIX", the width and height (32 bits each, little end first), the length of
// what follows, then the RGBA pixels compressed with zlib at its fastest level. Not PNG: encoding
// and decoding a PNG of a whole 4K background took longer than drawing it.
constexpr char kMagic[4] = {'Q', 'P', 'I', 'X'};
constexpr std::size_t kHeader = 16;

void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// A cached drawing of exactly w x h pixels, or null (missing, damaged, another size).
SDL_Surface* readEntry(const std::string& file, int w, int h) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return nullptr;
    std::vector<uint8_t> bytes;
    uint8_t head[kHeader];
    SDL_Surface* out = nullptr;
    if (std::fread(head, 1, kHeader, f) == kHeader && std::memcmp(head, kMagic, 4) == 0 &&
        get32(head + 4) == static_cast<uint32_t>(w) && get32(head + 8) == static_cast<uint32_t>(h)) {
        const uint32_t length = get32(head + 12);
        bytes.resize(length);
        if (length > 0 && std::fread(bytes.data(), 1, length, f) == length && std::fgetc(f) == EOF)
            out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    std::fclose(f);
    if (!out) return nullptr;
    const uLongf expected = static_cast<uLongf>(w) * static_cast<uLongf>(h) * 4;
    uLongf size = expected;
    // The surface's rows are packed (pitch = 4 w) for RGBA32, so the pixels are one block.
    if (out->pitch != w * 4 || uncompress(static_cast<Bytef*>(out->pixels), &size, bytes.data(), bytes.size()) != Z_OK ||
        size != expected) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

// The entry's bytes for a drawing (empty when it cannot be compressed).
std::vector<uint8_t> encodeEntry(SDL_Surface* surface) {
    const uLong raw = static_cast<uLong>(surface->w) * static_cast<uLong>(surface->h) * 4;
    if (surface->pitch != surface->w * 4) return {};
    std::vector<uint8_t> out(kHeader + compressBound(raw));
    uLongf length = static_cast<uLongf>(out.size() - kHeader);
    if (compress2(out.data() + kHeader, &length, static_cast<const Bytef*>(surface->pixels), raw, Z_BEST_SPEED) != Z_OK)
        return {};
    std::memcpy(out.data(), kMagic, 4);
    put32(out.data() + 4, static_cast<uint32_t>(surface->w));
    put32(out.data() + 8, static_cast<uint32_t>(surface->h));
    put32(out.data() + 12, static_cast<uint32_t>(length));
    out.resize(kHeader + length);
    return out;
}

// Writes the drawing beside its final name and renames it over, so that a reader never sees half
// a file; then removes the other versions of this picture at this size.
void writeEntry(const std::string& folder, const std::string& name, const std::string& sizePrefix,
                SDL_Surface* surface) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string file = folder + name;
    // Two copies of the game may draw the same picture at once: each writes its own file.
    static std::atomic<unsigned> serial{0};
    const std::string temp = file + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".part";
    const std::vector<uint8_t> bytes = encodeEntry(surface);
    bool written = false;
    if (!ec && !bytes.empty()) {
        if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
            written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            written = std::fclose(f) == 0 && written;
        }
    }
    if (written) {
        fs::rename(temp, file, ec);
        written = !ec;
    }
    if (!written) {
        fs::remove(temp, ec);
        std::lock_guard<std::mutex> lock(state().mutex);
        if (!state().toldUnwritable) {
            state().toldUnwritable = true;
            std::fprintf(stderr, "picture cache not written (%s): pictures are drawn again next time\n",
                         folder.c_str());
        }
        return;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string other = it->path().filename().string();
        if (other != name && other.compare(0, sizePrefix.size(), sizePrefix) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

std::string RenderedPictures::svgPathFor(const std::string& picturePath) {
    const std::string ext = ".png";
    if (picturePath.empty() || picturePath[0] == '/' || picturePath.size() <= ext.size() ||
        picturePath.compare(picturePath.size() - ext.size(), ext.size(), ext) != 0)
        return "";
    return "@svg/" + picturePath.substr(0, picturePath.size() - ext.size()) + ".svg";
}

float RenderedPictures::largestScaleFor(int baseWidth, int baseHeight) {
    if (baseWidth <= 0 || baseHeight <= 0) return 0.f;
    const double bySide = static_cast<double>(kMaxRenderedSide) / std::max(baseWidth, baseHeight);
    const double byBytes = std::sqrt(static_cast<double>(kMaxRenderedBytes) / 4.0 /
                                     (static_cast<double>(baseWidth) * static_cast<double>(baseHeight)));
    return static_cast<float>(std::min(bySide, byBytes));
}

RenderedPicture RenderedPictures::load(const std::string& picturePath, float scale) {
    RenderedPicture out;
    const std::string svgPath = svgPathFor(picturePath);
    if (svgPath.empty() || !(scale > 1.f) || !std::isfinite(scale) || !Files::resourceExists(svgPath)) return out;
    const std::vector<uint8_t> svg = Files::readResource(svgPath);
    std::string why;
    int bw = 0, bh = 0;
    if (!svgDeclaredSize(svg, bw, bh, &why)) {
        note("failed " + picturePath + ": " + why);
        std::fprintf(stderr, "picture not drawn from %s: %s\n", svgPath.c_str(), why.c_str());
        return out;
    }
    // Each side is rounded to whole pixels; a sprite divides each side by its own density, so
    // sizes in points hold.
    scale = std::min(scale, largestScaleFor(bw, bh) * 0.999f);
    const int w = static_cast<int>(std::floor(bw * scale + 0.5f)), h = static_cast<int>(std::floor(bh * scale + 0.5f));
    if (w <= bw || h <= bh || w > kMaxRenderedSide || h > kMaxRenderedSide) return out;

    const std::string dir = cacheDirectory();
    // The path names the folder: one of ours, never climbing out of the cache.
    const bool cacheable = !dir.empty() && picturePath.find("..") == std::string::npos;
    const std::string stem = picturePath.substr(0, picturePath.size() - 4);
    const std::string folder = dir + stem + "/";
    const std::string prefix = sizeName(w, h) + "-";
    const std::string name = prefix + hex(hashOf(svg, svgRendererVersion())) + ".pix";
    if (cacheable) out.surface = readEntry(folder + name, w, h);
    if (out.surface) {
        note("cached " + picturePath + " " + sizeName(w, h));
    } else {
        out.surface = renderSvg(svg, w, h, &why);
        if (!out.surface) {
            note("failed " + picturePath + ": " + why);
            std::fprintf(stderr, "picture not drawn from %s: %s\n", svgPath.c_str(), why.c_str());
            return out;
        }
        note("drawn " + picturePath + " " + sizeName(w, h));
        if (cacheable) writeEntry(folder, name, prefix, out.surface);
    }
    out.baseWidth = bw;
    out.baseHeight = bh;
    return out;
}

void RenderedPictures::setCacheDirectory(const std::string& dir) {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().cacheDir = withSlash(dir);
    state().toldUnwritable = false;
}

std::string RenderedPictures::cacheDirectory() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().cacheDir.empty() ? defaultCacheDirectory() : state().cacheDir;
}

std::vector<std::string> RenderedPictures::log() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().log;
}

void RenderedPictures::clearLog() {
    std::lock_guard<std::mutex> lock(state().mutex);
    state().log.clear();
}

}  // namespace engine
