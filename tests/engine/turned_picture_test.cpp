// Turned pictures on the software renderer: laid on from an upright resampled copy, they look
// like the triangles SDL rasterises, at any angle, scale, tint and opacity; a still one is
// resampled once, and one that turns every frame keeps nothing from frames gone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/rotated_copy.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "test_support.h"

using namespace engine;

namespace {

using enginetest::Rgb;

class TurnedPictureTest : public enginetest::EngineTest {
protected:
    TurnedPictureTest() {
        viewWidth_ = 960;
        viewHeight_ = 640;
    }
    static Rgb at(SDL_Surface* s, int x, int y) { return enginetest::pixelAt(s, x, y); }
    // A badge like the game's: an opaque disc of coloured 8-pixel blocks with a see-through rim,
    // fully transparent outside it.
    static Texture* badge(int size) {
        std::vector<uint32_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        const float c = 0.5f * static_cast<float>(size), r = 0.5f * static_cast<float>(size) - 1.f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
                const uint32_t a = d > r ? 0u : d > 0.8f * r ? 128u : 255u;
                const uint32_t red = static_cast<uint32_t>(x / 8 * 8 * 255 / size), green = static_cast<uint32_t>(y / 8 * 8 * 255 / size);
                const uint32_t blue = (x / 8 + y / 8) % 2 ? 200u : 40u;
                px[static_cast<std::size_t>(y * size + x)] = (red << 24) | (green << 16) | (blue << 8) | a;
            }
        return Texture::createFromPixels(size, size, px.data(), "badge");
    }
    // Pixels whose colour differs by more than `tolerance` in a channel, and the largest difference.
    static int differing(SDL_Surface* a, SDL_Surface* b, int tolerance, int& largest) {
        int n = 0;
        largest = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const Rgb p = at(a, x, y), q = at(b, x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                largest = std::max(largest, d);
                if (d > tolerance) ++n;
            }
        return n;
    }
};

TEST_F(TurnedPictureTest, ATurnedPictureLooksLikeItsTriangles) {
    Renderer* r = Director::getInstance()->getRenderer();
    ASSERT_TRUE(r->turnedCopies()) << "the headless view is a software renderer, where the road is on";
    scene()->addChild(ColorLayer::create({30, 60, 110, 255}), -1);
    Texture* texture = badge(96);
    struct Case {
        float rotation, scale;
        float x, y;
        Color3B tint;
        uint8_t opacity;
    };
    const Case cases[] = {
        {-15.f, 0.8f, 480, 320, {255, 255, 255}, 255},   // the wheel's tilted icons
        {-100.f, 0.8f, 300, 200, {255, 255, 255}, 255},
        {10.f, 0.6f, 600, 400, {255, 255, 255}, 255},    // the success panel's flasks
        {45.f, 1.f, 480, 320, {255, 255, 255}, 255},
        {90.f, 1.f, 480, 320, {255, 255, 255}, 255},     // a quarter turn
        {137.3f, 1.7f, 481.3f, 319.6f, {255, 255, 255}, 255},  // enlarged, off the pixel grid
        {230.f, 0.7f, 480, 320, {200, 120, 60}, 255},    // tinted
        {300.f, 1.f, 480, 320, {255, 255, 255}, 120},    // faded
        {-30.f, 1.2f, 10, 630, {255, 255, 255}, 255},    // half off the window
        {359.5f, 1.f, 480, 320, {255, 255, 255}, 255},   // nearly upright
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(c.x, c.y);
        s->setRotation(c.rotation);
        s->setScale(c.scale);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        scene()->addChild(s);
        SDL_Surface* copied = frame();
        const int turned = r->stats().turned;
        r->setTurnedCopies(false);
        SDL_Surface* triangles = frame();
        const int turnedOff = r->stats().turned;
        r->setTurnedCopies(true);
        ASSERT_TRUE(copied && triangles);
        EXPECT_EQ(turned, 1) << "at " << c.rotation;
        EXPECT_EQ(turnedOff, 0);
        // Where the two round a sample to a neighbouring texel (SDL's two triangles do not agree
        // on it either): along the disc's edge, its rim and the blocks' edges, a texel wide.
        const float side = 96.f * c.scale;
        const float lengthOfEdges = 3.f * side + 2.5f * side + 2.f * 11.f * 0.8f * side;
        const int edges = static_cast<int>(lengthOfEdges * std::max(1.f, c.scale));
        int largest = 0;
        const int off = differing(copied, triangles, 8, largest);
        EXPECT_LE(off, edges) << "at " << c.rotation << " degrees, scale " << c.scale;
        // And the picture is there: its middle shows the badge, not the backdrop.
        if (c.x > 100) {
            const Rgb mid = at(copied, static_cast<int>(c.x), static_cast<int>(c.y));
            EXPECT_FALSE(mid.r == 30 && mid.g == 60 && mid.b == 110) << "at " << c.rotation;
        }
        SDL_FreeSurface(copied);
        SDL_FreeSurface(triangles);
        s->removeFromParent();
    }
}

// A bubble popping up and going: its size changes every frame, so no scaled copy is kept; each
// frame's resampled copy (made in a picture a larger one left) looks like the triangles.
TEST_F(TurnedPictureTest, APictureScaledAnewEveryFrameLooksLikeItsTriangles) {
    Renderer* r = Director::getInstance()->getRenderer();
    scene()->addChild(ColorLayer::create({30, 60, 110, 255}), -1);
    Sprite* bubble = Sprite::createWithTexture(badge(128));
    bubble->setPosition(480, 320);
    scene()->addChild(bubble);
    std::vector<float> scales;
    for (int i = 0; i < 12; ++i) scales.push_back(0.2f + 0.09f * static_cast<float>(i));
    for (int i = 11; i-- > 0;) scales.push_back(0.23f + 0.09f * static_cast<float>(i));
    std::vector<SDL_Surface*> resampled;
    for (float scale : scales) {
        bubble->setScale(scale);
        resampled.push_back(frame());
        // The first size is kept at once (it may be a popup come to rest); the next ones are not.
        EXPECT_EQ(r->stats().turned, resampled.size() == 1 ? 0 : 1) << "at scale " << scale;
    }
    r->setUsesRectangles(false);
    for (std::size_t i = 0; i < scales.size(); ++i) {
        bubble->setScale(scales[i]);
        SDL_Surface* triangles = frame();
        ASSERT_TRUE(triangles && resampled[i]);
        const float side = 128.f * scales[i];
        const float lengthOfEdges = 3.f * side + 2.5f * side + 2.f * 15.f * 0.8f * side;
        int largest = 0;
        EXPECT_LE(differing(resampled[i], triangles, 8, largest), static_cast<int>(lengthOfEdges * std::max(1.f, scales[i])))
            << "at scale " << scales[i];
        SDL_FreeSurface(triangles);
        SDL_FreeSurface(resampled[i]);
    }
    r->setUsesRectangles(true);
}

TEST_F(TurnedPictureTest, AStillPictureIsResampledOnceAndASpinningOneKeepsNothingOld) {
    Renderer* r = Director::getInstance()->getRenderer();
    Texture* texture = badge(64);
    Sprite* still = Sprite::createWithTexture(texture);
    still->setPosition(200, 200);
    still->setRotation(-15.f);
    scene()->addChild(still);
    Sprite* arrow = Sprite::createWithTexture(texture);
    arrow->setPosition(600, 300);
    scene()->addChild(arrow);
    for (int i = 1; i <= 90; ++i) {
        arrow->setRotation(7.f * static_cast<float>(i));
        SDL_FreeSurface(frame());
        EXPECT_EQ(r->stats().turned, 2);
        EXPECT_EQ(r->turnedCopiesKept(), 2u) << "the still one and this frame's angle of the spinning one";
    }
    // Once it stops, both are drawn from what is kept and look as they did.
    SDL_Surface* a = frame();
    SDL_Surface* b = frame();
    int largest = 0;
    EXPECT_EQ(differing(a, b, 0, largest), 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    // Gone from the screen, gone from the keep.
    still->removeFromParent();
    arrow->removeFromParent();
    SDL_FreeSurface(frame());
    EXPECT_EQ(r->turnedCopiesKept(), 0u);
}

// Copies made anew every frame are made in the pictures the last frame's left, so a bubble that
// shrinks or grows a little each frame makes no new picture; spares are let go once unwanted.
TEST(RotatedCopiesTest, ACopyMadeEveryFrameReusesThePictureOfTheLast) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target && from);
    SDL_FillRect(from, nullptr, 0xff20a040u);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(sdl);
    {
        RotatedCopies copies(sdl);
        const SDL_Rect bounds{0, 0, 400, 400};
        std::vector<SDL_Texture*> made;
        for (int i = 0; i < 20; ++i) {
            const float side = 200.f - 3.f * static_cast<float>(i), x = 100.f, y = 100.f;
            const Vec2 corners[4] = {{x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}};
            SDL_Rect box{};
            SDL_Texture* t = copies.copyFor(7, from, Rect(0, 0, 1, 1), corners, bounds, box);
            ASSERT_TRUE(t) << "frame " << i;
            EXPECT_EQ(box.w, static_cast<int>(side)) << "frame " << i;
            if (std::find(made.begin(), made.end(), t) == made.end()) made.push_back(t);
            copies.endFrame();
        }
        EXPECT_LE(made.size(), 2u) << "the copy of frame n is made in the picture of frame n - 1 (or one before)";
        copies.endFrame();  // a frame that draws none
        EXPECT_EQ(copies.size(), 0u);
        EXPECT_GE(copies.spares(), 1u);
        for (int i = 0; i < 90; ++i) copies.endFrame();
        EXPECT_EQ(copies.spares(), 0u) << "no picture kept once nothing has wanted one for a while";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(from);
    SDL_FreeSurface(target);
}

// An upright picture scaled (up, down, mirrored, partly off the window): screen pixel (x, y)
// shows the picture's pixel under its centre.
TEST(RotatedCopyTest, AnUprightScaledPictureShowsThePixelUnderEachCentre) {
    constexpr int w = 5, h = 3;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(from);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(from->pixels)[y * (from->pitch / 4) + x] = static_cast<uint32_t>(0xff000000u | (y * w + x + 1));
    struct Case {
        int W, H;
        bool mirrored;
        SDL_Rect bounds;
    };
    const Case cases[] = {
        {15, 9, false, {0, 0, 100, 100}},
        {15, 9, true, {0, 0, 100, 100}},
        {4, 2, false, {0, 0, 100, 100}},
        {15, 9, false, {16, 13, 100, 100}},  // the window starts inside the quad
    };
    for (const Case& c : cases) {
        const float qx = 10, qy = 10, W = static_cast<float>(c.W), H = static_cast<float>(c.H);
        Vec2 corners[4] = {{qx, qy + H}, {qx + W, qy + H}, {qx + W, qy}, {qx, qy}};
        if (c.mirrored) {
            std::swap(corners[0], corners[1]);
            std::swap(corners[2], corners[3]);
        }
        SDL_Rect box{};
        SDL_Surface* to = rotatedCopy(from, Rect(0, 0, 1, 1), corners, c.bounds, box);
        ASSERT_TRUE(to);
        EXPECT_EQ(box.x, std::max(10, c.bounds.x));
        EXPECT_EQ(box.x + box.w, 10 + c.W);
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) {
                const int sx = box.x + x - 10, sy = box.y + y - 10;
                int col = (2 * sx + 1) * w / (2 * c.W);
                if (c.mirrored) col = w - 1 - col;
                const int row = (2 * sy + 1) * h / (2 * c.H);
                const uint32_t got = static_cast<uint32_t*>(to->pixels)[y * (to->pitch / 4) + x];
                EXPECT_EQ(got, static_cast<uint32_t>(0xff000000u | (row * w + col + 1)))
                    << c.W << "x" << c.H << (c.mirrored ? " mirrored" : "") << " at " << x << "," << y;
            }
        SDL_FreeSurface(to);
    }
    SDL_FreeSurface(from);
}

// The resampling alone: a quarter turn of a picture moves each pixel exactly where it belongs.
TEST(RotatedCopyTest, AQuarterTurnMovesEveryPixel) {
    constexpr int w = 5, h = 3;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(from);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(from->pixels)[y * (from->pitch / 4) + x] = static_cast<uint32_t>(0xff000000u | (y * w + x + 1));
    // The quad's corners as drawn: [0] the bottom-left of the picture, [1] bottom-right, [2] top-right,
    // [3] top-left. Turned a quarter clockwise on screen, the picture's top row becomes the right column.
    const Vec2 corners[4] = {{10, 20}, {10, 25}, {13, 25}, {13, 20}};
    SDL_Rect box{};
    SDL_Surface* to = rotatedCopy(from, Rect(0, 0, 1, 1), corners, SDL_Rect{0, 0, 100, 100}, box);
    ASSERT_TRUE(to);
    EXPECT_EQ(box.x, 10);
    EXPECT_EQ(box.y, 20);
    ASSERT_EQ(box.w, 3);
    ASSERT_EQ(box.h, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x) {
            const uint32_t got = static_cast<uint32_t*>(to->pixels)[y * (to->pitch / 4) + x];
            // On-screen column x is the picture's row (2 - x) from its top... read back: screen (x, y)
            // shows picture pixel (y, 2 - x).
            const uint32_t want = static_cast<uint32_t>(0xff000000u | ((2 - x) * w + y + 1));
            EXPECT_EQ(got, want) << x << "," << y;
        }
    SDL_FreeSurface(to);
    // Nothing on screen, nothing made.
    EXPECT_EQ(rotatedCopy(from, Rect(0, 0, 1, 1), corners, SDL_Rect{50, 50, 10, 10}, box), nullptr);
    SDL_FreeSurface(from);
}

}  // namespace
