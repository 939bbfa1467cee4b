// Sprites: a node that draws a texture (or a rectangle of one).
//
// A sprite's content size is its texture rectangle's pixel size divided by the content scale
// factor in force when it takes the texture (creation or setTexture) and by the texture's
// density (a 2x picture has the size in points of its 1x file). Changing the picture by
// path resets the texture rectangle and the content size to the new picture. The anchor
// defaults to (0.5, 0.5). Mirroring is a negative scale.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

/// A textured, tintable node.
class Sprite : public Node {
public:
    /// A sprite of the picture at a resource path (a placeholder when the file is missing).
    static Sprite* create(const std::string& path);
    /// A sprite of a whole texture.
    static Sprite* createWithTexture(Texture* texture);
    /// A sprite of a rectangle (pixels, origin top-left) of a texture.
    static Sprite* createWithTexture(Texture* texture, const Rect& pixelRect);
    /// A sprite with no texture that draws nothing (a container).
    static Sprite* create();
    bool init() override;
    /// Initialises with a texture and a pixel rectangle of it.
    bool initWithTexture(Texture* texture, const Rect& pixelRect);
    const char* typeName() const override { return "Sprite"; }

    /// Changes the picture by path; resets the rectangle and content size.
    void setTexture(const std::string& path);
    /// Changes the texture; resets the rectangle and content size to the whole texture.
    void setTexture(Texture* texture);
    /// The texture (may be null).
    Texture* getTexture() const { return texture_.get(); }
    /// Sets the rectangle of the texture to draw (pixels, origin top-left); resets content size.
    void setTextureRect(const Rect& pixelRect);
    /// The drawn rectangle of the texture, in pixels.
    const Rect& getTextureRect() const { return rect_; }
    /// Flips the picture horizontally without touching the scale.
    void setFlippedX(bool flipped) { flipX_ = flipped; }
    bool isFlippedX() const { return flipX_; }
    /// Flips the picture vertically without touching the scale.
    void setFlippedY(bool flipped) { flipY_ = flipped; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const DrawContext& self) override;
    bool signOwnDrawing(DrawSignature& signature) const override;
    std::string describeTexture() const override;

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    Sprite();

protected:
    ~Sprite() override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
