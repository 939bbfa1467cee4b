// Logic level 5, the elevators, played through the real game: opened from its cell on the Logic
// selector, cars picked and moved with the arrows, the building's limits, the win and what it
// records, the hint played, stopped and asked again, and pictures at three window shapes.
#include <string>
#include <utility>
#include <vector>

#include "engine/device.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/elevators/elevators_layout.h"
#include "source/puzzles/elevators/elevators_scene.h"
#include "tests/game/movement_puzzle_fixture.h"

namespace {

using elevators::ElevatorsModel;

// Looks the key up when the check runs, so an expected text is in the language the game was
// launched with.
std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

class ElevatorsTest : public gametest::MovementPuzzleTest {
protected:
    // Passing false for seenBefore makes this a first visit, where the help board opens over the
    // level. Tests that tap cars straight away keep the default.
    ElevatorsScene* open(bool seenBefore = true) { return openFromSelector<ElevatorsScene>(5, seenBefore); }

    /// Picks two cars and presses an arrow, then waits for the journey to end.
    void moveCars(ElevatorsScene* p, int a, int b, bool up) {
        // The pair must be free and unpicked beforehand: a tap on a picked car drops it, and taps
        // during a journey are ignored.
        tap(p->getElevator(a));
        tap(p->getElevator(b));
        tap(up ? p->getBotonSubir() : p->getBotonBajar());
        // A car passes two floors a second, so the 8 floors up take 4 s and the 13 floors down
        // take 6.5 s. The extra 0.1 s lets the arrival be handled before the next tap. A refused
        // or ignored move waits just as long and is not reported here.
        rt->wait(up ? 4.1 : 6.6);
    }
    // Reads the numbers painted on the cars rather than the model, so comparisons cover what the
    // player sees. The order is by car index. A plate that is not a number makes std::stoi throw,
    // which fails the test.
    static std::vector<int> plates(ElevatorsScene* p) {
        std::vector<int> out;
        for (int n = 0; n < 5; ++n) out.push_back(std::stoi(p->getElevator(n)->getEtiquetaPiso()->getString()));
        return out;
    }
};

// The eight moves of a solution, as a player makes them.
struct Step {
    int a, b;
    bool up;
};
// From 17, 26, 20, 19, 31 the plates go: cars 0 and 2 to 25 and 28; 3 and 4 to 27 and 39, then 14
// and 26; 1 and 4 to 34 and 34, then 21 and 21; 2 and 4 to 36 and 29, then 23 and 16; 3 and 4 to
// 22 and 24. The end is 25, 21, 23, 22, 24. The order matters, as a car's floor must stay within 0
// to 49 on the way.
const Step kSolution[] = {{0, 2, true},  {3, 4, true},  {3, 4, false}, {1, 4, true},
                          {1, 4, false}, {2, 4, true},  {2, 4, false}, {3, 4, true}};

TEST_F(ElevatorsTest, OpensWithFiveCarsOnTheirFloorsAndFadedArrows) {
    launchGame();
    ElevatorsScene* p = open(false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ElevatorsScene::getInstance(), p);
    EXPECT_EQ(p->getNombreEscena(), "ElevatorsScene");
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), ElevatorsScene::MUSIC);
    EXPECT_NE(p->getBotonRetry(), nullptr);
    EXPECT_EQ(plates(p), (std::vector<int>{17, 26, 20, 19, 31}));
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        // The expected place goes through layout::at, so the table's coordinates are compared in
        // the same space as the car's world position.
        const engine::Vec2 at = layout::at(elevators_layout::kCars[n]);
        EXPECT_NEAR(worldOf(p->getElevator(n)).x, at.x, 0.01f);
        EXPECT_NEAR(worldOf(p->getElevator(n)).y, at.y, 0.01f);
    }
    // Opacity 120 is the faded look of arrows that have no pair to move; with two cars picked it
    // becomes 255.
    EXPECT_EQ(p->getBotonSubir()->getOpacity(), 120);
    EXPECT_EQ(p->getBotonBajar()->getOpacity(), 120);
    EXPECT_EQ(p->getAviso(), text("ELEVATORS_PICK_2_ELEVATORS"));
    // The façade hangs from the top edge; the floor strip's top meets the cars' bottom.
    EXPECT_NEAR(p->getFachada()->getWorldBoundingBox().maxY(), win().height, 0.5f);
    EXPECT_NEAR(p->getSuelo()->getWorldBoundingBox().maxY(), p->getElevator(0)->getWorldBoundingBox().minY(), 0.5f);
    rt->wait(0.6);
    EXPECT_NE(running()->getChildByTag(1), nullptr) << "a first visit opens the help board";
}

TEST_F(ElevatorsTest, PicksDropsAndATurnedAwayThirdPick) {
    launchGame();
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    // Entering the level may already have played sounds. The counts in the table below start from
    // zero here.
    audio()->clearRecords();
    struct Row {
        int car;
        std::vector<int> selection;
        const char* prompt;
        int arrows;  // opacity
        int selectSounds, refusedSounds;
    };
    // The rows are one continuous sequence, not separate cases: each starts from the selection the
    // row before left, and the sound counts are running totals. Car 4 is turned away because 0 and
    // 2 are already picked. The second tap on car 0 drops it, which plays the refused sound too,
    // so that count goes from 1 to 2 while the select count stays at 2.
    const Row rows[] = {
        {0, {0}, "ELEVATORS_PICK_ANOTHER", 120, 1, 0},
        {2, {0, 2}, "ELEVATORS_CLICK_LEFT", 255, 2, 0},
        {4, {0, 2}, "ELEVATORS_CLICK_LEFT", 255, 2, 1},
        {0, {2}, "ELEVATORS_PICK_ANOTHER", 120, 2, 2},
        {3, {2, 3}, "ELEVATORS_CLICK_LEFT", 255, 3, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.car);
        tap(p->getElevator(r.car));
        EXPECT_EQ(p->getModel().selection(), r.selection);
        EXPECT_EQ(p->getAviso(), text(r.prompt));
        EXPECT_EQ(p->getBotonSubir()->getOpacity(), r.arrows);
        EXPECT_EQ(sounds(Elevator::SOUND_SELECT), r.selectSounds);
        EXPECT_EQ(sounds(ElevatorsScene::SOUND_REFUSED), r.refusedSounds);
    }
    // The dropped car is white again and back to its size.
    rt->wait(0.5);
    // The wait before this lets the change back to normal size finish; read right after the tap,
    // the scale could still be on its way to 1.
    EXPECT_EQ(p->getElevator(0)->getColor(), engine::Color3B::white());
    EXPECT_FLOAT_EQ(p->getElevator(0)->getScale(), 1.f);
    // Arrows with one pick do nothing but their own sound.
    tap(p->getElevator(3));
    // The tap on car 3 just before was its second, so it was dropped and car 2 is the lone pick
    // when the arrow is pressed.
    tap(p->getBotonSubir());
    EXPECT_FALSE(p->getModel().busy());
    EXPECT_EQ(sounds(ElevatorsScene::SOUND_ARROW), 1);
    EXPECT_EQ(plates(p), (std::vector<int>{17, 26, 20, 19, 31}));
}

TEST_F(ElevatorsTest, AJourneyCountsFloorByFloorAndHoldsTheCars) {
    launchGame();
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    audio()->clearRecords();
    tap(p->getElevator(3));
    tap(p->getElevator(1));
    tap(p->getBotonBajar());  // 19 -> 6 and 26 -> 13, 13 floors each
    EXPECT_EQ(p->getAviso(), text("ELEVATORS_WAIT"));
    EXPECT_EQ(p->getBotonBajar()->getOpacity(), 120);
    // The selection is emptied when the journey starts, not when it ends, so a new pair has to be
    // picked for the next move.
    EXPECT_TRUE(p->getModel().selection().empty());
    // Two floors at half a second each take 1 s, and the 0.05 s on top puts the reading clearly
    // after the second change and well before the third. Hence 26 shows 24 and 19 shows 17.
    rt->wait(1.05);
    EXPECT_EQ(plates(p), (std::vector<int>{17, 24, 20, 17, 31})) << "two floors in a second";
    EXPECT_EQ(p->getElevator(3)->getPanelContador()->getColor(), engine::Color3B(255, 0, 0));
    // Car 0 takes no part in this journey, so its tap shows that the whole building is held, not
    // just the two moving cars.
    tap(p->getElevator(0));
    EXPECT_TRUE(p->getModel().selection().empty()) << "taps wait for the journey";
    // Together with the 1.05 s above this makes 6.55 s, just past the 6.5 s that 13 floors take.
    rt->wait(5.5);
    EXPECT_EQ(plates(p), (std::vector<int>{17, 13, 20, 6, 31}));
    // One sound for each floor each car passes: 2 cars times 13 floors.
    EXPECT_EQ(sounds(Elevator::SOUND_FLOOR), 26);
    EXPECT_FALSE(p->getModel().busy());
    EXPECT_EQ(p->getAviso(), text("ELEVATORS_PICK_2_ELEVATORS"));
    EXPECT_EQ(p->getElevator(3)->getPanelContador()->getColor(), engine::Color3B::white());
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_EQ(successPanel(), nullptr);
}

// A move that would leave the building: the moves that lead there, the refused pick and arrow,
// and what the one information box must say (the reason, then each failing car's sum).
struct Refusal {
    const char* name;
    std::vector<Step> before;
    Step refused;
    const char* reasonKey;
    std::vector<std::string> sums;
};

TEST_F(ElevatorsTest, AMoveThatWouldLeaveTheBuildingOpensOneInformationBoxNamingEveryFailingCar) {
    // Two upward moves take cars 1 and 4 from 26 and 31 to 42 and 47, where 8 more passes 49. One
    // downward move takes cars 3 and 0 from 19 and 17 to 6 and 4, where 13 less falls below 0. In
    // the one-car cases the partner could have moved alone (17 + 8 = 25, 20 - 13 = 7), yet the
    // pair is refused together. The sums follow the order of picking: in the last case car 3 comes
    // before car 0.
    const std::vector<Refusal> cases = {
        {"both cars above 49", {{1, 4, true}, {1, 4, true}}, {1, 4, true}, "ELEVATORS_UP_49", {"42 + 8 = 50", "47 + 8 = 55"}},
        {"one car above 49", {{1, 4, true}, {1, 4, true}}, {0, 4, true}, "ELEVATORS_UP_49", {"47 + 8 = 55"}},
        {"one car below 0", {{3, 0, false}}, {3, 2, false}, "ELEVATORS_UNDER_0", {"6 - 13 = -7"}},
        {"both cars below 0", {{3, 0, false}}, {3, 0, false}, "ELEVATORS_UNDER_0", {"6 - 13 = -7", "4 - 13 = -9"}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        rt.reset();  // each case from a fresh start
        launchGame();
        ElevatorsScene* p = open();
        ASSERT_NE(p, nullptr);
        for (const Step& s : c.before) moveCars(p, s.a, s.b, s.up);
        const std::vector<int> floors = plates(p);
        // The log is reached through the class and not through the scene, so it is emptied just
        // before the refused move to leave nothing earlier in it.
        engine::Device::clearMessageBoxLog();
        const int refusedBefore = sounds(ElevatorsScene::SOUND_REFUSED);
        tap(p->getElevator(c.refused.a));
        tap(p->getElevator(c.refused.b));
        tap(c.refused.up ? p->getBotonSubir() : p->getBotonBajar());
        EXPECT_TRUE(engine::Device::messageBoxLog().empty()) << "no window of the system's own";
        // The cast gives null both when no child has the tag and when that child is of another
        // type, so the assertion below covers the two.
        auto* box = dynamic_cast<LayerInfo*>(running()->getChildByTag(LayerInfo::TAG_INFO));
        ASSERT_NE(box, nullptr) << "the game's information box";
        std::string expected = text(c.reasonKey);
        // The box holds the reason on its first line and then one line per failing car. A car that
        // could have moved is not listed.
        for (const std::string& sum : c.sums) expected += "\n" + sum;
        EXPECT_EQ(box->getTexto(), expected);
        ASSERT_NE(box->getLabel(), nullptr);
        EXPECT_EQ(box->getLabel()->getString(), expected);
        EXPECT_EQ(sounds(ElevatorsScene::SOUND_REFUSED), refusedBefore + 1);
        int boxes = 0;
        // getChildByTag yields a single child, so a second box with the same tag would go
        // unnoticed. Counting by type over the children finds it; the comparison adds 1 or 0.
        for (engine::Node* n : running()->getChildren()) boxes += dynamic_cast<LayerInfo*>(n) != nullptr;
        EXPECT_EQ(boxes, 1) << "one box for every failing car";
        // At two floors a second, a journey started by mistake would have changed the plates by
        // now.
        rt->wait(1.0);
        EXPECT_FALSE(p->getModel().busy());
        EXPECT_EQ(plates(p), floors) << "nothing moves";
        EXPECT_EQ(p->getModel().selection(), (std::vector<int>{c.refused.a, c.refused.b})) << "the picks stay";
        // Closed, the level goes on: the other arrow moves the same pair.
        tap(box->getCloseButton());
        rt->wait(0.6);
        EXPECT_EQ(running()->getChildByTag(LayerInfo::TAG_INFO), nullptr);
        // The opposite move is within the limits in the four cases: 42 and 47 go down to 29 and
        // 34, 17 and 47 to 4 and 34, 6 and 20 go up to 14 and 28, and 6 and 4 to 14 and 12. It
        // needs no new picks, since the refusal kept them. The 6.6 s wait covers either direction.
        tap(c.refused.up ? p->getBotonBajar() : p->getBotonSubir());
        rt->wait(6.6);
        EXPECT_NE(plates(p), floors);
    }
}

TEST_F(ElevatorsTest, SolvedByThePlayersTapsRecordsThreeStarsOnce) {
    launchGame();
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    for (std::size_t i = 0; i < std::size(kSolution); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        // Checked before each move, so a win declared anywhere before the eighth arrival fails
        // here.
        EXPECT_EQ(successPanel(), nullptr);
        moveCars(p, kSolution[i].a, kSolution[i].b, kSolution[i].up);
    }
    EXPECT_EQ(plates(p), (std::vector<int>{25, 21, 23, 22, 24}));
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(5));
    EXPECT_EQ(store()->getNivelStarsLogica(5), 3);
    EXPECT_FALSE(p->getBotonSubir()->isEnabled());
    EXPECT_FALSE(p->getBotonBajar()->isEnabled());
    tap(successPanel()->getMenuButton());
    rt->wait(0.6);
    Levels* selector = child<Levels>(running());
    ASSERT_NE(selector, nullptr);
    // The win is seen from the selector too: level 6 can now be played.
    EXPECT_TRUE(selector->getNivelItem(6)->isJugable());
}

TEST_F(ElevatorsTest, AWinningJourneyStillUnderWayWhenThePlayerLeavesRecordsNothing) {
    launchGame();
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    // Plays the first seven moves and leaves out the last, which the lines below start by hand to
    // be able to interrupt it.
    for (std::size_t i = 0; i + 1 < std::size(kSolution); ++i)
        moveCars(p, kSolution[i].a, kSolution[i].b, kSolution[i].up);
    tap(p->getElevator(3));
    tap(p->getElevator(4));
    tap(p->getBotonSubir());  // the winning move...
    // The last journey goes up and takes 4 s, so about 0.3 s of it is left when the back button is
    // tapped.
    rt->wait(3.7);
    tap(p->getBotonBack());  // ...a moment short of its end when the player leaves: it would end in the fade
    rt->wait(2.0);
    ASSERT_NE(child<Levels>(running()), nullptr);
    EXPECT_FALSE(store()->getNivelSuperadoLogica(5));
    EXPECT_EQ(running()->getChildByTag(LayerSuccess::TAG_SUCCESS), nullptr);
}

TEST_F(ElevatorsTest, TheHintSolvesStopsWhenStoppedAndRunsOnceWhenAskedAgain) {
    launchGame();
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    // Gives the player one hint to spend. The second request further down needs no more, because
    // the hint is then owned.
    store()->addHintsUsuario(1);
    // A journey under way when the hint is granted: the hint restores the start and the old
    // journey never arrives.
    tap(p->getElevator(0));
    tap(p->getElevator(1));
    tap(p->getBotonSubir());
    rt->wait(1.0);
    ASSERT_TRUE(p->getModel().busy());
    // Asked about 1 s into a 4 s journey. If that journey outlived the reset, it would later
    // change floors that the hint's own moves rely on.
    askHint(p);
    ASSERT_TRUE(p->estaEnHint());
    EXPECT_EQ(plates(p), (std::vector<int>{17, 26, 20, 19, 31}));
    // Part-way: two moves made, then stop.
    rt->wait(6.0 + 4.1 + 0.5);
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(p->hintScriptRunning());
    // The longest journey takes 6.5 s, so after 7 s the cars stand still and the plates can serve
    // as a fixed reference for the next 10 s.
    rt->wait(7.0);  // let any journey under way end
    const std::vector<int> left = plates(p);
    rt->wait(10.0);
    EXPECT_EQ(plates(p), left) << "nothing moves after the stop";
    EXPECT_EQ(successPanel(), nullptr);

    // Asked again (owned now): the start again, and one script to the end.
    askHint(p);
    rt->frames(1);
    EXPECT_EQ(plates(p), (std::vector<int>{17, 26, 20, 19, 31}));
    audio()->clearRecords();
    // The five upward and three downward journeys take 5 x 4 + 3 x 6.5 = 39.5 s, and the remainder
    // leaves room for the pauses between the script's steps.
    rt->wait(80.0);
    EXPECT_EQ(plates(p), (std::vector<int>{25, 21, 23, 22, 24}));
    // Comes to 158. A second script running beside the first, or a journey left over from before,
    // would add floor sounds and break the equality even if the plates ended right.
    EXPECT_EQ(sounds(Elevator::SOUND_FLOOR), 2 * (8 * 5 + 13 * 3)) << "eight journeys of two cars";
    EXPECT_FALSE(p->hintScriptRunning());
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(5));
}

// Every prompt, in every language, stays inside its backdrop on the narrowest screen.
class ElevatorsTexts : public ElevatorsTest, public ::testing::WithParamInterface<const char*> {
protected:
    void expectPromptInside(ElevatorsScene* p) {
        // The prompt is looked up as a child of its backdrop, so the two rectangles compared below
        // belong together.
        auto* label = dynamic_cast<engine::Label*>(p->getPanelTexto()->getChildByTag(ElevatorsScene::TAG_PROMPT));
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->getString());
        // Uses the rectangle of the drawn text, given in the label's own space. Its two opposite
        // corners are converted to world space to be comparable with the backdrop's box.
        const engine::Rect r = label->getTextRect();
        const engine::Vec2 lo = label->convertToWorldSpace(engine::Vec2(r.minX(), r.minY()));
        const engine::Vec2 hi = label->convertToWorldSpace(engine::Vec2(r.maxX(), r.maxY()));
        const engine::Rect box = p->getPanelTexto()->getWorldBoundingBox();
        EXPECT_GE(lo.x, box.minX());
        EXPECT_LE(hi.x, box.maxX());
        EXPECT_GE(lo.y, box.minY());
        EXPECT_LE(hi.y, box.maxY());
    }
};

TEST_P(ElevatorsTexts, PromptsFitTheirBackdrop) {
    // The language is chosen at launch, so each parameter starts its own game at 1024x768, a 4:3
    // window.
    launchGame(1024, 768, GetParam());
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    expectPromptInside(p);
    tap(p->getElevator(0));
    expectPromptInside(p);
    tap(p->getElevator(1));
    expectPromptInside(p);
    tap(p->getBotonSubir());
    // Makes sure the journey has begun, so that the last measurement is of the waiting prompt and
    // not of the previous one again.
    EXPECT_EQ(p->getAviso(), text("ELEVATORS_WAIT"));
    expectPromptInside(p);
}

// Runs the test once per language code; the codes are handed unchanged to launchGame.
INSTANTIATE_TEST_SUITE_P(Languages, ElevatorsTexts, ::testing::Values("en", "sp", "fr", "de", "ru", "ko"));

// Pictures at three window shapes: the start, a journey under way, and the win. The cars stand
// inside the façade's shafts and the arrows on their panel, inside the window.
class ElevatorsShots : public ElevatorsTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ElevatorsShots, StartJourneyAndWin) {
    const auto [width, height] = GetParam();
    launchGame(width, height);
    const std::string dir = shotDir();
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    ElevatorsScene* p = open();
    ASSERT_NE(p, nullptr);
    const engine::Rect screen(0.f, 0.f, win().width, win().height);
    // The façade is as wide as the window and reaches from its top edge to its bottom edge or
    // beyond, so no bare strip shows at any of the three sizes.
    const engine::Rect bg = p->getFachada()->getWorldBoundingBox();
    EXPECT_LE(bg.minY(), 0.5f) << "the façade reaches the bottom edge";
    EXPECT_NEAR(bg.size.width, win().width, 0.5f);
    for (int n = 0; n < 5; ++n) {
        const engine::Rect car = p->getElevator(n)->getWorldBoundingBox();
        EXPECT_TRUE(screen.containsPoint(engine::Vec2(car.maxX(), car.maxY())));
        EXPECT_TRUE(screen.containsPoint(
            engine::Vec2(car.midX(), p->getElevator(n)->getPanelContador()->getWorldBoundingBox().maxY())));
        EXPECT_LT(p->getElevator(n)->getPanelContador()->getWorldBoundingBox().maxY(),
                  p->getPanelTexto()->getWorldBoundingBox().minY())
            << "the plates stay below the prompt";
    }
    const engine::Rect panel = p->getPanelBotones()->getWorldBoundingBox();
    EXPECT_LT(panel.maxX(), p->getElevator(0)->getWorldBoundingBox().minX()) << "the panel stays left of the cars";
    EXPECT_GE(panel.minY(), 0.f);
    EXPECT_LE(panel.maxY(), p->getBotonBack()->getWorldBoundingBox().minY()) << "the panel stays under the back button";
    const engine::Rect prompt = p->getPanelTexto()->getWorldBoundingBox();
    EXPECT_GE(prompt.minX(), p->getBotonHelp()->getWorldBoundingBox().maxX()) << "the prompt fits between help and retry";
    EXPECT_LE(prompt.maxX(), p->getBotonRetry()->getWorldBoundingBox().minX());
    ASSERT_TRUE(rt->screenshot(dir + "/elevators-start-" + size + ".png"));

    // Three whole moves, then the fourth is started by hand so that the picture can be taken while
    // it runs.
    for (int i = 0; i < 3; ++i) moveCars(p, kSolution[i].a, kSolution[i].b, kSolution[i].up);
    tap(p->getElevator(kSolution[3].a));
    tap(p->getElevator(kSolution[3].b));
    tap(p->getBotonSubir());
    // Half of the 4 s upward journey. The 2.1 s after the picture complete the same 4.1 s that
    // moveCars waits, so the fifth move finds the cars free.
    rt->wait(2.0);
    ASSERT_TRUE(rt->screenshot(dir + "/elevators-journey-" + size + ".png"));
    rt->wait(2.1);
    for (std::size_t i = 4; i < std::size(kSolution); ++i)
        moveCars(p, kSolution[i].a, kSolution[i].b, kSolution[i].up);
    rt->wait(0.5);
    ASSERT_NE(successPanel(), nullptr);
    ASSERT_TRUE(rt->screenshot(dir + "/elevators-won-" + size + ".png"));
}

// Width to height is 3:2, 16:9 and about 2.17:1, from the squarest of the three to the widest.
INSTANTIATE_TEST_SUITE_P(Sizes, ElevatorsShots,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1280, 720),
                                           std::make_pair(2340, 1080)));

}  // namespace
