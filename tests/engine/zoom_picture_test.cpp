// A node drawn whole while it is scaled: one picture of its subtree at scale 1, scaled by the
// renderer, looks like its pieces scaled one by one, and at scale 1 it is drawn the usual way.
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

class ZoomPictureTest : public enginetest::EngineTest {
protected:
    ZoomPictureTest() {
        viewWidth_ = 960;
        viewHeight_ = 640;
    }
    static Rgb at(SDL_Surface* s, int x, int y) { return enginetest::pixelAt(s, x, y); }
    static Sprite* block(int w, int h, uint32_t rgba) {
        const std::vector<uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), rgba);
        return Sprite::createWithTexture(Texture::createFromPixels(w, h, px.data(), "block"));
    }
    // Pixels whose colour differs by more than `tolerance` in a channel.
    static int differing(SDL_Surface* a, SDL_Surface* b, int tolerance) {
        int n = 0;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const Rgb p = at(a, x, y), q = at(b, x, y);
                if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance) ++n;
            }
        return n;
    }
};

TEST_F(ZoomPictureTest, AZoomingBoardDrawnWholeLooksLikeItsPiecesScaled) {
    Renderer* r = Director::getInstance()->getRenderer();
    scene()->addChild(ColorLayer::create({40, 90, 160, 255}), -1);
    // A board of 400 x 300 points with a label-like strip and a corner button reaching past it.
    Node* board = block(400, 300, 0x2e4a3cffu);
    board->setPosition(480, 320);
    Sprite* strip = block(300, 40, 0xf0f0f0ffu);
    strip->setPosition(200, 250);
    board->addChild(strip);
    Sprite* button = block(60, 60, 0xd03020ffu);
    button->setPosition(390, 290);
    board->addChild(button);
    Sprite* glass = block(100, 100, 0xffffff80u);  // see-through: blended inside the picture
    glass->setPosition(100, 100);
    board->addChild(glass);
    scene()->addChild(board);
    board->setDrawnWholeWhileScaled(true);

    for (float scale : {0.5f, 0.8f, 1.f}) {
        board->setScale(scale);
        SDL_FreeSurface(frame());  // the picture is taken
        SDL_Surface* whole = frame();  // and drawn again as it is
        const int quads = r->stats().quads;
        r->setFastTranslucency(false);
        SDL_Surface* pieces = frame();
        r->setFastTranslucency(true);
        ASSERT_TRUE(whole && pieces);
        if (scale != 1.f) {
            EXPECT_EQ(quads, 2) << "the backdrop and the board's one kept picture at " << scale;
        }
        // Only along the edges of the pieces, where the one scaling rounds otherwise than many.
        const int edges = static_cast<int>(scale * 2.f * (400 + 300 + 300 + 40 + 60 + 60 + 100 + 100) * 2);
        EXPECT_LE(differing(whole, pieces, 4), scale == 1.f ? 0 : edges) << "at scale " << scale;
        EXPECT_LE(std::abs(at(whole, 480, 320).g - at(pieces, 480, 320).g), 4);
        SDL_FreeSurface(whole);
        SDL_FreeSurface(pieces);
    }
}

}  // namespace
