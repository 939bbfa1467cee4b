// Drawing: real pixels from the software renderer for plain, mirrored, rotated, tinted and
// faded sprites, colour layers, and the batching of quads into draw calls.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;

namespace {

using enginetest::Rgb;

class RendererTest : public enginetest::EngineTest {
protected:
    RendererTest() {
        viewWidth_ = 960;  // one pixel a point
        viewHeight_ = 640;
    }
    static Rgb at(SDL_Surface* s, int x, int y) { return enginetest::pixelAt(s, x, y); }
    // A 32 x 32 picture in quadrants: top row red | green, bottom row blue | white.
    Sprite* quadrants() {
        std::vector<uint32_t> px(32 * 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                px[static_cast<std::size_t>(y * 32 + x)] =
                    y < 16 ? (x < 16 ? 0xff0000ffu : 0x00ff00ffu) : (x < 16 ? 0x0000ffffu : 0xffffffffu);
        Sprite* s = Sprite::createWithTexture(Texture::createFromPixels(32, 32, px.data(), "quadrants"));
        s->setScale(kScale);  // 100 x 100 points
        s->setPosition(480, 320);
        scene()->addChild(s);
        return s;
    }
    static constexpr float kScale = 100.f / 32.f;
};

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

TEST_F(RendererTest, SpritesLandWithTheirPictureTheRightWayUpMirroredAndRotated) {
    Sprite* s = quadrants();
    struct Case {
        const char* what;
        float sx, sy, rotation;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", 1, 1, 0, kRed, kGreen, kBlue, kWhite},
        {"mirrored x", -1, 1, 0, kGreen, kRed, kWhite, kBlue},
        {"mirrored y", 1, -1, 0, kBlue, kWhite, kRed, kGreen},
        {"90 clockwise", 1, 1, 90, kBlue, kRed, kWhite, kGreen},
        {"180", 1, 1, 180, kWhite, kBlue, kGreen, kRed},
        {"270 clockwise", 1, 1, 270, kGreen, kWhite, kRed, kBlue},
        {"mirrored and turned", -1, 1, 90, kWhite, kGreen, kBlue, kRed},
        {"30 degrees keeps the centre", 1, 1, 30, kRed, kGreen, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        s->setScale(kScale * c.sx, kScale * c.sy);
        s->setRotation(c.rotation);
        SDL_Surface* f = frame();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(same(at(f, 455, 345), c.topLeft)) << c.what << " top left";
        EXPECT_TRUE(same(at(f, 505, 345), c.topRight)) << c.what << " top right";
        EXPECT_TRUE(same(at(f, 455, 295), c.bottomLeft)) << c.what << " bottom left";
        EXPECT_TRUE(same(at(f, 505, 295), c.bottomRight)) << c.what << " bottom right";
        EXPECT_TRUE(same(at(f, 420, 320), {0, 0, 0})) << c.what << " outside stays clear";
        SDL_FreeSurface(f);
    }
}

TEST_F(RendererTest, TintOpacityAndColourLayers) {
    ColorLayer* back = ColorLayer::create({10, 20, 30, 255});
    scene()->addChild(back, -1);
    Sprite* s = quadrants();
    s->setColor({255, 0, 0});
    SDL_Surface* f = frame();
    EXPECT_TRUE(same(at(f, 505, 295), kRed)) << "white times a red tint";
    EXPECT_TRUE(same(at(f, 10, 10), {10, 20, 30})) << "colour layer fills the screen";
    SDL_FreeSurface(f);
    s->setColor(Color3B::white());
    s->setOpacity(0);
    f = frame();
    EXPECT_TRUE(same(at(f, 505, 295), {10, 20, 30})) << "opacity 0 draws nothing";
    SDL_FreeSurface(f);
}

TEST_F(RendererTest, OneDrawCallPerRunOfEqualTexture) {
    // The triangle road batches; the software renderer's rectangle road is checked below.
    Director::getInstance()->getRenderer()->setUsesRectangles(false);
    const uint32_t px[1] = {0xffffffffu};
    Texture* a = Texture::createFromPixels(1, 1, px, "a");
    Texture* b = Texture::createFromPixels(1, 1, px, "b");
    for (Texture* t : {a, a, a, b, b, a}) scene()->addChild(Sprite::createWithTexture(t));
    Director::getInstance()->drawFrame();
    EXPECT_EQ(Director::getInstance()->getRenderer()->stats().quads, 6);
    EXPECT_EQ(Director::getInstance()->getRenderer()->stats().drawCalls, 3);
    Director::getInstance()->getRenderer()->setUsesRectangles(true);
}

// On the software renderer upright quads are filled and copied as rectangles, pictures drawn at
// a steady scaled size are scaled once and kept; the frame looks as the triangles draw it.
TEST_F(RendererTest, RectangleRoadsDrawWhatTheTrianglesDraw) {
    Renderer* r = Director::getInstance()->getRenderer();
    ASSERT_TRUE(r->usesRectangles()) << "the headless view is a software renderer";
    scene()->addChild(ColorLayer::create({10, 20, 30, 255}), -2);
    ColorLayer* veil = ColorLayer::create({200, 100, 0, 120}, 300, 200);
    veil->setPosition(100, 100);
    scene()->addChild(veil, -1);
    Sprite* scaled = quadrants();  // 32 pixels shown as 100
    std::vector<uint32_t> px(40 * 20, 0x3080f0ffu);
    for (int i = 0; i < 40 * 20; i += 3) px[static_cast<std::size_t>(i)] = 0xff000080u;  // some half-transparent pixels
    Sprite* unscaled = Sprite::createWithTexture(Texture::createFromPixels(40, 20, px.data(), "mixed"));
    unscaled->setPosition(700, 500);
    unscaled->setColor({255, 200, 200});
    unscaled->setOpacity(180);
    scene()->addChild(unscaled);
    Sprite* mirrored = Sprite::createWithTexture(Texture::createFromPixels(40, 20, px.data(), "mirrored"));
    mirrored->setPosition(200, 500);
    mirrored->setScaleX(-2.f);
    scene()->addChild(mirrored);
    (void)scaled;

    SDL_Surface* first = frame();
    const RenderStats once = r->stats();
    SDL_Surface* fast = frame();
    const RenderStats kept = r->stats();
    r->setUsesRectangles(false);
    SDL_Surface* slow = frame();
    r->setUsesRectangles(true);
    ASSERT_TRUE(first && fast && slow);
    EXPECT_EQ(once.fills, 2);
    EXPECT_EQ(once.copies, 2) << "the unscaled picture, and the scaled one kept from its first frame";
    EXPECT_EQ(kept.copies, 2) << "the kept scaled copy again";
    EXPECT_EQ(kept.drawCalls, 1) << "the mirrored picture still goes the triangle way";
    int differ = 0;
    for (int y = 0; y < fast->h; ++y)
        for (int x = 0; x < fast->w; ++x) {
            const Rgb a = at(fast, x, y), b = at(slow, x, y);
            if (std::abs(a.r - b.r) > 8 || std::abs(a.g - b.g) > 8 || std::abs(a.b - b.b) > 8) ++differ;
        }
    // Only where the kept copy was scaled smoothly: the edges between the picture's quadrants.
    EXPECT_LT(differ, 4 * 100 * 3) << differ << " pixels differ";
    EXPECT_TRUE(same(at(fast, 455, 345), kRed));
    EXPECT_TRUE(same(at(fast, 505, 295), kWhite));
    SDL_FreeSurface(first);
    SDL_FreeSurface(fast);
    SDL_FreeSurface(slow);
}

// A picture an animation shows at a new size every frame is not scaled and kept for each size
// (it would never be shown at that size again): it goes the triangle way until it settles.
TEST_F(RendererTest, APictureScaledByAnAnimationIsKeptOnlyOnceItSettles) {
    Renderer* r = Director::getInstance()->getRenderer();
    Sprite* s = quadrants();
    for (int i = 0; i < 5; ++i) {
        s->setScale(kScale * (1.f + 0.05f * static_cast<float>(i)));
        SDL_FreeSurface(frame());
        if (i > 0) {
            EXPECT_EQ(r->stats().copies, 0) << "frame " << i << " of the zoom";
            EXPECT_TRUE(r->drawsDifferentlyNextFrame());
        }
    }
    SDL_FreeSurface(frame());  // the same size twice running: kept now
    EXPECT_EQ(r->stats().copies, 1);
    SDL_FreeSurface(frame());
    EXPECT_EQ(r->stats().copies, 1);
    EXPECT_FALSE(r->drawsDifferentlyNextFrame());
}

// A scene showing more scaled sizes than the cache's usual count (a map of many cells at a large
// window) keeps them all: its steady frames copy every picture and rasterise none.
TEST_F(RendererTest, EveryScaledSizeASteadyFrameUsesStaysKept) {
    Renderer* r = Director::getInstance()->getRenderer();
    constexpr int kPictures = 150;
    const std::vector<uint32_t> px(8 * 8, 0x3080f0ffu);
    for (int i = 0; i < kPictures; ++i) {
        Sprite* s = Sprite::createWithTexture(Texture::createFromPixels(8, 8, px.data(), "cell" + std::to_string(i)));
        s->setScale(1.5f + static_cast<float>(i % 3) * 0.5f);
        s->setPosition(20.f + static_cast<float>(i % 30) * 30.f, 40.f + static_cast<float>(i / 30) * 40.f);
        scene()->addChild(s);
    }
    for (int i = 0; i < 3; ++i) SDL_FreeSurface(frame());
    EXPECT_EQ(r->stats().copies, kPictures);
    EXPECT_EQ(r->stats().drawCalls, 0);
    EXPECT_FALSE(r->drawsDifferentlyNextFrame());
}

}  // namespace

// A long game goes from scene to scene: the scaled copies a scene that has gone showed are not
// kept, so the cache holds what the running scene shows, however many scenes came before it.
TEST_F(RendererTest, ScaledCopiesOfAGoneSceneAreDropped) {
    Director* d = Director::getInstance();
    Renderer* r = d->getRenderer();
    constexpr int kPerScene = 6;
    const std::vector<uint32_t> px(20 * 20, 0x3080f0ffu);
    for (int n = 0; n < 20; ++n) {
        Scene* next = Scene::create();
        for (int i = 0; i < kPerScene; ++i) {
            const std::string name = "scene" + std::to_string(n) + "-" + std::to_string(i);
            Sprite* s = Sprite::createWithTexture(Texture::createFromPixels(20, 20, px.data(), name));
            s->setScale(3.f);
            s->setPosition(60.f + static_cast<float>(i) * 120.f, 300.f);
            next->addChild(s);
        }
        d->replaceScene(next);
        for (int f = 0; f < 3; ++f) d->mainLoop(enginetest::kFrame, true);
        ASSERT_EQ(r->stats().copies, kPerScene) << "scene " << n << " is drawn from kept copies";
        EXPECT_EQ(r->scaledCopies(), static_cast<std::size_t>(kPerScene)) << "after scene " << n;
        EXPECT_EQ(r->scaledCopyBytes(), static_cast<std::size_t>(kPerScene) * 60 * 60 * 4) << "after scene " << n;
    }
}
