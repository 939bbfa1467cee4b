// A tinted picture on the software renderer is laid on from a kept copy with the tint in its
// pixels: it looks like SDL's own tinted blit (within its rounding), scaled or not, see-through
// or not.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "test_support.h"

using namespace engine;

namespace {

using enginetest::Rgb;

class TintedPictureTest : public enginetest::EngineTest {
protected:
    TintedPictureTest() {
        viewWidth_ = 960;
        viewHeight_ = 640;
    }
    // A ribbon of many colours with a see-through band and soft ends.
    static Texture* ribbon() {
        constexpr int w = 220, h = 60;
        std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t a = x < 20 ? static_cast<uint32_t>(x * 12) : y > 45 ? 120u : 255u;
                px[static_cast<std::size_t>(y * w + x)] = (static_cast<uint32_t>(x) << 24) |
                                                          (static_cast<uint32_t>(y * 4) << 16) |
                                                          (static_cast<uint32_t>(255 - x) << 8) | a;
            }
        return Texture::createFromPixels(w, h, px.data(), "ribbon");
    }
};

TEST_F(TintedPictureTest, ATintedPictureLooksLikeSDLsTintedBlit) {
    Renderer* r = Director::getInstance()->getRenderer();
    scene()->addChild(ColorLayer::create({30, 60, 110, 255}), -1);
    Texture* texture = ribbon();
    struct Case {
        Color3B tint;
        float scale;
        uint8_t opacity;
    };
    const Case cases[] = {
        {{32, 180, 81}, 1.f, 255},   // the success panel's green ribbon
        {{32, 180, 81}, 1.5f, 255},  // shown larger
        {{255, 0, 0}, 0.7f, 200},    // and smaller, see-through
        {{10, 10, 10}, 1.f, 255},    // nearly black
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(480, 320);
        s->setScale(c.scale);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        scene()->addChild(s);
        SDL_Surface* kept = frame();
        r->setFastTranslucency(false);
        SDL_FreeSurface(frame());     // the untinted size is kept
        SDL_Surface* blit = frame();  // and SDL tints it as it copies
        r->setFastTranslucency(true);
        ASSERT_TRUE(kept && blit);
        EXPECT_LE(enginetest::largestChannelDifference(kept, blit), 2) << "tint " << int(c.tint.r) << "," << int(c.tint.g) << " at "
                                                    << c.scale;
        const Rgb mid = enginetest::pixelAt(kept, 480, 320);
        EXPECT_FALSE(mid.r == 30 && mid.g == 60 && mid.b == 110);
        SDL_FreeSurface(kept);
        SDL_FreeSurface(blit);
        s->removeFromParent();
    }
}

}  // namespace
