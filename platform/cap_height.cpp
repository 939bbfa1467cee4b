#include "platform/cap_height.h"

#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/bitmap_font.h"
#include "engine/files.h"
#include "engine/font_cache.h"
#include "engine/label.h"

namespace platform {

namespace {

// Measured at a large size so that rounding to whole pixels costs under 1 %.
constexpr int kMeasureSize = 200;

// The cap height of a TrueType font as a fraction of its size.
float ttfCapRatio(const std::string& path) {
    static std::map<std::string, float> known;
    auto it = known.find(path);
    if (it != known.end()) return it->second;
    float ratio = 0.f;
    if (TTF_Font* font = engine::FontCache::instance().font(path, kMeasureSize)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphIsProvided32(font, 'H') && TTF_GlyphMetrics32(font, 'H', &minx, &maxx, &miny, &maxy, &advance) == 0)
            ratio = static_cast<float>(maxy) / kMeasureSize;
        else  // a font without Latin capitals: its ascent is the nearest honest figure
            ratio = static_cast<float>(TTF_FontAscent(font)) / kMeasureSize;
    }
    known[path] = ratio;
    return ratio;
}

// The rows of a glyph's picture that hold ink (alpha above one half).
int inkedRows(SDL_Surface* page, const engine::BitmapGlyph& g) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(page, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return 0;
    int top = -1, bottom = -1;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = g.y; y < g.y + g.height && y < rgba->h; ++y)
        for (int x = g.x; x < g.x + g.width && x < rgba->w; ++x)
            if (pixels[y * rgba->pitch + x * 4 + 3] > 127) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    SDL_FreeSurface(rgba);
    return top < 0 ? 0 : bottom - top + 1;
}

// The inked height of a bitmap font's capitals, in its page pixels (one a point).
float bitmapCap(const engine::BitmapFont& font) {
    static std::map<std::string, float> known;
    auto it = known.find(font.path());
    if (it != known.end()) return it->second;
    float cap = 0.f;
    const engine::BitmapGlyph* g = font.glyph('H');
    if (!g) g = font.glyph('0');
    const std::vector<std::string> pages = font.pagePaths();
    if (g && g->page >= 0 && static_cast<std::size_t>(g->page) < pages.size()) {
        const std::vector<uint8_t> bytes = engine::Files::readResource(pages[static_cast<std::size_t>(g->page)]);
        if (!bytes.empty())
            if (SDL_Surface* page = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)) {
                cap = static_cast<float>(inkedRows(page, *g));
                SDL_FreeSurface(page);
            }
    }
    known[font.path()] = cap;
    return cap;
}

}  // namespace

float capHeightPoints(const engine::Label& label) {
    if (!label.isFontLoaded()) return 0.f;
    if (const engine::BitmapFont* font = label.getBitmapFont()) return bitmapCap(*font);
    return ttfCapRatio(label.getFontPath()) * label.getRenderedFontSize();
}

}  // namespace platform
