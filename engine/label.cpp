/*
 * Lays out and draws text, from TrueType files through SDL_ttf or from bitmap fonts. Layout and
 * pixels are separate steps: a setter that can move text calls relayout(), which wraps it, sets
 * the content size and places block_, while a colour change only sets dirty_. draw() calls
 * rasterise() when dirty_ is set or the view's scale has changed, and maps the texture back to
 * points. Bitmap labels skip that step and place glyph quads from lines_ at each draw. Layout
 * works in points with y upwards, the canvas in pixels with y downwards.
 */
#include "engine/label.h"

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstring>
#include <functional>

#include <SDL_ttf.h>

#include "engine/director.h"
#include "engine/font_cache.h"
#include "engine/renderer.h"

namespace engine {

namespace {

const char* const kSystemFontFile = "fonts/system/LiberationSans-Regular.ttf";

// Korean separates words with spaces, so Hangul wraps like Latin text: at spaces, and inside a
// word only when the word alone is wider than the box.
bool isHangul(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
           (cp >= 0xAC00 && cp <= 0xD7FF);
}

// Scripts written without spaces between words, where a line may break between any two
// characters: kana, CJK ideographs and their punctuation and full-width forms.
bool breaksAnywhere(uint32_t cp) {
    // Must come first: the Hangul range U+3130 to U+318F lies inside the U+3001 to U+9FFF range
    // below.
    if (isHangul(cp)) return false;
    return (cp >= 0x2E80 && cp <= 0x2FFF) ||    // CJK radicals
           (cp >= 0x3001 && cp <= 0x9FFF) ||    // CJK punctuation, kana, ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) ||    // CJK compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF) ||    // full-width forms
           (cp >= 0x20000 && cp <= 0x3FFFF);    // supplementary ideographs
}

// U+3000, the ideographic space, counts as a space, and breaksAnywhere() starts at U+3001 to leave
// it out, so it can be dropped at a line break like an ASCII space.
bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Rounds to the nearest whole size, at least 1: 12.5 gives 13 and 0.2 gives 1.
int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// How a font measures text, in points.
struct Metrics {
    std::function<float(const std::string&)> width;
    float height = 0.f;  // one line
    float skip = 0.f;    // from one line's top to the next
};

struct Wrapped {
    std::vector<std::string> lines;
    // One width for each entry of lines, in the same order.
    std::vector<float> widths;
    float width = 0.f, height = 0.f;
    bool overflowed = false;  // some word alone is wider than the wrap width
};

// Splits the text at newlines into paragraphs and each paragraph into words, then fills lines
// greedily. A maxWidth of 0 or less means no limit. Empty text gives no lines, while "a" followed
// by a newline gives two, the second empty. With 10 units a character and a limit of 50, "ab
// cdefghij" becomes "ab", "cdefg" and "hij", and overflowed is set.
Wrapped wrap(const std::string& text, float maxWidth, const Metrics& m) {
    Wrapped out;
    if (text.empty()) return out;
    const bool bounded = maxWidth > 0.f;
    // The slack of 0.01 keeps text exactly as wide as the limit from wrapping through float
    // rounding.
    auto fits = [&](const std::string& s) { return !bounded || m.width(s) <= maxWidth + 0.01f; };
    struct Word {
        // The spaces are stored with the word that follows them, so a line break drops them just
        // by leaving gap out.
        std::string gap, text;
    };
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        const std::string_view para(text.data() + start, end - start);

        std::vector<Word> words;
        std::string gap, cur;
        for (std::size_t i = 0; i < para.size();) {
            const std::size_t from = i;
            uint32_t cp = 0;
            i = nextUtf8(para, i, cp);
            const std::string_view ch = para.substr(from, i - from);
            if (isSpace(cp)) {
                if (!cur.empty()) {
                    words.push_back({gap, cur});
                    gap.clear();
                    cur.clear();
                }
                gap += ch;
            } else if (breaksAnywhere(cp)) {
                if (!cur.empty()) {
                    words.push_back({gap, cur});
                    gap.clear();
                    cur.clear();
                }
                // Each such character is a word of its own, so the fill below can break on either
                // side of it without a special case.
                words.push_back({gap, std::string(ch)});
                gap.clear();
            } else {
                cur += ch;
            }
        }
        if (!cur.empty()) {
            words.push_back({gap, cur});
            gap.clear();
        }

        std::string line;
        bool empty = true;         // nothing on the current line yet
        bool paragraphStart = true;  // the current line starts the paragraph (keeps leading spaces)
        auto newLine = [&]() {
            out.lines.push_back(line);
            line.clear();
            empty = true;
            paragraphStart = false;
        };
        for (const Word& w : words) {
            // Leading spaces survive only on a paragraph's first line; a line begun by a wrap
            // starts with the bare word. The whole candidate is measured, not a sum of word
            // widths, because kerning can make the two differ.
            std::string candidate = empty ? (paragraphStart ? w.gap : std::string()) + w.text : line + w.gap + w.text;
            if (fits(candidate)) {
                line = std::move(candidate);
                empty = false;
                continue;
            }
            if (!empty) newLine();
            if (fits(w.text)) {
                line = w.text;
                empty = false;
                continue;
            }
            // The word alone is too wide: break it between characters (at least one a line).
            out.overflowed = true;
            std::string piece;
            for (std::size_t i = 0; i < w.text.size();) {
                const std::size_t from = i;
                uint32_t cp = 0;
                i = nextUtf8(w.text, i, cp);
                std::string next = piece + w.text.substr(from, i - from);
                // Without the test for an empty piece, a character wider than the box would first
                // push an empty line.
                if (!piece.empty() && !fits(next)) {
                    line = piece;
                    newLine();
                    piece = w.text.substr(from, i - from);
                } else {
                    piece = std::move(next);
                }
            }
            // The remainder stays open as the current line, so the next word can still join it.
            line = piece;
            empty = piece.empty();
        }
        if (!gap.empty()) {  // trailing spaces stay when they fit
            std::string candidate = line + gap;
            if ((paragraphStart || !empty) && fits(candidate)) line = std::move(candidate);
        }
        // Pushed even when empty, so blank lines keep their height. It also guarantees at least
        // one line for the subtraction in the height below.
        out.lines.push_back(line);
        if (last) break;
        start = end + 1;
    }
    for (const std::string& l : out.lines) {
        const float w = l.empty() ? 0.f : m.width(l);
        out.widths.push_back(w);
        out.width = std::max(out.width, w);
    }
    // Three lines with a height of 20 and a skip of 24 give 20 + 2 * 24 = 68.
    out.height = m.height + static_cast<float>(out.lines.size() - 1) * m.skip;
    return out;
}

// The width function keeps the bare font pointer, so the metrics must not be used after
// FontCache::clear(). The font is opened at the label's size in points, so the pixels it reports
// count as points.
Metrics ttfMetrics(TTF_Font* font) {
    Metrics m;
    m.width = [font](const std::string& s) {
        int w = 0, h = 0;
        if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0.f;
        return static_cast<float>(w);
    };
    m.height = static_cast<float>(TTF_FontHeight(font));
    m.skip = static_cast<float>(TTF_FontLineSkip(font));
    return m;
}

// A room of 100 and a width of 60 give 0, 20 and 40. When width exceeds room the offset is
// negative, and centred text spills evenly over both sides.
float alignOffset(TextHAlign align, float room, float width) {
    switch (align) {
        case TextHAlign::Left: return 0.f;
        case TextHAlign::Center: return (room - width) * 0.5f;
        case TextHAlign::Right: return room - width;
    }
    return 0.f;
}

// Frame pixels per point of the current view (1 without one).
float currentRasterScale() {
    const float s = Director::getInstance()->getPixelsPerPoint();
    return std::isfinite(s) ? std::clamp(s, 0.25f, 8.f) : 1.f;
}

// Draws a rendered glyph run's coverage onto canvas at (dx, dy) in one colour ("over" blending of
// straight, non-premultiplied RGBA, so edges keep their colour on a transparent canvas). Only the
// run's alpha is read (SDL_ttf draws runs in one colour, its coverage in alpha); it is read in
// place when the run is ARGB8888, as SDL_ttf makes them. A pixel laid on an empty one, or fully
// covered, takes the colour as it is: the blend gives exactly that there, at a fraction of its cost.
void composite(SDL_Surface* canvas, SDL_Surface* run, int dx, int dy, const Color4B& color) {
    // Owns run from here and frees it on every path, so callers pass SDL_ttf's result straight in.
    // A failed render arrives as null and draws nothing.
    if (!run) return;
    SDL_Surface* src = run;
    int alphaByte = 3;
    if (run->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // ARGB8888 is a packed 32-bit value: on a little-endian machine its bytes lie as B, G, R,
        // A, on a big-endian one as A, R, G, B. RGBA32 below names a byte order, so there alpha is
        // byte 3 on both.
        alphaByte = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;
    } else {
        src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(run);
        run = nullptr;
        if (!src) return;
    }
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const float cr = color.r, cg = color.g, cb = color.b, ca = static_cast<float>(color.a) / 255.f;
    for (int y = 0; y < src->h; ++y) {
        const int ty = dy + y;
        // Rows and columns outside the canvas are skipped, so a run may hang over any edge.
        if (ty < 0 || ty >= canvas->h) continue;
        const auto* s = static_cast<const uint8_t*>(src->pixels) + y * src->pitch;
        auto* d = static_cast<uint8_t*>(canvas->pixels) + ty * canvas->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int tx = dx + x;
            if (tx < 0 || tx >= canvas->w) continue;
            const uint8_t coverage = s[x * 4 + alphaByte];
            if (coverage == 0) continue;
            const float sa = static_cast<float>(coverage) / 255.f * ca;
            if (sa <= 0.f) continue;
            uint8_t* p = d + tx * 4;
            if (p[3] == 0 || sa >= 1.f) {
                p[0] = color.r;
                p[1] = color.g;
                p[2] = color.b;
                p[3] = p[3] == 0 ? static_cast<uint8_t>(std::clamp(sa * 255.f + 0.5f, 0.f, 255.f)) : 255;
                continue;
            }
            const float da = static_cast<float>(p[3]) / 255.f;
            // sa is above 0 here, so oa is too and the division is defined. A channel of 240 with
            // sa 0.5 over 0 with da 0.5 gives oa 0.75 and keep 0.25, so the result is 240 * 0.5 /
            // 0.75 = 160 with an alpha of 191.
            const float oa = sa + da * (1.f - sa);
            const float keep = da * (1.f - sa);
            auto mix = [&](float c, uint8_t old) {
                return static_cast<uint8_t>(std::clamp((c * sa + static_cast<float>(old) * keep) / oa, 0.f, 255.f) + 0.5f);
            };
            p[0] = mix(cr, p[0]);
            p[1] = mix(cg, p[1]);
            p[2] = mix(cb, p[2]);
            p[3] = static_cast<uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

}  // namespace

Label::Label() = default;
Label::~Label() = default;

std::string Label::systemFontFile(const std::string& fontName) {
    // Every name the game asks for looks the same on our screens; unknown names fall back to it.
    static const char* const kKnown[] = {"arial", "helvetica", "sans-serif"};
    std::string lower = fontName;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : kKnown)
        if (lower == known) return kSystemFontFile;
    return kSystemFontFile;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

// Returns true even when the font cannot be loaded: relayout() then leaves fontOk_ false, and the
// label keeps its box but draws nothing.
bool Label::initTTF(const std::string& text, const std::string& fontPath, float size, const Size& dimensions,
                    TextHAlign h, TextVAlign v) {
    if (!init()) return false;
    text_ = text;
    fontPath_ = fontPath;
    // A size that is zero, negative or not finite becomes 1, so layout always has a usable size.
    fontSize_ = std::isfinite(size) && size > 0.f ? size : 1.f;
    renderedSize_ = fontSize_;
    box_ = Size(std::max(0.f, dimensions.width), std::max(0.f, dimensions.height));
    hAlign_ = h;
    vAlign_ = v;
    relayout();
    return true;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontPath, float size, const Size& dimensions,
                            TextHAlign h, TextVAlign v) {
    auto* label = new Label();
    label->initTTF(text, fontPath, size, dimensions, h, v);
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                   const Size& dimensions, TextHAlign h, TextVAlign v) {
    return createWithTTF(text, systemFontFile(fontName), size, dimensions, h, v);
}

Label* Label::createWithBMFont(const std::string& fntPath, const std::string& text, TextHAlign h, float maxWidth) {
    auto* label = new Label();
    label->init();
    label->bitmap_ = BitmapFont::create(fntPath);
    label->fontPath_ = fntPath;
    // The nominal size comes from the font's own data; the caller cannot choose it.
    label->fontSize_ = static_cast<float>(label->bitmap_->data().size);
    label->renderedSize_ = label->fontSize_;
    label->text_ = text;
    label->hAlign_ = h;
    label->vAlign_ = TextVAlign::Top;
    // A height of 0 leaves the label as tall as its lines; only the width limits the text.
    label->box_ = Size(std::isfinite(maxWidth) ? std::max(0.f, maxWidth) : 0.f, 0.f);
    label->relayout();
    label->autorelease();
    return label;
}

bool Label::isFontLoaded() const { return fontOk_; }

// Wraps at the nominal size, lets Shrink search for a smaller one, then derives the content size
// and block_ from the result. The view's scale plays no part, so a label wraps the same way at
// every raster scale.
void Label::relayout() {
    dirty_ = true;
    Metrics metrics;
    float pad = 0.f;
    std::function<bool(int, Metrics&)> metricsAt;  // TrueType only: metrics at a whole size
    if (bitmap_) {
        fontOk_ = !bitmap_->empty();
        if (fontOk_) {
            BitmapFont* font = bitmap_.get();
            metrics.width = [font](const std::string& s) { return font->lineWidth(s); };
            metrics.height = metrics.skip = static_cast<float>(font->lineHeight());
        }
    } else {
        TTF_Font* font = FontCache::instance().font(fontPath_, pixelSize(fontSize_));
        fontOk_ = font != nullptr;
        if (fontOk_) metrics = ttfMetrics(font);
        // The outline needs room on both sides of the text. Bitmap labels keep a pad of 0, since
        // drawBitmap() draws no outline.
        pad = static_cast<float>(outlineWidth_);
        metricsAt = [this](int size, Metrics& m) {
            TTF_Font* f = FontCache::instance().font(fontPath_, size);
            if (!f) return false;
            m = ttfMetrics(f);
            return true;
        };
    }
    if (!fontOk_) {
        lines_.clear();
        lineWidths_.clear();
        block_ = Rect();
        renderedSize_ = fontSize_;
        // Without a font the label still takes up its box. The qualified call goes straight to
        // Node's version, past any override.
        Node::setContentSize({box_.width, overflow_ == LabelOverflow::ResizeHeight ? 0.f : box_.height});
        return;
    }

    // wrap() reads 0 as no limit, so a box narrower than its outline is held at 1 instead. A box
    // 100 wide with an outline of 2 leaves 96 for text.
    const float wrapWidth = box_.width > 0.f ? std::max(1.f, box_.width - 2.f * pad) : 0.f;
    Wrapped w = wrap(text_, wrapWidth, metrics);
    renderedSize_ = fontSize_;
    if (!bitmap_ && overflow_ == LabelOverflow::Shrink && (box_.width > 0.f || box_.height > 0.f)) {
        auto fits = [&](const Wrapped& r) {
            // A word that had to be broken counts as not fitting, so Shrink prefers a smaller size
            // to a split word.
            return !r.overflowed && (box_.height <= 0.f || r.lines.empty() || r.height + 2.f * pad <= box_.height);
        };
        if (!fits(w)) {
            // The largest whole size below the nominal one that fits, found by bisection; 1 when
            // nothing fits. Only sizes that were laid out and fitted are ever kept.
            int lo = 1, hi = static_cast<int>(std::ceil(fontSize_)) - 1, best = 1;
            Wrapped bestWrap;
            bool haveBest = false;
            // With a nominal size of 20 where 13 is the largest that fits, the sizes tried are 10,
            // 15, 12, 13 and 14. This relies on text that fits at one size also fitting at smaller
            // ones. Every size tried stays open in the font cache.
            while (lo <= hi) {
                const int mid = lo + (hi - lo) / 2;
                Metrics m;
                if (!metricsAt(mid, m)) break;
                Wrapped r = wrap(text_, wrapWidth, m);
                if (fits(r)) {
                    best = mid;
                    bestWrap = std::move(r);
                    haveBest = true;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            // Also reached when the nominal size is 1 or less, since hi then starts below lo. The
            // text is kept at size 1 even if it overflows the box.
            if (!haveBest) {
                Metrics m;
                if (metricsAt(1, m)) bestWrap = wrap(text_, wrapWidth, m);
                best = 1;
            }
            w = std::move(bestWrap);
            renderedSize_ = static_cast<float>(best);
        }
    }

    const bool hasText = !w.lines.empty();
    const float pw = hasText ? w.width + 2.f * pad : 0.f;
    const float ph = hasText ? w.height + 2.f * pad : 0.f;
    const float cw = box_.width > 0.f ? box_.width : pw;
    // ResizeHeight ignores the box's height; otherwise a height of 0 means as tall as the text.
    const float ch = overflow_ == LabelOverflow::ResizeHeight ? ph : (box_.height > 0.f ? box_.height : ph);
    const float bx = alignOffset(hAlign_, cw, pw);
    float by = 0.f;
    // With y upwards, Top is the largest offset: a block 40 high in a box of 100 gets 60, 30 or 0.
    // A block taller than the box gets a negative offset for Top, so its first line stays in place
    // and the rest runs out below.
    switch (vAlign_) {
        case TextVAlign::Top: by = ch - ph; break;
        case TextVAlign::Center: by = (ch - ph) * 0.5f; break;
        case TextVAlign::Bottom: by = 0.f; break;
    }
    block_ = Rect(bx, by, pw, ph);
    lines_ = std::move(w.lines);
    lineWidths_ = std::move(w.widths);
    Node::setContentSize({cw, ch});
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

// Colour cannot move text, so no new layout is needed. Bitmap labels read textColor_ at each draw.
void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) return;
    textColor_ = color;
    dirty_ = true;
}

void Label::enableOutline(const Color4B& color, int width) {
    // A width of 0 becomes 1 here; only disableOutline() turns the outline off.
    width = std::clamp(width, 1, 5);
    if (width == outlineWidth_ && color == outlineColor_) return;
    outlineColor_ = color;
    // A new width changes the padding, and with it the wrapping and block size; a new colour needs
    // only new pixels.
    const bool resized = width != outlineWidth_;
    outlineWidth_ = width;
    if (resized)
        relayout();
    else
        dirty_ = true;
}

void Label::disableOutline() {
    if (outlineWidth_ == 0) return;
    outlineWidth_ = 0;
    relayout();
}

// Negative and non-finite values count as 0, which leaves that side unbounded. setWidth() and
// setHeight() come through here with the other side unchanged.
void Label::setDimensions(float width, float height) {
    const Size box(std::isfinite(width) ? std::max(0.f, width) : 0.f, std::isfinite(height) ? std::max(0.f, height) : 0.f);
    if (box == box_) return;
    box_ = box;
    relayout();
}

void Label::setWidth(float width) { setDimensions(width, box_.height); }

void Label::setHeight(float height) { setDimensions(box_.width, height); }

void Label::setHorizontalAlignment(TextHAlign align) {
    if (align == hAlign_) return;
    hAlign_ = align;
    relayout();
}

void Label::setVerticalAlignment(TextVAlign align) {
    if (align == vAlign_) return;
    vAlign_ = align;
    relayout();
}

void Label::setOverflow(LabelOverflow overflow) {
    if (overflow == overflow_) return;
    overflow_ = overflow;
    relayout();
}

// Renders lines_ into texture_ at scale pixels per point. dirty_ and rasterScale_ are updated
// before anything can fail, so a failed render is not repeated at each draw but waits for a change
// of label or scale.
void Label::rasterise(float scale) {
    ++renderCount_;
    dirty_ = false;
    rasterScale_ = scale;
    texture_.reset();
    if (!fontOk_ || lines_.empty() || block_.size.width <= 0.f || block_.size.height <= 0.f) return;
    // Glyphs are rendered at their final pixel size, not stretched: a layout size of 20 at scale
    // 1.5 opens the font at 30.
    TTF_Font* font = FontCache::instance().font(fontPath_, pixelSize(renderedSize_ * scale));
    if (!font) return;
    // An outline stays at least one pixel wide: a width of 1 at scale 0.25 would otherwise round
    // to 0 and vanish.
    const int outline = outlineWidth_ > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<float>(outlineWidth_) * scale))) : 0;
    // The outline pass has a font of its own, so neither font's rendered glyphs are forgotten.
    TTF_Font* outlined = outline > 0 ? FontCache::instance().font(fontPath_, pixelSize(renderedSize_ * scale), outline) : nullptr;
    // The font at the raster size is not exactly the layout font scaled (sizes are whole pixels
    // and hinting moves glyphs), so the canvas holds whichever is larger: the laid-out block or
    // what the raster font really draws. draw() maps the canvas back by the same scale.
    int widest = 0;
    for (const std::string& line : lines_) {
        int lw = 0, lh = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &lw, &lh) == 0) widest = std::max(widest, lw);
    }
    // Three lines with a skip of 36, a font height of 34 and an outline of 3 need 2 * 36 + 34 + 6
    // = 112 pixels.
    const int drawnHeight = static_cast<int>(lines_.size() - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font) + 2 * outline;
    const int width = std::max({1, static_cast<int>(std::ceil(block_.size.width * scale)), widest + 2 * outline});
    const int height = std::max({1, static_cast<int>(std::ceil(block_.size.height * scale)), drawnHeight});
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return;
    // composite() takes alpha 0 to mean an empty pixel, so the canvas must start fully
    // transparent.
    std::memset(canvas->pixels, 0, static_cast<std::size_t>(canvas->pitch) * static_cast<std::size_t>(canvas->h));
    const int skip = TTF_FontLineSkip(font);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        if (line.empty()) continue;
        int lw = 0, lh = 0;
        TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
        // lw is the width without outline, so the room is reduced by both outline margins. A
        // canvas of 206 with an outline of 3 and a centred line of 100 gives x = 50: the fill
        // starts at 53 and leaves 53 on the right.
        const int x = static_cast<int>(std::lround(
            alignOffset(hAlign_, static_cast<float>(width - 2 * outline), static_cast<float>(lw))));
        const int y = static_cast<int>(i) * skip;
        // The outline goes down first so the fill covers its inner part. An outlined run is larger
        // by the outline on each side, which is why it starts at x, y and the fill is shifted by
        // outline.
        if (outline > 0 && outlined)
            composite(canvas, TTF_RenderUTF8_Blended(outlined, line.c_str(), white), x, y, outlineColor_);
        composite(canvas, TTF_RenderUTF8_Blended(font, line.c_str(), white), x + outline, y + outline, textColor_);
    }
    // The texture's name carries at most the first 32 bytes of the text.
    texture_ = Texture::createFromSurface(canvas, "label:" + text_.substr(0, 32));
}

namespace {
// One switch for all labels in the process, read by draw() and by signOwnDrawing().
bool g_allLeftOut = false;
}  // namespace

// White text with a black outline of 2 reads "#ffffff/#000000:2". Alpha is left out, and so is the
// outline of a bitmap label, which is not drawn.
std::string Label::describeInk() const {
    char buf[40];
    if (outlineWidth_ > 0 && !bitmap_)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x/#%02x%02x%02x:%d", textColor_.r, textColor_.g, textColor_.b,
                      outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineWidth_);
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", textColor_.r, textColor_.g, textColor_.b);
    return buf;
}

void Label::setAllLeftOut(bool leftOut) { g_allLeftOut = leftOut; }

bool Label::areAllLeftOut() { return g_allLeftOut; }

void Label::draw(Renderer& renderer, const DrawContext& self) {
    if (g_allLeftOut) return;
    if (bitmap_) {
        drawBitmap(renderer, self);
        return;
    }
    if (!fontOk_ || lines_.empty()) return;
    const float scale = currentRasterScale();
    // Rendering waits until here, so several setter calls between two draws cost one render.
    if (dirty_ || scale != rasterScale_) rasterise(scale);
    if (!texture_) return;
    // The canvas at its own size in points, aligned in the block the way its lines are, from the top.
    const float w = static_cast<float>(texture_->pixelsWide()) / scale;
    const float h = static_cast<float>(texture_->pixelsHigh()) / scale;
    // The canvas can be slightly larger than the block. Aligning it the same way keeps the
    // matching edge in place: 101 wide in a block of 100, aligned right, starts at -1. Extra
    // height hangs below, since the quad is placed from the block's top.
    const float x = block_.minX() + alignOffset(hAlign_, block_.size.width, w);
    renderer.drawQuad(texture_.get(), self.world, Rect(x, block_.maxY() - h, w, h), Rect(0.f, 0.f, 1.f, 1.f),
                      Renderer::colorOf(self));
}

// Draws one quad per glyph at the font's own size, with the node's colour multiplied by the text
// colour.
void Label::drawBitmap(Renderer& renderer, const DrawContext& self) {
    if (!fontOk_ || lines_.empty()) return;
    const Color4B node = Renderer::colorOf(self);
    // Multiplies two channels as fractions of 255, with rounding: 255 leaves the other value
    // unchanged, and 128 with 128 gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color4B color{mul(node.r, textColor_.r), mul(node.g, textColor_.g), mul(node.b, textColor_.b),
                        mul(node.a, textColor_.a)};
    const float lineHeight = static_cast<float>(bitmap_->lineHeight());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const float top = block_.maxY() - static_cast<float>(i) * lineHeight;
        const float left = block_.minX() + alignOffset(hAlign_, block_.size.width, lineWidths_[i]);
        for (const PlacedGlyph& pg : bitmap_->placeLine(lines_[i])) {
            const BitmapGlyph& g = *pg.glyph;
            Texture* page = bitmap_->page(g.page);
            // A glyph without a page or without area has nothing to draw.
            if (!page || g.width <= 0 || g.height <= 0) continue;
            const float tw = static_cast<float>(page->pixelsWide()), th = static_cast<float>(page->pixelsHigh());
            const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
            // pg.y counts down from the line's top while y grows upwards: a top of 100, an offset
            // of 4 and a height of 20 put the quad's lower edge at 76.
            const Rect local(left + pg.x, top - pg.y - h, w, h);
            // Page pixels become fractions of the page: x = 64 on a page 256 wide gives 0.25.
            const Rect uv(static_cast<float>(g.x) / tw, static_cast<float>(g.y) / th, w / tw, h / th);
            renderer.drawQuad(page, self.world, local, uv, color);
        }
    }
}

// Adds the values draw() depends on; a new field that changes the picture has to be added here
// too. The wrapped lines go in only as a count, because their content follows from the text, font,
// box, overflow and outline width.
bool Label::signOwnDrawing(DrawSignature& signature) const {
    signature.add(text_);
    signature.add(fontPath_);
    signature.add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(bitmap_.get())));
    signature.add(texture_ ? texture_->serial() : 0);
    for (float v : {fontSize_, box_.width, box_.height, block_.origin.x, block_.origin.y, block_.size.width,
                    block_.size.height, currentRasterScale()})
        signature.add(v);
    for (const Color4B& c : {textColor_, outlineColor_})
        signature.add(static_cast<uint64_t>(c.r) | static_cast<uint64_t>(c.g) << 8 | static_cast<uint64_t>(c.b) << 16 |
                      static_cast<uint64_t>(c.a) << 24);
    // Packs small fields into one number: dirty_ in bit 0, the left-out switch in bit 1, vAlign_
    // from bit 2, hAlign_ from bit 4 and the outline width from bit 8. An alignment value above 3
    // would run into the next field.
    signature.add(static_cast<uint64_t>(static_cast<uint32_t>(outlineWidth_)) << 8 | static_cast<uint64_t>(hAlign_) << 4 |
                  static_cast<uint64_t>(vAlign_) << 2 | static_cast<uint64_t>(dirty_) | static_cast<uint64_t>(g_allLeftOut) << 1);
    signature.add(static_cast<uint64_t>(overflow_));
    signature.add(static_cast<uint64_t>(lines_.size()));
    return true;
}

}  // namespace engine
