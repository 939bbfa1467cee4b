// Logic level 4, explorers and cannibals, played through the headless runner: real scenes, real
// taps on the sprites, a fixed frame clock, the real content, the store in a temporary folder.
// The layout on three screen shapes, the level from the selector, won and lost by taps, refusals
// and bad input, the seats, the hint (also stopped and asked again at once), Retry and leaving
// in mid-crossing, and screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.h"
#include "source/puzzles/cannibals/canibals_layout.h"
#include "source/puzzles/cannibals/canibals_scene.h"
#include "tests/game/crossing_scene_support.h"

namespace {

using namespace crossing_scene_test;
using namespace cannibals;

constexpr int kLevel = 4;
const char* const kJump = CanibalsScene::SOUND_JUMP;
const char* const kPaddle = CanibalsScene::SOUND_CANOE;
const char* const kRefused = CanibalsScene::SOUND_REFUSED;

class CanibalsTest : public CrossingSceneTest<CanibalsScene> {
protected:
    CanibalsScene* enter(bool seen = true) { return CrossingSceneTest::enter(kLevel, seen); }
    Human* human(int p) const { return puzzle->getHuman(p); }
    /// Taps the top of a person: what shows of it also when it sits in the canoe.
    void tapPiece(int p) override { tapAt(human(p), 0.5f, 0.92f); }
    /// Taps the canoe's hull.
    void tapCarrier() override { tapAt(puzzle->getCanoe(), 0.5f, 0.2f); }
    CrossingPiece* piece(int p) const override { return human(p); }
    Carrier* carrier() const override { return puzzle->getCanoe(); }
    std::string pieceName(int p) const override { return "person " + std::to_string(p); }
    /// In play(), digits tap a person (Person numbers) and 'c' the canoe.
    char carrierKey() const override { return 'c'; }
};

class CanibalsScreenTest : public CanibalsTest, public ::testing::WithParamInterface<Screen> {};
INSTANTIATE_TEST_SUITE_P(Screens, CanibalsScreenTest, ::testing::ValuesIn(kScreens), screenName);

// ---- set-up and layout ----------------------------------------------------------------------------

TEST_P(CanibalsScreenTest, SetUpAndTheRiverUnderThePieces) {
    const Screen& sc = GetParam();
    launchGame(sc.width, sc.height);
    Picture river;
    ASSERT_TRUE(river.load(CanibalsScene::IMAGE_BACKGROUND));
    ASSERT_NE(enter(), nullptr);
    engine::Sprite* bg = expectTheSceneAndItsBackground("CanibalsScene", "HELP_CANIBAL");
    ASSERT_NE(bg, nullptr);

    // The canoe at its left berth with its label; everybody at the left spots, feet on the banks.
    Canoe* canoe = puzzle->getCanoe();
    ASSERT_NE(canoe, nullptr);
    EXPECT_EQ(canoe->getLocalZOrder(), canibals_layout::Z_CANOE);
    EXPECT_NEAR(canoe->getPositionX(), layout::at(canibals_layout::kBerthLeft).x, 0.01f);
    EXPECT_NEAR(canoe->getPositionY(), layout::at(canibals_layout::kBerthLeft).y, 0.01f);
    ASSERT_NE(canoe->getLabel(), nullptr);
    EXPECT_EQ(canoe->getLabel()->getString(), text("CANIBALS_TOUCH_TO_MOVE"));
    EXPECT_EQ(canoe->getLabel()->getOutlineWidth(), 2);
    EXPECT_LT(canoe->getLabel()->getContentSize().width, canoe->getContentSize().width) << "the label fits";
    for (const canibals_layout::Spots& s : canibals_layout::kPeople) {
        SCOPED_TRACE("person " + std::to_string(s.person));
        Human* h = human(s.person);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->esExplorer(), s.person <= Explorer3);
        EXPECT_NE(h->describeTexture().find(h->esExplorer() ? Human::IMAGE_EXPLORER : Human::IMAGE_CANNIBAL),
                  std::string::npos);
        EXPECT_EQ(h->getLocalZOrder(), s.zCreated);
        EXPECT_LT(h->getLocalZOrder(), canoe->getLocalZOrder()) << "people sit behind the hull";
        EXPECT_NEAR(h->getPositionX(), layout::at(s.left).x, 0.01f);
        EXPECT_NEAR(h->getPositionY(), layout::at(s.left).y, 0.01f);
        for (const Vec2& at : {h->getPosIzquierda(), h->getPosDerecha()}) {
            const float hh = h->getContentSize().height;
            const float hw = h->getContentSize().width;
            for (float dx : {-0.3f, 0.f, 0.3f}) {
                const Vec2 feet(at.x + dx * hw, at.y - 0.45f * hh);
                EXPECT_FALSE(isWater(river.at(bg, feet))) << "feet in the water at " << feet.x << "," << feet.y;
            }
        }
    }
    // The canoe floats: the bottom of its hull is on water at both berths and on the way.
    const engine::Size cs = canoe->getContentSize();
    const float left = layout::at(canibals_layout::kBerthLeft).x;
    const float right = layout::at(canibals_layout::kBerthRight).x;
    for (float t : {0.f, 0.5f, 1.f}) {
        for (float fx : {-0.2f, 0.f, 0.2f}) {
            const Vec2 keel(left + t * (right - left) + fx * cs.width, canoe->getPositionY() - 0.4f * cs.height);
            EXPECT_TRUE(isWater(river.at(bg, keel))) << "t " << t << " at " << keel.x << "," << keel.y;
        }
    }
    // Both seats lie over the hull, their people's heads above the rim.
    for (int seat : {0, 1}) {
        const Vec2 at = canoe->seatPosition(seat);
        EXPECT_NEAR(at.x, canoe->getPositionX() - 0.5f * cs.width + canibals_layout::kSeatX[seat] * cs.width, 0.01f);
        EXPECT_NEAR(at.y, canoe->getPositionY() - 0.5f * cs.height + canibals_layout::kSeatY, 0.01f);
        const float headTop = at.y + 0.5f * human(Explorer1)->getContentSize().height;
        EXPECT_GT(headTop, canoe->getPositionY() - 0.5f * cs.height + canibals_layout::kHullTop * cs.height + 20.f);
    }
}

TEST_F(CanibalsTest, OpensFromTheSelectorWithHelpAndMusic) {
    launchGame();
    expectOpensFromTheSelectorWithHelpAndMusic(kLevel, "HELP_CANIBAL");
}

// The canoe's label, in every language, stays inside the hull.
TEST_F(CanibalsTest, TheCanoeLabelFitsInEveryLanguage) {
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        launchGame(960, 640, lang);
        ASSERT_NE(enter(), nullptr);
        Canoe* canoe = puzzle->getCanoe();
        engine::Label* label = canoe->getLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), text("CANIBALS_TOUCH_TO_MOVE"));
        EXPECT_NE(label->getString(), "CANIBALS_TOUCH_TO_MOVE") << "translated";
        EXPECT_LT(label->getContentSize().width, 0.8f * canoe->getContentSize().width);
        EXPECT_LT(label->getContentSize().height, 0.4f * canoe->getContentSize().height);
        rt.reset();
    }
}

// ---- outcomes -----------------------------------------------------------------------------------

TEST_F(CanibalsTest, SolvedByTapsFromTheSelectorScoresThreeStars) {
    launchGame();
    ASSERT_NE(openFromSelector(kLevel, true), nullptr);
    // Persons: 0-2 explorers, 3-5 cannibals.
    const CrossingStep steps[] = {{"43c", "LLLRRL>"}, {"3c", "LLLLRL<"}, {"35c", "LLLRRR>"}, {"3c", "LLLLRR<"},
                          {"01c", "RRLLRR>"}, {"04c", "LRLLLR<"}, {"02c", "RRRLLR>"}, {"5c", "RRRLLL<"},
                          {"35c", "RRRRLR>"}, {"3c", "RRRLLR<"}};
    playSteps(steps);
    if (HasFatalFailure()) return;
    play("34c");
    EXPECT_EQ(where(), "RRRRRR>");
    expectInPlace();
    LayerSuccess* panel = successPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(puzzle->getTextoExito(), text("CANIBAL_SUCCESS"));
    EXPECT_EQ(puzzle->getStars(), 3);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    EXPECT_EQ(effects(kPaddle), 11);
    EXPECT_EQ(effects(kRefused), 0);
    for (int p = 0; p < PEOPLE; ++p)
        EXPECT_EQ(human(p)->getLocalZOrder(), canibals_layout::kPeople[p].zOrden) << "ashore at its order";
}

TEST_F(CanibalsTest, LostAtTheArrivalWithItsText) {
    struct Row {
        const char* name;
        const char* before;  // played to the end
        const char* last;    // boarded, then the canoe is sent
    };
    const Row rows[] = {
        {"two explorers first: the left bank is outnumbered", "", "01"},
        {"an explorer lands among two cannibals on the right", "43c3c", "03"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LayerGameOver* panel = loseAtTheArrival(kLevel, r.before, r.last, "CANIBAL_GAMEOVER_MORE_C_THAN_E",
                                                "not lost while the canoe is on its way");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getReasonLabel()->getString(), "The cannibals outnumbered the explorers!");
        EXPECT_TRUE(puzzle->estaTerminado());
        EXPECT_EQ(successPanel(), nullptr);
        rt->wait(1.0);
        EXPECT_TRUE(model().still());
    }
}

// ---- refusals and bad input ---------------------------------------------------------------------

TEST_F(CanibalsTest, RefusalsAndBadInput) {
    struct Row {
        const char* name;
        const char* before;   // played first, each tap to its end
        const char* pending;  // then these taps, still moving when the tested tap comes
        char tap;             // the tested tap: a digit or 'c'
        int jumps, refusals, paddles;
        const char* where;    // right after the tested tap
    };
    const Row rows[] = {
        {"a third person finds the canoe full", "34", "", '5', 1, 1, 0, "LLLBBL<"},
        {"a person on the far bank only makes the jump sound", "3c", "", '4', 1, 0, 0, "LLLRLL>"},
        {"a person tapped again in mid-jump", "", "3", '3', 0, 1, 0, "LLLBLL<"},
        {"a person while the canoe crosses", "3", "c", '0', 0, 1, 0, "LLLBLL>"},
        {"the passenger while the canoe crosses", "3", "c", '3', 0, 1, 0, "LLLBLL>"},
        {"the canoe while it crosses", "3", "c", 'c', 0, 1, 0, "LLLBLL>"},
        {"the canoe while someone still jumps in", "", "3", 'c', 0, 1, 0, "LLLBLL<"},
        {"a double tap on the canoe sends it once", "3", "", 'c', 0, 1, 1, "LLLBLL>"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        playThenStart(r.before, r.pending);
        if (r.tap == 'c') {
            tapCarrier();
            if (std::string(r.name).find("double") != std::string::npos) tapCarrier();
        } else {
            tapPiece(r.tap - '0');
        }
        EXPECT_EQ(effects(kJump), r.jumps);
        EXPECT_EQ(effects(kRefused), r.refusals);
        EXPECT_EQ(effects(kPaddle), r.paddles);
        EXPECT_EQ(where(), r.where);
        expectAllComesToRest();
        EXPECT_EQ(infoBox(), nullptr);
    }
}

TEST_F(CanibalsTest, TheEmptyCanoeStaysAndSaysWhy) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    recorder()->clearRecords();
    tapCarrier();
    EXPECT_EQ(effects(kRefused), 1);
    EXPECT_EQ(effects(kPaddle), 0);
    LayerInfo* info = infoBox();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getTexto(), text("CANIBALS_BOAT_EMPTY"));
    EXPECT_EQ(info->getTexto(), "Someone has to get in the canoe to row it!");
    rt->wait(1.5);
    EXPECT_EQ(where(), "LLLLLL<");
    EXPECT_FALSE(puzzle->getCanoe()->isSailing());
    // The box holds the canoe's picture.
    bool picture = false;
    std::vector<engine::Node*> todo{info};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (auto* s = dynamic_cast<engine::Sprite*>(n))
            if (s->describeTexture().find(Canoe::IMAGE) != std::string::npos) picture = true;
        for (engine::Node* c : n->getChildren()) todo.push_back(c);
    }
    EXPECT_TRUE(picture);
}

// The model keeps the seats: whoever lands frees their own seat, the next to board takes it, and
// the riders travel in their seats.
TEST_F(CanibalsTest, SeatsFollowThePeopleInThem) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    Canoe* canoe = puzzle->getCanoe();
    play("43");
    EXPECT_EQ(model().seatOf(Cannibal2), 0);
    EXPECT_EQ(model().seatOf(Cannibal1), 1);
    expectInPlace();
    play("4");  // cannibal 2 gets out of seat 0
    EXPECT_EQ(model().seatOf(Cannibal2), -1);
    play("5");
    EXPECT_EQ(model().seatOf(Cannibal3), 0) << "the freed seat is the next one taken";
    expectInPlace();
    tapCarrier();
    rt->wait(0.5);
    // Halfway over, both riders are still on their seats.
    for (int p : {Cannibal1, Cannibal3}) {
        const Vec2 seat = canoe->seatPosition(model().seatOf(p));
        EXPECT_NEAR(human(p)->getPositionX(), seat.x, 2.f);
        EXPECT_NEAR(human(p)->getPositionY(), seat.y, 2.f);
    }
    rt->wait(1.1);
    EXPECT_EQ(where(), "LLLRLR>");
    expectInPlace();
    EXPECT_EQ(model().passengers(), 0);
}

// ---- the hint -------------------------------------------------------------------------------------

TEST_F(CanibalsTest, TheHintSolvesTheLevelFromTheStart) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    play("01");  // the hint starts from the starting position whatever the player did
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(where(), "LLLLLL<");
    expectInPlace();
    recorder()->clearRecords();
    expectTheHintWins(static_cast<int>(hintScript().size()), kRefused, kPaddle);
    if (HasFatalFailure()) return;
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    rt->wait(2.5);
    EXPECT_FALSE(puzzle->hintScriptRunning());
}

TEST_F(CanibalsTest, AHintStoppedAndAskedAgainWithinASecondRunsOneScript) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    askHint();
    rt->wait(4.1);  // two people boarding
    EXPECT_EQ(where(), "LLLBBL<");
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(puzzle->hintScriptRunning());
    rt->wait(3.0);
    EXPECT_EQ(where(), "LLLBBL<") << "a stopped hint takes no further step";

    stopAndAskTheHintAgain();
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(where(), "LLLLLL<");
    expectTheHintWins(static_cast<int>(hintScript().size()), kRefused, kPaddle);
}

// ---- retry and leaving ----------------------------------------------------------------------------

TEST_F(CanibalsTest, RetryInMidCrossingStartsAfresh) {
    launchGame();
    retryInMidCrossing(kLevel, "01");
}

TEST_F(CanibalsTest, LeavingInMidCrossingEndsNothing) {
    launchGame();
    leaveInMidCrossing(kLevel, "01");
    EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
}

// ---- pictures -----------------------------------------------------------------------------------

// QUANDRIX_CROSSING_SHOTS keeps the pictures in that folder.
TEST_P(CanibalsScreenTest, Screenshots) {
    const Screen& sc = GetParam();
    const std::string at = shotPrefix("canibals", sc);
    launchGame(sc.width, sc.height);
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(rt->screenshot(at + "1-start.png"));
    play("43c3c35");
    tapCarrier();
    rt->wait(0.5);
    EXPECT_TRUE(rt->screenshot(at + "2-crossing.png"));
    rt->wait(1.1);
    play("3c01c04c02c5c35c3c34c");
    EXPECT_TRUE(rt->screenshot(at + "3-won.png"));
    ASSERT_NE(enter(), nullptr);
    play("01c");
    EXPECT_TRUE(rt->screenshot(at + "4-lost.png"));
    ASSERT_NE(enter(), nullptr);
    tapCarrier();
    rt->wait(0.5);
    EXPECT_TRUE(rt->screenshot(at + "5-empty-canoe.png"));
}

}  // namespace
