/*
 * Draws a pixel rectangle of a texture as a quad in the scene. The textured factories and the
 * texture setters all end in setTextureRect, which stores the rectangle and works out the node's
 * content size in points; draw later takes its texture coordinates from the rectangle and the
 * quad's size from the content size. The content scale factor is read only when the rectangle is
 * set, so changing it afterwards does not resize existing sprites.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& path) {
    Texture* t = Director::getInstance()->getTextureCache().addImage(path);
    if (!t) return nullptr;
    return createWithTexture(t);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->pixelSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& pixelRect) {
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, pixelRect)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& pixelRect) {
    init();
    texture_ = texture;
    setTextureRect(pixelRect);
    return true;
}

void Sprite::setTexture(const std::string& path) { setTexture(Director::getInstance()->getTextureCache().addImage(path)); }

void Sprite::setTexture(Texture* texture) {
    // The texture must be in place before setTextureRect runs, because that converts the size with
    // the density of texture_.
    texture_ = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->pixelSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& pixelRect) {
    rect_ = pixelRect;
    // Points from the 1x file's pixels, whatever density the texture was loaded at.
    const float f = Director::getInstance()->getContentScaleFactor();
    // A 200 x 100 rectangle of a 2x texture is 100 x 50 pixels of the 1x file; a content scale
    // factor of 0.5 then gives 200 x 100 points.
    const Size base = texture_ ? texture_->toBasePixels(pixelRect.size) : pixelRect.size;
    setContentSize({base.width / f, base.height / f});
}

void Sprite::draw(Renderer& renderer, const DrawContext& self) {
    if (!texture_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f) return;
    const float tw = static_cast<float>(texture_->pixelsWide()), th = static_cast<float>(texture_->pixelsHigh());
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float v0 = rect_.minY() / th, v1 = rect_.maxY() / th;
    // Swapping the ends gives the source rectangle a negative extent: u from 0.25 to 0.75 becomes
    // a start of 0.75 and a width of -0.5, while the quad itself stays in place.
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(v0, v1);
    const Size s = getContentSize();
    renderer.drawQuad(texture_.get(), self.world, Rect(0.f, 0.f, s.width, s.height), Rect(u0, v0, u1 - u0, v1 - v0),
                      Renderer::colorOf(self));
}

std::string Sprite::describeTexture() const { return texture_ ? texture_->path() : std::string(); }

bool Sprite::signOwnDrawing(DrawSignature& signature) const {
    // Serials start at 1, so 0 can stand for no texture.
    signature.add(texture_ ? texture_->serial() : 0);
    for (float v : {rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height}) signature.add(v);
    signature.add(static_cast<uint64_t>(flipX_) | static_cast<uint64_t>(flipY_) << 1);
    return true;
}

}  // namespace engine
