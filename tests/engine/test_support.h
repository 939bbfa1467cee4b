// Shared helpers for engine tests: a fresh director per test, frame stepping, and (for tests
// that look at pixels) an off-screen view drawn by SDL's software renderer.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/views.h"

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

/// Runs n frames of exactly 1/60 s without drawing.
inline void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(kFrame, false);
}

/// A pixel's colour.
struct Rgb {
    int r, g, b;
};

/// The pixel of an RGBA frame at a design point (origin bottom-left; one pixel a point).
inline Rgb pixelAt(SDL_Surface* frame, int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(frame->pixels) + (frame->h - 1 - y) * frame->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

/// The largest difference of one colour channel between two frames of the same size.
inline int largestChannelDifference(SDL_Surface* a, SDL_Surface* b) {
    int most = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Rgb p = pixelAt(a, x, y), q = pixelAt(b, x, y);
            most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return most;
}

/// An opaque picture of many colours (anchored at its bottom left), so that blending is checked
/// against varied pixels.
inline engine::Sprite* stripes(int width, int height) {
    std::vector<uint32_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px[static_cast<std::size_t>(y * width + x)] = (static_cast<uint32_t>(x % 64 * 4) << 24) |
                                                           (static_cast<uint32_t>(y % 64 * 4) << 16) |
                                                           (static_cast<uint32_t>((x + y) % 128 * 2) << 8) | 0xffu;
    engine::Sprite* s =
        engine::Sprite::createWithTexture(engine::Texture::createFromPixels(width, height, px.data(), "stripes"));
    s->setAnchorPoint({0.f, 0.f});
    return s;
}

/// Reads the game's content the way the program does: built pictures first, then the committed files.
inline void useGameAssets() {
    std::vector<std::string> roots;
    const std::string list = QUANDRIX_DEFAULT_ASSETS;
    for (std::size_t a = 0, b; a <= list.size(); a = b + 1) {
        b = std::min(list.find(':', a), list.size());
        if (b > a) roots.push_back(list.substr(a, b - a));
    }
    engine::Files::setResourceRoots(roots);
}

/// Each test gets a fresh director with a running, empty scene (a frame has run, so it is on stage).
/// A fixture that sets viewWidth_ and viewHeight_ in its constructor also gets an off-screen view
/// of that many pixels, given to the director before the scene is made (so the scene has the
/// view's visible size).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (viewWidth_ > 0) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
            view_ = std::make_unique<platform::SurfaceView>(viewWidth_, viewHeight_, "test");
        }
        engine::Director::reset();
        engine::Director::getInstance()->setView(view_.get());
        liveBefore_ = engine::Ref::liveCount();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        step(1);
    }
    void TearDown() override {
        engine::Director::reset();
        EXPECT_EQ(engine::Ref::liveCount(), liveBefore_) << "reference-counted objects leaked";
        if (view_) {
            view_.reset();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    engine::Scene* scene() const { return scene_; }
    /// Draws the current state and returns its pixels (the caller frees them); needs a view.
    SDL_Surface* frame() {
        engine::Director::getInstance()->drawFrame();
        return view_ ? view_->readPixels() : nullptr;
    }

    int viewWidth_ = 0, viewHeight_ = 0;
    std::unique_ptr<platform::SurfaceView> view_;

private:
    engine::Scene* scene_ = nullptr;
    long liveBefore_ = 0;
};

}  // namespace enginetest
