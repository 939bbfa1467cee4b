/*
 * Draws part of a sprite's picture as a bar or a pie and moves the shown percentage over time.
 * Each draw reads the sprite's current texture and rectangle, turns the rectangle into texture
 * fractions, and passes them to the bar or the radial path. Both paths work in local coordinates
 * with y up, while texture v runs down, so each mapping to the picture flips the vertical axis.
 * The actions hold no drawing state: on every step they compute a percentage and hand it to the
 * display's setter.
 */
#include "engine/progress.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/renderer.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;

Vec2 clamp01(const Vec2& v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }
}  // namespace

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (!p->initWithSprite(sprite)) {
        // The reference from new has to be dropped through release, since the destructor is
        // protected; on success autorelease takes charge of it instead.
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite) return false;
    sprite_ = sprite;
    setAnchorPoint({0.5f, 0.5f});
    // The size is copied once here, so a later change to the sprite's size does not reach the
    // display, whereas its texture and rectangle are read again at each draw.
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setPercentage(float percent) {
    // NaN needs its own test because its comparisons are all false, so std::clamp would let it
    // through.
    percentage_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { rate_ = clamp01(rate); }

std::string ProgressTimer::describeTexture() const { return sprite_ ? sprite_->describeTexture() : std::string(); }

bool ProgressTimer::signOwnDrawing(DrawSignature& signature) const {
    const Texture* texture = sprite_ ? sprite_->getTexture() : nullptr;
    signature.add(texture ? texture->serial() : 0);
    const Rect px = sprite_ ? sprite_->getTextureRect() : Rect();
    for (float v : {px.origin.x, px.origin.y, px.size.width, px.size.height, percentage_, midpoint_.x, midpoint_.y,
                    rate_.x, rate_.y})
        signature.add(v);
    // The type sits above bit 0 and the direction in it, so the pairs stay distinct: a reversed
    // Radial gives 3, a plain Bar 0.
    signature.add(static_cast<uint64_t>(type_) << 1 | static_cast<uint64_t>(reverse_));
    return true;
}

void ProgressTimer::draw(Renderer& renderer, const DrawContext& self) {
    Texture* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || percentage_ <= 0.f) return;
    const Size s = getContentSize();
    if (s.width <= 0.f || s.height <= 0.f) return;
    const Rect& px = sprite_->getTextureRect();
    const float tw = static_cast<float>(texture->pixelsWide()), th = static_cast<float>(texture->pixelsHigh());
    if (tw <= 0.f || th <= 0.f) return;
    // For example, a rectangle at x 64, 32 wide, in a texture 128 wide gives u 0.5 and width 0.25.
    const Rect uv(px.minX() / tw, px.minY() / th, px.size.width / tw, px.size.height / th);
    if (type_ == ProgressType::Bar)
        drawBar(renderer, self, texture, uv);
    else
        drawRadial(renderer, self, texture, uv);
}

void ProgressTimer::drawBar(Renderer& renderer, const DrawContext& self, Texture* texture, const Rect& uv) {
    const float p = percentage_ / 100.f;
    // At 20 % a rate of 0.5 shows 0.6 of the axis: 0.1 from the percentage plus the 0.5 that is
    // always visible.
    const float ex = rate_.x * p + (1.f - rate_.x), ey = rate_.y * p + (1.f - rate_.y);
    if (ex <= 0.f || ey <= 0.f) return;
    // The hidden part is split by the midpoint: with midpoint 0.5 and extent 0.25 the band runs
    // from 0.375 to 0.625.
    const float x0 = midpoint_.x * (1.f - ex), y0 = midpoint_.y * (1.f - ey);
    const Size s = getContentSize();
    const Rect local(x0 * s.width, y0 * s.height, ex * s.width, ey * s.height);
    // v runs top to bottom: the visible band's top is at 1 - (y0 + ey) of the picture.
    const Rect sub(uv.minX() + x0 * uv.size.width, uv.minY() + (1.f - y0 - ey) * uv.size.height, ex * uv.size.width,
                   ey * uv.size.height);
    renderer.drawQuad(texture, self.world, local, sub, Renderer::colorOf(self));
}

void ProgressTimer::drawRadial(Renderer& renderer, const DrawContext& self, Texture* texture, const Rect& uv) {
    const Color4B color = Renderer::colorOf(self);
    if (color.a == 0) return;
    const Size s = getContentSize();
    const float w = s.width, h = s.height;
    // A whole pie is the whole picture: one quad, which the renderer can copy rather than fill
    // triangle by triangle.
    if (percentage_ >= 100.f) {
        renderer.drawQuad(texture, self.world, Rect(0.f, 0.f, w, h), uv, color);
        return;
    }
    const Vec2 c(midpoint_.x * w, midpoint_.y * h);
    const float dir = reverse_ ? -1.f : 1.f;  // +1: clockwise with y up
    const float sweep = percentage_ / 100.f * kTwoPi;

    // The quarters the sweep has passed whole (the picture cut at the midpoint, from 12
    // o'clock round) are upright rectangles of the picture: quads the renderer can copy. Only
    // the quarter the sweep is in is drawn as triangles.
    const float quarter = kTwoPi / 4.f;
    // At 60 % the sweep is 216 degrees, so two quarters are whole and triangles cover 180 to 216.
    // The cap of 3 keeps a sweep that rounds up to a full turn from counting a fourth quarter.
    const int whole = std::clamp(static_cast<int>(sweep / quarter), 0, 3);
    for (int q = 0; q < whole; ++q) {
        // Clockwise (y up): top right, bottom right, bottom left, top left; mirrored when reversed.
        const bool right = (q < 2) != reverse_, top = q == 0 || q == 3;
        const float x0 = right ? c.x : 0.f, x1 = right ? w : c.x;
        const float y0 = top ? c.y : 0.f, y1 = top ? h : c.y;
        // A midpoint on an edge leaves some quarters with no area.
        if (x1 <= x0 || y1 <= y0) continue;
        const Rect sub(uv.minX() + x0 / w * uv.size.width, uv.minY() + (1.f - y1 / h) * uv.size.height,
                       (x1 - x0) / w * uv.size.width, (y1 - y0) / h * uv.size.height);
        renderer.drawQuad(texture, self.world, Rect(x0, y0, x1 - x0, y1 - y0), sub, color);
    }
    const float from = static_cast<float>(whole) * quarter;
    if (sweep <= from) return;

    // Where the ray at angle a (from 12 o'clock) leaves the rectangle.
    auto boundary = [&](float a) {
        const Vec2 d(dir * std::sin(a), std::cos(a));
        // The nearest side ahead of the ray wins. The direction has unit length, so at least one
        // component passes the thresholds and t is always replaced, while near-zero components
        // never become divisors.
        float t = std::numeric_limits<float>::max();
        if (d.x > 1e-6f) t = std::min(t, (w - c.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (h - c.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
        return c + d * t;
    };

    // Outline of the sweep: its first ray, the rectangle corners it passes, its last ray.
    struct Corner {
        float angle;
        Vec2 p;
    };
    std::vector<Corner> corners;
    for (const Vec2& k : {Vec2(0.f, 0.f), Vec2(w, 0.f), Vec2(w, h), Vec2(0.f, h)}) {
        const Vec2 v = k - c;
        if (std::fabs(v.x) < 1e-4f && std::fabs(v.y) < 1e-4f) continue;  // the centre sits on it
        // Passing x before y measures the angle from 12 o'clock, and dir mirrors it for a reversed
        // sweep. In a centred square the top right corner is at 45 degrees, or 315 when reversed.
        float a = std::atan2(dir * v.x, v.y);
        if (a < 0.f) a += kTwoPi;
        // Strict limits leave out corners lying on the first or last ray, which the outline
        // already ends on.
        if (a > from && a < sweep) corners.push_back({a, k});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& x, const Corner& y) { return x.angle < y.angle; });
    std::vector<Vec2> outline;
    outline.push_back(boundary(from));
    for (const Corner& k : corners) outline.push_back(k.p);
    outline.push_back(boundary(sweep));

    const SDL_Color col{color.r, color.g, color.b, color.a};
    auto vertex = [&](const Vec2& local) {
        // Unlike drawQuad, drawTriangles is given no transform, so the vertices must already be in
        // world space.
        const Vec2 p = self.world.apply(local);
        const float u = uv.minX() + local.x / w * uv.size.width;
        const float v = uv.minY() + (1.f - local.y / h) * uv.size.height;
        return SDL_Vertex{{p.x, p.y}, col, {u, v}};
    };
    std::vector<SDL_Vertex> tris;
    // The outline holds at least its two ray ends, so the subtraction cannot wrap. At 65 % in a
    // centred square it also holds the bottom left corner, which makes two triangles.
    tris.reserve((outline.size() - 1) * 3);
    const SDL_Vertex centre = vertex(c);
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        tris.push_back(centre);
        tris.push_back(vertex(outline[i]));
        tris.push_back(vertex(outline[i + 1]));
    }
    renderer.drawTriangles(texture, tris.data(), static_cast<int>(tris.size()));
}

// ---- actions ------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* a = new ProgressTo();
    a->initWithDuration(duration);
    // The target is stored unclamped and the setter limits each step: going from 50 to 150 reaches
    // 100 halfway and stays there.
    a->to_ = percent;
    a->autorelease();
    return a;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* a = new ProgressFromTo();
    a->initWithDuration(duration);
    a->start_ = from;
    a->to_ = to;
    a->autorelease();
    return a;
}

void ProgressFromTo::startWithTarget(Node* target) {
    // Calls the interval base directly, bypassing ProgressTo's version, which would take the start
    // from the display. The display keeps its old percentage until the first update.
    ActionInterval::startWithTarget(target);
    from_ = start_;
}

}  // namespace engine
