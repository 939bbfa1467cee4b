// Logic level 12, the mislabelled sacks, played through the headless runner from the real Logic
// selector: the layout on three screen shapes, stages won by a sack tap and three sign drags,
// the badges stored across stages and across a restart of the game, a lost stage (which earns
// nothing, even with quick drops after the loss), refused drops, and the hint followed.
#include <gtest/gtest.h>

#include <string>

#include "engine/settings.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/puzzles/sacks/sacks_layout.h"
#include "source/puzzles/sacks/sacks_scene.h"
#include "tests/game/measuring_test_support.h"

namespace {

using engine::Vec2;
using namespace measuring_test;
using sacks::Rotation;
using sacks::SacksModel;

constexpr int kLevel = 12;

class SacksTest : public MeasuringTest {
protected:
    /// Badges 1..earned stored as earned, the others locked.
    static void storeBadges(int earned) {
        // The stored flag means locked, not earned, hence the comparison: storeBadges(2) writes
        // false, false, true, true, which badges() reads back as "eeLL".
        for (int i = 1; i <= 4; ++i) engine::Settings::instance().setBool(SacksScene::starKey(i), i > earned);
    }
    static std::string badges() {
        std::string s;
        // The default of false makes a missing key read as earned, so a store with nothing in it
        // would give "eeee" until a scene writes its locks.
        for (int i = 1; i <= 4; ++i) s += engine::Settings::instance().getBool(SacksScene::starKey(i), false) ? 'L' : 'e';
        return s;
    }
    SacksScene* open() {
        puzzle = enter<SacksScene>(kLevel);
        rt->frames(1);
        return puzzle;
    }
    // Leaves the signs raised and ready to drag. The tip box may or may not come up after the tap,
    // so it is closed only when found; left open it would still lie over the puzzle when the drags
    // begin.
    void openSack(int sack) {
        tap(puzzle->getSack(sack));
        rt->wait(0.6);  // the signs are up
        if (LayerInfo* tip = infoBox()) {
            tap(tip->getCloseButton());
            rt->wait(0.4);
        }
    }
    /// Drags sign s onto post p (0: well beside every post).
    void dropSign(int sign, int post) {
        // Both ends are read at the moment of the call, so a sign still flying home would be
        // grabbed from a passing position. The helper does not wait after the drag either: callers
        // that need the sign at rest wait 0.6 seconds themselves.
        const Vec2 from = worldOf(puzzle->getBanderin(sign));
        const Vec2 to = post == 0 ? layout::at(300.f, 400.f) : worldOf(puzzle->getPalo(post));
        dragFrom(from, to, 10);
    }
    /// Opens a sack and places every sign right; returns the rotation the game held to.
    Rotation winStage(int sack) {
        openSack(sack);
        // The rotation is read after the sack is open and kept for the three drops. That holds
        // only for an unambiguous opening; after an ambiguous one the game may switch to the other
        // arrangement at the next drop.
        const Rotation r = puzzle->getModel().rotation();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void
        // and this one returns the rotation.
        EXPECT_FALSE(puzzle->getModel().ambiguous());
        for (int post = 1; post <= 3; ++post) dropSign(SacksModel::signFor(r, post), post);
        return r;
    }

    SacksScene* puzzle = nullptr;
};

class SacksScreenTest : public SacksTest, public ::testing::WithParamInterface<Screen> {};
INSTANTIATE_TEST_SUITE_P(Screens, SacksScreenTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             // gtest wants these suffixes unique and made of letters, digits or
                             // underscores, so two entries of kScreens with the same width and
                             // height would clash. A 960 by 640 screen gives "w960x640".
                             return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

TEST_P(SacksScreenTest, TheFirstVisitLocksEveryBadgeAndPlaysTheLastSet) {
    launchGame(GetParam().width, GetParam().height);
    puzzle = openFromSelector<SacksScene>(kLevel);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->getNombreEscena(), "SacksScene");
    EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_SACKS"));
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), SacksScene::MUSIC);
    EXPECT_NE(puzzle->getBotonRetry(), nullptr);
    EXPECT_EQ(badges(), "LLLL") << "nothing stored reads as all earned: the cycle starts again";
    // The set follows the number of badges earned when the stage is built, before they are locked
    // again: 0 to 3 earned give sets 0 to 3, and four earned give 3 too. An empty store counts as
    // four, which is why set 3 goes together with "LLLL".
    EXPECT_EQ(puzzle->getModel().signSet(), 3);
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(puzzle->getBadge(i), nullptr);
        EXPECT_FALSE(puzzle->getBadge(i)->isUnlocked());
        EXPECT_EQ(puzzle->getBadge(i)->getTag(), 234 + i);
    }
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    for (int a = 1; a <= 6; ++a) {
        const engine::Rect ra = puzzle->getSack(a)->getWorldBoundingBox();
        EXPECT_GE(ra.minX(), 0.f);
        EXPECT_LE(ra.maxX(), vs.width);
        // Starting b at a + 1 compares each pair once and keeps a sack from being tested against
        // itself: 15 pairs for six sacks.
        for (int b = a + 1; b <= 6; ++b)
            EXPECT_FALSE(ra.intersectsRect(puzzle->getSack(b)->getWorldBoundingBox())) << a << " and " << b;
    }
    for (int p = 1; p <= 3; ++p) {
        const engine::Rect sign = puzzle->getBanderin(p)->getWorldBoundingBox();
        const engine::Rect post = puzzle->getPalo(p)->getWorldBoundingBox();
        EXPECT_TRUE(sign.intersectsRect(post)) << "sign " << p << " rests on its post";
        // With y growing upwards, this puts the sign's lower edge above the foot of the post, so
        // overlapping the post is not enough by itself.
        EXPECT_GT(sign.minY(), post.minY());
        for (int q = p + 1; q <= 3; ++q)
            EXPECT_FALSE(sign.intersectsRect(puzzle->getBanderin(q)->getWorldBoundingBox()));
    }
    shot(std::string("sacks_start_") + GetParam().name);
    openSack(1);
    shot(std::string("sacks_opened_") + GetParam().name);
    // Raised, the signs stay within reach: their middles below the top row of buttons.
    for (int p = 1; p <= 3; ++p)
        EXPECT_LT(worldOf(puzzle->getBanderin(p)).y, puzzle->getBotonBack()->getWorldBoundingBox().minY());
}

// Plays the stages in sequence on one store. A stage is opened afresh and picks its signs from the
// badges the previous win stored, so a badge that failed to save would show up as a wrong sign set
// in the next pass.
TEST_F(SacksTest, BadgesAcrossFourStagesAndARestartOfTheGame) {
    launchGame();
    storeBadges(0);
    const char* const after[] = {"eLLL", "eeLL", "eeeL", "eeee"};
    // The panel's stars, the stored ones and the text agree: all three only with every badge.
    const int stars[] = {1, 2, 2, 3};
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(puzzle->getModel().signSet(), stage);
        // The sack the hint would open for this set is used because it leaves a single arrangement
        // possible; winStage() checks that.
        winStage(SacksModel::hintSackToOpen(stage));
        EXPECT_EQ(puzzle->getModel().openSacks(), 6);
        // Checked before the wait on purpose: the badge is in the store as soon as the last sign
        // lands, while the success panel comes up within the next 1.1 seconds. Leaving in between
        // must not lose the badge.
        EXPECT_EQ(badges(), after[stage]) << "earned with the last right drop";
        EXPECT_EQ(successPanel(), nullptr);
        rt->wait(1.1);
        ASSERT_NE(successPanel(), nullptr);
        const std::string expected = stage < 3 ? sacks::formatCount(text("SACKSSCENE_EXITO_MAS_VECES"), 3 - stage)
                                               : text("LAYER_SUCCESS_LEVEL_CLEARED");
        if (stage < 3) {
            EXPECT_EQ(puzzle->getTextoExito(), expected);
            // The expected text was built with the same formatter as the scene's, so equality
            // alone would also pass if the number were dropped from both. After the first stage
            // the text must contain "3".
            EXPECT_NE(expected.find(std::to_string(3 - stage)), std::string::npos);
        } else {
            EXPECT_TRUE(puzzle->getTextoExito().empty()) << "the plain success text";
        }
        EXPECT_TRUE(puzzle->getBadge(stage + 1)->isUnlocked());
        EXPECT_EQ(puzzle->getStars(), stars[stage]) << "shown";
        EXPECT_EQ(store()->getNivelStarsLogica(kLevel), stars[stage]) << "stored";
        if (stage == 1) shot("sacks_won");
    }
    // The game starts again: the badges are read back from the store.
    rt.reset();
    // The settings outlive the runner, so this launch starts with "eeee" in the store. The puzzle
    // pointer belongs to the old run and must not be used until open() sets it again.
    launchGame();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(badges(), "LLLL") << "with all four earned the next stage locks them again";
    EXPECT_EQ(puzzle->getModel().signSet(), 3);
    storeBadges(2);
    // The scene takes the badges in when it is built, so the values just stored show up only after
    // entering it again.
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(puzzle->getBadge(1)->isUnlocked());
    EXPECT_TRUE(puzzle->getBadge(2)->isUnlocked());
    EXPECT_FALSE(puzzle->getBadge(3)->isUnlocked());
    EXPECT_EQ(puzzle->getModel().signSet(), 2);
}

// No sign may hang on its own post, which leaves two arrangements for posts 1, 2 and 3: signs 2,
// 3, 1 or signs 3, 1, 2. When the opened sack fits both, the game settles on whichever one makes
// the player's drop wrong.
TEST_F(SacksTest, AnAmbiguousOpeningLosesTheNextDropAndLaterDropsEarnNothing) {
    launchGame();
    storeBadges(0);
    ASSERT_NE(open(), nullptr);
    openSack(1);  // bananas whichever way: both arrangements fit
    ASSERT_TRUE(puzzle->getModel().ambiguous());
    const Rotation held = puzzle->getModel().rotation();
    dropSign(SacksModel::signFor(held, 1), 1);  // right for the arrangement shown so far...
    EXPECT_TRUE(puzzle->getModel().outcome().isLost()) << "...but the game takes the other one";
    EXPECT_NE(puzzle->getModel().rotation(), held);
    // Quick drops of the others, the right way for the arrangement now held, within the second.
    const Rotation now = puzzle->getModel().rotation();
    // These two drops would complete the arrangement now held. Fewer than six open sacks and
    // badges still at "LLLL" show that a lost stage ignores them, even before the game over panel
    // is up.
    for (int post = 2; post <= 3; ++post) dropSign(SacksModel::signFor(now, post), post);
    EXPECT_LT(puzzle->getModel().openSacks(), 6);
    rt->wait(1.2);
    LayerGameOver* over = gameOverPanel(puzzle);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getReasonLabel()->getString(), text("SACKS_NOT_CORRECT_SIGNAL"));
    EXPECT_EQ(badges(), "LLLL");
    EXPECT_EQ(successPanel(), nullptr);
    shot("sacks_lost");
}

TEST_F(SacksTest, ASignOnItsOwnPostLosesAndRefusedDropsFlyHome) {
    launchGame();
    storeBadges(1);
    ASSERT_NE(open(), nullptr);
    // A plain tap, with no sack open yet, is enough to be refused. The sound counts below add up
    // over the whole test, so this first one is included in the later 2.
    tap(puzzle->getBanderin(2));
    EXPECT_EQ(effects(SacksScene::SOUND_REFUSED), 1) << "signs rest until a sack is open";
    openSack(2);
    // Taken after the sack is open, when the signs are raised, so it is the raised place a refused
    // sign has to return to.
    const Vec2 home = puzzle->getBanderin(3)->getHome();
    dropSign(3, 0);
    rt->wait(0.6);
    EXPECT_NEAR(worldOf(puzzle->getBanderin(3)).y, home.y, 0.5f) << "back home";
    EXPECT_EQ(puzzle->getModel().signState(3), sacks::SignState::Free);
    const Rotation r = puzzle->getModel().rotation();
    dropSign(SacksModel::signFor(r, 1), 1);
    ASSERT_TRUE(puzzle->getModel().outcome().isPlaying());
    // Only sack 2 was tapped, yet sack 1 now shows its contents: a right drop on post 1 opens that
    // post's sacks.
    EXPECT_EQ(puzzle->getSack(1)->getType(), puzzle->getModel().item(1));
    EXPECT_NE(puzzle->getSack(2)->getType(), 0);
    const int other = SacksModel::signFor(r, 2);
    // Post 1 already holds a sign, so the drop is refused instead of judged as wrong. The count
    // goes from 1 to 2 here, which also means that the earlier drop beside the posts made no
    // refusal sound.
    dropSign(other, 1);
    EXPECT_EQ(effects(SacksScene::SOUND_REFUSED), 2) << "an occupied post";
    // The wait matters when post 1 took sign 2: the refused sign and the one dragged next are then
    // both sign 3, and it has to be home before it can be picked up again.
    rt->wait(0.6);
    // Post 1 takes sign 2 or 3, and the two add up to 5, so this yields the other: 5 - 2 = 3 or 5
    // - 3 = 2. Sign 1 would not do, because its own post is occupied.
    const int own = 5 - SacksModel::signFor(r, 1);  // free, and its own post is free
    dropSign(own, own);
    rt->wait(1.1);
    LayerGameOver* over = gameOverPanel(puzzle);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getReasonLabel()->getString(), text("SACKS_NO_OF_THESIGNALS"));
}

// The hint explains the stage on the screen: starting it plays the same signs again, also on a
// first visit (where the badges are locked as the stage is built).
TEST_F(SacksTest, TheHintKeepsTheSignsOfTheStageShown) {
    // -1 leaves the store empty and has to come first, since stored badges survive rt.reset(). In
    // that pass the scene shows set 3 with its badges just locked, so a restart that counted the
    // badges again would pick set 0.
    for (int earned : {-1, 2}) {
        SCOPED_TRACE(earned);
        launchGame();
        if (earned >= 0) storeBadges(earned);
        ASSERT_NE(open(), nullptr);
        const int set = puzzle->getModel().signSet();
        std::vector<int> shown;
        // Packs a sign's two types into one number that keeps their order: types 1 and 2 give 12,
        // types 2 and 1 give 21.
        for (int sign = 1; sign <= 3; ++sign)
            shown.push_back(puzzle->getBanderin(sign)->getType1() * 10 + puzzle->getBanderin(sign)->getType2());
        askHint(puzzle);
        ASSERT_TRUE(puzzle->estaEnHint());
        EXPECT_EQ(puzzle->getModel().signSet(), set);
        for (int sign = 1; sign <= 3; ++sign)
            EXPECT_EQ(puzzle->getBanderin(sign)->getType1() * 10 + puzzle->getBanderin(sign)->getType2(),
                      shown[static_cast<std::size_t>(sign - 1)]);
        rt.reset();
    }
}

TEST_F(SacksTest, TheTipAfterTheFirstSackHasAFullSizeCloseButton) {
    launchGame();
    storeBadges(0);
    ASSERT_NE(open(), nullptr);
    // Tapped directly because openSack() would close the tip this test measures.
    tap(puzzle->getSack(1));
    rt->wait(0.6);
    LayerInfo* tip = infoBox();
    ASSERT_NE(tip, nullptr);
    const engine::Rect box = tip->getCloseButton()->getWorldBoundingBox();
    EXPECT_GE(box.size.width, 64.f);
    EXPECT_GE(box.size.height, 64.f);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    // Tests a point one unit under the middle of the button's top edge, so a button pushed up past
    // the screen fails even if its size is right.
    EXPECT_TRUE(engine::Rect(0.f, 0.f, vs.width, vs.height).containsPoint(engine::Vec2(box.midX(), box.maxY() - 1.f)));
    shot("sacks_tip");
}

TEST_F(SacksTest, TheHintIsFollowedToAWin) {
    launchGame();
    storeBadges(0);
    ASSERT_NE(open(), nullptr);
    openSack(5);  // the hint starts the stage again
    askHint(puzzle);
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(puzzle->getModel().openSacks(), 0);
    // Looks the layer up anew at each call, because the guide takes it away between steps. A
    // missing layer gives an empty string, which the checks below read as no text shown.
    auto hintText = [] {
        auto* h = dynamic_cast<LayerHintWithButton*>(running()->getChildByTag(LayerHintWithButton::TAG_TUTORIAL));
        return h ? h->getTexto() : std::string();
    };
    EXPECT_EQ(hintText(), text("SACKSCENE_HINT_0"));
    puzzle->HintNext(nullptr);
    rt->frames(1);
    EXPECT_EQ(hintText(), text("SACKSCENE_HINT_1"));
    puzzle->HintNext(nullptr);
    rt->frames(1);
    EXPECT_EQ(hintText(), text("SACKSCENE_HINT_2"));
    // Set 0 is the one in play with no badges earned, so the guide and this test ask the model for
    // the same sack.
    const int sack = SacksModel::hintSackToOpen(0);
    rt->wait(0.3);
    EXPECT_EQ(puzzle->getSpriteHint(), puzzle->getSack(sack)) << "the sack to open glows";
    shot("sacks_hint");
    puzzle->HintNext(nullptr);  // hides the texts and waits for the player
    rt->frames(1);
    EXPECT_EQ(hintText(), "");
    // From here the guide moves on by the player's own actions: this tap brings up HINT_4, and
    // dropping the glowing sign later brings up HINT_5.
    tap(puzzle->getSack(sack));
    rt->wait(0.6);
    // The glow must leave the sack at its normal size once it has been tapped.
    EXPECT_FLOAT_EQ(puzzle->getSack(sack)->getScale(), 1.f);
    EXPECT_EQ(hintText(), text("SACKSCENE_HINT_4"));
    puzzle->HintNext(nullptr);
    rt->frames(1);
    const int first = puzzle->getModel().hintFirstSign();
    const int post = SacksModel::postOfSack(sack);
    EXPECT_EQ(puzzle->getSpriteHint(), puzzle->getBanderin(first)) << "then the sign to place glows";
    dropSign(first, post);
    EXPECT_EQ(hintText(), text("SACKSCENE_HINT_5"));
    const Rotation r = puzzle->getModel().rotation();
    // The guide has placed one sign, so the two remaining posts are filled from the rotation read
    // after that drop.
    for (int p = 1; p <= 3; ++p)
        if (p != post) dropSign(SacksModel::signFor(r, p), p);
    EXPECT_TRUE(puzzle->getModel().outcome().isWon());
    rt->wait(1.1);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_FALSE(puzzle->estaEnHint()) << "the stage finished by the guide ends it";
    EXPECT_EQ(hintText(), "") << "its last words are not left over the panel";
}

}  // namespace
