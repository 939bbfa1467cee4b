// Nine-slice sprites: a picture cut into a 3 x 3 grid so that a panel can take any size while
// its corners stay crisp.
//
// Decisions
// - Cap insets are the centre cell of the grid, given in the pixels of the picture's 1x file with
//   the origin at its top-left (a texture of density 2 scales them by 2). Without insets the
//   picture is cut into thirds on each axis. Insets reaching outside the picture are clamped to it.
// - The corners keep their size in points: their pixel size divided by the content scale factor
//   in force at creation and by the texture's density (later changes of the factor do not resize a panel already made).
//   Edges stretch along their length, the centre stretches both ways.
// - When the preferred size is smaller than two corners together on an axis, both corners on
//   that axis shrink in proportion to their share and the middle row or column vanishes: the
//   cells never overlap and never turn inside out. A size of 0 (or negative) draws nothing.
// - The preferred size IS the content size (setContentSize and setPreferredSize are the same
//   thing); it starts as the picture's size in points. The anchor defaults to (0.5, 0.5).
// - Tint, opacity, scale, rotation and actions work as on any node: the nine cells are drawn
//   with the node's displayed colour, as nine quads of one texture, so they form one run.
// - A missing picture is the texture cache's placeholder (cut in thirds like any picture); with
//   a strict cache the node has no texture and draws nothing. Never a crash.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

/// A picture drawn as a stretchable 3 x 3 grid.
class NineSliceSprite : public Node {
public:
    /// A panel of the picture at a resource path, cut into thirds.
    static NineSliceSprite* create(const std::string& path);
    /// A panel of the picture with its centre cell given in pixels (origin top-left).
    static NineSliceSprite* create(const std::string& path, const Rect& capInsetsPixels);
    /// Initialises from a texture (may be null) and optional insets (null: thirds).
    bool initWithTexture(Texture* texture, const Rect* capInsetsPixels);
    /// Class name shown in tree dumps.
    const char* typeName() const override { return "NineSliceSprite"; }

    /// Sets the size the panel is drawn at (points); the same as its content size.
    void setPreferredSize(const Size& points) { setContentSize(points); }
    /// The size the panel is drawn at (points).
    const Size& getPreferredSize() const { return getContentSize(); }
    /// The centre cell in the texture's stored pixels (origin top-left), after clamping.
    const Rect& getCapInsets() const { return insets_; }
    /// The texture (null only with a strict cache and a missing picture).
    Texture* getTexture() const { return texture_.get(); }

    /// Draws the nine cells.
    void draw(Renderer& renderer, const DrawContext& self) override;
    bool signOwnDrawing(DrawSignature& signature) const override;
    /// The picture's path, for dumps.
    std::string describeTexture() const override;

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    NineSliceSprite();

protected:
    ~NineSliceSprite() override;

private:
    RefPtr<Texture> texture_;
    Rect insets_;
    // Corner sizes in points, fixed at creation: left, right, bottom, top.
    float left_ = 0.f, right_ = 0.f, bottom_ = 0.f, top_ = 0.f;
};

}  // namespace engine
