// Labels: text drawn from a TrueType/OpenType font (through SDL2_ttf) or from a bitmap font.
//
// Sizes and layout
// - Font sizes are points. Text is laid out with the font opened at the nominal size, so a
//   label's content size is the same on every screen and does not follow the content scale
//   factor. Layout is synchronous: the content size, the lines and the shrunk font size are
//   right as soon as any setter returns (callers place other nodes from them at once).
// - Dimensions (a box) are set per axis; 0 leaves that axis unbounded. The content size is the
//   box on the axes that are set and the laid-out text (outline included) on the others.
// - Lines break at explicit "\n", at spaces when the next word would pass the box width, and
//   between any two characters of a word that alone is wider than the box. Kana and CJK
//   ideographs may break between any two characters; Hangul, whose words are spaced, wraps at
//   spaces like Latin text. Spaces at a wrap point are dropped; the
//   spaces that start a paragraph are kept (a label of " " has the width of a space).
// - An empty string has no lines; its laid-out size is zero.
// - A text block is one font height plus one line skip per further line, and as wide as its
//   widest line. Each line is aligned horizontally inside the box; the block as a whole is
//   aligned vertically. Text that does not fit spills out of the box (nothing is clipped).
// - Overflow None: wrap at the box width. Shrink: the size drops in whole points (not below 1)
//   to the largest size whose wrapped text fits: no word wider than the box, and with a height
//   set, a block no taller than the box; getRenderedFontSize() tells the result. ResizeHeight:
//   the height follows the wrapped text whatever height was set.
// - The outline widens the glyph box by its width on each side: 2 x width is added to the text
//   block on both axes and, in a box, taken from the width available for wrapping. Widths are
//   clamped to 1..5.
//
// Colour
// - The text colour (and the outline colour) are baked into the glyphs; the node tint and
//   opacity multiply the whole label as for any node (and cascade the same way). A text colour
//   therefore never tints the outline.
//
// Rendering
// - TrueType text is rasterised lazily, on the first draw after a change of text or style, into
//   one texture covering the text block. It is rasterised at size x (frame pixels per point:
//   frame height / visible height, 1 without a view) and drawn scaled back, so it is crisp on
//   big windows while the layout stays in points. Moving, tinting or fading a label never
//   rasterises it again; renderCount() counts rasterisations for tests.
// - Bitmap-font text is drawn as one quad per glyph from the font's pages at the font's native
//   size (one page pixel per point); node scale applies. The text colour multiplies the glyphs.
//   Shrink acts as None and outlines are ignored for bitmap fonts.
//
// Failure
// - A font that cannot be loaded gives a label that draws nothing but keeps its text (dumps
//   show it) and its box; the font cache writes one stderr line per font path. Never a crash.
// - System font names go through a table ("Arial", "Helvetica", "sans-serif"); every name,
//   known or not, ends at the bundled fonts/system/LiberationSans-Regular.ttf.
#pragma once

#include <string>
#include <vector>

#include "engine/bitmap_font.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "engine/types.h"

namespace engine {

/// Horizontal placement of lines inside the box.
enum class TextHAlign { Left, Center, Right };
/// Vertical placement of the text block inside the box.
enum class TextVAlign { Top, Center, Bottom };
/// What happens when the text does not fit the box.
enum class LabelOverflow { None, Shrink, ResizeHeight };

/// A node that shows text.
class Label : public Node {
public:
    /// A label of a TrueType or OpenType font file at a size in points; autoreleased.
    static Label* createWithTTF(const std::string& text, const std::string& fontPath, float size,
                                const Size& dimensions = Size(0.f, 0.f), TextHAlign h = TextHAlign::Center,
                                TextVAlign v = TextVAlign::Center);
    /// A label of a system font name (resolved by systemFontFile); autoreleased.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float size,
                                       const Size& dimensions = Size(0.f, 0.f), TextHAlign h = TextHAlign::Center,
                                       TextVAlign v = TextVAlign::Center);
    /// A label of a bitmap font (.fnt) wrapping at maxWidth points (0: no wrapping); autoreleased.
    static Label* createWithBMFont(const std::string& fntPath, const std::string& text,
                                   TextHAlign h = TextHAlign::Left, float maxWidth = 0.f);
    /// The font file a system font name stands for.
    static std::string systemFontFile(const std::string& fontName);

    bool init() override;
    const char* typeName() const override { return "Label"; }
    /// While set, no label draws anything: a frame drawn so shows what lies behind the texts
    /// (tools measure text contrast against it). Off by default.
    static void setAllLeftOut(bool leftOut);
    static bool areAllLeftOut();

    // ---- text and style --------------------------------------------------------------
    /// Replaces the text (UTF-8) and lays it out at once.
    void setString(const std::string& text);
    /// The text.
    const std::string& getString() const { return text_; }
    /// Sets the glyph colour (not the node tint).
    void setTextColor(const Color4B& color);
    /// The glyph colour.
    const Color4B& getTextColor() const { return textColor_; }
    /// Draws an outline of a colour and width (clamped to 1..5) around the glyphs.
    void enableOutline(const Color4B& color, int width = 1);
    /// Removes the outline.
    void disableOutline();
    /// The outline width (0 when none).
    int getOutlineWidth() const { return outlineWidth_; }
    /// The outline colour.
    const Color4B& getOutlineColor() const { return outlineColor_; }

    // ---- box and alignment -----------------------------------------------------------
    /// Sets the box (points; 0 leaves an axis unbounded).
    void setDimensions(float width, float height);
    /// Sets the box width only.
    void setWidth(float width);
    /// Sets the box height only.
    void setHeight(float height);
    /// The box as set.
    Size getDimensions() const { return box_; }
    /// Sets how lines sit horizontally in the box.
    void setHorizontalAlignment(TextHAlign align);
    /// The horizontal alignment.
    TextHAlign getHorizontalAlignment() const { return hAlign_; }
    /// Sets how the block sits vertically in the box.
    void setVerticalAlignment(TextVAlign align);
    /// The vertical alignment.
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    /// Sets what happens when the text does not fit.
    void setOverflow(LabelOverflow overflow);
    /// The overflow mode.
    LabelOverflow getOverflow() const { return overflow_; }

    // ---- what the layout found -------------------------------------------------------
    /// The nominal font size in points (a bitmap font's own size from its descriptor).
    float getFontSize() const { return fontSize_; }
    /// The size the text is laid out at: the nominal size, or less after shrinking.
    float getRenderedFontSize() const { return renderedSize_; }
    /// The font file (TrueType) or descriptor (bitmap) path.
    const std::string& getFontPath() const { return fontPath_; }
    /// True when the font loaded and the label can draw.
    bool isFontLoaded() const;
    /// True for a bitmap-font label.
    bool isBitmapFont() const { return bitmap_ != nullptr; }
    /// Number of laid-out lines.
    int getLineCount() const { return static_cast<int>(lines_.size()); }
    /// The laid-out lines.
    const std::vector<std::string>& getLines() const { return lines_; }
    /// The text block (outline included) in content points: where the glyphs are drawn.
    const Rect& getTextRect() const { return block_; }
    /// The bitmap font (null for TrueType labels).
    BitmapFont* getBitmapFont() const { return bitmap_.get(); }

    // ---- drawing ---------------------------------------------------------------------
    /// Number of times the TrueType text was rasterised (for tests).
    int renderCount() const { return renderCount_; }
    /// The last rasterised texture (null before the first draw or when nothing is drawn).
    Texture* getRenderedTexture() const { return texture_.get(); }
    void draw(Renderer& renderer, const DrawContext& self) override;
    bool signOwnDrawing(DrawSignature& signature) const override;
    std::string describeText() const override { return text_; }
    /// "#rrggbb" (the text colour), then "/#rrggbb:W" for an outline of that colour and width.
    std::string describeInk() const override;

    /// Use the factories; public only so they can allocate.
    Label();

protected:
    ~Label() override;

private:
    bool initTTF(const std::string& text, const std::string& fontPath, float size, const Size& dimensions,
                 TextHAlign h, TextVAlign v);
    void relayout();
    void rasterise(float scale);
    void drawBitmap(Renderer& renderer, const DrawContext& self);

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 0.f;
    float renderedSize_ = 0.f;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    Size box_;
    TextHAlign hAlign_ = TextHAlign::Center;
    TextVAlign vAlign_ = TextVAlign::Center;
    LabelOverflow overflow_ = LabelOverflow::None;
    RefPtr<BitmapFont> bitmap_;

    // Layout results.
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    Rect block_;
    bool fontOk_ = false;

    // Rasterisation.
    RefPtr<Texture> texture_;
    bool dirty_ = true;
    float rasterScale_ = 0.f;
    int renderCount_ = 0;
};

}  // namespace engine
