// Font cache: TrueType and OpenType fonts opened once and shared by every label.
//
// - A font file is read whole through the resource lookup (Files::readResource, so the assets
//   folders apply and absolute paths work) and its bytes stay in memory for as long as any font
//   made from it is open: SDL_ttf reads glyphs from that memory lazily.
// - One TTF_Font is kept per (file, pixel size). The key is the file's full resource path, so
//   two spellings of the same resource share one entry.
// - A file that is missing or that SDL_ttf cannot open is reported on stderr once per path and
//   remembered, so later requests fail quietly and fast; callers draw nothing for it.
// - Pixel sizes are clamped to 1..2048 so a bad size can never ask FreeType for a huge raster.
// - A font with an outline is its own instance per (file, pixel size, outline width), opened
//   with the outline set and never changed: SDL_ttf forgets every glyph it has rendered when a
//   font's outline changes, so one font switched between the outline pass and the fill would
//   render and stroke every glyph of every outlined label afresh. Nobody changes a font's state.
// - The cache is process-wide and for the main thread only; it holds no reference-counted
//   objects, so it outlives director resets. clear() closes everything (tests).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

namespace engine {

/// Opens each font file once per pixel size and keeps its bytes alive.
class FontCache {
public:
    /// The process-wide cache.
    static FontCache& instance();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font of a resource path at a pixel size, drawing glyph outlines of a width in pixels
    /// (0: the glyphs themselves; clamped to 0..64), or null when the file cannot be loaded.
    TTF_Font* font(const std::string& path, int pixelSize, int outline = 0);
    /// True when the path was tried and could not be loaded.
    bool hasFailed(const std::string& path) const;
    /// Number of open fonts (all files, all sizes).
    std::size_t fontCount() const { return fonts_.size(); }
    /// Number of font files held in memory.
    std::size_t fileCount() const { return files_.size(); }
    /// Closes every font, drops the file bytes and forgets the failures.
    void clear();

private:
    FontCache() = default;
    ~FontCache();
    std::shared_ptr<std::vector<uint8_t>> bytesFor(const std::string& fullPath);

    std::map<std::string, std::shared_ptr<std::vector<uint8_t>>> files_;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

}  // namespace engine
