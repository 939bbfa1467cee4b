// Bitmap fonts: the BMFont text descriptor (.fnt) and its page pictures.
//
// Parsing
// - The descriptor is read line by line: a tag ("info", "common", "page", "char", "kerning";
//   others such as "chars" and "kernings" are ignored) then key=value pairs, values optionally in
//   double quotes. Unknown keys are ignored. The "count" keys are never trusted for allocation:
//   storage only grows with the lines actually present, so a hostile file cannot ask for memory.
// - Required: one "common" line with lineHeight, base, scaleW, scaleH and pages; one "page" line
//   for every page id below pages; at least one "char" line. Every char needs id, x, y, width,
//   height, xoffset, yoffset, xadvance and page; chnl is optional. A kerning needs first, second
//   and amount. Numbers are plain decimal integers; anything else is a type error.
// - Ranges (a file outside them is rejected as a whole, never partly used): lineHeight 1..4096,
//   base 0..4096, scaleW and scaleH 1..8192, pages 1..16, code points 0..0x10FFFF, glyph
//   rectangles inside their page (width and height 0..4096), offsets and advances and kerning
//   amounts -4096..4096. "info" is informational: its face and size are kept when readable.
// - A duplicated char or kerning replaces the earlier one; a duplicated common or page line is
//   an error (it would make the page list ambiguous).
// - parse() is a pure function (no SDL, no files) so the fuzz target can drive it.
//
// Loading (BitmapFont::create)
// - The .fnt is read through the resource lookup; page files are relative to the .fnt's folder
//   and loaded through the director's texture cache (a missing page shows the cache's
//   placeholder, as for any picture).
// - A missing or unusable descriptor gives an empty font (no glyphs, nothing drawn) and exactly
//   one stderr line naming the file and the reason; it never crashes.
// - A descriptor is parsed once per file (path, size and modification time) and shared; its
//   pages are looked up in the texture cache for each font as before.
//
// Metrics
// - Glyphs are used at the font's native pixel size: one texture pixel per point. A line's
//   width is the sum of its glyphs' xadvance plus the kerning of each adjacent pair; a code
//   point the font lacks (and invalid UTF-8) is skipped with no advance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ref.h"
#include "engine/texture.h"

namespace engine {

/// Decodes the code point at byte i of s into cp and returns the index after it; invalid or
/// truncated sequences give U+FFFD and advance one byte.
std::size_t nextUtf8(std::string_view s, std::size_t i, uint32_t& cp);

/// One glyph of a bitmap font, as the descriptor gives it (pixels, origin top-left).
struct BitmapGlyph {
    int x = 0, y = 0;            ///< top-left corner in the page
    int width = 0, height = 0;   ///< size in the page
    int xoffset = 0, yoffset = 0;  ///< from the pen position (x right, y down from the line top)
    int xadvance = 0;            ///< pen advance after the glyph
    int page = 0;                ///< page index
};

/// Everything a .fnt descriptor says.
struct BitmapFontData {
    std::string face;              ///< info face ("" when absent)
    int size = 0;                  ///< info size (absolute value; 0 when absent)
    int lineHeight = 0;            ///< distance between lines
    int base = 0;                  ///< from the line top to the baseline
    int scaleW = 0, scaleH = 0;    ///< page size in pixels
    std::vector<std::string> pages;  ///< page file names, by id
    std::map<uint32_t, BitmapGlyph> glyphs;  ///< by code point
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;  ///< (first, second) to amount
};

/// A glyph placed on a line: where its picture goes relative to the line's pen start.
struct PlacedGlyph {
    uint32_t codepoint = 0;          ///< the character
    const BitmapGlyph* glyph = nullptr;  ///< its glyph in the font
    float x = 0.f;                   ///< left edge, points right of the line start
    float y = 0.f;                   ///< top edge, points below the line top
};

/// A loaded bitmap font with its page textures; empty when it could not be loaded.
class BitmapFont : public Ref {
public:
    /// Parses a descriptor; nullopt (and the reason in error) when it is unusable.
    static std::optional<BitmapFontData> parse(std::string_view text, std::string& error);
    /// Loads a .fnt resource and its pages; never null (an empty font on failure); autoreleased.
    static BitmapFont* create(const std::string& fntPath);

    /// True when the font has no glyphs (failed to load).
    bool empty() const { return data_->glyphs.empty(); }
    /// Why loading failed ("" when it did not).
    const std::string& error() const { return error_; }
    /// The descriptor's contents.
    const BitmapFontData& data() const { return *data_; }
    /// The .fnt path it was loaded from.
    const std::string& path() const { return path_; }
    /// Distance between lines in points (0 for an empty font).
    int lineHeight() const { return data_->lineHeight; }
    /// The glyph of a code point, or null.
    const BitmapGlyph* glyph(uint32_t codepoint) const;
    /// The kerning between two code points (0 when none).
    int kerning(uint32_t first, uint32_t second) const;
    /// Width of one line of UTF-8 text in points (advances plus kerning).
    float lineWidth(std::string_view utf8) const;
    /// The glyphs of one line of UTF-8 text, placed from the pen start.
    std::vector<PlacedGlyph> placeLine(std::string_view utf8) const;
    /// The texture of a page (null for an empty font or a bad id).
    Texture* page(int id) const;
    /// The texture paths of the pages, as given to the texture cache.
    std::vector<std::string> pagePaths() const;

    /// Use create(); public only so the factory can allocate.
    BitmapFont() = default;

protected:
    ~BitmapFont() override = default;

private:
    // Shared by every font made from the same descriptor file: labels of one font (a map's
    // hundred and fifty cells) read and parse it once.
    std::shared_ptr<const BitmapFontData> data_ = std::make_shared<const BitmapFontData>();
    std::vector<RefPtr<Texture>> pages_;
    std::string path_;
    std::string error_;
};

}  // namespace engine
