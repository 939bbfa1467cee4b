/*
 * Opens fonts through SDL_ttf on first request and hands back the same handle for later requests
 * with the same resolved path, size and outline. One copy of a file's bytes serves each size
 * opened from it. A path that fails is remembered, so later requests return null without another
 * attempt or message until clear().
 */
#include "engine/font_cache.h"

#include <algorithm>
#include <cstdio>

#include "engine/files.h"

namespace engine {

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

void FontCache::clear() {
    // Fonts close before files_ is emptied, because SDL_ttf reads glyphs from those bytes for as
    // long as a font is open.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    files_.clear();
    failed_.clear();
}

bool FontCache::hasFailed(const std::string& path) const {
    return failed_.count(Files::fullPathForResource(path)) != 0;
}

std::shared_ptr<std::vector<uint8_t>> FontCache::bytesFor(const std::string& fullPath) {
    auto it = files_.find(fullPath);
    if (it != files_.end()) return it->second;
    // Checked first so a missing font gives our one line, not the generic resource line as well.
    if (!Files::resourceExists(fullPath)) {
        std::fprintf(stderr, "font not found, its labels draw nothing: %s\n", fullPath.c_str());
        failed_.insert(fullPath);
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>(Files::readResource(fullPath));
    // SDL_RWFromConstMem takes its length as an int, so a larger file cannot be passed on.
    if (bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) {
        std::fprintf(stderr, "font could not be read, its labels draw nothing: %s\n", fullPath.c_str());
        failed_.insert(fullPath);
        return nullptr;
    }
    files_[fullPath] = bytes;
    return bytes;
}

TTF_Font* FontCache::font(const std::string& path, int pixelSize, int outline) {
    if (path.empty()) return nullptr;
    const std::string full = Files::fullPathForResource(path);
    if (failed_.count(full)) return nullptr;
    // Clamping comes before the key is built, so requests for 3000 and 2048 pixels share one font.
    pixelSize = std::clamp(pixelSize, 1, 2048);
    outline = std::clamp(outline, 0, 64);
    const auto key = std::make_tuple(full, pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "SDL_ttf could not start, labels draw nothing: %s\n", TTF_GetError());
        failed_.insert(full);
        return nullptr;
    }
    std::shared_ptr<std::vector<uint8_t>> bytes = bytesFor(full);
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_ttf close rw itself, even when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        std::fprintf(stderr, "font could not be opened, its labels draw nothing: %s (%s)\n", full.c_str(),
                     TTF_GetError());
        failed_.insert(full);
        files_.erase(full);
        return nullptr;
    }
    // The outline is a setting of the font handle itself, hence its place in the key.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

}  // namespace engine
