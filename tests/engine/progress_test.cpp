// Progress displays: which pixels a bar or a pie covers at several percentages, and the
// progress actions (timing, and freezing when stopped by their handle).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/director.h"
#include "engine/progress.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;
using enginetest::step;

namespace {

// Colour without alpha, local to this test, with the equality and printing that EXPECT_EQ needs to
// compare two pixels and show them when they differ.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
// GoogleTest finds this by argument lookup, so a failed comparison reads as (255,0,0) instead of a
// dump of bytes. It has to stay in the namespace of Rgb for that.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

const Rgb kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A place in scene points, y growing upwards. The view has one pixel a point, so the same numbers
// pick the pixel to read.
struct Pt {
    int x, y;
};

class ProgressTest : public enginetest::EngineTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the view size is already chosen when set-up
    // starts.
    ProgressTest() {
        viewWidth_ = 960;  // one pixel a point
        viewHeight_ = 640;
    }
    // A 100 x 100 white display centred at (480, 320): it covers x 430-530, y 270-370.
    ProgressTimer* display() {
        // Opaque white in every pixel: whatever the display covers reads back as pure white, or as
        // the tint itself, against the black of an empty scene.
        std::vector<uint32_t> px(100 * 100, 0xffffffffu);
        Sprite* s = Sprite::createWithTexture(Texture::createFromPixels(100, 100, px.data(), "white"));
        ProgressTimer* p = ProgressTimer::create(s);
        p->setPosition(480, 320);
        scene()->addChild(p);
        return p;
    }
    // Turns the support library's colour into the local type, which has the operators the
    // expectations use.
    Rgb at(SDL_Surface* s, int x, int y) const {
        const enginetest::Rgb c = enginetest::pixelAt(s, x, y);
        return {c.r, c.g, c.b};
    }
};

// A point at `degrees` clockwise from 12 o'clock, `radius` points from the display's centre.
Pt onClock(float degrees, float radius) {
    // Sine gives x and cosine gives y, the reverse of the usual circle, so 0 degrees points up and
    // angles grow clockwise. For example onClock(120, 30) is 26 to the right and 15 below the
    // centre: (506, 305).
    const float a = degrees * 3.14159265f / 180.f;
    return {static_cast<int>(std::lround(480.f + radius * std::sin(a))),
            static_cast<int>(std::lround(320.f + radius * std::cos(a)))};
}

TEST_F(ProgressTest, DefaultsAndClamping) {
    ProgressTimer* p = display();
    EXPECT_EQ(p->getContentSize(), Size(100, 100));
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(p->getType(), ProgressType::Radial);
    EXPECT_EQ(p->getPercentage(), 0.f);
    // Pairs of the value set and the value read back: 150 is held at 100 and -5 at 0. The results
    // are whole numbers, so they can be compared exactly.
    const float cases[][2] = {{37.f, 37.f}, {150.f, 100.f}, {-5.f, 0.f}, {100.f, 100.f}};
    for (const auto& c : cases) {
        p->setPercentage(c[0]);
        EXPECT_EQ(p->getPercentage(), c[1]) << "set " << c[0];
    }
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTest, BarsAndPiesCoverTheExpectedPixels) {
    // One setting of the display with the points that must be white (covered) and those that must
    // be black (clear). Points are kept a little away from the expected edge, so rounding at the
    // edge cannot decide a case.
    struct Case {
        const char* what;
        ProgressType type;
        Vec2 midpoint, rate;
        bool reverse;
        float percent;
        std::vector<Pt> covered, clear;
    };
    // Just inside the four corners of the 430-530 by 270-370 square, so a full display is checked
    // to its edges.
    const Pt corners[4] = {{431, 271}, {528, 271}, {431, 368}, {528, 368}};
    // The midpoint is a fraction of the display's size and is where a bar grows from; the rate
    // picks the axis along which it grows.
    const Vec2 left(0.f, 0.5f), bottom(0.5f, 0.f), right(1.f, 0.5f), horizontal(1.f, 0.f), vertical(0.f, 1.f);
    // A 37% bar from the left ends at 430 + 37 = 467, so 465 is covered and 469 is clear; from the
    // right it ends at 493. A 37% pie sweeps 133.2 degrees, so 120 is covered and 150 clear;
    // reversed, it runs back from 360 to 226.8, so 240 is covered and 180 clear. With midpoint
    // (0.2, 0.7) the pie turns about (450, 340), and 80% leaves only the last 72 degrees before 12
    // o'clock bare.
    const Case cases[] = {
        {"bar left to right 0", ProgressType::Bar, left, horizontal, false, 0, {}, {{432, 320}, {480, 320}}},
        {"bar left to right 37", ProgressType::Bar, left, horizontal, false, 37,
         {{431, 320}, {465, 272}, {465, 368}}, {{469, 320}, {520, 320}, {429, 320}}},
        {"bar left to right 100", ProgressType::Bar, left, horizontal, false, 100,
         {corners[0], corners[1], corners[2], corners[3]}, {{429, 320}, {531, 320}}},
        {"bar bottom to top 0", ProgressType::Bar, bottom, vertical, false, 0, {}, {{480, 272}, {480, 320}}},
        {"bar bottom to top 37", ProgressType::Bar, bottom, vertical, false, 37,
         {{480, 271}, {432, 305}, {528, 305}}, {{480, 309}, {480, 360}, {480, 269}}},
        {"bar bottom to top 100", ProgressType::Bar, bottom, vertical, false, 100,
         {corners[0], corners[1], corners[2], corners[3]}, {{480, 269}, {480, 371}}},
        {"bar right to left 37", ProgressType::Bar, right, horizontal, false, 37, {{528, 320}, {495, 320}},
         {{490, 320}, {440, 320}}},
        {"radial 0", ProgressType::Radial, {0.5f, 0.5f}, {1, 1}, false, 0, {}, {onClock(30, 30), onClock(180, 30)}},
        {"radial 37", ProgressType::Radial, {0.5f, 0.5f}, {1, 1}, false, 37,
         {onClock(30, 30), onClock(120, 30), onClock(45, 68), onClock(10, 45)},
         {onClock(180, 30), onClock(150, 30), onClock(270, 30), onClock(350, 30)}},
        {"radial 37 reversed", ProgressType::Radial, {0.5f, 0.5f}, {1, 1}, true, 37,
         {onClock(330, 30), onClock(240, 30)}, {onClock(30, 30), onClock(180, 30)}},
        {"radial 62", ProgressType::Radial, {0.5f, 0.5f}, {1, 1}, false, 62,
         {onClock(45, 30), onClock(135, 30), onClock(200, 30), onClock(100, 45)},
         {onClock(240, 30), onClock(300, 30), onClock(330, 60)}},
        {"radial 62 reversed", ProgressType::Radial, {0.5f, 0.5f}, {1, 1}, true, 62,
         {onClock(315, 30), onClock(225, 30), onClock(160, 30)}, {onClock(120, 30), onClock(60, 30)}},
        {"radial 80 off centre", ProgressType::Radial, {0.2f, 0.7f}, {1, 1}, false, 80,
         {{520, 360}, {520, 280}, {440, 280}}, {{436, 364}}},
        {"radial 100", ProgressType::Radial, {0.5f, 0.5f}, {1, 1}, false, 100,
         {corners[0], corners[1], corners[2], corners[3], onClock(180, 30), onClock(359, 30)},
         {{429, 320}, {531, 320}, {480, 269}, {480, 371}}},
    };
    ProgressTimer* p = display();
    // One display serves all the cases, so each sets all five properties; one left out would carry
    // over from the case before.
    for (const Case& c : cases) {
        p->setType(c.type);
        p->setMidpoint(c.midpoint);
        p->setBarChangeRate(c.rate);
        p->setReverseDirection(c.reverse);
        p->setPercentage(c.percent);
        SDL_Surface* f = frame();
        ASSERT_NE(f, nullptr);
        for (const Pt& q : c.covered) EXPECT_EQ(at(f, q.x, q.y), kWhite) << c.what << " covers " << q.x << "," << q.y;
        for (const Pt& q : c.clear) EXPECT_EQ(at(f, q.x, q.y), kBlack) << c.what << " leaves " << q.x << "," << q.y;
        SDL_FreeSurface(f);
    }
}

// A whole pie is drawn as the picture itself is, through the renderer's rectangle road.
TEST_F(ProgressTest, AWholePieLooksLikeItsPicture) {
    // Red follows x, green follows y and alpha follows both, so a shifted or mirrored picture
    // cannot match. Alpha runs from 100 to 198, never opaque, so blending is compared too.
    std::vector<uint32_t> px(60 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            px[static_cast<std::size_t>(y * 60 + x)] = (static_cast<uint32_t>(x * 4) << 24) |
                                                        (static_cast<uint32_t>(y * 6) << 16) | (0x40u << 8) |
                                                        static_cast<uint32_t>(100 + x + y);
    Texture* t = Texture::createFromPixels(60, 40, px.data(), "pie");
    ProgressTimer* pie = ProgressTimer::create(Sprite::createWithTexture(t));
    pie->setType(ProgressType::Radial);
    pie->setPercentage(100);
    pie->setPosition(300, 300);
    pie->setScale(1.5f);
    scene()->addChild(pie);
    SDL_Surface* drawn = frame();
    // Read before the next frame is drawn, since the renderer's counts are then those of another
    // frame.
    const int geometryCalls = Director::getInstance()->getRenderer()->stats().drawCalls;
    // Hidden, not removed, because the same pie is shown again for the three-quarter check.
    pie->setVisible(false);
    Sprite* plain = Sprite::createWithTexture(t);
    plain->setPosition(300, 300);
    plain->setScale(1.5f);
    scene()->addChild(plain);
    SDL_Surface* picture = frame();
    ASSERT_TRUE(drawn && picture);
    EXPECT_EQ(geometryCalls, 0) << "no triangles for a whole pie";
    // The scaled picture is 90 x 60, covering x 255-345 and y 270-330; the loop takes in a margin
    // around it to catch drawing outside. ASSERT stops at the first wrong pixel instead of
    // reporting thousands.
    for (int y = 260; y < 340; ++y)
        for (int x = 240; x < 360; ++x)
            ASSERT_EQ(at(drawn, x, y), at(picture, x, y)) << x << "," << y;
    // Three quarters: the picture in the three quarters swept, bare in the last (top left).
    plain->setVisible(false);
    pie->setVisible(true);
    // 75% is 270 degrees clockwise from 12 o'clock, which leaves the quarter with x below 300 and
    // y above 300.
    pie->setPercentage(75);
    SDL_Surface* most = frame();
    ASSERT_TRUE(most);
    for (int y = 256; y < 345; ++y)
        for (int x = 256; x < 345; ++x) {
            if (std::abs(x - 300) < 2 || std::abs(y - 300) < 2) continue;  // the cuts
            const Rgb want = x < 300 && y > 300 ? kBlack : at(picture, x, y);
            ASSERT_EQ(at(most, x, y), want) << x << "," << y;
        }
    SDL_FreeSurface(most);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(picture);
}

// At scale 2 the half-full bar ends at 480, between the probes at 475 and 485. The texture is
// white, so a red tint gives exactly red.
TEST_F(ProgressTest, TintOpacityAndScaleComeFromTheDisplay) {
    ProgressTimer* p = display();
    p->setType(ProgressType::Bar);
    p->setMidpoint({0.f, 0.5f});
    p->setBarChangeRate({1.f, 0.f});
    p->setPercentage(50);
    p->setColor({255, 0, 0});
    p->setScale(2.f);  // now x 380-580
    SDL_Surface* f = frame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(at(f, 385, 320), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(f, 475, 320), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(f, 485, 320), kBlack);
    SDL_FreeSurface(f);
    p->setOpacity(0);
    f = frame();
    EXPECT_EQ(at(f, 385, 320), kBlack) << "opacity 0 draws nothing";
    SDL_FreeSurface(f);
}

TEST_F(ProgressTest, ActionsReachHalfWayAfterHalfTheirDuration) {
    // For the plain "to" rows the from field is not read: the action starts at startPercent, so 20
    // to 100 is at 20 + 80 / 2 = 60 half way.
    struct Case {
        const char* what;
        float startPercent;
        bool fromTo;
        float from, to;
        float half, end;
    };
    const Case cases[] = {
        {"to, from the current value", 20, false, 0, 100, 60, 100},
        {"to, downwards", 100, false, 0, 0, 50, 0},
        {"from-to ignores the current value", 90, true, 80, 20, 50, 20},
    };
    for (const Case& c : cases) {
        ProgressTimer* p = display();
        p->setPercentage(c.startPercent);
        // The two creators return different pointer types, and the conditional needs one common
        // type.
        p->runAction(c.fromTo ? static_cast<Action*>(ProgressFromTo::create(1.f, c.from, c.to))
                              : static_cast<Action*>(ProgressTo::create(1.f, c.to)));
        // Thirty frames are half of the one-second action. The half-way value gets a tolerance
        // because frame times add up with rounding; the end value must be exact.
        step(30);
        EXPECT_NEAR(p->getPercentage(), c.half, 1e-3) << c.what;
        // Frame 59 must still fall short, so that the next step shows the action ending on frame
        // 60, neither early nor late.
        step(29);
        EXPECT_NE(p->getPercentage(), c.end) << c.what << " not before the last frame";
        step(1);
        EXPECT_EQ(p->getPercentage(), c.end) << c.what;
        EXPECT_EQ(p->getNumberOfRunningActions(), 0u) << c.what;
        p->removeFromParent();
    }
}

TEST_F(ProgressTest, StoppingAnActionByItsHandleFreezesTheDisplayWhereItIs) {
    ProgressTimer* p = display();
    p->setType(ProgressType::Bar);
    p->setMidpoint({0.f, 0.5f});
    p->setBarChangeRate({1.f, 0.f});
    // The handle is the pointer runAction returns. Sixty frames are half of the two seconds, hence
    // 50%.
    Action* handle = p->runAction(ProgressFromTo::create(2.f, 0.f, 100.f));
    step(60);
    EXPECT_NEAR(p->getPercentage(), 50.f, 1e-3);
    p->stopAction(handle);
    // Left running, the action would reach 100 in these sixty frames, so an unchanged 50 shows
    // that it was stopped.
    step(60);
    EXPECT_NEAR(p->getPercentage(), 50.f, 1e-3) << "frozen";
    SDL_Surface* f = frame();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(at(f, 475, 320), kWhite) << "drawn at the frozen value";
    EXPECT_EQ(at(f, 485, 320), kBlack) << "drawn at the frozen value";
    SDL_FreeSurface(f);
}

}  // namespace
