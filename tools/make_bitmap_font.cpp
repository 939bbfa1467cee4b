// Draws a bitmap font (BMFont text format plus one page picture) from a TrueType/OpenType font:
// white glyphs with a dark outline, for numbers drawn on wooden cells.
//
//   make_bitmap_font FONT SIZE OUTLINE OUT_DIR NAME [CHARS]
//
// writes OUT_DIR/NAME.fnt and OUT_DIR/NAME_0.png. CHARS defaults to the digits and " +x/".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One character on its way to the page. x and y stay 0 until the packing loop sets them; both the
// copy onto the page and the .fnt lines then read them. The surface is held until the end of main.
struct Glyph {
    char32_t code;
    SDL_Surface* surface;
    int advance;
    int x = 0, y = 0;
};

// Returns 1 so that main can report and leave in a single return statement.
int fail(const std::string& what) {
    std::fprintf(stderr, "make_bitmap_font: %s\n", what.c_str());
    return 1;
}

// Renders one glyph as the outline colour underneath and the fill on top.
SDL_Surface* renderGlyph(TTF_Font* font, char32_t code, int outline) {
    const SDL_Color fill{255, 255, 255, 255}, edge{0x3a, 0x2a, 0x1a, 255};
    // The outline is a setting of the font, not of the call, so it has to go back to 0 before the
    // fill is drawn. That also leaves it at 0 for the metrics main asks for afterwards.
    TTF_SetFontOutline(font, outline);
    SDL_Surface* back = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), edge);
    TTF_SetFontOutline(font, 0);
    SDL_Surface* front = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), fill);
    if (!back || !front) {
        if (back) SDL_FreeSurface(back);
        if (front) SDL_FreeSurface(front);
        return nullptr;
    }
    // The outlined picture has an extra margin of `outline` pixels on each side, so the fill is
    // shifted by that much to sit centred: with outline 2 it starts at (2,2).
    SDL_Rect at{outline, outline, front->w, front->h};
    SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front, nullptr, back, &at);
    SDL_FreeSurface(front);
    return back;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) return fail("usage: make_bitmap_font FONT SIZE OUTLINE OUT_DIR NAME [CHARS]");
    const std::string fontPath = argv[1], outDir = argv[4], name = argv[5];
    const int size = std::atoi(argv[2]), outline = std::atoi(argv[3]);
    const std::string chars = argc > 6 ? argv[6] : "0123456789 +x/";
    if (size <= 0 || outline < 0) return fail("bad size or outline");
    if (TTF_Init() != 0) return fail(TTF_GetError());
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) return fail(std::string("cannot open ") + fontPath + ": " + TTF_GetError());

    std::vector<Glyph> glyphs;
    for (char c : chars) {
        // Going through unsigned char keeps a byte above 127 from becoming a huge code where char
        // is signed.
        const auto code = static_cast<char32_t>(static_cast<unsigned char>(c));
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(code), &minx, &maxx, &miny, &maxy, &advance) != 0)
            return fail(std::string("glyph missing: ") + c);
        // A space has no ink, so one clear pixel stands in for it; its width in a text comes from
        // the advance alone.
        SDL_Surface* s = c == ' ' ? SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)
                                  : renderGlyph(font, code, outline);
        if (!s) return fail(std::string("cannot render ") + c + ": " + TTF_GetError());
        if (c == ' ') SDL_FillRect(s, nullptr, 0);
        glyphs.push_back({code, s, advance + outline});
    }

    // Shelf packing into one page.
    const int pageW = 512;
    int x = 2, y = 2, rowH = 0;
    for (Glyph& g : glyphs) {
        // A glyph 30 wide takes 32 with its gap, so 15 fit in a row; the 16th, at x = 482, would
        // need 514 and starts a new shelf below the tallest glyph of the finished one.
        if (x + g.surface->w + 2 > pageW) {
            x = 2;
            y += rowH + 2;
            rowH = 0;
        }
        g.x = x;
        g.y = y;
        x += g.surface->w + 2;
        rowH = std::max(rowH, g.surface->h);
    }
    // Doubles up to a power of two: a last shelf at y = 44 with height 40 needs 86, which gives
    // 128.
    int pageH = 16;
    while (pageH < y + rowH + 2) pageH *= 2;
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    for (Glyph& g : glyphs) {
        SDL_Rect at{g.x, g.y, g.surface->w, g.surface->h};
        // Copies colour and alpha unchanged; blending onto the clear page would darken the
        // half-transparent edge pixels.
        SDL_SetSurfaceBlendMode(g.surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(g.surface, nullptr, page, &at);
    }
    const std::string pageName = name + "_0.png";
    if (IMG_SavePNG(page, (outDir + "/" + pageName).c_str()) != 0) return fail(IMG_GetError());

    // The outline adds to a line both above and below, but only the part above moves the baseline:
    // skip 40, ascent 32 and outline 2 give 44 and 34.
    const int lineHeight = TTF_FontLineSkip(font) + 2 * outline;
    const int base = TTF_FontAscent(font) + outline;
    std::ofstream fnt(outDir + "/" + name + ".fnt");
    fnt << "info face=\"" << TTF_FontFaceFamilyName(font) << "\" size=" << size
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline="
        << outline << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        // Blended glyph surfaces span the font's full line height, so the top offset is 0.
        fnt << "char id=" << static_cast<unsigned>(g.code) << " x=" << g.x << " y=" << g.y << " width=" << g.surface->w
            << " height=" << g.surface->h << " xoffset=0 yoffset=0 xadvance=" << g.advance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    // A stream stays failed once it fails, so this one test also covers a file that could not be
    // opened.
    if (!fnt) return fail("cannot write the .fnt file");

    // Freed only now, since the char lines above still read each surface's width and height.
    for (Glyph& g : glyphs) SDL_FreeSurface(g.surface);
    SDL_FreeSurface(page);
    TTF_CloseFont(font);
    TTF_Quit();
    return 0;
}
