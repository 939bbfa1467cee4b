// Logic level 10, the tower of disks, played through the real game with drags: opened from its
// cell on the Logic selector, disks dragged between sticks (refused, dropped home, released off the
// sticks, cancelled by the back key and by the system), the counter and its colours, the win and
// the loss, the hint, and pictures at three window shapes.
#include <string>
#include <utility>
#include <vector>

#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/puzzles/disks/disks_layout.h"
#include "source/puzzles/disks/disks_scene.h"
#include "tests/game/disks_test_support.h"
#include "tests/game/movement_puzzle_fixture.h"

namespace {

using disks::DisksModel;
using disks::LEFT;
using disks::MIDDLE;
using disks::RIGHT;
using disks_test::sticks;
using engine::Vec2;

// Drives the scene by finger drags and then compares three things: the model's sticks, the counter
// text and the sprites' places. In the strings from sticks(), bars separate left, middle and
// right, and each stick reads from the bottom up, so "012|3|4" has disk 2 on top of the left
// tower.
class DisksTest : public gametest::MovementPuzzleTest {
protected:
    // Passing false makes this a first visit, the case in which the help board opens over the
    // level.
    DisksScene* open(bool seenBefore = true) { return openFromSelector<DisksScene>(10, seenBefore); }

    /// Where a finger lets go over a stick: above the stick, a little higher than the tower.
    Vec2 over(int stick) const { return layout::at(disks_layout::kSticks[stick]) + Vec2(0.f, 120.f); }
    /// Drags a disk from where it is to a point.
    void dragTo(DisksScene* p, int disk, const Vec2& to) {
        // The press lands wherever the disk's sprite is now, so several drags can be chained
        // without tracking positions. Nothing here checks that the disk may be lifted: for a
        // covered disk the same gesture tests the refusal.
        rt->drag(worldOf(p->getDisk(disk)), to, 0.2);
        rt->frames(1);
    }
    // Takes stick numbers, not points. The drop may still be turned down by the rules, so callers
    // check the sticks or the counter afterwards.
    void dragDisk(DisksScene* p, int disk, int stick) { dragTo(p, disk, over(stick)); }
    /// Every disk rests where the model has it.
    void expectDisksInPlace(DisksScene* p) {
        // Walks the model and looks up the sprites from it: index k in a stick's list is the
        // height in the tower, 0 being the bottom place.
        for (int s = 0; s < disks::STICKS; ++s) {
            const std::vector<int>& on = p->getModel().disksOn(s);
            for (std::size_t k = 0; k < on.size(); ++k) {
                SCOPED_TRACE("disk " + std::to_string(on[k]));
                const Vec2 want = p->restingPlace(s, static_cast<int>(k));
                const Vec2 at = worldOf(p->getDisk(on[k]));
                EXPECT_NEAR(at.x, want.x, 0.01f);
                EXPECT_NEAR(at.y, want.y, 0.01f);
                // The position alone is not enough: a disk that was lifted must also be back to
                // its on-stick picture after a drop or a cancelled drag.
                EXPECT_NE(p->getDisk(on[k])->describeTexture().find(Disk::IMAGE_ON_STICK), std::string::npos);
            }
        }
    }
    static std::string counter(DisksScene* p) { return p->getEtiquetaMovimientos()->getString(); }
};

// The hint's 31 moves as (disk, stick), disks 0 (largest) .. 4.
std::vector<std::pair<int, int>> solution() {
    // Pauses are dropped, so index i is move i + 1 and the list can be replayed as plain drags.
    // Five disks need at least 2^5 - 1 = 31 moves, which is why a perfect game ends with 44 - 31 =
    // 13 on the counter.
    std::vector<std::pair<int, int>> out;
    for (const puzzle::HintStep& s : DisksModel::hintScript())
        if (!s.isPause()) out.emplace_back(s.piece, s.target);
    return out;
}

TEST_F(DisksTest, OpensWithTheTowerOnTheLeftStickAndFortyFourMoves) {
    launchGame();
    DisksScene* p = open(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(DisksScene::getInstance(), p);
    EXPECT_EQ(p->getNombreEscena(), "DisksScene");
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), DisksScene::MUSIC);
    EXPECT_EQ(sticks(p->getModel()), "01234||");
    EXPECT_EQ(counter(p), "44");
    EXPECT_EQ(p->getEtiquetaMovimientos()->getTextColor(), engine::Color4B(174, 66, 23, 255));
    expectDisksInPlace(p);
    // The sprite's horizontal scale must equal the model's width for that disk, so the two have to
    // be changed together.
    for (int d = 0; d < 5; ++d) EXPECT_FLOAT_EQ(p->getDisk(d)->getScaleX(), DisksModel::width(d));
    // The tower stands on the ground strip.
    EXPECT_NEAR(p->getDisk(0)->getWorldBoundingBox().minY(), p->getGround()->getWorldBoundingBox().maxY(), 0.5f);
    rt->wait(0.6);
    EXPECT_NE(running()->getChildByTag(1), nullptr) << "a first visit opens the help board";
}

TEST_F(DisksTest, DragsLandRefuseOrGoHome) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    const float W = win().width;
    struct Row {
        const char* name;
        int disk;
        Vec2 to;
        const char* after;
        const char* counter;
        int refusals;  // refusal sounds so far
    };
    // The rows form one game: each starts from the sticks the former left, so their order matters.
    // The counter drops only when a disk changes stick, which happens in rows 1, 5 and 7: 44
    // becomes 43, 42 and 41. The refusals column is a running total, and it grows only when a
    // covered disk is touched, not when a lifted disk is sent home.
    const Row rows[] = {
        {"smallest to the right", 4, over(RIGHT), "0123||4", "43", 0},
        {"a disk under another is not lifted", 2, over(MIDDLE), "0123||4", "43", 1},
        {"onto a smaller disk: home at no cost", 3, over(RIGHT), "0123||4", "43", 1},
        {"back onto its own stick: no cost", 3, over(LEFT), "0123||4", "43", 1},
        {"released high above the middle third", 3, Vec2(0.5f * W, win().height - 10.f), "012|3|4", "42", 1},
        {"released low in the right third, off every stick", 4, Vec2(0.97f * W, 20.f), "012|3|4", "42", 1},
        {"released in the left third", 4, Vec2(0.05f * W, 300.f), "0124|3|", "41", 1},
    };
    // Forgets the sounds made while the level opened, so that the totals below count these drags
    // alone.
    audio()->clearRecords();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dragTo(p, r.disk, r.to);
        EXPECT_EQ(sticks(p->getModel()), r.after);
        EXPECT_EQ(counter(p), r.counter);
        EXPECT_EQ(sounds(DisksScene::SOUND_REFUSED), r.refusals);
        EXPECT_EQ(p->getModel().held(), DisksModel::NONE);
        expectDisksInPlace(p);
    }
    // Seven rows less the covered disk give six lifts. Each lift ends in one drop sound, also when
    // the disk just returns to its own stick.
    EXPECT_EQ(sounds(DisksScene::SOUND_LIFT), 6) << "every lift but the refused one";
    EXPECT_EQ(sounds(DisksScene::SOUND_DROP), 6);
}

// A drag that never ends with a drop still leaves the disk on its stick, and the next drag works.
TEST_F(DisksTest, CancelledDragsPutTheDiskHome) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    struct Row {
        const char* name;
        bool backKey;  // else the app leaves for the background mid-drag
    };
    // Carried across both rows, because the second goes on in the same level: 44 at the first
    // cancel, 42 at the second, 40 at the end.
    int left = 44;
    for (const Row& r : {Row{"the back key", true}, Row{"the system", false}}) {
        SCOPED_TRACE(r.name);
        Disk* d = p->getDisk(4);
        rt->press(worldOf(d));
        rt->frames(1);
        rt->move(over(MIDDLE));
        rt->frames(1);
        ASSERT_EQ(p->getModel().held(), 4);
        EXPECT_NEAR(worldOf(d).x, over(MIDDLE).x, 0.5f) << "the disk follows the finger";
        if (r.backKey) {
            rt->back();
            rt->frames(1);
            // Checked before the finger is released, so it is the back key itself that ends the
            // drag and not the later release.
            EXPECT_EQ(p->getModel().held(), DisksModel::NONE);
            rt->move(over(RIGHT));
            rt->release(over(RIGHT));  // the finger lets go afterwards: nothing more happens
        } else {
            // No release is sent in this case: the drag has to end through the trip to the
            // background alone.
            rt->background();
            rt->frames(1);
            rt->foreground();
        }
        rt->frames(2);
        EXPECT_EQ(sticks(p->getModel()), "01234||");
        EXPECT_EQ(counter(p), std::to_string(left)) << "a cancelled drag costs nothing";
        expectDisksInPlace(p);
        EXPECT_EQ(child<DisksScene>(running()), p) << "the back key did not leave the level";
        // A real move there and back proves that dragging still works, and it puts the tower back
        // on the left for the next row. The two moves cost 2.
        dragDisk(p, 4, MIDDLE);
        EXPECT_EQ(sticks(p->getModel()), "0123|4|");
        dragDisk(p, 4, LEFT);
        left -= 2;
    }
    EXPECT_EQ(counter(p), "40");
}

TEST_F(DisksTest, SolvedByDragsWithThirteenMovesLeft) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    for (const auto& [disk, stick] : solution()) {
        // Asked before every move, the last included, so a win declared on an unfinished tower
        // would show here.
        EXPECT_EQ(successPanel(), nullptr);
        dragDisk(p, disk, stick);
    }
    EXPECT_EQ(sticks(p->getModel()), "||01234");
    EXPECT_EQ(counter(p), "13");
    expectDisksInPlace(p);
    rt->wait(0.5);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(10));
    EXPECT_EQ(store()->getNivelStarsLogica(10), 3);
}

// The help promises 44 moves: a tower finished on the 44th is a win.
TEST_F(DisksTest, TheFortyFourthMoveWinsWhenItCompletesTheTower) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    // Thirteen moves more than the fewest: four trips of the smallest disk round the sticks, and
    // its first move in two steps.
    for (int trip = 0; trip < 4; ++trip)
        for (int stick : {MIDDLE, RIGHT, LEFT}) dragDisk(p, 4, stick);
    const auto moves = solution();
    // The detour below relies on this. The script's first move takes disk 4 to the right stick, so
    // it can start from the middle as well as from the left and still counts as one move.
    ASSERT_EQ(moves.front(), std::make_pair(4, RIGHT));
    // The count is 4 trips of 3 moves, this one, then the 31 of the solution: 12 + 1 + 31 = 44, so
    // the tower is completed by the very move that empties the counter.
    dragDisk(p, 4, MIDDLE);
    for (const auto& [disk, stick] : moves) dragDisk(p, disk, stick);
    EXPECT_EQ(sticks(p->getModel()), "||01234");
    EXPECT_EQ(counter(p), "0");
    rt->wait(0.5);
    EXPECT_EQ(gameOverPanel(), nullptr);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(10));
}

TEST_F(DisksTest, TheCounterTurnsOrangeThenRedAndTheLastMoveLoses) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    struct Row {
        int left;
        engine::Color4B colour;
    };
    // The values sit on both sides of each colour change: 10 keeps the starting colour, 9 and 5
    // bound the second, 4 and 1 the last. They must run downwards, since the loop below can only
    // spend moves.
    const Row rows[] = {{10, {174, 66, 23, 255}}, {9, {245, 93, 10, 255}}, {5, {245, 93, 10, 255}},
                        {4, {255, 0, 0, 255}},    {1, {255, 0, 0, 255}}};
    int left = 44;
    for (const Row& r : rows) {
        while (left > r.left) {
            // Parity tells where the smallest disk is: with an even number left it lies on the
            // left stick and goes to the middle, with an odd number it comes back. Each drag
            // therefore changes stick and costs exactly one.
            dragDisk(p, 4, left % 2 == 0 ? MIDDLE : LEFT);
            --left;
        }
        EXPECT_EQ(counter(p), std::to_string(r.left));
        EXPECT_EQ(p->getEtiquetaMovimientos()->getTextColor(), r.colour) << r.left;
        EXPECT_EQ(gameOverPanel(), nullptr);
    }
    // One move is left here, so the disk returns to the left stick. The counter runs out with the
    // tower unsolved, which is the losing case.
    dragDisk(p, 4, left % 2 == 0 ? MIDDLE : LEFT);
    EXPECT_EQ(counter(p), "0");
    rt->wait(0.5);
    LayerGameOver* over = gameOverPanel();
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->getTexto(), LanguageManager::getInstance()->getStringForKey("HANOI_GAMEOVER"));
    EXPECT_FALSE(store()->getNivelSuperadoLogica(10));
}

TEST_F(DisksTest, TheHintRestartsTheTowerAndTheCounterAndSolvesIt) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    store()->addHintsUsuario(1);
    // An even number of moves brings the disk home, and 44 - 36 = 8 falls in the range with the
    // second colour. The hint then has to reset the number and the colour, not just the sticks.
    for (int i = 0; i < 36; ++i) dragDisk(p, 4, i % 2 == 0 ? RIGHT : LEFT);
    ASSERT_EQ(counter(p), "8");
    askHint(p);
    ASSERT_TRUE(p->estaEnHint());
    EXPECT_EQ(sticks(p->getModel()), "01234||");
    EXPECT_EQ(counter(p), "44") << "the restarted tower comes with its full counter";
    EXPECT_EQ(p->getEtiquetaMovimientos()->getTextColor(), engine::Color4B(174, 66, 23, 255));
    // Allows two seconds for each of the 31 moves plus half a second of slack. A change in the
    // script's pace must be followed here.
    rt->wait(2.0 * 31 + 0.5);
    EXPECT_EQ(sticks(p->getModel()), "||01234");
    EXPECT_EQ(counter(p), "13");
    expectDisksInPlace(p);
    rt->wait(0.5);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_FALSE(p->hintScriptRunning()) << "the level finished by the hint ends it";
    EXPECT_EQ(hintNotice(), nullptr) << "no stop button over the panel";
    EXPECT_TRUE(store()->getNivelSuperadoLogica(10));
}

TEST_F(DisksTest, AHintGrantedMidDragLeavesNoDiskInTheAir) {
    launchGame();
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    store()->addHintsUsuario(1);
    rt->press(worldOf(p->getDisk(4)));
    rt->frames(1);
    ASSERT_EQ(p->getModel().held(), 4);
    // Called directly while the finger is still down, which the single-finger drags of the other
    // tests cannot produce.
    p->HintCallback(true);  // as if a second finger had asked for the hint
    EXPECT_EQ(p->getModel().held(), DisksModel::NONE);
    EXPECT_EQ(sticks(p->getModel()), "01234||");
    rt->release(over(RIGHT));
    rt->frames(1);
    EXPECT_EQ(sticks(p->getModel()), "01234||") << "the old finger moves nothing";
    // Just over one two-second step, enough for the script's first move but not for its second.
    rt->wait(2.1);
    EXPECT_EQ(sticks(p->getModel()), "0123||4") << "the script's first move";
}

// Pictures at three window shapes: the start, a disk in the air, the win and the loss. The
// tower stands on the ground strip and the sticks' feet hide behind it.
class DisksShots : public DisksTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(DisksShots, StartDragWinAndLoss) {
    const auto [width, height] = GetParam();
    launchGame(width, height);
    const std::string dir = shotDir();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    DisksScene* p = open();
    ASSERT_NE(p, nullptr);
    const engine::Rect ground = p->getGround()->getWorldBoundingBox();
    EXPECT_LE(ground.minX(), 0.5f);
    EXPECT_GE(ground.maxX(), win().width - 0.5f);
    EXPECT_NEAR(ground.minY(), 0.f, 0.5f);
    // Measured before any drag, while disk 4, the smallest, is still the top of the full tower.
    for (int s = 0; s < disks::STICKS; ++s) {
        const engine::Rect stick = p->getStick(s)->getWorldBoundingBox();
        EXPECT_LE(stick.minY(), ground.maxY()) << "the stick's foot is behind the ground";
        EXPECT_GT(stick.maxY(), p->getDisk(4)->getWorldBoundingBox().maxY() + 20.f) << "the stick rises above the tower";
        EXPECT_LT(stick.maxY(), p->getEtiquetaMovimientos()->getWorldBoundingBox().minY());
    }
    // Neighbouring towers' largest disks do not touch.
    EXPECT_LT(p->getDisk(0)->getWorldBoundingBox().size.width, 0.3f * win().width);
    ASSERT_TRUE(rt->screenshot(dir + "/disks-start-" + size + ".png"));

    const auto moves = solution();
    // Stops after 15 moves, halfway through the 31: in the shortest solution the four smaller
    // disks are then on the middle stick and the next move carries the largest one across.
    for (std::size_t i = 0; i < 15; ++i) dragDisk(p, moves[i].first, moves[i].second);
    // This move is split into press, move and release so that the picture can be taken with the
    // disk in the air. It then ends over its proper stick, and the solution continues from index
    // 16.
    rt->press(worldOf(p->getDisk(moves[15].first)));
    rt->frames(1);
    rt->move(Vec2(0.65f * win().width, 0.6f * win().height));
    rt->frames(1);
    ASSERT_TRUE(rt->screenshot(dir + "/disks-drag-" + size + ".png"));
    rt->move(over(moves[15].second));
    rt->release(over(moves[15].second));
    rt->frames(1);
    for (std::size_t i = 16; i < moves.size(); ++i) dragDisk(p, moves[i].first, moves[i].second);
    rt->wait(0.5);
    ASSERT_NE(successPanel(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/disks-won-" + size + ".png"));

    tap(successPanel()->getRetryButton());
    rt->wait(0.6);
    // The scene is looked up again after Retry, so the losing game is played on the one now
    // running and not through the earlier pointer.
    p = child<DisksScene>(running());
    ASSERT_NE(p, nullptr);
    // 44 moves of the smallest disk, the last one back to the left, use up the whole counter
    // without solving anything.
    for (int i = 0; i < 44; ++i) dragDisk(p, 4, i % 2 == 0 ? MIDDLE : LEFT);
    rt->wait(0.5);
    ASSERT_NE(gameOverPanel(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/disks-lost-" + size + ".png"));
}

// The sizes run from 3:2 through 16:9 to a wide 19.5:9. Each also goes into the picture names, so
// the runs do not overwrite each other's files.
INSTANTIATE_TEST_SUITE_P(Sizes, DisksShots,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720),
                                           std::make_pair(2340, 1080)));

}  // namespace
