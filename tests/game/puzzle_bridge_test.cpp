// Logic level 9, the bridge and the lamp, played through the headless runner: real scenes, real
// taps on the people and on GO, a fixed frame clock, the real content, the store in a temporary
// folder. The layout on three screen shapes, won and lost by taps with their texts, the frame in
// which the lamp's arrival and the clock's last tick fall together, the hint (also asked in
// mid-crossing, and stopped and asked again within a second), Retry and leaving mid-crossing,
// and the real selector opening the level.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/texture.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/menus/nivel_item.h"
#include "source/puzzles/bridge/bridge_layout.h"
#include "source/puzzles/bridge/bridge_scene.h"
#include "tests/game/timed_crossing_test_support.h"

namespace {

using namespace timed_crossing_test;
using bridge::Person;

constexpr int kLevel = 9;
constexpr Person B = Person::Bebe, A = Person::Atleta, C = Person::Chico, G = Person::Chica, P = Person::Pirata;
using Crossing = std::vector<Person>;
// The best schedule (29 s) and the next one a player can walk (31 s; no schedule takes exactly 30).
const std::vector<Crossing> kWin29 = {{C, A}, {A}, {P, B}, {C}, {A, C}, {A}, {A, G}};
const std::vector<Crossing> kLose31 = {{B, A}, {A}, {A, C}, {A}, {G, P}, {C}, {A, C}};

class BridgeTest : public LevelTest<BridgeScene, kLevel> {
protected:
    const bridge::BridgeModel& model() const { return puzzle->getModel(); }
    HumanB* human(Person p) const { return puzzle->getHuman(p); }

    /// A point of the person's picture that no person drawn in front of it covers.
    Vec2 pointOn(Person p) const {
        HumanB* h = human(p);
        const engine::Rect box = h->getWorldBoundingBox();
        for (float fy : {0.5f, 0.7f, 0.3f, 0.85f, 0.15f})
            for (float fx : {0.5f, 0.3f, 0.7f}) {
                const Vec2 at(box.minX() + fx * box.size.width, box.minY() + fy * box.size.height);
                bool covered = false;
                for (Person q : bridge::PEOPLE) {
                    HumanB* o = human(q);
                    if (q != p && o->getLocalZOrder() > h->getLocalZOrder() && o->getWorldBoundingBox().containsPoint(at))
                        covered = true;
                }
                if (!covered) return at;
            }
        ADD_FAILURE() << "no free point on person " << static_cast<int>(p);
        return box.origin;
    }
    void tapPerson(Person p) { tap(pointOn(p)); }
    void tapGo() { tap(puzzle->getBotonGo()); }
    /// "GO!" is on the arrow, wherever it points, and reads upright.
    void expectGoWrittenUprightOnTheArrow() {
        engine::Label* go = puzzle->getEtiquetaGo();
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->getParent(), puzzle->getBotonGo());
        const float turned = std::fmod(puzzle->getBotonGo()->getRotation() + go->getRotation(), 360.f);
        EXPECT_NEAR(turned, 0.f, 0.01f);
        const engine::Rect arrow = puzzle->getBotonGo()->getWorldBoundingBox();
        const engine::Rect word = go->getWorldBoundingBox();
        EXPECT_TRUE(arrow.containsPoint(Vec2(word.minX(), word.minY())) &&
                    arrow.containsPoint(Vec2(word.maxX(), word.maxY())));
    }
    /// Chooses the walkers, taps GO and waits for the end of the walk.
    void cross(const Crossing& walkers) {
        for (Person p : walkers) tapPerson(p);
        tapGo();
        int t = 0;
        for (Person p : walkers) t = std::max(t, bridge::BridgeModel::tiempo(p));
        rt->wait(t + 0.1);
    }
    void play(const std::vector<Crossing>& schedule) {
        for (const Crossing& c : schedule) cross(c);
    }
    std::string clockText() const { return puzzle->getEtiquetaTiempo()->getString(); }
    /// Where everybody is: B, A, C, G, P as L or R, then the lamp's side.
    std::string where() const {
        std::string s;
        for (Person p : bridge::PEOPLE) s += model().estaEnIzquierda(p) ? 'L' : 'R';
        return s + (model().estaAntorchaEnIzquierda() ? '<' : '>');
    }
    /// Every person at rest stands on its spot of the side the model says.
    void expectOnTheirSpots() const {
        for (Person p : bridge::PEOPLE) {
            SCOPED_TRACE(static_cast<int>(p));
            const Vec2 spot = human(p)->spot(model().lado(p));
            EXPECT_NEAR(human(p)->getPositionX(), spot.x, 0.01f);
            EXPECT_NEAR(human(p)->getPositionY(), spot.y, 0.01f);
        }
    }
};

// ---- layout -------------------------------------------------------------------------------------

bool grass(SDL_Color c) { return c.g > c.r + 20 && c.g > c.b + 20; }
bool wood(SDL_Color c) { return c.r > c.g && c.g > c.b && c.r > 120; }

class BridgeScreenTest : public BridgeTest, public ::testing::WithParamInterface<Screen> {};

INSTANTIATE_TEST_SUITE_P(Screens, BridgeScreenTest, ::testing::ValuesIn(kScreens), screenName);

TEST_P(BridgeScreenTest, SetUpAndTheSpotsLandOnTheCliffs) {
    const Screen& sc = GetParam();
    launchGame(sc.width, sc.height);
    ASSERT_NE(enter(), nullptr);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 960.f / vs.width);
    EXPECT_EQ(puzzle->getNombreEscena(), "BridgeScene");
    EXPECT_EQ(puzzle->getTipoNivel(), LOGICA);
    EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_BRIDGE"));
    EXPECT_NE(puzzle->getBotonRetry(), nullptr) << "this level shows the in-level retry button";
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), BridgeScene::MUSIC);
    EXPECT_EQ(clockText(), "00:30");

    engine::Sprite* bg = puzzle->getBackground();
    ASSERT_NE(bg, nullptr);
    const engine::Rect bgBox = bg->getWorldBoundingBox();
    EXPECT_LE(bgBox.minX(), 0.5f);
    EXPECT_GE(bgBox.maxX(), vs.width - 0.5f);
    EXPECT_LE(bgBox.minY(), 0.5f);
    EXPECT_GE(bgBox.maxY(), vs.height - 0.5f);

    const Pixels px = load(BridgeScene::IMAGE_BACKGROUND);
    ASSERT_NE(px.rgba, nullptr);
    // Each person stands on the grass of its cliff, on both sides: under its feet (the bottom of
    // its picture, a little in) the background shows the cliff's top.
    for (const bridge_layout::PersonFacts& f : bridge_layout::kPeople) {
        SCOPED_TRACE(f.image);
        HumanB* h = human(f.person);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->getLocalZOrder(), f.z);
        for (bridge::Side side : {bridge::Side::Left, bridge::Side::Right}) {
            const Vec2 spot = layout::at(side == bridge::Side::Left ? f.left : f.right);
            const float feet = spot.y - 0.42f * h->getContentSize().height;
            const SDL_Color c = px.at(bg, Vec2(spot.x, feet));
            EXPECT_TRUE(grass(c)) << (side == bridge::Side::Left ? "left" : "right") << " rgb " << int(c.r) << ","
                                  << int(c.g) << "," << int(c.b);
        }
        EXPECT_NEAR(h->getPositionX(), layout::at(f.left).x, 0.01f);
        EXPECT_NEAR(h->getPositionY(), layout::at(f.left).y, 0.01f);
    }
    // The lamp's two ends lie on the bridge's planks or posts.
    for (layout::DesignPoint end : {bridge_layout::kLampLeft, bridge_layout::kLampRight}) {
        const Vec2 at = layout::at(end);
        const SDL_Color c = px.at(bg, Vec2(at.x, at.y - 0.4f * puzzle->getLampara()->getContentSize().height));
        EXPECT_TRUE(wood(c)) << end.x << " rgb " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    EXPECT_NEAR(puzzle->getLampara()->getPositionX(), layout::at(bridge_layout::kLampLeft).x, 0.01f);
    // GO in the middle; the clock on the right edge; the panel on the top edge, on screen.
    EXPECT_NEAR(puzzle->getBotonGo()->getPositionX(), vs.width / 2.f, 0.5f);
    const engine::Rect clock = puzzle->getClock()->getWorldBoundingBox();
    EXPECT_NEAR(clock.maxX(), vs.width, 0.5f);
    EXPECT_GE(clock.minY(), 0.f);
    const engine::Rect panel = puzzle->getPanel()->getWorldBoundingBox();
    EXPECT_NEAR(panel.maxY(), vs.height, 0.5f);
    EXPECT_NEAR(panel.midX(), vs.width / 2.f, 0.5f);
    for (layout::DesignPoint seat : {bridge_layout::kSeat0, bridge_layout::kSeat1})
        EXPECT_TRUE(panel.containsPoint(layout::at(seat)));
    // The clock's text fits its case.
    const engine::Rect label = puzzle->getEtiquetaTiempo()->getWorldBoundingBox();
    EXPECT_LE(label.size.width, clock.size.width);
}

// Each person carries a plate with its crossing time, in the player's language and unit, on its
// body at both cliffs, on the screen, the text inside the plate.
TEST_F(BridgeTest, EveryWalkerShowsItsTimeInEveryLanguage) {
    struct Case {
        const char* code;
        const char* threeSeconds;
    };
    const Case cases[] = {{"en", "3 s"}, {"sp", "3 s"}, {"fr", "3 s"}, {"de", "3 s"}, {"ru", "3 с"}, {"ko", "3초"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rt.reset();
        LanguageManager::resetForTesting();  // the texts are read again in the new language
        launchGame(960, 640, c.code);
        ASSERT_NE(enter(), nullptr);
        EXPECT_EQ(BridgeScene::walkerSeconds(C), c.threeSeconds);
        const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        for (const bridge_layout::PersonFacts& f : bridge_layout::kPeople) {
            SCOPED_TRACE(f.image);
            HumanB* h = human(f.person);
            ASSERT_NE(h, nullptr);
            const std::string seconds = std::to_string(bridge::BridgeModel::tiempo(f.person));
            EXPECT_EQ(h->getTimeText().rfind(seconds, 0), 0u) << h->getTimeText();
            EXPECT_EQ(h->getTimeText(), BridgeScene::walkerSeconds(f.person));
            engine::Sprite* plate = h->getTimePlate();
            ASSERT_NE(plate, nullptr);
            auto* label = dynamic_cast<engine::Label*>(plate->getChildren().empty() ? nullptr : plate->getChildren()[0]);
            ASSERT_NE(label, nullptr);
            for (bridge::Side side : {bridge::Side::Left, bridge::Side::Right}) {
                h->setPosition(h->spot(side));
                const engine::Rect body = h->getWorldBoundingBox();
                const engine::Rect box = plate->getWorldBoundingBox();
                EXPECT_TRUE(body.containsPoint(Vec2(box.midX(), box.midY())));
                EXPECT_GE(box.minX(), 0.f);
                EXPECT_LE(box.maxX(), vs.width);
                const engine::Rect ink = label->getWorldBoundingBox();
                EXPECT_GE(ink.minX(), box.minX());
                EXPECT_LE(ink.maxX(), box.maxX());
            }
            h->setPosition(h->spot(bridge::Side::Left));
        }
    }
}

// ---- choosing and crossing -------------------------------------------------------------------------

TEST_F(BridgeTest, ChoosingWalkersShowsThemInThePanel) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    tapGo();
    LayerInfo* box = infoBox();
    ASSERT_NE(box, nullptr) << "GO with nobody chosen";
    EXPECT_EQ(box->getTexto(), text("BRIDGE_CHOOSE_CHARS"));
    EXPECT_EQ(effects(BridgeScene::SOUND_REFUSED), 1);
    EXPECT_FALSE(model().isAntorchaMoving());
    tap(box->getCloseButton());
    rt->wait(0.5);
    ASSERT_EQ(infoBox(), nullptr);

    struct Row {
        Person tapped;
        std::optional<Person> seat0, seat1;
        const char* sound;
    };
    const Row rows[] = {
        {C, C, std::nullopt, BridgeScene::SOUND_SELECT},
        {A, C, A, BridgeScene::SOUND_SELECT},
        {P, P, A, BridgeScene::SOUND_SELECT},         // a third choice takes seat 0
        {A, P, std::nullopt, BridgeScene::SOUND_REFUSED},  // a chosen one tapped again leaves
        {B, P, B, BridgeScene::SOUND_SELECT},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.tapped));
        recorder()->clearRecords();
        tapPerson(r.tapped);
        EXPECT_EQ(effects(r.sound), 1);
        EXPECT_EQ(model().slot(0), r.seat0);
        EXPECT_EQ(model().slot(1), r.seat1);
        for (int seat : {0, 1}) {
            const std::optional<Person> who = seat == 0 ? r.seat0 : r.seat1;
            engine::Sprite* foto = puzzle->getFotoAsiento(seat);
            ASSERT_EQ(foto != nullptr, who.has_value()) << "seat " << seat;
            if (!who) continue;
            ASSERT_NE(foto->getTexture(), nullptr);
            EXPECT_EQ(foto->getTexture()->path(), human(*who)->getNameOfHuman());
            EXPECT_FLOAT_EQ(foto->getScale(), bridge_layout::kSeatScale);
            EXPECT_NEAR(foto->getPositionX(), layout::at(seat == 0 ? bridge_layout::kSeat0 : bridge_layout::kSeat1).x, 0.01f);
        }
        for (Person p : bridge::PEOPLE) EXPECT_EQ(human(p)->isPulsing(), model().isSelected(p)) << static_cast<int>(p);
    }
}

TEST_F(BridgeTest, ACrossingWalksTicksAndTurnsTheArrow) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    tapPerson(G);
    tapPerson(B);
    recorder()->clearRecords();
    tapGo();
    EXPECT_EQ(effects(BridgeScene::SOUND_GO), 1);
    EXPECT_TRUE(model().isAntorchaMoving());
    // During the walk: taps are refused with the sound, GO does nothing.
    tapPerson(A);
    EXPECT_EQ(effects(BridgeScene::SOUND_REFUSED), 1);
    tapGo();
    EXPECT_EQ(effects(BridgeScene::SOUND_GO), 1);
    rt->wait(5.0);
    EXPECT_EQ(clockText(), "00:25");
    EXPECT_EQ(effects(BridgeScene::SOUND_TICK), 5);
    EXPECT_GT(human(B)->getPositionX(), human(B)->spot(bridge::Side::Left).x) << "still on the bridge";
    EXPECT_LT(human(B)->getPositionX(), human(B)->spot(bridge::Side::Right).x);
    rt->wait(7.1);
    EXPECT_EQ(clockText(), "00:18");
    EXPECT_EQ(effects(BridgeScene::SOUND_TICK), 12) << "a 12 s crossing ticks 12 times";
    EXPECT_EQ(where(), "RLLRL>");
    expectOnTheirSpots();
    EXPECT_FALSE(model().isSelected(B)) << "walkers are let go on arrival";
    EXPECT_FALSE(human(B)->isPulsing());
    EXPECT_EQ(puzzle->getFotoAsiento(0), nullptr);
    EXPECT_EQ(puzzle->getFotoAsiento(1), nullptr);
    EXPECT_NEAR(puzzle->getLampara()->getPositionX(), layout::at(bridge_layout::kLampRight).x, 0.01f);
    rt->wait(0.5);
    EXPECT_NEAR(puzzle->getBotonGo()->getRotation(), 180.f, 0.01f) << "the arrow points back";
    expectGoWrittenUprightOnTheArrow();

    // Away from the lamp nobody may be chosen, silently.
    recorder()->clearRecords();
    tapPerson(A);
    EXPECT_FALSE(model().isSelected(A));
    EXPECT_EQ(effects(BridgeScene::SOUND_REFUSED) + effects(BridgeScene::SOUND_SELECT), 0);
    cross({G});
    EXPECT_EQ(where(), "RLLLL<");
    EXPECT_EQ(clockText(), "00:12");
    rt->wait(0.5);
    EXPECT_NEAR(puzzle->getBotonGo()->getRotation(), 360.f, 0.01f);
    expectGoWrittenUprightOnTheArrow();
}

// ---- outcomes ----------------------------------------------------------------------------------------

TEST_F(BridgeTest, WonByTapsInTwentyNineSeconds) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    play({kWin29.begin(), kWin29.end() - 1});
    EXPECT_EQ(successPanel(), nullptr);
    EXPECT_EQ(clockText(), "00:07");
    cross(kWin29.back());
    EXPECT_EQ(where(), "RRRRR>");
    expectOnTheirSpots();
    EXPECT_EQ(clockText(), "00:01");
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_EQ(puzzle->getStars(), 3);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    EXPECT_EQ(effects(BridgeScene::SOUND_TICK), 29);
}

TEST_F(BridgeTest, LostByTapsWithItsText) {
    launchGame();
    struct Row {
        const char* name;
        std::vector<Crossing> before;
        Crossing last;
        double lostAfter;  // seconds after GO
    };
    const Row rows[] = {
        // Two seconds left and the baby's 12 s walk: lost on the third tick, still on the bridge.
        {"out of time on the bridge", {{B}, {B}, {A}, {A}, {A}, {A}}, {B}, 3.0},
        // The last crossing of a 31 s schedule: lost as the lamp arrives.
        {"one second too many", {kLose31.begin(), kLose31.end() - 1}, kLose31.back(), 3.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        play(r.before);
        ASSERT_EQ(gameOverPanel(), nullptr);
        for (Person p : r.last) tapPerson(p);
        tapGo();
        rt->wait(r.lostAfter - 0.1);
        EXPECT_EQ(gameOverPanel(), nullptr) << "not before the time runs out";
        EXPECT_EQ(clockText(), "00:00");
        rt->wait(0.2);
        LayerGameOver* panel = gameOverPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getReasonLabel()->getString(), text("GAME_OVER_BRIDGE"));
        EXPECT_EQ(panel->getReasonLabel()->getString(), "Time's up: the lamp went out!");
        EXPECT_EQ(clockText(), "00:00") << "the clock never shows less than nothing";
        EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
        rt->wait(10.0);
        EXPECT_EQ(successPanel(), nullptr) << "a lost level stays lost when the walkers arrive";
    }
}

// The frame in which the lamp arrives is the frame of the clock's last tick: both are due at the
// crossing's full length, the lamp's move first. The level is judged in that very frame, by the
// seconds walked.
TEST_F(BridgeTest, TheLampsArrivalAndTheLastTickShareAFrame) {
    launchGame();
    struct Row {
        const char* name;
        const std::vector<Crossing>* schedule;
        bool wins;
        const char* clockAfter;
    };
    for (const Row& r : {Row{"29 s", &kWin29, true, "00:01"}, Row{"31 s", &kLose31, false, "00:00"}}) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        play({r.schedule->begin(), r.schedule->end() - 1});
        for (Person p : r.schedule->back()) tapPerson(p);
        tapGo();
        ASSERT_TRUE(model().isAntorchaMoving());
        // Run on to the last second of the walk.
        int frames = 0;
        while (model().ticksPending() > 1 && frames < 20 * 60) {
            rt->frames(1);
            ++frames;
        }
        ASSERT_EQ(model().ticksPending(), 1);
        while (model().isAntorchaMoving() && frames < 20 * 60) {
            // Every frame before the arrival: the last tick still due, nothing decided, no panel.
            ASSERT_EQ(model().ticksPending(), 1);
            EXPECT_TRUE(model().outcome().isPlaying());
            EXPECT_EQ(successPanel(), nullptr);
            EXPECT_EQ(gameOverPanel(), nullptr);
            rt->frames(1);
            ++frames;
        }
        ASSERT_FALSE(model().isAntorchaMoving());
        EXPECT_EQ(model().ticksPending(), 0) << "the last tick ran in the arrival's frame";
        EXPECT_EQ(clockText(), r.clockAfter);
        if (r.wins) {
            EXPECT_NE(successPanel(), nullptr);
            EXPECT_EQ(gameOverPanel(), nullptr);
        } else {
            EXPECT_NE(gameOverPanel(), nullptr);
            EXPECT_EQ(successPanel(), nullptr);
        }
    }
}

// ---- the hint ------------------------------------------------------------------------------------------

// From the hint's start: 2 s to the first step, then 31 ticks of 2 s (19 taps and 12 ticks of
// pauses) and the last walk of 3 s.
constexpr double kHintSeconds = 2.0 + 31 * 2.0 + 1.0;

TEST_F(BridgeTest, TheHintAskedInMidCrossingStartsCleanAndEndsAtOneSecond) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    cross({C, A});
    tapPerson(A);
    tapPerson(B);
    tapPerson(C);  // a third choice: the athlete leaves, the boy takes seat 0
    tapGo();       // 12 s with the baby
    rt->wait(2.0);
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(where(), "LLLLL<");
    EXPECT_EQ(clockText(), "00:30");
    EXPECT_FALSE(model().isAntorchaMoving());
    EXPECT_NEAR(puzzle->getLampara()->getPositionX(), layout::at(bridge_layout::kLampLeft).x, 0.01f);
    EXPECT_FLOAT_EQ(puzzle->getBotonGo()->getRotation(), 0.f);
    EXPECT_EQ(puzzle->getFotoAsiento(0), nullptr);
    expectOnTheirSpots();
    recorder()->clearRecords();
    rt->wait(12.0);  // the old crossing would have ended here: nothing of it is left
    EXPECT_EQ(gameOverPanel(), nullptr);
    rt->wait(kHintSeconds - 12.0);
    EXPECT_EQ(where(), "RRRRR>");
    EXPECT_EQ(clockText(), "00:01");
    EXPECT_EQ(effects(BridgeScene::SOUND_TICK), 29) << "only the hint's own ticks";
    EXPECT_EQ(effects(BridgeScene::SOUND_REFUSED), 0);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    rt->wait(3.0);
    EXPECT_FALSE(puzzle->hintScriptRunning());
}

TEST_F(BridgeTest, AHintStoppedAndAskedAgainWithinASecondRunsOneScript) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    rt->wait(0.4);
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_FALSE(puzzle->hintScriptRunning());
    rt->wait(0.4);
    recorder()->clearRecords();
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    // The notice keeps the player's fingers out while the script plays.
    tapPerson(P);
    EXPECT_FALSE(model().isSelected(P));
    rt->wait(1.8);
    EXPECT_FALSE(model().isSelected(C)) << "the first step comes 2 s after the last start";
    rt->wait(0.3);
    EXPECT_TRUE(model().isSelected(C));
    rt->wait(kHintSeconds - 2.1);
    EXPECT_EQ(where(), "RRRRR>");
    EXPECT_EQ(clockText(), "00:01");
    EXPECT_EQ(effects(BridgeScene::SOUND_GO), 7);
    EXPECT_EQ(effects(BridgeScene::SOUND_SELECT), 11);
    EXPECT_EQ(effects(BridgeScene::SOUND_TICK), 29);
    EXPECT_EQ(effects(BridgeScene::SOUND_REFUSED), 0);
    EXPECT_NE(successPanel(), nullptr);
}

// ---- retry, leaving, the selector --------------------------------------------------------------------

TEST_F(BridgeTest, RetryInMidCrossingStartsAFreshLevel) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    for (auto g : {B, B, A, A, A, A}) cross({g});
    tapPerson(B);
    tapGo();  // would lose 3 s from now, during the fade or after it
    rt->wait(1.0);
    BridgeScene* old = puzzle;
    tap(puzzle->getBotonRetry());
    BridgeScene* fresh = BridgeScene::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    rt->wait(14.0);
    ASSERT_EQ(BridgeScene::getInstance(), fresh);
    puzzle = fresh;
    EXPECT_EQ(where(), "LLLLL<");
    EXPECT_EQ(clockText(), "00:30");
    EXPECT_EQ(gameOverPanel(), nullptr) << "the old crossing never reached the new level";
    EXPECT_FALSE(fresh->estaTerminado());
    cross({A});
    EXPECT_EQ(clockText(), "00:29") << "the new level plays";
}

TEST_F(BridgeTest, LeavingInMidCrossingStopsTheClock) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    for (auto g : {B, B, A, A, A, A}) cross({g});
    tapPerson(B);
    tapGo();
    rt->wait(1.0);
    tap(puzzle->getBotonBack());
    rt->wait(0.6);
    Levels* selector = child<Levels>(running());
    ASSERT_NE(selector, nullptr) << "back on the selector";
    EXPECT_EQ(BridgeScene::getInstance(), nullptr);
    rt->wait(12.0);
    EXPECT_EQ(child<LayerGameOver>(running()), nullptr);
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/hawaii.mp3") << "the selector's music plays";
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
}

TEST_F(BridgeTest, TheSelectorOpensLevelNine) {
    launchGame();
    ASSERT_NO_FATAL_FAILURE(openFromSelector());
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(BridgeScene::getInstance(), puzzle);
    EXPECT_EQ(Variables::CURRENT_SCENE, kLevel);
    EXPECT_EQ(std::string(Levels::nombreEscena(kLevel)), puzzle->typeName());
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), BridgeScene::MUSIC);
    cross({A});
    EXPECT_EQ(clockText(), "00:29");
}

// ---- pictures -------------------------------------------------------------------------------------------

// The level drawn at each stage; QUANDRIX_BRIDGE_SHOTS keeps the pictures in that folder.
TEST_P(BridgeScreenTest, Screenshots) {
    const std::string dir = shotDir("QUANDRIX_BRIDGE_SHOTS");
    const Screen& sc = GetParam();
    const std::string at = dir + "/bridge-" + sc.name + "-";
    launchGame(sc.width, sc.height);
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(rt->screenshot(at + "1-start.png"));
    tapPerson(P);
    tapPerson(B);
    EXPECT_TRUE(rt->screenshot(at + "2-chosen.png"));
    tapGo();
    rt->wait(5.0);
    EXPECT_TRUE(rt->screenshot(at + "3-crossing.png"));
    rt->wait(7.6);
    EXPECT_TRUE(rt->screenshot(at + "4-over.png"));
    ASSERT_NE(enter(), nullptr);
    play(kWin29);
    EXPECT_TRUE(rt->screenshot(at + "5-won.png"));
    ASSERT_NE(enter(), nullptr);
    play(kLose31);
    EXPECT_TRUE(rt->screenshot(at + "6-lost.png"));
}

}  // namespace
