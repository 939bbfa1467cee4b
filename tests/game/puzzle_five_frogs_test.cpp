// Logic level 7, the five frogs, played through the real game: opened from its cell on the Logic
// selector, frogs tapped where they stand along the bent path, the turn at the bend, the win and
// what it records, the hint (with a stop and a quick restart), and pictures of the pond at three
// window shapes with every frog on its stone.
#include <algorithm>
#include <string>
#include <utility>

#include "source/app/language_manager.h"
#include "source/framework/layer_help.h"
#include "source/puzzles/five_frogs/five_frogs.h"
#include "source/puzzles/five_frogs/five_frogs_layout.h"
#include "tests/game/movement_puzzle_fixture.h"

namespace {

using engine::Vec2;

class FiveFrogsTest : public gametest::MovementPuzzleTest {
protected:
    FiveFrogs* open(bool seenBefore = true) { return openFromSelector<FiveFrogs>(7, seenBefore); }
    /// Taps a frog where it stands and lets its jump end.
    void tapFrog(FiveFrogs* p, int frog) {
        tap(p->getFrog(frog));
        rt->wait(0.6);
    }
};

// The help board shows the path under its text: the picture whole in the board's scrolling
// window, under the text without touching it, at the window shapes and in the longest language;
// both on the first visit's board and on the one the help button opens.
TEST_F(FiveFrogsTest, TheHelpBoardShowsThePathUnderItsText) {
    struct Case {
        int width, height;
        const char* language;
    };
    const Case cases[] = {{960, 640, "en"}, {2340, 1080, "en"}, {1024, 768, "de"}, {960, 640, "ru"}, {960, 640, "ko"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.language);
        rt.reset();
        LanguageManager::resetForTesting();
        launchGame(c.width, c.height, c.language);
        // The first case by the first visit's board, the others (the level seen) by the button.
        const bool firstVisit = &c == &cases[0];
        FiveFrogs* p = open(!firstVisit);
        ASSERT_NE(p, nullptr);
        if (!firstVisit) tap(p->getBotonHelp());
        rt->wait(0.6);
        auto* help = dynamic_cast<LayerHelp*>(running()->getChildByTag(LayerHelp::TAG_HELP));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getTexto(), LanguageManager::getInstance()->getStringForKey("HELP_FIVE_FROGS"));
        engine::Sprite* picture = help->getPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_NE(picture->describeTexture().find(FiveFrogs::IMAGE_HELP_PATH), std::string::npos);
        engine::ScrollView* view = help->getScrollView();
        const engine::Rect window(view->convertToWorldSpace(Vec2(0.f, 0.f)), view->getViewSize());
        const engine::Rect shown = picture->getWorldBoundingBox();
        const engine::Rect text = help->getLabel()->getWorldBoundingBox();
        EXPECT_GE(shown.minY(), window.minY());
        EXPECT_LE(shown.maxY(), text.minY()) << "under the text";
        EXPECT_GE(shown.minX(), window.minX());
        EXPECT_LE(shown.maxX(), window.maxX());
        EXPECT_GE(shown.size.height, 0.3f * window.size.height) << "large enough to read";
    }
}

// The hint's taps, by the frogs' starting stones.
std::vector<int> solution() {
    std::vector<int> out;
    for (const puzzle::HintStep& s : five_frogs::hintScript()) out.push_back(s.piece);
    return out;
}

TEST_F(FiveFrogsTest, OpensWithEightFrogsOnTheirStones) {
    launchGame();
    FiveFrogs* p = open(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(FiveFrogs::getInstance(), p);
    EXPECT_EQ(p->getNombreEscena(), "FiveFrogs");
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), FiveFrogs::MUSIC);
    EXPECT_EQ(p->getModel().layout(), "GGGG.BBBB");
    for (int stone = 0; stone < 9; ++stone) {
        SCOPED_TRACE(stone);
        Frog* f = p->getFrog(stone);
        if (stone == 4) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        const Vec2 at = layout::at(five_frogs_layout::kStones[stone]);
        EXPECT_NEAR(worldOf(f).x, at.x, 0.01f);
        EXPECT_NEAR(worldOf(f).y, at.y, 0.01f);
        EXPECT_EQ(f->esverde(), stone < 4);
        EXPECT_FLOAT_EQ(f->getScaleX(), 1.f) << "no frog starts turned";
        EXPECT_EQ(f->getSound(), Frog::SOUND_TAP);
    }
    rt->wait(0.6);
    EXPECT_NE(running()->getChildByTag(1), nullptr) << "a first visit opens the help board";
}

TEST_F(FiveFrogsTest, FrogsTurnAtTheBendAndStayTurned) {
    launchGame();
    FiveFrogs* p = open();
    ASSERT_NE(p, nullptr);
    audio()->clearRecords();
    struct Row {
        int frog;
        const char* after;
        int turned[8];  // scale x of frogs 0..3, 5..8 after the tap (-1 turned)
    };
    const Row rows[] = {
        {5, "GGGGB.BBB", {1, 1, 1, 1, 1, 1, 1, 1}},    // brown 5 -> 4: still on its way
        {3, "GGG.BGBBB", {1, 1, 1, -1, 1, 1, 1, 1}},   // green 3 jumps to 5: round the bend
        {2, "GG.GBGBBB", {1, 1, 1, -1, 1, 1, 1, 1}},   // green 2 -> 3
        {5, "GGBG.GBBB", {1, 1, 1, -1, -1, 1, 1, 1}},  // brown on 4 jumps to 2: round the bend
        {8, "GGBG.GBBB", {1, 1, 1, -1, -1, 1, 1, 1}},  // brown 8: two frogs ahead, nothing
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frog);
        tapFrog(p, r.frog);
        EXPECT_EQ(p->getModel().layout(), r.after);
        const int names[] = {0, 1, 2, 3, 5, 6, 7, 8};
        for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(p->getFrog(names[i])->getScaleX(), static_cast<float>(r.turned[i])) << names[i];
    }
    EXPECT_EQ(sounds(Frog::SOUND_SPLASH), 4) << "the refused tap plays only the button's sound";
    EXPECT_EQ(sounds(Frog::SOUND_TAP), 5);
    EXPECT_EQ(successPanel(), nullptr);
}

TEST_F(FiveFrogsTest, SolvedByTapsShowsSuccessAndOpensLevelEight) {
    launchGame();
    FiveFrogs* p = open();
    ASSERT_NE(p, nullptr);
    for (int frog : solution()) {
        EXPECT_EQ(successPanel(), nullptr);
        tapFrog(p, frog);
    }
    EXPECT_EQ(p->getModel().layout(), "BBBB.GGGG");
    for (int frog : {0, 1, 2, 3, 5, 6, 7, 8}) {
        EXPECT_FLOAT_EQ(p->getFrog(frog)->getScaleX(), -1.f) << "every frog has rounded the bend";
        EXPECT_NEAR(worldOf(p->getFrog(frog)).x, Frog::posicionPiedra(p->getModel().stoneOf(frog)).x, 0.01f);
    }
    LayerSuccess* panel = successPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTextoLabel()->getString(), LanguageManager::getInstance()->getStringForKey("SUCCESS_MESSAGE"));
    EXPECT_TRUE(store()->getNivelSuperadoLogica(7));
    EXPECT_EQ(store()->getNivelStarsLogica(7), 3);
    tap(panel->getMenuButton());
    rt->wait(0.6);
    Levels* selector = child<Levels>(running());
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->getNivelItem(8)->isJugable());
}

TEST_F(FiveFrogsTest, AFrogInTheAirHoldsItsTaps) {
    launchGame();
    FiveFrogs* p = open();
    ASSERT_NE(p, nullptr);
    tap(p->getFrog(3));  // 3 -> 4
    ASSERT_TRUE(p->getModel().isMoving(3));
    p->tapFrog(3);
    EXPECT_EQ(p->getModel().layout(), "GGG.GBBBB");
    p->tapFrog(5);  // the brown already sees the bend taken: it jumps to 3
    EXPECT_EQ(p->getModel().layout(), "GGGBG.BBB");
    rt->wait(0.6);
    EXPECT_FALSE(p->getModel().isMoving(3));
    EXPECT_FALSE(p->getModel().isMoving(5));
}

TEST_F(FiveFrogsTest, TheHintSolvesAndAStopAndQuickRestartRunsOneScript) {
    launchGame();
    FiveFrogs* p = open();
    ASSERT_NE(p, nullptr);
    store()->addHintsUsuario(1);
    tapFrog(p, 3);
    askHint(p);
    ASSERT_TRUE(p->estaEnHint());
    EXPECT_EQ(p->getModel().layout(), "GGGG.BBBB");
    rt->wait(2.0 * 3 + 1.0);  // three steps
    tap(hintNotice()->getStopButton());
    const std::string left = p->getModel().layout();
    rt->wait(0.5);
    askHint(p);  // owned now: a free replay, asked again at once
    EXPECT_EQ(p->getModel().layout(), "GGGG.BBBB");
    audio()->clearRecords();
    rt->wait(2.0 * 24 + 1.0);
    EXPECT_EQ(sounds(Frog::SOUND_SPLASH), 24) << "one script: one move per step";
    EXPECT_EQ(p->getModel().layout(), "BBBB.GGGG");
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(7));
    EXPECT_NE(left, "GGGG.BBBB") << "the first script had moved frogs before the stop";
}

// The pond at three window shapes: each frog's feet land on the top face of its stone in the
// background picture, where they land at 960x640 (the stones grow and move with the picture),
// and the front row's stones stay whole above the bottom edge. The picture (art/pictures/_gen_frogs)
// is 960 x 720 units and covers the screen; a stone's top face is an ellipse 52 units wide and 20
// high around that point.
class FiveFrogsShots : public FiveFrogsTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    static constexpr float kStoneRx = 52.f;
    static constexpr float kFeet = 0.92f;  // the frog pictures' feet, this far down
    struct Face {
        float cy, ry;
    };
    static Face faceOf(int stone) {
        const float fy = five_frogs_layout::kStones[stone].y / 640.f;
        float lo = 1e9f, hi = -1e9f;
        for (float vw : {960.f}) {
            const float y = 360.f + (0.5f - fy) * 640.f * 960.f / vw + 42.f;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return {0.5f * (lo + hi), std::max(20.f, 0.5f * (hi - lo) + 6.f)};
    }
    void expectFrogsOnStones(FiveFrogs* p) {
        for (int frog : {0, 1, 2, 3, 5, 6, 7, 8}) {
            SCOPED_TRACE(frog);
            const int stone = p->getModel().stoneOf(frog);
            const Vec2 at = feetInPicture(p->getBackground(), p->getFrog(frog), kFeet, 960.f, 720.f);
            const Face face = faceOf(stone);
            const float dx = (at.x - five_frogs_layout::kStones[stone].x) / kStoneRx;
            const float dy = (at.y - face.cy) / face.ry;
            EXPECT_LT(dx * dx + dy * dy, 1.f) << "feet at (" << at.x << ", " << at.y << ") on stone " << stone;
            // The stone's side reaches about 40 units under the feet: it must be on the screen.
            const float feetOnScreen = worldOf(p->getFrog(frog)).y - 0.42f * p->getFrog(frog)->getBoundingBox().size.height;
            const float unit = p->getBackground()->getBoundingBox().size.width / 960.f;
            EXPECT_GE(feetOnScreen - 40.f * unit, 0.f) << "stone " << stone << " whole above the bottom edge";
        }
    }
};

TEST_P(FiveFrogsShots, FrogsStandOnTheStones) {
    const auto [width, height] = GetParam();
    launchGame(width, height);
    const std::string dir = shotDir();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    FiveFrogs* p = open();
    ASSERT_NE(p, nullptr);
    const engine::Rect bg = p->getBackground()->getWorldBoundingBox();
    EXPECT_LE(bg.minX(), 0.5f);
    EXPECT_GE(bg.maxX(), win().width - 0.5f);
    EXPECT_LE(bg.minY(), 0.5f);
    EXPECT_GE(bg.maxY(), win().height - 0.5f);
    expectFrogsOnStones(p);
    ASSERT_TRUE(rt->screenshot(dir + "/fivefrogs-start-" + size + ".png"));

    const std::vector<int> moves = solution();
    for (int i = 0; i < 12; ++i) tapFrog(p, moves[static_cast<std::size_t>(i)]);
    expectFrogsOnStones(p);
    tap(p->getFrog(moves[12]));
    rt->wait(0.25);
    ASSERT_TRUE(rt->screenshot(dir + "/fivefrogs-midway-" + size + ".png"));
    rt->wait(0.4);
    for (std::size_t i = 13; i < moves.size(); ++i) tapFrog(p, moves[i]);
    expectFrogsOnStones(p);
    rt->wait(0.5);
    ASSERT_NE(successPanel(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/fivefrogs-won-" + size + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FiveFrogsShots,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720),
                                           std::make_pair(2340, 1080)));

}  // namespace
