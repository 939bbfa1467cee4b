// Logic level 2, the wolf, the goat and the lettuce, played through the headless runner: real
// scenes, real taps on the sprites, a fixed frame clock, the real content, the store in a
// temporary folder. The layout on three screen shapes, both losses, the solution by taps and by
// the hint (also stopped and asked again at once), refusals, the smoke, Retry and the instance.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "source/menus/level_table.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/puzzles/goat/goat_layout.h"
#include "source/puzzles/goat/goat_lettuce_wolf.h"
#include "tests/game/crossing_scene_support.h"
#include "tests/game/running_game.h"

namespace {

using engine::Vec2;
using crossing::Place;
using goat::Piece;

using crossing_scene_test::effects;
using crossing_scene_test::recorder;
using crossing_scene_test::running;
using crossing_scene_test::store;
using crossing_scene_test::text;

constexpr int kLevel = 2;
const char* const kJump = "sounds/jump_animal.mp3";
const char* const kMotor = "sounds/hardbridge/boat.mp3";
const char* const kRefused = "sounds/elevators/elevator_badselected.mp3";

using crossing_scene_test::kScreens;
using crossing_scene_test::Screen;

class GoatTest : public gametest::RunningGameTest {
protected:
    /// Level 2 shown directly (its entry over at once); a level already seen opens no help board.
    GoatLettuceWolf* enter(bool seen = true) {
        puzzle = crossing_scene_test::showLevel<GoatLettuceWolf>(*rt, kLevel, seen);
        return puzzle;
    }
    Animal* animal(Piece p) const { return puzzle->getAnimal(p); }
    const crossing::CrossingModel& model() const { return puzzle->getModel(); }

    /// Taps the upper part of an animal: what shows of it also when it sits in the boat.
    void tapAnimal(Piece p) {
        Animal* a = animal(p);
        ASSERT_NE(a, nullptr);
        const engine::Rect box = a->getWorldBoundingBox();
        tap(Vec2(box.midX(), box.maxY() - 0.15f * box.size.height));
    }
    /// Taps the boat's hull on the side that faces the open water (the lettuce stands in front of
    /// the other side).
    void tapBoat() {
        Boat* b = puzzle->getBoat();
        ASSERT_NE(b, nullptr);
        const engine::Rect box = b->getWorldBoundingBox();
        const float side = box.midX() < 0.5f * win().width ? 0.25f : -0.25f;
        tap(Vec2(box.midX() + side * box.size.width, box.minY() + 0.25f * box.size.height));
    }
    /// Plays taps (g goat, w wolf, l lettuce, b boat), each followed by the end of what it started.
    void play(const std::string& taps) {
        for (char c : taps) {
            if (c == 'b') {
                tapBoat();
                rt->wait(1.6);
            } else {
                tapAnimal(c == 'g' ? Piece::Goat : c == 'w' ? Piece::Wolf : Piece::Lettuce);
                rt->wait(0.6);
            }
        }
    }
    LayerGameOver* gameOverPanel() const { return crossing_scene_test::gameOverPanelOn(puzzle); }
    LayerSuccess* successPanel() const { return crossing_scene_test::shownSuccessPanel(); }
    LayerHintOk* hintNotice() const { return crossing_scene_test::shownHintNotice(); }
    /// Where the model's places are, as goat, wolf, lettuce (L, B, R) and the boat's side.
    std::string where() const {
        std::string s;
        for (Piece p : goat::PIECES) {
            const Place l = model().place(p);
            s += l == Place::Left ? 'L' : l == Place::Aboard ? 'B' : 'R';
        }
        return s + (model().carrierOnLeft() ? '<' : '>');
    }
    /// Every animal at rest stands on its spot of the bank the model says.
    void expectOnTheirSpots() const {
        for (Piece p : goat::PIECES) {
            SCOPED_TRACE(goat::name(p));
            const Place l = model().place(p);
            if (l == Place::Aboard) continue;
            EXPECT_NEAR(animal(p)->getPositionX(), animal(p)->spot(l).x, 0.01f);
            EXPECT_NEAR(animal(p)->getPositionY(), animal(p)->spot(l).y, 0.01f);
        }
    }
    /// The spend question answered yes (the first hint on the level), or the free replay.
    void askHint() {
        tap(puzzle->getBotonHint());
        if (auto* ask = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA)))
            tap(ask->getOkButton());
    }

    GoatLettuceWolf* puzzle = nullptr;
};

// ---- layout -------------------------------------------------------------------------------------

/// The alpha of the islands picture under a world point (0 outside it).
int islandsAlpha(SDL_Surface* rgba, engine::Sprite* islands, Vec2 world) {
    const engine::Rect box = islands->getWorldBoundingBox();
    const float fx = (world.x - box.minX()) / box.size.width;
    const float fy = (box.maxY() - world.y) / box.size.height;
    if (fx < 0.f || fx >= 1.f || fy < 0.f || fy >= 1.f) return 0;
    const int px = static_cast<int>(fx * static_cast<float>(rgba->w));
    const int py = static_cast<int>(fy * static_cast<float>(rgba->h));
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + py * rgba->pitch;
    return row[px * 4 + 3];
}

class GoatScreenTest : public GoatTest, public ::testing::WithParamInterface<Screen> {};

INSTANTIATE_TEST_SUITE_P(Screens, GoatScreenTest, ::testing::ValuesIn(kScreens), crossing_scene_test::screenName);

TEST_P(GoatScreenTest, SetUp) {
    const Screen& sc = GetParam();
    launchGame(sc.width, sc.height);
    const std::string file = engine::Files::fullPathForResource(GoatLettuceWolf::IMAGE_ISLANDS);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    SDL_Surface* pixels = rgba.get();
    {
        ASSERT_NE(enter(), nullptr);
        const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
        EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 960.f / vs.width);
        EXPECT_EQ(puzzle->getNombreEscena(), "GoatLettuceWolf");
        EXPECT_EQ(puzzle->getTipoNivel(), LOGICA);
        EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_GOAT"));
        EXPECT_EQ(engine::Audio::instance().currentMusicPath(), GoatLettuceWolf::MUSIC);

        // The background covers the screen; the islands lie over the boat.
        const engine::Rect bg = puzzle->getBackground()->getWorldBoundingBox();
        EXPECT_LE(bg.minX(), 0.5f);
        EXPECT_LE(bg.minY(), 0.5f);
        EXPECT_GE(bg.maxX(), vs.width - 0.5f);
        EXPECT_GE(bg.maxY(), vs.height - 0.5f);
        engine::Sprite* islands = puzzle->getIslands();
        EXPECT_FLOAT_EQ(islands->getPositionX(), layout::at(goat_layout::kIslands).x);
        EXPECT_FLOAT_EQ(islands->getPositionY(), layout::at(goat_layout::kIslands).y);
        EXPECT_NEAR(islands->getContentSize().width, vs.width, 0.5f) << "the islands span the screen";
        Boat* boat = puzzle->getBoat();
        EXPECT_EQ(puzzle->getBackground()->getLocalZOrder(), LogicPuzzleScene::BACKGROUND_Z);
        EXPECT_LT(boat->getLocalZOrder(), islands->getLocalZOrder()) << "the islands cover the hull's lower edge";

        // The boat at its left berth, everybody at the left spots, in their drawing orders.
        EXPECT_FLOAT_EQ(boat->getPositionX(), layout::at(goat_layout::kBerthLeft).x);
        EXPECT_FLOAT_EQ(boat->getPositionY(), layout::at(goat_layout::kBerthLeft).y);
        for (const goat_layout::Spots& s : goat_layout::kAnimals) {
            SCOPED_TRACE(goat::name(s.piece));
            Animal* a = animal(s.piece);
            EXPECT_EQ(a->getName(), goat::name(s.piece));
            EXPECT_NEAR(a->getPosIzquierda().x, layout::at(s.left).x, 0.05f);
            EXPECT_NEAR(a->getPosDerecha().x, layout::at(s.right).x, 0.05f);
            EXPECT_NEAR(a->getPosIzquierda().y, layout::at(s.left).y, 0.01f);
            EXPECT_EQ(a->getPosition().x, a->getPosIzquierda().x);
            EXPECT_EQ(a->getLocalZOrder(), goat_layout::zAshore(s.piece));
            EXPECT_GT(a->getLocalZOrder(), islands->getLocalZOrder()) << "ashore in front of the islands";
            // Standing on land on both islands: the islands are solid under its feet.
            for (const Vec2& at : {a->getPosIzquierda(), a->getPosDerecha()}) {
                const float h = a->getContentSize().height;
                const Vec2 feet(at.x, at.y - 0.38f * h);
                EXPECT_EQ(islandsAlpha(pixels, islands, feet), 255) << "feet at " << feet.x << "," << feet.y;
            }
        }

        // The boat's lane is open water at both berths and on the way: nothing of the islands
        // covers the hull, nor the passenger at its seat.
        const engine::Size bs = boat->getContentSize();
        for (float t : {0.f, 0.25f, 0.5f, 0.75f, 1.f}) {
            const float cx = layout::at(goat_layout::kBerthLeft).x +
                             t * (layout::at(goat_layout::kBerthRight).x - layout::at(goat_layout::kBerthLeft).x);
            for (int i = 1; i < 12; ++i)
                for (int j = 1; j < 8; ++j) {
                    const Vec2 p(cx - 0.5f * bs.width + bs.width * static_cast<float>(i) / 12.f,
                                 layout::at(goat_layout::kBerthLeft).y - 0.5f * bs.height + bs.height * static_cast<float>(j) / 8.f);
                    EXPECT_EQ(islandsAlpha(pixels, islands, p), 0) << "t " << t << " at " << p.x << "," << p.y;
                }
        }
        EXPECT_FLOAT_EQ(boat->seatPosition(0).x, boat->getPositionX() - 0.2f * bs.width);
    }
}

TEST_F(GoatTest, FirstVisitOpensTheHelpAndTheBeachMusicLoops) {
    launchGame();
    ASSERT_NE(enter(false), nullptr);
    const std::vector<std::string> calls = recorder()->texts();
    EXPECT_NE(std::find(calls.begin(), calls.end(), std::string("music.play ") + GoatLettuceWolf::MUSIC + " loop=1"),
              calls.end());
    rt->wait(0.6);
    auto* help = dynamic_cast<LayerHelp*>(running()->getChildByTag(LayerHelp::TAG_HELP));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getTexto(), text("HELP_GOAT"));
    EXPECT_NE(help->getTexto().find("the boat"), std::string::npos) << help->getTexto();
    EXPECT_EQ(store()->getIntentos(kLevel, LOGICA), 1);
}

// ---- outcomes -----------------------------------------------------------------------------------

TEST_F(GoatTest, LostBothWaysWithTheirTexts) {
    struct Row {
        const char* name;
        const char* taps;
        const char* key;
        const char* english;
    };
    const Row rows[] = {
        {"the lettuce crosses: wolf and goat left behind", "lb", "GOAT_GAMEOVER_W_SHEEP",
         "The wolf ate the goat while you were away!"},
        {"the wolf crosses: goat and lettuce left behind", "wb", "GOAT_GAMEOVER_SH_LETTUCE",
         "The goat ate the lettuce while you were away!"},
        {"the boat leaves empty: the wolf's text comes first", "b", "GOAT_GAMEOVER_W_SHEEP",
         "The wolf ate the goat while you were away!"},
        {"the goat stays by the lettuce, the boat goes back", "gbblbb", "GOAT_GAMEOVER_SH_LETTUCE",
         "The goat ate the lettuce while you were away!"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        const std::string taps = r.taps;
        play(taps.substr(0, taps.size() - 1));
        EXPECT_EQ(gameOverPanel(), nullptr) << "not lost before the last crossing";
        play(taps.substr(taps.size() - 1));
        LayerGameOver* panel = gameOverPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getReasonLabel()->getString(), text(r.key));
        EXPECT_EQ(panel->getReasonLabel()->getString(), r.english);
        EXPECT_TRUE(puzzle->estaTerminado());
        EXPECT_FALSE(store()->getNivelSuperadoLogica(kLevel));
        EXPECT_EQ(successPanel(), nullptr);
    }
}

TEST_F(GoatTest, SolvedByTapsShowsTheSuccessPanelAndStoresThreeStars) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    struct Step {
        char tap;
        const char* after;
    };
    // The seven crossings of the solution; each arrival puts the passenger ashore by itself.
    const Step steps[] = {{'g', "BLL<"}, {'b', "RLL>"}, {'b', "RLL<"}, {'l', "RLB<"}, {'b', "RLR>"},
                          {'g', "BLR>"}, {'b', "LLR<"}, {'w', "LBR<"}, {'b', "LRR>"}, {'b', "LRR<"},
                          {'g', "BRR<"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        play(std::string(1, s.tap));
        EXPECT_EQ(where(), s.after);
        EXPECT_TRUE(model().still());
        expectOnTheirSpots();
        EXPECT_EQ(successPanel(), nullptr);
        EXPECT_EQ(gameOverPanel(), nullptr);
    }
    play("b");
    EXPECT_EQ(where(), "RRR>");
    expectOnTheirSpots();
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(puzzle->getStars(), 3);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    EXPECT_EQ(effects(kMotor), 7);
    EXPECT_EQ(effects(kJump), 10);
    EXPECT_EQ(effects(kRefused), 0);
}

TEST_F(GoatTest, PassengersSitInsideTheBoatAndStandInFrontOfItAshore) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    Boat* boat = puzzle->getBoat();
    struct Row {
        Piece piece;
        int zAshore;  // the boat's z plus 10 for the wolf, 8 for the lettuce, 2 for the goat
    };
    for (const Row& r : {Row{Piece::Wolf, 12}, Row{Piece::Lettuce, 10}, Row{Piece::Goat, 4}}) {
        SCOPED_TRACE(goat::name(r.piece));
        Animal* a = animal(r.piece);
        tapAnimal(r.piece);
        EXPECT_EQ(model().place(r.piece), Place::Aboard) << "aboard from the take-off";
        EXPECT_EQ(effects(kJump), 1);
        rt->wait(0.6);
        EXPECT_EQ(a->getLocalZOrder(), 1) << "inside the boat, behind its hull";
        EXPECT_NEAR(a->getPositionX(), boat->seatPosition(0).x, 0.01f);
        EXPECT_NEAR(a->getScale(), Animal::SCALE_ABOARD, 0.001f);
        EXPECT_NE(boat->getActionByTag(Boat::TAG_PULSE), nullptr) << "the loaded boat pulses";
        // The passenger's own tap (its head shows above the hull) sets it ashore again.
        tapAnimal(r.piece);
        EXPECT_EQ(model().place(r.piece), Place::Left);
        EXPECT_EQ(a->getLocalZOrder(), r.zAshore);
        EXPECT_EQ(boat->getActionByTag(Boat::TAG_PULSE), nullptr);
        EXPECT_FLOAT_EQ(boat->getScale(), 1.f);
        rt->wait(0.6);
        EXPECT_NEAR(a->getScale(), 1.f, 0.001f);
        expectOnTheirSpots();
        recorder()->clearRecords();
    }
    EXPECT_EQ(where(), "LLL<");
    EXPECT_EQ(effects(kMotor), 0) << "no tap reached the boat";
}

TEST_F(GoatTest, RefusedTapsChangeNothing) {
    struct Row {
        const char* name;
        const char* before;  // played first, each tap to its end
        char pending;        // then this tap, still moving when the tested tap comes (0: none)
        char tap;            // the tested tap
        int refusals;
        const char* where;   // right after the tested tap
    };
    const Row rows[] = {
        {"an animal on the far bank", "gbb", 0, 'g', 1, "RLL<"},
        {"an animal on the bank the boat has left", "gb", 0, 'w', 1, "RLL>"},
        {"a second animal while the seat is taken", "g", 0, 'l', 1, "BLL<"},
        {"an animal tapped again in mid-jump", "", 'w', 'w', 1, "LBL<"},
        {"an animal while the boat crosses", "g", 'b', 'w', 1, "BLL>"},
        {"the passenger while the boat crosses", "g", 'b', 'g', 1, "BLL>"},
        {"the boat while it crosses: silence", "g", 'b', 'b', 0, "BLL>"},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        play(r.before);
        if (r.pending == 'b') tapBoat();
        if (r.pending == 'w') tapAnimal(Piece::Wolf);
        if (r.pending) rt->wait(0.2);
        recorder()->clearRecords();
        if (r.tap == 'b')
            tapBoat();
        else
            tapAnimal(r.tap == 'g' ? Piece::Goat : r.tap == 'w' ? Piece::Wolf : Piece::Lettuce);
        EXPECT_EQ(effects(kRefused), r.refusals);
        EXPECT_EQ(effects(kJump), 0);
        EXPECT_EQ(effects(kMotor), 0);
        EXPECT_EQ(where(), r.where);
        ASSERT_EQ(gameOverPanel(), nullptr);
        // A full boat says so; the other refusals speak for themselves.
        const bool full = std::string(r.name) == "a second animal while the seat is taken";
        LayerInfo* info = crossing_scene_test::shownInfoBox();
        EXPECT_EQ(info != nullptr, full);
        if (info) {
            EXPECT_EQ(info->getTexto(), LanguageManager::getInstance()->getStringForKey(goat::TEXT_BOAT_FULL));
            LayerInfo::ocultar();
        }
    }
}

// The boat answers on its whole picture; above the hull a seated passenger keeps its own taps.
TEST_F(GoatTest, TheBoatAnswersOnItsWholePictureButForThePassengerShowing) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    const engine::Rect boat = puzzle->getBoat()->getWorldBoundingBox();
    for (const Animal* a : {animal(Piece::Goat), animal(Piece::Wolf), animal(Piece::Lettuce)})
        EXPECT_FALSE(a->getWorldBoundingBox().intersectsRect(boat)) << "nobody ashore is drawn over the boat";
    // Empty, the boat's upper part is the boat: a tap there sails it.
    tap(Vec2(boat.midX() + 0.25f * boat.size.width, boat.minY() + 0.8f * boat.size.height));
    EXPECT_TRUE(model().carrierMoving()) << "high on the picture";
    rt->wait(3.0);
    ASSERT_NE(gameOverPanel(), nullptr) << "the empty crossing loses: the tap reached the boat";
    ASSERT_NE(enter(), nullptr);
    play("g");
    ASSERT_EQ(where(), "BLL<");
    tapAnimal(Piece::Goat);
    rt->wait(0.6);
    EXPECT_EQ(where(), "LLL<") << "the passenger showing above the hull is tapped, not the boat";
}

TEST_F(GoatTest, TheBoatMayLeaveWhileAnAnimalIsStillJumping) {
    struct Row {
        const char* name;
        const char* before;
        const char* end;           // where things stand once everything has stopped
        const char* lossKey;       // the game-over text, or null
    };
    const Row rows[] = {
        // The goat was sent ashore on the left and stays there: all three are left behind.
        {"landing", "g", "LLL>", "GOAT_GAMEOVER_W_SHEEP"},
        // The goat still in the air rides along and is set ashore on the right.
        {"boarding", "", "RLL>", nullptr},
    };
    launchGame();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        play(r.before);
        tapAnimal(Piece::Goat);
        rt->frames(6);
        tapBoat();  // before the goat's jump is over
        EXPECT_TRUE(model().pieceMoving(goat::Goat)) << "the boat left while the goat was in the air";
        EXPECT_TRUE(model().carrierMoving());
        rt->wait(1.6);
        EXPECT_EQ(where(), r.end);
        EXPECT_TRUE(model().still());
        expectOnTheirSpots();
        LayerGameOver* panel = gameOverPanel();
        if (r.lossKey) {
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->getReasonLabel()->getString(), text(r.lossKey));
        } else {
            EXPECT_EQ(panel, nullptr);
        }
        EXPECT_EQ(effects(kRefused), 0);
        recorder()->clearRecords();
    }
}

// ---- the boat -------------------------------------------------------------------------------------

TEST_P(GoatScreenTest, TheSmokeRunsWhileCrossingAndIsMirroredOnTheWayBack) {
    launchGame(GetParam().width, GetParam().height);
    ASSERT_NE(enter(), nullptr);
    Boat* boat = puzzle->getBoat();
    EXPECT_EQ(boat->getHumo(), nullptr);
    play("g");  // a passenger, so nothing is lost on the way
    for (float mirrored : {1.f, -1.f}) {
        SCOPED_TRACE(mirrored);
        recorder()->clearRecords();
        tapBoat();
        rt->wait(0.5);
        engine::ParticleSystem* smoke = boat->getHumo();
        ASSERT_NE(smoke, nullptr);
        EXPECT_EQ(smoke->getParent(), boat);
        EXPECT_EQ(smoke->getLocalZOrder(), 1);
        EXPECT_FALSE(smoke->hasLoadError()) << smoke->getLoadError();
        EXPECT_NE(smoke->describeTexture().find("lobocabralechuga/humo.png"), std::string::npos)
            << smoke->describeTexture();
        EXPECT_FLOAT_EQ(smoke->getScaleX(), mirrored);
        EXPECT_FLOAT_EQ(smoke->getPositionX(), 0.f);
        // 50 pixels of the boat's 1x picture above its bottom.
        EXPECT_FLOAT_EQ(smoke->getPositionY(), 50.f / engine::Director::getInstance()->getContentScaleFactor());
        EXPECT_TRUE(smoke->isActive());
        ASSERT_GT(smoke->getParticleCount(), 5);
        // The smoke trails behind the boat: left of the exhaust going right, right of it going back.
        const Vec2 exhaust = smoke->convertToWorldSpace(Vec2(0.f, 0.f));
        int behind = 0;
        for (int i = 0; i < smoke->getParticleCount(); ++i)
            if ((smoke->getParticleWorldPosition(i).x - exhaust.x) * mirrored < 0.f) ++behind;
        EXPECT_GT(behind, smoke->getParticleCount() * 3 / 4);
        EXPECT_EQ(effects(kMotor), 1);
        const unsigned motor = boat->getIdSonido();
        EXPECT_NE(motor, 0u);

        engine::RefPtr<engine::ParticleSystem> kept(smoke);
        rt->wait(0.6);  // arrived
        EXPECT_EQ(boat->getHumo(), nullptr);
        EXPECT_FALSE(kept->isActive()) << "the smoke stops with the motor";
        const std::vector<std::string> calls = recorder()->texts();
        EXPECT_NE(std::find(calls.begin(), calls.end(), "stopEffect " + std::to_string(motor)), calls.end());
        rt->wait(1.5);
        EXPECT_EQ(kept->getParent(), nullptr) << "and goes once its puffs have faded";
        // Board the goat again on this side for the trip back.
        tapAnimal(Piece::Goat);
        rt->wait(0.6);
    }
}

// ---- the hint ---------------------------------------------------------------------------------------

/// Where the hint script leaves things after each step.
const char* const kHintAfter[goat::HINT_STEP_COUNT] = {"BLL<", "RLL>", "RLL<", "RLB<", "RLR>", "BLR>",
                                                      "LLR<", "LBR<", "LRR>", "LRR<", "BRR<", "RRR>"};

TEST_F(GoatTest, TheHintSolvesTheLevelOneStepEveryTwoSeconds) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    play("gb");  // the hint starts from the starting position whatever the player did
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_TRUE(store()->userOwnsHint(kLevel));
    EXPECT_EQ(where(), "LLL<");
    expectOnTheirSpots();
    ASSERT_NE(hintNotice(), nullptr);
    EXPECT_TRUE(puzzle->hintScriptRunning());
    recorder()->clearRecords();

    // The notice keeps the player's fingers out while the script plays.
    tapAnimal(Piece::Wolf);
    EXPECT_EQ(where(), "LLL<");
    rt->wait(1.8);
    EXPECT_EQ(where(), "LLL<") << "the first step waits 2 s";
    for (int i = 0; i < goat::HINT_STEP_COUNT; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        rt->wait(0.3);  // 2 s after the step before, this one is under way...
        EXPECT_FALSE(model().still());
        rt->wait(1.5);  // ...and over within 1.5 s
        EXPECT_EQ(where(), kHintAfter[i]);
        EXPECT_TRUE(model().still());
        expectOnTheirSpots();
        rt->wait(0.2);
    }
    EXPECT_EQ(effects(kRefused), 0);
    EXPECT_EQ(effects(kMotor), 7);
    EXPECT_EQ(effects(kJump), 10);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    rt->wait(4.0);
    EXPECT_FALSE(puzzle->hintScriptRunning()) << "the tick after the last step ends the script";
    EXPECT_EQ(where(), "RRR>");
}

TEST_F(GoatTest, AHintStoppedAndAskedAgainWithinASecondRunsOneScript) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    rt->wait(2.1);  // the first step (the goat boards) is under way
    EXPECT_EQ(model().place(Piece::Goat), Place::Aboard);
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_FALSE(puzzle->hintScriptRunning());
    EXPECT_FLOAT_EQ(puzzle->getBotonHint()->getPositionX(), 0.9f * win().width) << "the buttons are back";
    rt->wait(3.0);
    EXPECT_EQ(where(), "BLL<") << "a stopped script takes no further step";

    // Stopped, then asked again at once, then once more within the second.
    askHint();
    rt->wait(0.4);
    tap(hintNotice()->getStopButton());
    rt->wait(0.4);
    recorder()->clearRecords();
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    EXPECT_EQ(where(), "LLL<");
    rt->wait(1.8);
    EXPECT_EQ(where(), "LLL<") << "the first step comes 2 s after the last start, not before";
    for (int i = 0; i < goat::HINT_STEP_COUNT; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        rt->wait(2.0);
        EXPECT_EQ(where(), kHintAfter[i]);
    }
    // One script: every tap legal, one crossing sound per crossing, one jump per boarding and landing.
    EXPECT_EQ(effects(kRefused), 0);
    EXPECT_EQ(effects(kMotor), 7);
    EXPECT_EQ(effects(kJump), 10);
    EXPECT_NE(successPanel(), nullptr);
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
}

TEST_F(GoatTest, NoHintToHaveMovesNothing) {
    launchGame();
    store()->addHintsUsuario(-store()->getHintsUsuario());
    ASSERT_NE(enter(), nullptr);
    play("g");
    tap(puzzle->getBotonHint());
    puzzle->HintCallback(true);  // a confirmation with nothing left to pay
    EXPECT_FALSE(puzzle->estaEnHint());
    EXPECT_FALSE(puzzle->hintScriptRunning());
    EXPECT_EQ(where(), "BLL<") << "nothing was reset";
}

// ---- retry, the instance, the selector ---------------------------------------------------------

TEST_F(GoatTest, RetryRebuildsTheLevel) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    play("lb");
    LayerGameOver* panel = gameOverPanel();
    ASSERT_NE(panel, nullptr);
    GoatLettuceWolf* old = puzzle;
    tap(panel->getRetryButton());
    GoatLettuceWolf* fresh = GoatLettuceWolf::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old) << "the new level is built before the old one fades out";
    rt->wait(0.6);  // the old scene is gone
    EXPECT_EQ(GoatLettuceWolf::getInstance(), fresh) << "the old scene did not clear the new one";
    EXPECT_EQ(BaseScene::getInstance(), fresh);
    puzzle = fresh;
    EXPECT_EQ(where(), "LLL<");
    EXPECT_EQ(gameOverPanel(), nullptr);
    EXPECT_FALSE(puzzle->estaTerminado());
    play("g");
    EXPECT_EQ(where(), "BLL<") << "the new level plays";
}

TEST_F(GoatTest, TheInstanceIsClearedOnlyByItsOwnScene) {
    struct Row {
        const char* name;
        bool midCrossing;  // Retry while the old boat is still on its way
    };
    launchGame();
    for (const Row& r : {Row{"retry at rest", false}, Row{"retry in mid-crossing", true}}) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        GoatLettuceWolf* old = puzzle;
        if (r.midCrossing) {
            tapBoat();  // empty: it would lose on arrival, which comes during the fade
            rt->wait(0.7);
        }
        old->Retry(nullptr);
        rt->frames(1);
        GoatLettuceWolf* fresh = GoatLettuceWolf::getInstance();
        ASSERT_NE(fresh, old);
        rt->wait(1.0);
        ASSERT_EQ(GoatLettuceWolf::getInstance(), fresh);
        puzzle = fresh;
        EXPECT_EQ(where(), "LLL<") << "the old boat's arrival never reached the new level";
        EXPECT_EQ(gameOverPanel(), nullptr);
        EXPECT_FALSE(fresh->estaTerminado());
    }
    // A scene built and thrown away without ever running leaves the instance alone.
    GoatLettuceWolf* current = GoatLettuceWolf::getInstance();
    {
        engine::RefPtr<engine::Scene> discarded(GoatLettuceWolf::scene(*level_table::logicLevel(kLevel)));
        ASSERT_NE(GoatLettuceWolf::getInstance(), current);
        GoatLettuceWolf* other = GoatLettuceWolf::getInstance();
        engine::RefPtr<engine::Scene> second(GoatLettuceWolf::scene(*level_table::logicLevel(kLevel)));
        ASSERT_NE(GoatLettuceWolf::getInstance(), other);
        GoatLettuceWolf* last = GoatLettuceWolf::getInstance();
        discarded = nullptr;
        rt->frames(1);
        EXPECT_EQ(GoatLettuceWolf::getInstance(), last);
        second = nullptr;
        rt->frames(1);
        EXPECT_EQ(GoatLettuceWolf::getInstance(), nullptr) << "the last one built cleared itself";
    }
}

TEST_F(GoatTest, TheSelectorOpensLevelTwo) {
    launchGame();
    ASSERT_TRUE(Levels::GoToScene(kLevel));
    rt->wait(0.6);
    ASSERT_FALSE(running()->getChildren().empty());
    auto* level = dynamic_cast<GoatLettuceWolf*>(running()->getChildren().front());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(std::string(Levels::nombreEscena(kLevel)), level->typeName());
    EXPECT_EQ(Variables::CURRENT_SCENE, kLevel);
}

// ---- pictures -----------------------------------------------------------------------------------

// The level drawn at each stage of a game; QUANDRIX_GOAT_SHOTS keeps the pictures in that folder.
TEST_P(GoatScreenTest, Screenshots) {
    const char* keep = std::getenv("QUANDRIX_GOAT_SHOTS");
    const std::string dir = keep && *keep ? keep : game.root;
    engine::Files::createDirectories(dir);
    {
        const Screen& sc = GetParam();
        const std::string at = dir + "/" + sc.name + "-";
        launchGame(sc.width, sc.height);
        ASSERT_NE(enter(), nullptr);
        EXPECT_TRUE(rt->screenshot(at + "1-start.png"));
        play("g");
        tapBoat();
        rt->wait(0.5);
        EXPECT_TRUE(rt->screenshot(at + "2-crossing.png"));
        rt->wait(1.1);
        play("blbg");  // the goat goes back with the boat
        tapBoat();
        rt->wait(0.5);
        EXPECT_TRUE(rt->screenshot(at + "3-crossing-back-mirrored.png"));
        rt->wait(1.1);
        play("wbbgb");
        EXPECT_TRUE(rt->screenshot(at + "4-success.png"));
        ASSERT_NE(enter(), nullptr);
        play("lb");
        EXPECT_TRUE(rt->screenshot(at + "5-gameover-wolf-goat.png"));
        ASSERT_NE(enter(), nullptr);
        play("wb");
        EXPECT_TRUE(rt->screenshot(at + "6-gameover-goat-lettuce.png"));
    }
}

}  // namespace
