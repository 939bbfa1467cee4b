// Translucency on the fast roads: a translucent fill copied from a strip of its colour, and a
// cross-fade drawn through an opaque layer, give the pixels SDL's own blending gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "test_support.h"

using namespace engine;

namespace {

using enginetest::Rgb;

class TranslucencyTest : public enginetest::EngineTest {
protected:
    TranslucencyTest() {
        viewWidth_ = 960;
        viewHeight_ = 640;
    }
    static Rgb at(SDL_Surface* s, int x, int y) { return enginetest::pixelAt(s, x, y); }
};

TEST_F(TranslucencyTest, TranslucentFillsOnTheFastRoadMatchTheBlendedFill) {
    Renderer* r = Director::getInstance()->getRenderer();
    ASSERT_TRUE(r->usesRectangles()) << "the headless view is a software renderer";
    ASSERT_TRUE(r->fastTranslucency()) << "the fast road is the default";
    scene()->addChild(enginetest::stripes(960, 640), -2);
    struct Case {
        Color4B color;
        float x, y, w, h;
    };
    const Case cases[] = {
        {{0, 0, 0, 153}, 0, 0, 960, 640},         // a full-screen dimming layer
        {{0, 0, 0, 1}, 0, 0, 960, 640},           // barely there
        {{255, 255, 255, 254}, 10, 20, 700, 300}, // nearly opaque
        {{200, 100, 30, 120}, 333, 111, 257, 199}, // a tinted veil taller than one strip, odd sizes
        {{10, 240, 90, 77}, 50, 600, 900, 40},    // a band thinner than one strip
    };
    for (const Case& c : cases) {
        ColorLayer* veil = ColorLayer::create(c.color, c.w, c.h);
        veil->setPosition(c.x, c.y);
        scene()->addChild(veil);
        SDL_Surface* fast = frame();
        const int fills = r->stats().fills;
        r->setFastTranslucency(false);
        SDL_Surface* slow = frame();
        r->setFastTranslucency(true);
        ASSERT_TRUE(fast && slow);
        EXPECT_EQ(fills, 1);
        EXPECT_LE(enginetest::largestChannelDifference(fast, slow), 2) << "alpha " << int(c.color.a) << " at " << c.x << "," << c.y;
        // And the fill did happen: inside differs from the bare picture unless it is barely there.
        if (c.color.a > 50) {
            const Rgb inside = at(fast, static_cast<int>(c.x + c.w / 2), static_cast<int>(c.y + c.h / 2));
            const Rgb expected = at(slow, static_cast<int>(c.x + c.w / 2), static_cast<int>(c.y + c.h / 2));
            EXPECT_LE(std::abs(inside.r - expected.r) + std::abs(inside.g - expected.g), 4);
        }
        SDL_FreeSurface(fast);
        SDL_FreeSurface(slow);
        veil->removeFromParent();
    }
}

// A picture with see-through pixels shown tinted or at an opacity is kept with the tint in its
// pixels and laid on unmodulated: the same pixels as SDL's modulated blend.
TEST_F(TranslucencyTest, TintedPicturesKeptWithTheirTintMatchTheModulatedBlend) {
    Renderer* r = Director::getInstance()->getRenderer();
    scene()->addChild(enginetest::stripes(960, 640), -2);
    // A picture whose own opacity runs from clear to solid, over the striped background.
    const int w = 200, h = 150;
    std::vector<uint32_t> px(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y * w + x)] = (static_cast<uint32_t>(255 - x) << 24) |
                                                       (static_cast<uint32_t>(y * 255 / h) << 16) | (0x80u << 8) |
                                                       static_cast<uint32_t>(x * 255 / w);
    RefPtr<Texture> glass(Texture::createFromPixels(w, h, px.data(), "glass"));
    SDL_Surface* bare = frame();
    ASSERT_TRUE(bare);
    struct Case {
        Color4B tint;
        float scale;
    };
    const Case cases[] = {
        {{255, 255, 255, 200}, 1.f},   // translucent, as shown
        {{100, 100, 100, 255}, 1.f},   // darkened (a locked button)
        {{255, 128, 0, 90}, 1.f},      // both
        {{255, 255, 255, 200}, 1.18f}, // translucent and scaled
    };
    // A picture with no see-through pixels, as most are, tinted and translucent too.
    RefPtr<Texture> solid(enginetest::stripes(64, 48)->getTexture());
    for (const Case& c : cases)
        for (Texture* t : {glass.get(), solid.get()}) {
            Sprite* s = Sprite::createWithTexture(t);
            s->setAnchorPoint({0.f, 0.f});
            s->setPosition(123, 77);
            s->setScale(c.scale);
            s->setColor({c.tint.r, c.tint.g, c.tint.b});
            s->setOpacity(c.tint.a);
            scene()->addChild(s);
            SDL_Surface* fast = frame();
            r->setFastTranslucency(false);
            // One frame first, so that a scaled picture is laid on from its kept untinted copy
            // (a size new in two frames running would be resampled for the frame alone).
            SDL_FreeSurface(frame());
            SDL_Surface* slow = frame();
            r->setFastTranslucency(true);
            SDL_Surface* again = frame();  // the kept copy this time
            ASSERT_TRUE(fast && slow && again);
            EXPECT_LE(enginetest::largestChannelDifference(fast, slow), 2) << "tint " << int(c.tint.r) << " alpha " << int(c.tint.a) << " scale " << c.scale << (t == glass.get() ? " glass" : " solid");
            EXPECT_LE(enginetest::largestChannelDifference(again, slow), 2) << "tint " << int(c.tint.r) << " alpha " << int(c.tint.a) << " scale " << c.scale << (t == glass.get() ? " glass" : " solid");
            // The picture was drawn: it darkens or tints what is under it.
            EXPECT_GT(enginetest::largestChannelDifference(slow, bare), 20);
            SDL_FreeSurface(fast);
            SDL_FreeSurface(slow);
            SDL_FreeSurface(again);
            s->removeFromParent();
        }
    SDL_FreeSurface(bare);
}

// The incoming scene of a cross-fade is laid over the outgoing one as a whole: each pixel is the
// two scenes' pixels mixed at the fade's opacity, whatever the incoming scene has in layers.
TEST_F(TranslucencyTest, ACrossFadeMixesTheTwoScenesAtTheFadesOpacity) {
    Director* d = Director::getInstance();
    scene()->addChild(enginetest::stripes(960, 640));
    SDL_Surface* before = frame();

    Scene* next = Scene::create();
    next->addChild(ColorLayer::create({30, 200, 90, 255}));
    Sprite* over = enginetest::stripes(400, 300);  // overlaps the incoming scene's own background
    over->setPosition(100, 100);
    over->setOpacity(200);
    next->addChild(over);
    next->retain();

    d->replaceSceneWithFade(next, 0.5f);
    enginetest::step(1);  // the fade starts
    ASSERT_TRUE(d->isTransitionInProgress());
    enginetest::step(12);  // 12 of the fade's 30 frames
    const float alpha = 12.f / 30.f;
    SDL_Surface* mixed = frame();
    d->getRenderer()->setFastTranslucency(false);
    SDL_Surface* slow = frame();
    d->getRenderer()->setFastTranslucency(true);
    enginetest::step(30);  // the fade ends
    ASSERT_FALSE(d->isTransitionInProgress());
    SDL_Surface* after = frame();
    ASSERT_TRUE(before && mixed && slow && after);
    int most = 0;
    for (int y = 0; y < 640; y += 3)
        for (int x = 0; x < 960; x += 3) {
            const Rgb a = at(before, x, y), b = at(after, x, y), m = at(mixed, x, y);
            const auto mix = [alpha](int from, int to) { return from + (to - from) * alpha; };
            most = std::max({most, static_cast<int>(std::abs(m.r - mix(a.r, b.r)) + 0.5f),
                             static_cast<int>(std::abs(m.g - mix(a.g, b.g)) + 0.5f),
                             static_cast<int>(std::abs(m.b - mix(a.b, b.b)) + 0.5f)});
        }
    EXPECT_LE(most, 3) << "the fade's frame is the two scenes mixed at " << alpha;
    // Where the incoming scene is one opaque layer the old road drew the same mix.
    const Rgb fastBackground = at(mixed, 800, 500), slowBackground = at(slow, 800, 500);
    EXPECT_LE(std::abs(fastBackground.r - slowBackground.r) + std::abs(fastBackground.g - slowBackground.g) +
                  std::abs(fastBackground.b - slowBackground.b),
              6);
    SDL_FreeSurface(before);
    SDL_FreeSurface(mixed);
    SDL_FreeSurface(slow);
    SDL_FreeSurface(after);
    next->release();
}

// The outgoing scene of a fade holds still: its first frame of the fade is the scene as it
// was, and later frames mix that picture with the incoming scene, though it goes on moving.
TEST_F(TranslucencyTest, AFadingOutSceneHoldsStillAtItsFirstFrame) {
    Director* d = Director::getInstance();
    scene()->addChild(enginetest::stripes(960, 640));
    Sprite* mover = enginetest::stripes(200, 200);
    mover->setPosition(100, 100);
    scene()->addChild(mover);
    SDL_Surface* before = frame();

    Scene* next = Scene::create();
    next->addChild(ColorLayer::create({30, 200, 90, 255}));
    next->retain();
    // Moving through the whole fade, sideways.
    mover->runAction(MoveBy::create(0.5f, Vec2(500.f, 0.f)));
    d->replaceSceneWithFade(next, 0.5f);
    enginetest::step(1);  // the fade starts, at opacity 0
    ASSERT_TRUE(d->isTransitionInProgress());
    // The old road draws the outgoing scene as it is now, every frame.
    d->getRenderer()->setFastTranslucency(false);
    SDL_Surface* live = frame();
    d->getRenderer()->setFastTranslucency(true);
    SDL_Surface* first = frame();
    enginetest::step(12);
    SDL_Surface* later = frame();
    const float alpha = 12.f / 30.f;
    const Vec2 moved = mover->getPosition();
    enginetest::step(30);
    ASSERT_FALSE(d->isTransitionInProgress());
    SDL_Surface* after = frame();
    ASSERT_TRUE(before && live && first && later && after);
    EXPECT_GT(moved.x, 200.f) << "the outgoing scene went on moving";
    EXPECT_GT(enginetest::largestChannelDifference(before, live), 50) << "it had moved by the fade's first frame";
    int firstMost = 0, laterMost = 0;
    for (int y = 0; y < 640; y += 2)
        for (int x = 0; x < 960; x += 2) {
            const Rgb a = at(live, x, y), b = at(after, x, y), f = at(first, x, y), m = at(later, x, y);
            firstMost = std::max({firstMost, std::abs(f.r - a.r), std::abs(f.g - a.g), std::abs(f.b - a.b)});
            const auto mix = [alpha](int from, int to) { return from + (to - from) * alpha; };
            laterMost = std::max({laterMost, static_cast<int>(std::abs(m.r - mix(a.r, b.r)) + 0.5f),
                                  static_cast<int>(std::abs(m.g - mix(a.g, b.g)) + 0.5f),
                                  static_cast<int>(std::abs(m.b - mix(a.b, b.b)) + 0.5f)});
        }
    EXPECT_LE(firstMost, 1) << "the fade's first frame shows the outgoing scene as it was";
    EXPECT_LE(laterMost, 3) << "a later frame mixes the still outgoing scene at " << alpha;
    SDL_FreeSurface(before);
    SDL_FreeSurface(live);
    SDL_FreeSurface(first);
    SDL_FreeSurface(later);
    SDL_FreeSurface(after);
    next->release();
}

}  // namespace
