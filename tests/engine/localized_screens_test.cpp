// The shared pictures and the language files together, as a player sees them: a success panel
// and the help board, laid out the way the game's popups lay them out, in English, Russian and
// Korean with each language's font. Each screen is saved as screens_<lang>.png in the test's
// working folder for review, and probes check that every text found its font and drew.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <rapidjson/document.h>

#include <memory>

#include "engine/files.h"
#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;

namespace {

struct Language {
    const char* code;
    const char* font;
};

class LocalizedScreensTest : public enginetest::EngineTest, public ::testing::WithParamInterface<Language> {
protected:
    LocalizedScreensTest() {
        viewWidth_ = 1136;
        viewHeight_ = 640;
    }
    void SetUp() override {
        enginetest::useGameAssets();
        EngineTest::SetUp();
        // As every scene of the game does: pictures keep their share of the screen width.
        Director::getInstance()->setContentScaleFactor(960.f / Director::getInstance()->getVisibleSize().width);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::setResourceRoot(".");
    }
    std::string text(const rapidjson::Document& doc, const char* key) {
        EXPECT_TRUE(doc.HasMember(key) && doc[key].IsString()) << key;
        return doc.HasMember(key) && doc[key].IsString() ? doc[key].GetString() : key;
    }
};

TEST_P(LocalizedScreensTest, SuccessPanelAndHelpBoardInTheLanguage) {
    const Language lang = GetParam();
    const std::string json = Files::readResourceText(std::string("locate/Localized_") + lang.code + ".json");
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError());

    const Size vs = Director::getInstance()->getVisibleSize();
    Scene* s = scene();
    Sprite* back = Sprite::create("levelsv2/background.png");
    back->setPosition(vs.width / 2, vs.height / 2);
    back->setScale(std::max(vs.width / back->getContentSize().width, vs.height / back->getContentSize().height));
    s->addChild(back);
    s->addChild(ColorLayer::create({0, 0, 0, 120}));

    // The success panel on the left.
    NineSliceSprite* panel = NineSliceSprite::create("ui/levels/panel.png");
    panel->setPreferredSize({vs.width * 0.45f, vs.height * 0.5f});
    panel->setPosition(vs.width * 0.27f, vs.height * 0.45f);
    s->addChild(panel);
    Sprite* ribbon = Sprite::create("ui/levels/ribbon.png");
    ribbon->setColor({32, 180, 81});
    ribbon->setPosition(panel->getContentSize().width * 0.5f, panel->getContentSize().height * 0.9f);
    panel->addChild(ribbon);
    Label* title = Label::createWithTTF(text(doc, "LAYER_SUCCESS_LEVEL_CLEARED"), lang.font, 40,
                                        ribbon->getContentSize() * 0.8f);
    title->setOverflow(LabelOverflow::Shrink);
    title->enableOutline({58, 42, 26, 255}, 4);
    title->setPosition(ribbon->getContentSize().width * 0.5f, ribbon->getContentSize().height * 0.62f);
    ribbon->addChild(title);
    for (int i = 0; i < 3; ++i) {
        Sprite* star = Sprite::create("ui/levels/star_on.png");
        star->setPosition(panel->getContentSize().width * (0.3f + 0.2f * static_cast<float>(i)),
                          panel->getContentSize().height * 0.55f);
        if (i == 1) star->setScale(1.2f);
        panel->addChild(star);
    }
    const char* buttons[] = {"ui/levels/menu.png", "ui/levels/reload.png", "ui/levels/forward.png"};
    for (int i = 0; i < 3; ++i) {
        Sprite* b = Sprite::create(buttons[i]);
        b->setPosition(panel->getContentSize().width * (0.25f + 0.25f * static_cast<float>(i)),
                       panel->getContentSize().height * 0.18f);
        panel->addChild(b);
    }

    // The help board on the right, white 30-point text in a box that wraps.
    NineSliceSprite* board = NineSliceSprite::create("ui/pizarra.png");
    board->setPreferredSize({vs.width * 0.45f, vs.height * 0.8f});
    board->setPosition(vs.width * 0.74f, vs.height * 0.5f);
    s->addChild(board);
    Label* help = Label::createWithTTF(text(doc, "HELP_TWO_FROGS"), lang.font, 30,
                                       {board->getContentSize().width * 0.85f, 0}, TextHAlign::Center, TextVAlign::Top);
    help->setOverflow(LabelOverflow::ResizeHeight);
    // As on the game's help board, the text scrolls inside the board, starting at its top.
    const Size window{board->getContentSize().width * 0.85f, board->getContentSize().height * 0.8f};
    ScrollView* scroll = ScrollView::create(window, help);
    scroll->setPosition((board->getContentSize().width - window.width) * 0.5f, board->getContentSize().height * 0.1f);
    scroll->setContentOffset({0, window.height - help->getContentSize().height});
    board->addChild(scroll);
    Sprite* close = Sprite::create("ui/close.png");
    close->setPosition(0, board->getContentSize().height);
    board->addChild(close);

    enginetest::step(1);
    SDL_Surface* frame = EngineTest::frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(IMG_SavePNG(frame, (std::string("screens_") + lang.code + ".png").c_str()), 0);
    SDL_FreeSurface(frame);

    for (Label* l : {title, help}) {
        EXPECT_TRUE(l->isFontLoaded());
        EXPECT_GT(l->getLineCount(), 0);
    }
    EXPECT_GT(help->getLineCount(), 2) << "the help text wraps on the board";
    EXPECT_FLOAT_EQ(help->getWorldBoundingBox().maxY(), scroll->getWorldBoundingBox().maxY())
        << "the text starts at the top of its window";
    for (Node* n : std::initializer_list<Node*>{back, ribbon, close})
        EXPECT_FALSE(static_cast<Sprite*>(n)->getTexture()->isPlaceholder()) << static_cast<Sprite*>(n)->describeTexture();
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedScreensTest,
                         ::testing::Values(Language{"en", "fonts/JungleFever.ttf"}, Language{"ru", "fonts/Days.otf"},
                                           Language{"ko", "fonts/BMYEONSUNG.otf"}),
                         [](const auto& test) { return std::string(test.param.code); });

}  // namespace
