// Feeds arbitrary bytes to the bitmap-font descriptor parser. Whatever it accepts must be a font
// the label code can use without further checks: pages for every glyph, rectangles inside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto font = engine::BitmapFont::parse(text, error);
    if (!font) {
        if (error.empty()) std::abort();  // a rejection always says why
        return 0;
    }
    if (font->glyphs.empty() || font->pages.empty() || font->lineHeight <= 0) std::abort();
    for (const auto& [id, g] : font->glyphs) {
        if (id > 0x10FFFF || g.page < 0 || static_cast<std::size_t>(g.page) >= font->pages.size()) std::abort();
        if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0) std::abort();
        if (g.x + g.width > font->scaleW || g.y + g.height > font->scaleH) std::abort();
    }
    for (const std::string& page : font->pages)
        if (page.empty()) std::abort();
    // Decoding any bytes as UTF-8 must stay inside them and always move forward.
    for (std::size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const std::size_t next = engine::nextUtf8(text, i, cp);
        if (next <= i || next > text.size() || cp > 0x10FFFF) std::abort();
        i = next;
    }
    return 0;
}
