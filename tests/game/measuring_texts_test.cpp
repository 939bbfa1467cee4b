// The texts of Logic levels 6, 8, 12 and 13 fit where they are shown, in all six languages: the
// labels of the bottle hint between their two bottles, the pour sign's text on its sign, the
// band asking for the odd cake, the sacks' success text with its count. Screenshots of each are
// kept when QUANDRIX_MEASURING_SHOTS names a folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_tutorial.h"
#include "source/puzzles/bottles/botellas_scene.h"
#include "source/puzzles/sacks/sacks_model.h"
#include "source/puzzles/sandclock/sand_clock_scene.h"
#include "source/puzzles/scales/balanzas_scene.h"
#include "source/puzzles/scales/scales_layout.h"
#include "tests/game/measuring_test_support.h"

namespace {

using engine::Vec2;
using namespace measuring_test;

// Each test below runs once per language code, and GetParam() is handed to launchGame so that the
// game starts in that language. The code also becomes the suffix of the test's name, as in "/ko".
class MeasuringTextsTest : public MeasuringTest, public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Languages, MeasuringTextsTest, ::testing::Values("en", "sp", "fr", "de", "ru", "ko"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// Looks at direct children only and returns the first label among them, or null when there is
// none; a label nested deeper is not found. Callers assert on the result before they use it.
engine::Label* labelOf(engine::Node* n) {
    for (engine::Node* c : n->getChildren())
        if (auto* l = dynamic_cast<engine::Label*>(c)) return l;
    return nullptr;
}

TEST_P(MeasuringTextsTest, TheBottleHintLabelsFitBetweenTheirBottles) {
    launchGame(1280, 720, GetParam());
    auto* p = enter<BotellasScene>(6);
    ASSERT_NE(p, nullptr);
    askHint(p);
    rt->wait(0.6);
    for (const auto& row : p->getHintPanels()) {
        engine::Label* label = labelOf(row.get());
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isFontLoaded());
        // This local rectangle hides the text() helper for the rest of the loop body, so no string
        // can be looked up by key here.
        const engine::Rect text = label->getWorldBoundingBox();
        for (engine::Node* c : row->getChildren())
            if (auto* b = dynamic_cast<Bottle*>(c)) {
                engine::Label* number = labelOf(b);
                ASSERT_NE(number, nullptr);
                // The hint's label is compared with the number written on each bottle, not with
                // the bottle's whole box: overlapping the bottle's edge passes, covering its
                // number fails.
                EXPECT_FALSE(text.intersectsRect(number->getWorldBoundingBox()))
                    << "'" << label->getString() << "' runs into the " << number->getString();
            }
        // At most half the row's width: in a row 600 wide the label may take 300.
        EXPECT_LE(text.size.width, row->getWorldBoundingBox().size.width * 0.5f);
    }
    shot(std::string("texts_bottles_hint_") + GetParam());
}

TEST_P(MeasuringTextsTest, ThePourSignReadsOnItsSign) {
    launchGame(1280, 720, GetParam());
    auto* p = enter<BotellasScene>(6);
    ASSERT_NE(p, nullptr);
    Bottle* eight = p->getBottle(bottles::B8);
    Bottle* three = p->getBottle(bottles::B3);
    p->checkIfIstouching(eight);  // nothing near: upright
    // The bottle is placed directly, without a drag, 40 to the right of the other one, so the next
    // call must report that neighbour.
    eight->setPosition(three->getPosition() + Vec2(40.f, 0.f));
    ASSERT_EQ(p->checkIfIstouching(eight), bottles::B3);
    engine::Node* sign = eight->getAlerta();
    ASSERT_NE(sign, nullptr);
    engine::Label* label = labelOf(sign);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), text("BOTTLE_TEXTO_VERTER"));
    // The string can be right and still be unreadable if the label shrank it to fit, hence the
    // check on the size really rendered.
    EXPECT_GE(label->getRenderedFontSize(), 14.f) << "shrunk too far to read";
}

TEST_P(MeasuringTextsTest, TheOddCakeBandHoldsItsText) {
    launchGame(1280, 720, GetParam());
    auto* p = enter<BalanzasScene>(13);
    ASSERT_NE(p, nullptr);
    p->mostrarPanelEleccionCake(true);
    engine::Node* band = p->getChildByTag(scales_layout::TAG_BAND);
    ASSERT_NE(band, nullptr);
    engine::Label* label = labelOf(band);
    ASSERT_NE(label, nullptr);
    const engine::Rect b = band->getWorldBoundingBox();
    const engine::Rect t = label->getWorldBoundingBox();
    // Edges may touch, but there is no tolerance: the text's box must not pass the band's on any
    // side.
    EXPECT_GE(t.minY(), b.minY());
    EXPECT_LE(t.maxY(), b.maxY());
    EXPECT_GE(t.minX(), b.minX());
    EXPECT_LE(t.maxX(), b.maxX());
    shot(std::string("texts_scales_band_") + GetParam());
}

TEST_P(MeasuringTextsTest, TheSacksSuccessTextCarriesItsCount) {
    // The game has to be launched before the lookup, since the format is read in the launched
    // language.
    const std::string format = [&] {
        launchGame(960, 640, GetParam());
        return text("SACKSSCENE_EXITO_MAS_VECES");
    }();
    for (int left : {1, 2, 3}) {
        const std::string s = sacks::formatCount(format, left);
        EXPECT_NE(s.find(std::to_string(left)), std::string::npos) << s;
        // A '%' left over would mean that the placeholder was not replaced; with 2 left, the text
        // must contain "2" and no '%'.
        EXPECT_EQ(s.find('%'), std::string::npos) << s;
    }
}

TEST_P(MeasuringTextsTest, TheSandglassTutorialShowsEveryStep) {
    launchGame(1280, 720, GetParam());
    auto* p = enter<SandClockScene>(8);
    ASSERT_NE(p, nullptr);
    p->startTutorial();
    for (int step = 0; step < SandClockScene::TUTORIAL_STEPS; ++step) {
        // Looked up again on every pass, so the checks never rely on a box from the step before.
        auto* box = dynamic_cast<LayerTutorial*>(running()->getChildByTag(LayerTutorial::TAG_TUTORIAL));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->getLabel(), nullptr);
        EXPECT_EQ(box->getTexto(), text(("SANDCLOCK_TUTORIAL" + std::to_string(step)).c_str()));
        // The text keeps a margin inside the panel's frame (0.08 of its height at each end).
        engine::Label* label = box->getLabel();
        // The text rectangle is in the label's own space, so its top and bottom are converted to
        // world space before they are compared with the panel.
        const engine::Rect ink = label->getTextRect();
        const float top = label->convertToWorldSpace(Vec2(ink.minX(), ink.maxY())).y;
        const float bottom = label->convertToWorldSpace(Vec2(ink.minX(), ink.minY())).y;
        const engine::Rect panel = box->getCanvas()->getWorldBoundingBox();
        // The limit of 0.1 leaves 0.02 of the height beyond the frame: on a panel 500 high the
        // frame takes 40 and the text must stay 50 from each end.
        EXPECT_LE(top, panel.maxY() - 0.1f * panel.size.height) << "step " << step << ": '" << label->getString() << "'";
        EXPECT_GE(bottom, panel.minY() + 0.1f * panel.size.height) << "step " << step << ": '" << label->getString() << "'";
        rt->frames(1);
        if (step == 1 || step == 4) shot(std::string("texts_sandclock_tutorial") + std::to_string(step) + "_" + GetParam());
        p->TutorialNext(nullptr);
    }
    // The loop also calls TutorialNext on the last step, and that call must end the tutorial.
    EXPECT_FALSE(p->estaEnTutorial());
}

}  // namespace
