// One scene that uses every drawing feature the game's screens need, drawn headless: labels with
// outlines in three scripts, a bitmap-font number, a 9-slice panel, a half-full bar and radial,
// a clipped scroll view and a particle burst. The frame is saved as showcase.png in the test's
// working folder so it can be looked at, and a few probes check that each part drew.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/files.h"
#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/random.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;

namespace {

using enginetest::Rgb;

class ShowcaseTest : public enginetest::EngineTest {
protected:
    ShowcaseTest() {
        viewWidth_ = 1136;  // one pixel a point at 16:9-ish
        viewHeight_ = 640;
    }
    void SetUp() override {
        enginetest::useGameAssets();  // built pictures first, then the committed fonts
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::setResourceRoot(".");
    }
    static Rgb at(SDL_Surface* s, float x, float y) {
        return enginetest::pixelAt(s, static_cast<int>(x), static_cast<int>(y));
    }
};

Label* outlined(const std::string& text, const std::string& font, float size, Color4B fill, Color4B edge, int width) {
    Label* l = Label::createWithTTF(text, font, size);
    l->setTextColor(fill);
    l->enableOutline(edge, width);
    return l;
}

TEST_F(ShowcaseTest, EveryDrawingFeatureOnOneScreen) {
    Scene* s = scene();
    s->addChild(ColorLayer::create({135, 206, 235, 255}));

    NineSliceSprite* panel = NineSliceSprite::create("ui/levels/panel.png");
    panel->setPreferredSize({520, 330});
    panel->setPosition(300, 400);
    s->addChild(panel);

    Label* title = outlined("Level cleared!", "fonts/JungleFever.ttf", 48, {255, 255, 255, 255}, {58, 42, 26, 255}, 4);
    title->setPosition(300, 520);
    s->addChild(title);
    Label* russian = outlined("Уровень пройден!", "fonts/Days.otf", 34, {255, 210, 63, 255}, {58, 42, 26, 255}, 3);
    russian->setPosition(300, 450);
    s->addChild(russian);
    Label* korean = outlined("레벨 클리어!", "fonts/BMYEONSUNG.otf", 34, {92, 184, 92, 255}, {255, 255, 255, 255}, 2);
    korean->setPosition(300, 390);
    s->addChild(korean);
    Label* wrapped = Label::createWithTTF("A long help text wraps inside its box and shrinks until it fits.",
                                          "fonts/KGBlankSpaceSketch.ttf", 30, {440, 56});
    wrapped->setOverflow(LabelOverflow::Shrink);
    wrapped->setTextColor({116, 90, 62, 255});
    wrapped->setPosition(300, 300);
    s->addChild(wrapped);
    Label* arial = Label::createWithSystemFont("Arial stands in: 21 OCT", "Arial", 20);
    arial->setTextColor({0, 0, 0, 255});
    arial->setPosition(300, 250);
    s->addChild(arial);

    Sprite* plank = Sprite::create("levelsv2/item_madera.png");
    plank->setPosition(660, 520);
    s->addChild(plank);
    Label* number = Label::createWithBMFont("font.fnt", "42", TextHAlign::Center);
    number->setScale(0.6f);
    number->setPosition(660, 520);
    s->addChild(number);

    ProgressTimer* bar = ProgressTimer::create(Sprite::create("ui/layernecesitasitems/barra_rosa.png"));
    bar->setType(ProgressType::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(660, 420);
    s->addChild(bar);
    ProgressTimer* ring = ProgressTimer::create(Sprite::create("elixircomun/temporizador_energy.png"));
    ring->setType(ProgressType::Radial);
    ring->setPercentage(50);
    ring->setScale(0.7f);
    ring->setPosition(660, 300);
    s->addChild(ring);

    // A scroll view whose content (a tall column of coloured bands) is clipped to its window.
    Layer* content = Layer::create();
    content->setContentSize({200, 600});
    for (int i = 0; i < 6; ++i) {
        ColorLayer* band = ColorLayer::create({static_cast<uint8_t>(40 * i), 120, static_cast<uint8_t>(250 - 40 * i), 255}, 200, 100);
        band->setPosition(0, 100.f * static_cast<float>(i));
        content->addChild(band);
    }
    ScrollView* scroll = ScrollView::create({200, 220}, content);
    scroll->setPosition(880, 60);
    scroll->setContentOffset({0, -150});
    s->addChild(scroll);

    ParticleSystem* burst = ParticleSystem::createExplosion();
    burst->setTexture(Director::getInstance()->getTextureCache().addImage("particles/particle-stars.png"));
    burst->setStartSize(30);
    burst->setEndSize(1);
    burst->setDuration(0.3f);
    burst->setLife(1);
    burst->setLifeVar(1);
    burst->setSpeed(300);
    burst->setStartColor({1, 1, 0, 1});
    burst->setEndColor({1, 1, 0, 1});
    burst->setPosition(980, 480);
    s->addChild(burst, 5);

    enginetest::step(12);  // the burst spreads
    SDL_Surface* frame = EngineTest::frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(IMG_SavePNG(frame, "showcase.png"), 0);

    for (Label* l : {title, russian, korean, wrapped, arial, number}) {
        EXPECT_TRUE(l->isFontLoaded()) << l->getString();
        EXPECT_GT(l->getContentSize().width, 0.f) << l->getString();
    }
    EXPECT_LT(wrapped->getRenderedFontSize(), 30.f) << "the help text had to shrink";
    const Rgb sky = at(frame, 5, 635);
    EXPECT_EQ(sky.r, 135);
    const Rgb clippedAbove = at(frame, 980, 60 + 220 + 5);  // just above the scroll view: sky
    EXPECT_EQ(clippedAbove.r, 135) << "the scroll view's content must not spill above it";
    const Rgb insideScroll = at(frame, 980, 100);
    EXPECT_NE(insideScroll.r, 135);
    EXPECT_GT(burst->getParticleCount(), 0);
    SDL_FreeSurface(frame);
}

}  // namespace
