#include "engine/rendered_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <SDL_image.h>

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

// A cached drawing of exactly w x h pixels, or null (missing, damaged, another size).
SDL_Surface* readEntry(const std::string& file, int w, int h) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded) return nullptr;
    SDL_Surface* out = nullptr;
    if (decoded->w == w && decoded->h == h) out = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return out;
}

// Writes the drawing beside its final name and renames it over, so that a reader never sees half
// a file; then removes the other versions of this picture at this size.
void writeEntry(const std::string& folder, const std::string& name, const std::string& sizePrefix,
                SDL_Surface* surface) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string file = folder + name;
    const std::string temp = file + ".part";
    bool written = !ec && IMG_SavePNG(surface, temp.c_str()) == 0;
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
    const std::string name = prefix + hex(hashOf(svg, svgRendererVersion())) + ".png";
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
