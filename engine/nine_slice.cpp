#include "engine/nine_slice.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

namespace {
// Splits a length into (first, middle, last) given the two caps it should keep; caps shrink in
// proportion when they do not fit.
void splitAxis(float length, float capA, float capB, float out[3]) {
    if (length <= 0.f) {
        out[0] = out[1] = out[2] = 0.f;
        return;
    }
    const float caps = capA + capB;
    if (caps > length) {
        const float k = length / caps;
        out[0] = capA * k;
        out[1] = 0.f;
        out[2] = length - out[0];
        return;
    }
    out[0] = capA;
    out[1] = length - caps;
    out[2] = capB;
}

NineSliceSprite* make(const std::string& path, const Rect* insets) {
    auto* n = new NineSliceSprite();
    Texture* t = Director::getInstance()->getTextureCache().addImage(path);
    if (!n->initWithTexture(t, insets)) {
        n->release();
        return nullptr;
    }
    n->autorelease();
    return n;
}
}  // namespace

NineSliceSprite::NineSliceSprite() = default;
NineSliceSprite::~NineSliceSprite() = default;

NineSliceSprite* NineSliceSprite::create(const std::string& path) { return make(path, nullptr); }

NineSliceSprite* NineSliceSprite::create(const std::string& path, const Rect& capInsetsPixels) {
    return make(path, &capInsetsPixels);
}

bool NineSliceSprite::initWithTexture(Texture* texture, const Rect* capInsetsPixels) {
    setAnchorPoint({0.5f, 0.5f});
    texture_ = texture;
    if (!texture) return true;  // draws nothing, but a panel without a picture is no crash
    const float w = static_cast<float>(texture->pixelsWide()), h = static_cast<float>(texture->pixelsHigh());
    // Insets are given in the pixels of the picture's 1x file.
    Rect r = capInsetsPixels ? texture->fromBasePixels(*capInsetsPixels) : Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f);
    const float x0 = std::clamp(r.minX(), 0.f, w), x1 = std::clamp(r.maxX(), x0, w);
    const float y0 = std::clamp(r.minY(), 0.f, h), y1 = std::clamp(r.maxY(), y0, h);
    insets_ = Rect(x0, y0, x1 - x0, y1 - y0);
    // Edges in points, from the 1x file's pixels, each side by its own density.
    const float f = Director::getInstance()->getContentScaleFactor();
    const Size corner0 = texture->toBasePixels({x0, y0}), corner1 = texture->toBasePixels({w - x1, h - y1});
    const Size whole = texture->toBasePixels({w, h});
    left_ = corner0.width / f;
    right_ = corner1.width / f;
    top_ = corner0.height / f;
    bottom_ = corner1.height / f;
    setContentSize({whole.width / f, whole.height / f});
    return true;
}

void NineSliceSprite::draw(Renderer& renderer, const DrawContext& self) {
    if (!texture_) return;
    const Color4B color = Renderer::colorOf(self);
    if (color.a == 0) return;
    const Size size = getContentSize();
    float cols[3], rows[3];  // rows from the bottom up
    splitAxis(size.width, left_, right_, cols);
    splitAxis(size.height, bottom_, top_, rows);

    // Texture coordinates of the grid lines (u left to right, v top to bottom).
    const float tw = static_cast<float>(texture_->pixelsWide()), th = static_cast<float>(texture_->pixelsHigh());
    const float us[4] = {0.f, insets_.minX() / tw, insets_.maxX() / tw, 1.f};
    const float vs[4] = {1.f, insets_.maxY() / th, insets_.minY() / th, 0.f};  // bottom row first

    float y = 0.f;
    for (int row = 0; row < 3; ++row) {
        float x = 0.f;
        for (int col = 0; col < 3; ++col) {
            if (cols[col] > 0.f && rows[row] > 0.f) {
                const Rect local(x, y, cols[col], rows[row]);
                const Rect uv(us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]);
                renderer.drawQuad(texture_.get(), self.world, local, uv, color);
            }
            x += cols[col];
        }
        y += rows[row];
    }
}

std::string NineSliceSprite::describeTexture() const { return texture_ ? texture_->path() : std::string(); }

bool NineSliceSprite::signOwnDrawing(DrawSignature& signature) const {
    signature.add(texture_ ? texture_->serial() : 0);
    for (float v : {insets_.origin.x, insets_.origin.y, insets_.size.width, insets_.size.height, left_, right_, bottom_, top_})
        signature.add(v);
    return true;
}

}  // namespace engine
