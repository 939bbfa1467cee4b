// Progress displays: a sprite's picture revealed as a bar or a pie, and the actions that drive it.
//
// Decisions
// - The display keeps the sprite (retained, not a child) and draws the sprite's texture
//   rectangle; the sprite's own position, colour and flips are not used. Tint, opacity, scale,
//   rotation and position come from the display node. The content size is the sprite's; the
//   anchor defaults to (0.5, 0.5).
// - Percentage is clamped to [0, 100]; it starts at 0. The default type is Radial, the default
//   midpoint (0.5, 0.5), the default bar change rate (1, 1). Midpoint and rate components are
//   clamped to [0, 1].
// - Bar: with p = percentage / 100, along each axis whose change rate is r the visible extent is
//   e = r*p + (1 - r) of the full size, starting at midpoint * (1 - e). A rate of 0 keeps that
//   axis whole. So midpoint (0, y) with rate (1, 0) fills left to right, (1, y) right to left,
//   (x, 0) with rate (0, 1) bottom to top. Reverse direction has no effect on bars: the midpoint
//   already says where they grow from.
// - Radial: a pie of p * 360 degrees around the midpoint, starting at 12 o'clock and sweeping
//   clockwise (counter-clockwise when reversed). It is drawn as a triangle fan whose outer edge
//   runs along the picture's rectangle (the sweep is cut by the rectangle, corners included), so
//   nothing is drawn outside the picture. 100 % shows the whole picture, 0 % nothing.
// - ProgressTo starts from the percentage shown when it starts; ProgressFromTo sets its start.
//   Both follow the interval timing rule (action.h). Stopping one part-way (stopAction with its
//   handle) leaves the percentage where the last step put it, and it is drawn there. On a node
//   that is not a progress display they only spend their time.
#pragma once

#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

/// How a progress display reveals its picture.
enum class ProgressType { Bar, Radial };

/// A sprite's picture shown partly, as a bar or a pie.
class ProgressTimer : public Node {
public:
    /// A display of the sprite's picture (null without a sprite).
    static ProgressTimer* create(Sprite* sprite);
    /// Initialises with a sprite.
    bool initWithSprite(Sprite* sprite);
    /// Class name shown in tree dumps.
    const char* typeName() const override { return "ProgressTimer"; }

    /// Chooses bar or radial.
    void setType(ProgressType type) { type_ = type; }
    /// Bar or radial.
    ProgressType getType() const { return type_; }
    /// Sets the percentage, clamped to [0, 100].
    void setPercentage(float percent);
    /// The percentage, 0-100.
    float getPercentage() const { return percentage_; }
    /// Sets where a bar grows from or the pie's centre, as fractions of the size (clamped to [0, 1]).
    void setMidpoint(const Vec2& midpoint);
    /// The midpoint.
    const Vec2& getMidpoint() const { return midpoint_; }
    /// Sets how much each axis of a bar follows the percentage (clamped to [0, 1]).
    void setBarChangeRate(const Vec2& rate);
    /// The bar change rate.
    const Vec2& getBarChangeRate() const { return rate_; }
    /// Makes the pie sweep counter-clockwise.
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    /// True when the pie sweeps counter-clockwise.
    bool isReverseDirection() const { return reverse_; }
    /// The sprite whose picture is shown.
    Sprite* getSprite() const { return sprite_.get(); }

    /// Draws the visible part of the picture.
    void draw(Renderer& renderer, const DrawContext& self) override;
    bool signOwnDrawing(DrawSignature& signature) const override;
    /// The sprite's picture path, for dumps.
    std::string describeTexture() const override;

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    ProgressTimer();

protected:
    ~ProgressTimer() override;

private:
    void drawBar(Renderer& renderer, const DrawContext& self, Texture* texture, const Rect& uv);
    void drawRadial(Renderer& renderer, const DrawContext& self, Texture* texture, const Rect& uv);

    RefPtr<Sprite> sprite_;
    ProgressType type_ = ProgressType::Radial;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1.f, 1.f};
    bool reverse_ = false;
};

/// Moves a progress display's percentage to a value, from what it shows at start.
class ProgressTo : public ActionInterval {
public:
    /// Goes to `percent` over `duration` seconds.
    static ProgressTo* create(float duration, float percent);
    /// Captures the start percentage.
    void startWithTarget(Node* target) override;
    /// Applies the action at normalised time t.
    void update(float t) override;
    /// The class name.
    const char* typeName() const override { return "ProgressTo"; }

protected:
    ProgressTo() = default;
    float from_ = 0.f;
    float to_ = 0.f;
};

/// Moves a progress display's percentage from one value to another.
class ProgressFromTo : public ProgressTo {
public:
    /// Goes from `from` to `to` over `duration` seconds.
    static ProgressFromTo* create(float duration, float from, float to);
    /// Sets the start percentage.
    void startWithTarget(Node* target) override;
    /// The class name.
    const char* typeName() const override { return "ProgressFromTo"; }

private:
    ProgressFromTo() = default;
    float start_ = 0.f;
};

}  // namespace engine
