// Logic level 3, the balloon and the bears, played through the headless runner: real scenes,
// real taps on the sprites, a fixed frame clock, the real content, the store in a temporary
// folder. The layout on three screen shapes, the level from the selector, won and lost by taps,
// refusals and bad input, the hint (also stopped and asked again at once), Retry and leaving in
// mid-flight, and screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.h"
#include "source/puzzles/balloon/volcan_layout.h"
#include "source/puzzles/balloon/volcan_scene.h"
#include "tests/game/crossing_scene_support.h"

namespace {

using namespace crossing_scene_test;
using namespace balloon;

constexpr int kLevel = 3;
const char* const kTapBear = Bear::SOUND_TAP;
const char* const kBurner = VolcanScene::SOUND_FLIGHT;
const char* const kRefused = VolcanScene::SOUND_REFUSED;

class VolcanTest : public CrossingSceneTest<VolcanScene> {
protected:
    VolcanScene* enter(bool seen = true) { return CrossingSceneTest::enter(kLevel, seen); }
    Bear* bear(int a) const { return puzzle->getBear(a); }
    /// Taps the top of an animal: what shows of it also when it sits in the basket.
    void tapPiece(int a) override { tapAt(bear(a), 0.5f, 0.9f); }
    /// Taps the balloon's envelope.
    void tapCarrier() override { tapAt(puzzle->getBaloon(), 0.45f, 0.5f); }
    CrossingPiece* piece(int a) const override { return bear(a); }
    Carrier* carrier() const override { return puzzle->getBaloon(); }
    std::string pieceName(int a) const override { return nameOf(a); }
    /// In play(), digits tap an animal (Animal numbers) and 'b' the balloon.
    char carrierKey() const override { return 'b'; }
};

class VolcanScreenTest : public VolcanTest, public ::testing::WithParamInterface<Screen> {};
INSTANTIATE_TEST_SUITE_P(Screens, VolcanScreenTest, ::testing::ValuesIn(kScreens), screenName);

// ---- set-up and layout ----------------------------------------------------------------------------

TEST_P(VolcanScreenTest, SetUpAndTheGroundUnderTheAnimals) {
    const Screen& sc = GetParam();
    launchGame(sc.width, sc.height);
    Picture volcano;
    ASSERT_TRUE(volcano.load(VolcanScene::IMAGE_BACKGROUND));
    ASSERT_NE(enter(), nullptr);
    engine::Sprite* bg = expectTheSceneAndItsBackground("VolcanScene", "HELP_VOLCAN");
    ASSERT_NE(bg, nullptr);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();

    Baloon* globo = puzzle->getBaloon();
    ASSERT_NE(globo, nullptr);
    EXPECT_EQ(globo->getLocalZOrder(), volcan_layout::Z_BALLOON);
    EXPECT_EQ(globo->getOpacity(), 200);
    EXPECT_EQ(globo->getSound(), Baloon::SOUND_TAP);
    EXPECT_NEAR(globo->getPositionX(), layout::at(volcan_layout::kMooringLeft).x, 0.01f);
    EXPECT_NEAR(globo->getPositionY(), layout::at(volcan_layout::kMooringLeft).y, 0.01f);
    ASSERT_NE(globo->getLabel(), nullptr);
    EXPECT_EQ(globo->getLabel()->getString(), text("VOLCAN_TOUCH"));
    EXPECT_LE(globo->getLabel()->getContentSize().width, 0.5f * globo->getContentSize().width + 0.5f);
    const engine::Rect label = globo->getLabel()->getBoundingBox();
    EXPECT_GT(label.minY(), 0.3f * globo->getContentSize().height) << "the label sits on the envelope";
    // The label and the basket are on the screen at both moorings.
    for (bool left : {true, false}) {
        const Vec2 m = globo->berth(left);
        EXPECT_LT(m.y, vs.height);
        EXPECT_LT(globo->getPositionY() - 0.5f * globo->getContentSize().height, 0.75f * vs.height);
        // Where it stands says which bank it serves: clearly on that side of the crater.
        const float offCentre = m.x - 0.5f * vs.width;
        EXPECT_GT(left ? -offCentre : offCentre, 0.08f * vs.width) << (left ? "left" : "right");
    }
    for (const volcan_layout::Spots& s : volcan_layout::kAnimals) {
        SCOPED_TRACE(nameOf(s.animal));
        Bear* b = bear(s.animal);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getName(), nameOf(s.animal));
        EXPECT_NE(b->describeTexture().find(s.image), std::string::npos);
        EXPECT_EQ(b->getSound(), Bear::SOUND_TAP);
        EXPECT_EQ(b->getLocalZOrder(), isBaby(s.animal) ? volcan_layout::Z_BABY : volcan_layout::Z_BEAR);
        EXPECT_LT(b->getLocalZOrder(), globo->getLocalZOrder()) << "aboard, behind the basket";
        EXPECT_NEAR(b->getPositionX(), layout::at(s.left).x, 0.01f);
        EXPECT_NEAR(b->getPositionY(), layout::at(s.left).y, 0.01f);
        // Its feet on the ground of both sides, clear of the lava and the sky.
        for (const Vec2& at : {b->getPosIzquierda(), b->getPosDerecha()}) {
            const float h = b->getContentSize().height;
            const float w = b->getContentSize().width;
            for (float dx : {-0.3f, 0.f, 0.3f}) {
                const SDL_Color c = volcano.at(bg, Vec2(at.x + dx * w, at.y - 0.45f * h));
                EXPECT_TRUE(c.g > c.r && c.g > c.b) << "not on grass at " << at.x + dx * w << " (" << int(c.r)
                                                    << "," << int(c.g) << "," << int(c.b) << ")";
            }
        }
    }
    // The animals aboard show above the basket and below the part of the balloon that takes taps.
    const engine::Size gs = globo->getContentSize();
    for (int seat : {0, 1}) {
        const Vec2 at = globo->seatPosition(seat);
        EXPECT_NEAR(at.x, globo->getPositionX() + (volcan_layout::kSeats[seat].x - 0.5f) * gs.width, 0.01f);
        EXPECT_NEAR(at.y, globo->getPositionY() + (volcan_layout::kSeats[seat].y - 0.5f) * gs.height, 0.01f);
        for (int a : {Bear1, Baby1}) {
            const float top = at.y + 0.5f * bear(a)->getContentSize().height;
            EXPECT_LT(top, globo->getPositionY() - volcan_layout::kTouchBelowCentre * gs.height) << nameOf(a);
        }
    }
}

TEST_F(VolcanTest, OpensFromTheSelectorWithHelpAndMusic) {
    launchGame();
    expectOpensFromTheSelectorWithHelpAndMusic(kLevel, "HELP_VOLCAN");
}

// The balloon's label, in every language, keeps to the light band of the envelope.
TEST_F(VolcanTest, TheBalloonLabelFitsInEveryLanguage) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        launchGame(960, 640, lang);
        ASSERT_NE(enter(), nullptr);
        Baloon* globo = puzzle->getBaloon();
        engine::Label* label = globo->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text("VOLCAN_TOUCH"));
        EXPECT_NE(label->getString(), "VOLCAN_TOUCH") << "translated";
        const engine::Size gs = globo->getContentSize();
        EXPECT_LE(label->getContentSize().width, 0.5f * gs.width + 0.5f);
        // The band runs from 0.44 to 0.58 of the picture's height (from the bottom).
        const engine::Rect box = label->getBoundingBox();
        EXPECT_GE(box.minY(), 0.40f * gs.height);
        EXPECT_LE(box.maxY(), 0.62f * gs.height);
        rt.reset();
    }
}

// ---- outcomes -----------------------------------------------------------------------------------

TEST_F(VolcanTest, SolvedByTapsFromTheSelectorScoresThreeStars) {
    launchGame();
    ASSERT_NE(openFromSelector(kLevel, true), nullptr);
    // Animals: 0-2 mothers, 3-5 their cubs.
    const CrossingStep steps[] = {{"34b", "LLLRRL>"}, {"3b", "LLLLRL<"}, {"53b", "LLLRRR>"}, {"5b", "LLLRRL<"},
                          {"01b", "RRLRRL>"}, {"03b", "LRLLRL<"}, {"02b", "RRRLRL>"}, {"4b", "RRRLLL<"},
                          {"34b", "RRRRRL>"}, {"3b", "RRRLRL<"}};
    playSteps(steps);
    if (HasFatalFailure()) return;
    recorder()->clearRecords();
    play("35b");
    EXPECT_EQ(where(), "RRRRRR>");
    expectInPlace();
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(puzzle->getStars(), 3);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    EXPECT_EQ(effects(kTapBear), 2);
    EXPECT_EQ(effects(kBurner), 2) << "the balloon's own tap, then its flight";
    EXPECT_EQ(effects(kRefused), 0);
}

TEST_F(VolcanTest, LostAtTheLandingWithItsText) {
    struct Row {
        const char* name;
        const char* before;
        const char* last;  // boarded, then the balloon is sent
    };
    const Row rows[] = {
        {"a mother flies off with another mother's cub", "", "04"},
        {"cub 1 lands alone with bear 3", "", "23"},
        {"a cub lands with a foreign mother on the right", "34b3b", "15"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(loseAtTheArrival(kLevel, r.before, r.last, "LEFT_BABY", "taking off judges nothing"), nullptr);
        rt->wait(1.0);
        EXPECT_TRUE(model().still());
    }
}

// ---- refusals and bad input ---------------------------------------------------------------------

TEST_F(VolcanTest, RefusalsAndBadInput) {
    struct Row {
        const char* name;
        const char* before;
        const char* pending;
        char tap;  // a digit or 'b'
        int refusals, flights;
        const char* where;
    };
    const Row rows[] = {
        {"a third animal finds the balloon full", "34", "", '5', 1, 0, "LLLBBL<"},
        {"an animal on the far side does nothing", "3b", "", '4', 0, 0, "LLLRLL>"},
        {"an animal tapped again in mid-jump does nothing", "", "3", '3', 0, 0, "LLLBLL<"},
        {"an animal while the balloon flies", "3", "b", '0', 1, 0, "LLLBLL>"},
        {"the passenger while the balloon flies", "3", "b", '3', 1, 0, "LLLBLL>"},
        {"the balloon while it flies", "3", "b", 'b', 0, 0, "LLLBLL>"},
        {"the balloon while someone climbs in", "", "3", 'b', 1, 0, "LLLBLL<"},
        {"the empty balloon", "", "", 'b', 0, 0, "LLLLLL<"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        playThenStart(r.before, r.pending);
        if (r.tap == 'b') tapCarrier();
        else tapPiece(r.tap - '0');
        EXPECT_EQ(effects(r.tap == 'b' ? kBurner : kTapBear), 1) << "the button's own sound";
        EXPECT_EQ(effects(kRefused), r.refusals);
        EXPECT_EQ(where(), r.where);
        // The empty balloon and the full basket say why; the other refusals speak for themselves.
        const std::string name = r.name;
        const char* why = name == "the empty balloon"                        ? "VOLCAN_BALLOON_EMPTY"
                          : name == "a third animal finds the balloon full" ? "VOLCAN_BASKET_FULL"
                                                                             : nullptr;
        LayerInfo* info = infoBox();
        EXPECT_EQ(info != nullptr, why != nullptr);
        if (info && why) {
            EXPECT_EQ(info->getTexto(), text(why));
            if (name == "the empty balloon") {
                EXPECT_EQ(info->getTexto(), "The balloon can't fly empty!");
            }
        }
        if (info) LayerInfo::ocultar();
        expectAllComesToRest();
    }
}

// ---- the hint -------------------------------------------------------------------------------------

TEST_F(VolcanTest, TheHintSolvesTheLevelFromTheStart) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    play("04");
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(where(), "LLLLLL<");
    expectInPlace();
    engine::Sprite* bg = puzzle->getBackground();
    int backgrounds = 0;
    for (engine::Node* c : puzzle->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(c))
            if (s->describeTexture().find(VolcanScene::IMAGE_BACKGROUND) != std::string::npos) ++backgrounds;
    EXPECT_EQ(backgrounds, 1) << "the hint rebuilds the animals and the balloon, not the volcano";
    EXPECT_EQ(puzzle->getBackground(), bg);
    recorder()->clearRecords();
    expectTheHintWins(static_cast<int>(hintScript().size()), kRefused, kBurner);
    if (HasFatalFailure()) return;
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    rt->wait(2.5);
    EXPECT_FALSE(puzzle->hintScriptRunning());
}

TEST_F(VolcanTest, AHintStoppedAndAskedAgainWithinASecondRunsOneScript) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    askHint();
    rt->wait(6.1);  // two cubs boarded and flying
    EXPECT_EQ(where(), "LLLBBL>");
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(puzzle->hintScriptRunning());
    rt->wait(3.0);
    EXPECT_EQ(where(), "LLLRRL>") << "the flight lands; the stopped hint takes no further step";

    stopAndAskTheHintAgain();
    EXPECT_EQ(where(), "LLLLLL<");
    expectTheHintWins(static_cast<int>(hintScript().size()), kRefused, kBurner);
}

// ---- retry and leaving ----------------------------------------------------------------------------

TEST_F(VolcanTest, RetryInMidFlightStartsAfresh) {
    launchGame();
    retryInMidCrossing(kLevel, "04");  // a losing flight: its landing would come during the fade
}

TEST_F(VolcanTest, LeavingInMidFlightEndsNothing) {
    launchGame();
    leaveInMidCrossing(kLevel, "04");
}

// ---- pictures -----------------------------------------------------------------------------------

// QUANDRIX_CROSSING_SHOTS keeps the pictures in that folder.
TEST_P(VolcanScreenTest, Screenshots) {
    const Screen& sc = GetParam();
    const std::string at = shotPrefix("volcan", sc);
    launchGame(sc.width, sc.height);
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(rt->screenshot(at + "1-start.png"));
    play("34b3b53b5b01");
    tapCarrier();
    rt->wait(0.5);
    EXPECT_TRUE(rt->screenshot(at + "2-flying.png"));
    rt->wait(1.1);
    play("03b02b4b34b3b35b");
    EXPECT_TRUE(rt->screenshot(at + "3-won.png"));
    ASSERT_NE(enter(), nullptr);
    play("04b");
    EXPECT_TRUE(rt->screenshot(at + "4-lost.png"));
    ASSERT_NE(enter(), nullptr);
    tapCarrier();
    rt->wait(0.5);
    EXPECT_TRUE(rt->screenshot(at + "5-empty-balloon.png"));
}

}  // namespace
