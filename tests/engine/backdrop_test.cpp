// A veil that flattens what is behind it: once the scene below has stood still for two frames, it
// and the veil come from one kept picture that looks like drawing them; whatever changes below
// shows at once, and what is over the veil moves freely.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "test_support.h"

using namespace engine;

namespace {

using enginetest::Rgb;

class BackdropTest : public enginetest::EngineTest {
protected:
    BackdropTest() {
        viewWidth_ = 960;
        viewHeight_ = 640;
    }
    static Rgb at(SDL_Surface* s, int x, int y) { return enginetest::pixelAt(s, x, y); }
    static Sprite* block(int w, int h, uint32_t rgba) {
        const std::vector<uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), rgba);
        return Sprite::createWithTexture(Texture::createFromPixels(w, h, px.data(), "block"));
    }
    // The scene below a popup: a picture, a see-through pane and a tilted badge; then the popup,
    // a dark veil with a panel on it.
    void build() {
        Node* below = Node::create();
        scene()->addChild(below);
        below->addChild(enginetest::stripes(960, 640));
        pane_ = block(300, 200, 0xffffff80u);
        pane_->setPosition(300, 300);
        below->addChild(pane_);
        Sprite* badge = block(80, 80, 0xe0a020ffu);
        badge->setPosition(700, 200);
        badge->setRotation(-15.f);
        below->addChild(badge);
        veil_ = ColorLayer::create({0, 0, 0, 200});
        veil_->setFlattensWhatIsBehind(true);
        scene()->addChild(veil_, 10);
        panel_ = block(200, 120, 0x3060c0ffu);
        panel_->setPosition(480, 320);
        veil_->addChild(panel_);
    }
    Sprite* pane_ = nullptr;
    Sprite* panel_ = nullptr;
    ColorLayer* veil_ = nullptr;
};

TEST_F(BackdropTest, AStillSceneBehindAVeilComesFromOnePictureThatLooksTheSame) {
    Renderer* r = Director::getInstance()->getRenderer();
    build();
    SDL_Surface* taken = frame();  // the veil's first frame: the backdrop is taken at once
    EXPECT_EQ(r->stats().backdrops, 0);
    EXPECT_EQ(r->stats().backdropTakes, 1);
    EXPECT_FALSE(r->drawsDifferentlyNextFrame()) << "the next frame shows the same picture";
    SDL_Surface* kept = frame();  // and laid on
    EXPECT_EQ(r->stats().backdrops, 1);
    EXPECT_FALSE(r->drawsDifferentlyNextFrame());
    r->setFastTranslucency(false);
    SDL_Surface* drawn = frame();  // every piece drawn, the veil blended by SDL
    EXPECT_EQ(r->stats().backdrops, 0);
    r->setFastTranslucency(true);
    ASSERT_TRUE(taken && kept && drawn);
    EXPECT_EQ(enginetest::largestChannelDifference(taken, kept), 0);
    EXPECT_LE(enginetest::largestChannelDifference(kept, drawn), 2);
    SDL_FreeSurface(taken);
    SDL_FreeSurface(kept);
    SDL_FreeSurface(drawn);
}

TEST_F(BackdropTest, WhatChangesBehindShowsAtOnceAndWhatIsOverTheVeilMovesFreely) {
    Renderer* r = Director::getInstance()->getRenderer();
    build();
    for (int i = 0; i < 3; ++i) SDL_FreeSurface(frame());
    ASSERT_EQ(r->stats().backdrops, 1);

    // The panel on the veil moves: still one backdrop, the panel where it went.
    panel_->setPosition(200, 150);
    SDL_Surface* moved = frame();
    EXPECT_EQ(r->stats().backdrops, 1);
    EXPECT_EQ(at(moved, 200, 150).b, 0xc0);
    SDL_FreeSurface(moved);

    // The pane below goes: that frame shows it gone; two still frames later the backdrop is back.
    struct Change {
        const char* what;
        void (*apply)(Sprite*);
    };
    const Change changes[] = {
        {"moved", [](Sprite* s) { s->setPosition(700, 500); }},
        {"faded", [](Sprite* s) { s->setOpacity(30); }},
        {"tinted", [](Sprite* s) { s->setColor({255, 0, 0}); }},
        {"hidden", [](Sprite* s) { s->setVisible(false); }},
    };
    for (const Change& c : changes) {
        c.apply(pane_);
        SDL_Surface* now = frame();
        EXPECT_EQ(r->stats().backdrops, 0) << c.what;
        // Either redrawn into the kept picture where it changed, or drawn the usual way with the
        // next frame, which may take the picture again, announced as different.
        EXPECT_TRUE(r->stats().backdropParts == 1 || r->drawsDifferentlyNextFrame()) << c.what;
        r->setFastTranslucency(false);
        SDL_Surface* drawn = frame();
        r->setFastTranslucency(true);
        ASSERT_TRUE(now && drawn);
        EXPECT_LE(enginetest::largestChannelDifference(now, drawn), 2) << c.what;
        SDL_FreeSurface(now);
        SDL_FreeSurface(drawn);
        for (int i = 0; i < 2; ++i) SDL_FreeSurface(frame());
        SDL_FreeSurface(frame());
        EXPECT_EQ(r->stats().backdrops, 1) << "still again after " << c.what;
    }

    // Gone with its veil: nothing is kept.
    veil_->removeFromParent();
    SDL_FreeSurface(frame());
    EXPECT_EQ(r->stats().backdrops, 0);
}

// A small part below that changes every frame (a ring counting down under the prize wheel) is
// drawn again into the kept picture where it was and where it is; the rest is not drawn at all.
TEST_F(BackdropTest, ASmallPartThatChangesEveryFrameIsRedrawnIntoThePicture) {
    Renderer* r = Director::getInstance()->getRenderer();
    build();
    Sprite* ring = block(40, 40, 0x20e040ffu);
    ring->setPosition(100, 560);
    pane_->getParent()->addChild(ring);
    for (int i = 0; i < 3; ++i) SDL_FreeSurface(frame());
    for (int i = 1; i <= 8; ++i) {
        ring->setOpacity(static_cast<uint8_t>(255 - 25 * i));
        ring->setPosition(100.f + 3.f * static_cast<float>(i), 560.f);
        SDL_Surface* kept = frame();
        EXPECT_EQ(r->stats().backdropParts, 1) << "frame " << i;
        r->setFastTranslucency(false);
        SDL_Surface* drawn = frame();
        r->setFastTranslucency(true);
        ASSERT_TRUE(kept && drawn);
        EXPECT_LE(enginetest::largestChannelDifference(kept, drawn), 2) << "frame " << i;
        SDL_FreeSurface(kept);
        SDL_FreeSurface(drawn);
        // The slow frame had the backdrop taken whole again: two frames to get back to parts.
        SDL_FreeSurface(frame());
    }
}

// A large part below that changes every frame is drawn the usual way: nothing is kept or
// redrawn into a picture, so such a scene costs what it did.
TEST_F(BackdropTest, ALargePartThatChangesEveryFrameIsDrawnTheUsualWay) {
    Renderer* r = Director::getInstance()->getRenderer();
    build();
    for (int i = 0; i < 3; ++i) SDL_FreeSurface(frame());
    ASSERT_EQ(r->stats().backdrops, 1);
    pane_->setScale(2.f);  // 600 x 400 points: more than a quarter of the window
    for (int i = 1; i <= 6; ++i) {
        pane_->setPosition(300.f + 20.f * static_cast<float>(i), 300.f);
        SDL_FreeSurface(frame());
        EXPECT_EQ(r->stats().backdrops + r->stats().backdropParts + r->stats().backdropTakes, 0) << "frame " << i;
    }
}

// Particles below a veil (steam, smoke) are redrawn into the kept picture where they were in the
// last frame and where they are now, so the picture looks as if everything were drawn, whether
// the emitter moves (free particles stay where they were let go), stops, or its last particle dies.
TEST_F(BackdropTest, ParticlesBelowAVeilAreRedrawnWhereTheyWereAndAre) {
    Renderer* r = Director::getInstance()->getRenderer();
    build();
    EmitterConfig c;
    c.maxParticles = 40;
    c.emissionRate = 80.f;
    c.life = 0.5f;
    c.speed = 90.f;
    c.angleVar = 180.f;
    c.startSize = 14.f;
    c.endSize = 4.f;
    c.startColor = {1.f, 0.9f, 0.2f, 1.f};
    c.endColor = {1.f, 0.2f, 0.1f, 0.6f};
    c.positionType = ParticlePositionType::Free;
    ParticleSystem* sparks = ParticleSystem::createWithConfig(c);
    ASSERT_TRUE(sparks);
    sparks->setPosition(160, 420);
    pane_->getParent()->addChild(sparks, 1);
    const auto compare = [&](const char* when, int i) {
        SDL_Surface* kept = frame();
        EXPECT_EQ(r->stats().backdropParts, 1) << when << " frame " << i;
        r->setFastTranslucency(false);
        SDL_Surface* drawn = frame();
        r->setFastTranslucency(true);
        ASSERT_TRUE(kept && drawn);
        EXPECT_LE(enginetest::largestChannelDifference(kept, drawn), 2) << when << " frame " << i;
        SDL_FreeSurface(kept);
        SDL_FreeSurface(drawn);
    };
    for (int i = 0; i < 3; ++i) {
        enginetest::step(1);
        SDL_FreeSurface(frame());
    }
    for (int i = 1; i <= 30; ++i) {
        sparks->setPosition(160.f + 6.f * static_cast<float>(i), 420.f);
        enginetest::step(1);
        if (i % 10 != 0) {
            SDL_FreeSurface(frame());
            // The slow frame before had the picture taken whole again.
            if (i % 10 != 1) {
                EXPECT_EQ(r->stats().backdropParts, 1) << "moving, frame " << i;
            }
        } else {
            compare("moving", i);
        }
    }
    ASSERT_GT(sparks->getParticleCount(), 10);
    sparks->stopSystem();
    // The frame where the last ones went clears them; after it the picture stands still again.
    for (int i = 1;; ++i) {
        ASSERT_LT(i, 60) << "the particles die within their life";
        enginetest::step(1);
        if (sparks->getParticleCount() == 0) break;
        SDL_FreeSurface(frame());
    }
    compare("all gone", 0);
    enginetest::step(1);
    SDL_FreeSurface(frame());
    SDL_FreeSurface(frame());
    EXPECT_EQ(r->stats().backdrops, 1) << "still again once no particle lives";
}

}  // namespace
