// Logic level 11, the farmer's crossing, played through the headless runner: real scenes, real
// taps on the characters and the boat, a fixed frame clock, the real content, the store in a
// temporary folder. The layout on three screen shapes, a solution by taps, refused crossings
// with their incidents, the boat that waits for a jumping passenger, the hint followed to the end
// and left (twice), stopped and asked again, Retry and leaving mid-crossing, and the real
// selector opening the level.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_situacion_no_ok.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/menus/nivel_item.h"
#include "source/puzzles/farmer/farmer_layout.h"
#include "source/puzzles/farmer/hard_bridge_scene.h"
#include "tests/game/timed_crossing_test_support.h"

namespace {

using namespace timed_crossing_test;
using crossing::Place;
using T = farmer::TipoProtagonista;

// Used both as the fixture's template argument and in the store checks, so the level entered is
// the one whose record is read.
constexpr int kLevel = 11;
const char* const kJump = Protagonista::SOUND_JUMP;
const char* const kMotor = Barca::SOUND_CROSSING;
const char* const kRefused = HardBridgeScene::SOUND_REFUSED;

// A solution by crossings (who boards before each), every arrival setting everyone ashore.
const std::vector<std::vector<T>> kSolution = {
    {T::Perro, T::Granjero}, {T::Granjero}, {T::Castor1, T::Granjero}, {T::Perro, T::Granjero},
    {T::Castor2, T::Nina},   {T::Nina},     {T::Nino, T::Nina},        {T::Nino},
    {T::Perro, T::Granjero}, {T::Nina},     {T::Nino, T::Nina},        {T::Nino},
    {T::Nino, T::Pato1},     {T::Perro, T::Granjero}, {T::Pato2, T::Granjero}, {T::Granjero},
    {T::Perro, T::Granjero},
};

class FarmerTest : public LevelTest<HardBridgeScene, kLevel> {
protected:
    // The helpers go through puzzle, the scene entered last. When a scene is replaced without
    // enter(), puzzle has to be pointed at the new one first.
    const crossing::CrossingModel& model() const { return puzzle->getModel(); }
    Place place(T who) const { return model().place(farmer::piece(who)); }
    // Counted from the model, so a passenger takes up a seat here according to the rules and not
    // to where its picture is.
    int freeSeats() const { return farmer::SEATS - model().passengers(); }
    Protagonista* character(T who) const { return puzzle->getCharacter(who); }

    /// True when a character that hears touches before `who` covers the point (touch priority
    /// 100 - zOrden: the higher zOrden first).
    static bool answers(Protagonista* p, Vec2 at) {
        // Location, previous and start are the same point, which describes a finger just put down
        // and not moved. The character is asked directly; no event is sent, so probing a point
        // changes nothing in the level.
        engine::Touch t;
        t.location = t.previous = t.start = at;
        return p->containsTouchLocation(&t);
    }
    /// True when `who` does not answer at the point (on its figure), or a character that hears
    /// touches before it does (touch priority 100 - zOrden: the higher zOrden first).
    bool coveredFor(const Protagonista* who, Vec2 at) const {
        // A null who asks whether any character at all takes the point, and then there is no
        // figure of its own to test. answers() takes a non-const pointer, hence the cast.
        if (who && !answers(const_cast<Protagonista*>(who), at)) return true;
        for (T o : farmer::CHARACTERS) {
            Protagonista* p = character(o);
            if (p == who) continue;
            // A smaller priority number hears the touch first: zOrden 6 gives 94 and is asked
            // before zOrden 5 with 95. Characters asked later cannot take the tap away, so they do
            // not count as covering, and neither does one with an equal number.
            const bool before = !who || p->getTouchPriority() < who->getTouchPriority();
            if (before && answers(p, at)) return true;
        }
        return false;
    }
    Vec2 freePoint(const engine::Rect& box, const Protagonista* who) const {
        // Tries up to 30 points, starting at mid-width and 0.6 of the height. In a box at (100,
        // 50) measuring 80 by 100, the first is (140, 110). A fixed point would not do, because
        // the figures overlap and their pictures have empty corners.
        for (float fy : {0.6f, 0.8f, 0.4f, 0.9f, 0.25f, 0.1f})
            for (float fx : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f}) {
                const Vec2 at(box.minX() + fx * box.size.width, box.minY() + fy * box.size.height);
                if (!coveredFor(who, at)) return at;
            }
        // Marks the test as failed but lets it run on; the box's corner is returned so the caller
        // still has a point to tap.
        ADD_FAILURE() << "no free point";
        return box.origin;
    }
    void tapCharacter(T who) { tap(freePoint(character(who)->getWorldBoundingBox(), character(who))); }
    /// Taps the boat where no character covers it, or its "move" button.
    void tapBoat() {
        // The boat's touch priority is 1000, behind that of the characters, so a tap meant for it
        // must land where no character answers. That is why null is passed to freePoint.
        Barca* b = puzzle->getBarca();
        // The button exists while someone who can steer is aboard. Without it the hull is tapped
        // instead, which is how the tests reach an empty boat or one with only animals.
        if (BarcaMover* m = b->getAlertaMover()) {
            tap(freePoint(m->getWorldBoundingBox(), nullptr));
            return;
        }
        tap(freePoint(b->getWorldBoundingBox(), nullptr));
    }
    /// Boards the passengers, crosses and lets everyone land.
    void cross(const std::vector<T>& passengers) {
        // Boards one at a time and waits out each jump, since the boat does not leave while a
        // passenger is still in the air.
        for (T who : passengers) {
            tapCharacter(who);
            rt->wait(0.6);
        }
        tapBoat();
        // 2 s for the crossing, 0.6 s for the jumps ashore and 0.1 s to spare. Whether the boat
        // really left is not checked here: after a refusal the same time passes and the callers
        // look at the result.
        rt->wait(2.0 + 0.6 + 0.1);
    }
    LayerSituacionNoOk* incidentPanel() const {
        // running() can be null, in which case there is no panel to find. The cast also gives null
        // when the tagged child is of another type.
        return running() ? dynamic_cast<LayerSituacionNoOk*>(running()->getChildByTag(LayerSituacionNoOk::TAG_SITUACION))
                         : nullptr;
    }
    /// The model's places, dog, boy, beaver 1, beaver 2, duck 1, duck 2, girl, farmer (L, R, B),
    /// then the boat's side.
    std::string where() const {
        // For example "RLLLLLLR>" means that the dog and the farmer are on the right bank with the
        // boat and the others are still on the left.
        std::string s;
        for (T who : farmer::CHARACTERS) {
            const Place l = place(who);
            s += l == Place::Left ? 'L' : l == Place::Right ? 'R' : 'B';
        }
        return s + (model().carrierOnLeft() ? '<' : '>');
    }
    void expectOnTheirSpots() const {
        for (T who : farmer::CHARACTERS) {
            const Place l = place(who);
            // A passenger is a child of the boat, so its position is relative to the boat and has
            // no bank spot to be compared with. Checking the parent is enough for it.
            if (l == Place::Aboard) {
                EXPECT_EQ(character(who)->getParent(), puzzle->getBarca()) << static_cast<int>(who);
                continue;
            }
            // Ashore, the character must belong to the scene again. Its spot is given in the
            // scene's space, so the position check below means something only with this parent.
            EXPECT_EQ(character(who)->getParent(), puzzle) << static_cast<int>(who);
            EXPECT_NEAR(character(who)->getPositionX(), character(who)->spot(l).x, 0.01f) << static_cast<int>(who);
            EXPECT_NEAR(character(who)->getPositionY(), character(who)->spot(l).y, 0.01f) << static_cast<int>(who);
        }
    }
};

// ---- layout -------------------------------------------------------------------------------------

// Grass, or the sand of the shore: dry land.
bool land(SDL_Color c) { return (c.g > c.r + 20 && c.g > c.b + 20) || (c.r > 200 && c.g > 180 && c.b < 190); }
// Blue has to lead red by more than 40 and also exceed green. (40, 120, 200) counts as water,
// while a greyish (150, 150, 160) does not, as 160 is not above 190.
bool water(SDL_Color c) { return c.b > c.r + 40 && c.b > c.g; }

class FarmerScreenTest : public FarmerTest, public ::testing::WithParamInterface<Screen> {};

// The same list of screens drives both the layout test and the pictures, with screenName giving
// each run its readable name.
INSTANTIATE_TEST_SUITE_P(Screens, FarmerScreenTest, ::testing::ValuesIn(kScreens), screenName);

TEST_P(FarmerScreenTest, SetUpAndTheSpotsLandOnTheBanks) {
    const Screen& sc = GetParam();
    launchGame(sc.width, sc.height);
    ASSERT_NE(enter(), nullptr);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    // The scale follows the width alone: a visible width of 960 gives 1, and one of 1920 would
    // give 0.5.
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 960.f / vs.width);
    EXPECT_EQ(puzzle->getNombreEscena(), "HardBridgeScene");
    EXPECT_EQ(puzzle->getTipoNivel(), LOGICA);
    EXPECT_EQ(puzzle->getTextoHelp(), text("HELP_HARDBRIDGE"));
    EXPECT_EQ(puzzle->getBotonRetry(), nullptr) << "no in-level retry button";
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), HardBridgeScene::MUSIC);

    engine::Sprite* bg = puzzle->getBackground();
    ASSERT_NE(bg, nullptr);
    // The background image is decoded separately so that the colour under a point of the scene can
    // be read from its pixels.
    const Pixels px = load(HardBridgeScene::IMAGE_BACKGROUND);
    ASSERT_NE(px.rgba, nullptr);
    for (const farmer_layout::CharacterFacts& f : farmer_layout::kCharacters) {
        SCOPED_TRACE(f.image);
        Protagonista* p = character(f.who);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getLocalZOrder(), f.zOrden);
        // The coupling that coveredFor depends on: what is drawn further in front also hears
        // touches earlier.
        EXPECT_EQ(p->getTouchPriority(), 100 - f.zOrden);
        for (Place bank : {Place::Left, Place::Right}) {
            const Vec2 spot = layout::at(bank == Place::Left ? f.left : f.right);
            // The colour is taken 0.42 of the picture's height below the spot, 42 units for a
            // height of 100, so it is the ground lower down that gets tested.
            const SDL_Color c = px.at(bg, Vec2(spot.x, spot.y - 0.42f * p->getContentSize().height));
            EXPECT_TRUE(land(c)) << (bank == Place::Left ? "left" : "right") << " rgb " << int(c.r) << ","
                                 << int(c.g) << "," << int(c.b);
        }
    }
    // On either bank every character stays below the top edge and clear of the corner buttons.
    std::vector<std::pair<const char*, engine::Node*>> corners = {{"back", puzzle->getBotonBack()},
                                                                   {"help", puzzle->getBotonHelp()},
                                                                   {"hint", puzzle->getBotonHint()},
                                                                   {"hint counter", puzzle->getContadorHints()}};
    for (const farmer_layout::CharacterFacts& f : farmer_layout::kCharacters) {
        Protagonista* p = character(f.who);
        // Measured once, while the characters stand on their left spots. The loop shifts this box
        // by the distance between the two spots instead of moving anyone: from x 100 to x 700 it
        // goes 600 to the right, and for the left bank the shift is zero.
        const engine::Rect atLeft = p->getWorldBoundingBox();
        const Vec2 home = layout::at(f.left);
        for (Place bank : {Place::Left, Place::Right}) {
            const Vec2 spot = layout::at(bank == Place::Left ? f.left : f.right);
            engine::Rect box = atLeft;
            box.origin = Vec2(box.origin.x + spot.x - home.x, box.origin.y + spot.y - home.y);
            const char* side = bank == Place::Left ? "left" : "right";
            // Half a unit of tolerance absorbs rounding in the scaled box.
            EXPECT_LE(box.maxY(), vs.height + 0.5f) << f.image << " " << side << " reaches " << box.maxY();
            for (const auto& [name, node] : corners) {
                ASSERT_NE(node, nullptr) << name;
                const engine::Rect b = node->getWorldBoundingBox();
                EXPECT_FALSE(box.intersectsRect(b)) << f.image << " " << side << " under the " << name << " button: top "
                                                    << box.maxY() << " x " << box.minX() << ".." << box.maxX()
                                                    << ", button from y " << b.minY() << " x " << b.minX() << ".."
                                                    << b.maxX();
            }
        }
    }
    // The boat floats at both berths: water under the middle of its keel.
    Barca* boat = puzzle->getBarca();
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->getLocalZOrder(), farmer_layout::Z_BOAT);
    // A high number puts the boat behind the characters for touches, so a passenger's visible
    // figure takes the tap before the hull does.
    EXPECT_EQ(boat->getTouchPriority(), 1000);
    for (bool left : {true, false}) {
        const Vec2 berth = boat->berth(left);
        // Sampled 0.45 of the boat's height below the berth point, low on the hull, for both the
        // left and the right berth.
        const SDL_Color c = px.at(bg, Vec2(berth.x, berth.y - 0.45f * boat->getContentSize().height));
        EXPECT_TRUE(water(c)) << (left ? "left" : "right") << " rgb " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    ASSERT_NE(boat->getFoam(), nullptr);
    EXPECT_EQ(boat->getAlertaMover(), nullptr);
}

// ---- play ------------------------------------------------------------------------------------------

TEST_F(FarmerTest, SolvedByTapsShowsTheSuccessPanelAndStoresThreeStars) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    // Odd-numbered crossings go right and even-numbered ones come back, so the seventeenth ends on
    // the right bank.
    for (std::size_t i = 0; i < kSolution.size(); ++i) {
        SCOPED_TRACE("crossing " + std::to_string(i + 1));
        cross(kSolution[i]);
        // Fatal on purpose: after a refused crossing the boat is on the wrong side and the
        // remaining steps would report nothing useful.
        ASSERT_EQ(incidentPanel(), nullptr) << where();
        EXPECT_EQ(freeSeats(), 2) << "everyone is set ashore on arrival";
        expectOnTheirSpots();
        if (i + 1 < kSolution.size()) {
            EXPECT_EQ(successPanel(), nullptr);
        }
    }
    EXPECT_EQ(where(), "RRRRRRRR>");
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(puzzle->getStars(), 3);
    EXPECT_TRUE(store()->getNivelSuperadoLogica(kLevel));
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
    // Of the 17 crossings, 11 carry two and 6 carry one, which gives the 11 x 2 + 6 = 28 boardings
    // used in the next check.
    EXPECT_EQ(effects(kMotor), 17);
    EXPECT_EQ(effects(kJump), 2 * 28);  // 28 boardings, each with its landing
    EXPECT_EQ(effects(kRefused), 0);
}

TEST_F(FarmerTest, BoardingShowsTheMoveButtonAndCrossingCarriesThePassengers) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    // The dog boards first and alone, so the boat has a passenger but nobody to steer. The farmer
    // joins later and the button appears with him.
    tapCharacter(T::Perro);
    rt->wait(0.6);
    EXPECT_EQ(place(T::Perro), Place::Aboard);
    EXPECT_EQ(character(T::Perro)->getParent(), puzzle->getBarca()) << "it rides in the boat";
    EXPECT_EQ(character(T::Perro)->getLocalZOrder(), farmer_layout::Z_PASSENGER);
    EXPECT_EQ(puzzle->getBarca()->getAlertaMover(), nullptr) << "the dog cannot steer";
    tapBoat();
    rt->wait(0.1);
    EXPECT_FALSE(model().carrierMoving()) << "a boat holding only animals does not react";
    EXPECT_EQ(infoBox(), nullptr);

    tapCharacter(T::Granjero);
    rt->wait(0.6);
    BarcaMover* mover = puzzle->getBarca()->getAlertaMover();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->getTag(), Barca::TAG_MOVE);
    tapBoat();
    EXPECT_TRUE(model().carrierMoving());
    rt->wait(1.0);
    // The position is relative to the boat, so it should stay the same while the boat itself
    // travels.
    const Vec2 dogInBoat = character(T::Perro)->getPosition();
    rt->wait(0.9);
    // Confirms that 1.9 s in, the boat is still under way. Otherwise the two positions would not
    // both come from the crossing.
    ASSERT_TRUE(model().carrierMoving());
    EXPECT_FLOAT_EQ(character(T::Perro)->getPositionX(), dogInBoat.x) << "the passenger keeps its seat";
    rt->wait(0.8);
    EXPECT_EQ(where(), "RLLLLLLR>");
    expectOnTheirSpots();
    EXPECT_EQ(puzzle->getBarca()->getAlertaMover(), nullptr) << "nobody aboard: the button goes";
}

// A tap boards what is under the finger: the figures answer on themselves, not on the empty
// corners of their pictures, and a passenger not on the boat's hull that hides it.
TEST_F(FarmerTest, ATapBoardsTheFigureUnderTheFinger) {
    struct Case {
        const char* what;
        Vec2 at;  // at 960x640
        T boards;
    };
    // The three points lie where pictures overlap, so each case depends on the figures' outlines
    // and on who is asked first, not on the rectangles alone.
    const Case cases[] = {
        {"the dog's body, under a duck's picture", {86.f, 280.f}, T::Perro},
        {"the duck's head", {115.f, 240.f}, T::Pato1},
        {"the farmer's hat, over the dog's picture", {192.f, 380.f}, T::Granjero},
    };
    launchGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a newly entered level, so the character boarded by the case before
        // is back on the left bank.
        ASSERT_NE(enter(), nullptr);
        tap(c.at);
        rt->wait(0.6);
        // Looks at the other seven characters as well, because the wrong one boarding, or two at
        // once, would be just as much an error.
        for (T who : farmer::CHARACTERS)
            EXPECT_EQ(place(who), who == c.boards ? Place::Aboard : Place::Left) << static_cast<int>(who);
    }
    // With the dog aboard, a tap on the hull in front of it is the boat's, not the dog's.
    ASSERT_NE(enter(), nullptr);
    tapCharacter(T::Perro);
    rt->wait(0.6);
    ASSERT_EQ(place(T::Perro), Place::Aboard);
    const engine::Rect dog = character(T::Perro)->getWorldBoundingBox();
    const engine::Rect boat = puzzle->getBarca()->getWorldBoundingBox();
    // A quarter of the way up the hull, at the dog's middle: inside the dog's column but on the
    // part of the boat that hides it. The second tap is at 0.6 of the dog's own height, above the
    // hull.
    tap(Vec2(dog.midX(), boat.minY() + 0.25f * boat.size.height));
    rt->wait(0.6);
    EXPECT_EQ(place(T::Perro), Place::Aboard);
    tap(Vec2(dog.midX(), dog.minY() + 0.6f * dog.size.height));
    rt->wait(0.6);
    EXPECT_EQ(place(T::Perro), Place::Left) << "its visible part still takes it ashore";
}

TEST_F(FarmerTest, RefusedTapsAndCrossings) {
    launchGame();
    struct Row {
        const char* name;
        std::vector<T> board;        // boarded from the start, in order
        bool boat;                   // then the boat is tapped
        int incident;                // the panel's code, -1 for none
        bool emptyBox;               // the "empty boat" box
    };
    // The rows are independent and start with everyone on the left. The farmer alone leaves the
    // dog behind with the others, code 0; girl and dog share the boat without him, code 1; the boy
    // alone leaves the girl with the ducks, code 5. In the last row the farmer stays with the dog
    // and the girl goes along, so the boat leaves.
    const Row rows[] = {
        {"the empty boat", {}, true, -1, true},
        {"the farmer leaves the dog with the others", {T::Granjero}, true, 0, false},
        {"the dog with the girl aboard", {T::Nina, T::Perro}, true, 1, false},
        {"the boy rows off, leaving the girl with the ducks", {T::Nino}, true, 5, false},
        {"the boy and the girl cross while the farmer minds the dog", {T::Nino, T::Nina}, true, -1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(enter(), nullptr);
        for (T who : r.board) {
            tapCharacter(who);
            rt->wait(0.6);
        }
        // Taken after the boarding, so it includes who is in the boat: with the farmer aboard it
        // reads "LLLLLLLB<". A refusal has to leave exactly this.
        const std::string before = where();
        // The jumps made while boarding are dropped from the record, so the motor count below
        // belongs to this one tap.
        recorder()->clearRecords();
        tapBoat();
        rt->wait(0.1);
        // The two kinds of refusal look different: an empty boat brings the information box, a
        // dangerous crossing the incident panel. Their common part is that neither the boat nor
        // the motor starts.
        const bool refused = r.incident >= 0 || r.emptyBox;
        EXPECT_EQ(model().carrierMoving(), !refused);
        EXPECT_EQ(effects(kMotor), refused ? 0 : 1);
        if (refused) {
            EXPECT_EQ(where(), before) << "nothing moves";
        }
        LayerSituacionNoOk* panel = incidentPanel();
        EXPECT_EQ(panel != nullptr, r.incident >= 0);
        LayerInfo* box = infoBox();
        EXPECT_EQ(box != nullptr, r.emptyBox);
        if (box) {
            EXPECT_EQ(box->getTexto(), text("HARDBRIDGE_BOAT_EMPTY"));
            tap(box->getCloseButton());
            rt->wait(0.5);
        }
        if (panel) {
            // The panel's pictures are those of the incident's code.
            const char* const* pictures = LayerSituacionNoOk::picturesFor(r.incident);
            // The incident's code must have pictures belonging to it; a null here would leave the
            // panel with nothing to show.
            ASSERT_NE(pictures, nullptr);
            tap(Vec2(10.f, 10.f));  // any tap closes it
            rt->wait(0.1);
            EXPECT_EQ(incidentPanel(), nullptr);
        }
    }

    // Taps refused with the sound: the boat is at the other bank, or full.
    ASSERT_NE(enter(), nullptr);
    // The farmer and the dog take both seats and make a permitted pair, so the same setup serves
    // the full boat, the crossing and the far bank in turn. The refused counts are running totals,
    // 1, 2 and 3.
    tapCharacter(T::Granjero);
    rt->wait(0.6);
    tapCharacter(T::Perro);
    rt->wait(0.6);
    recorder()->clearRecords();
    tapCharacter(T::Nino);
    EXPECT_EQ(effects(kRefused), 1) << "the boat is full";
    EXPECT_EQ(place(T::Nino), Place::Left);
    tapBoat();
    tapCharacter(T::Nina);
    EXPECT_EQ(effects(kRefused), 2) << "the boat is crossing";
    // The boat lands on the right while the girl is still on the left, so her third tap is refused
    // because of the bank and no longer because of the movement.
    rt->wait(2.7);
    tapCharacter(T::Nina);
    EXPECT_EQ(effects(kRefused), 3) << "the boat is at the other bank";
}

TEST_F(FarmerTest, TheBoatWaitsForThePassengerStillJumpingIn) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    tapCharacter(T::Nina);
    rt->wait(0.6);
    // The dog is tapped, then at once the boat: it must not leave with the dog in the air.
    rt->tap(freePoint(character(T::Perro)->getWorldBoundingBox(), character(T::Perro)));
    tapBoat();
    // The tap on the boat is simply dropped during the jump. It is neither remembered for later
    // nor judged as a crossing, so no incident appears either.
    EXPECT_TRUE(model().pieceMoving(farmer::piece(T::Perro)));
    EXPECT_FALSE(model().carrierMoving());
    EXPECT_EQ(incidentPanel(), nullptr);
    rt->wait(0.6);
    // The same tap once the dog is seated. The girl and the dog are now aboard without the farmer,
    // and the rules are applied to the real passengers.
    tapBoat();
    ASSERT_NE(incidentPanel(), nullptr) << "with the dog seated, the girl's crossing is refused";
    EXPECT_FALSE(model().carrierMoving());
    // Both remain in the boat on the left bank: the refusal does not put them ashore.
    EXPECT_EQ(where(), "BLLLLLBL<");
}

// ---- the hint ---------------------------------------------------------------------------------------

TEST_F(FarmerTest, TheHintFollowedToTheEndSolvesTheLevel) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    cross({T::Perro, T::Granjero});  // the hint starts from the start whatever the player did
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    // The dog and the farmer had already crossed, and granting the hint put them back.
    EXPECT_EQ(where(), "LLLLLLLL<");
    ASSERT_NE(hintNotice(), nullptr);
    ASSERT_NE(infoBox(), nullptr);
    EXPECT_EQ(infoBox()->getTexto(), text(puzzle::GUIDE_NOTICE)) << "the notice says to tap the glowing piece";
    EXPECT_EQ(puzzle->getSpriteHint(), nullptr) << "the first step shows after 2 s";
    // Just past the 2 s delay, so the first piece is lit by the time the notice is closed.
    rt->wait(2.1);
    tap(infoBox()->getCloseButton());
    rt->wait(0.5);
    // The steps are read from the level's own script, so the test follows it whatever its length.
    const puzzle::HintScript& script = farmer::hintScript();
    for (std::size_t i = 0; i < script.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // A step names either the boat or a character, and a character's piece number is also its
        // enum value, which the casts below rely on.
        const int piece = script[i].piece;
        engine::Sprite* lit = puzzle->getSpriteHint();
        ASSERT_NE(lit, nullptr);
        if (piece == farmer::BOAT_PIECE) {
            EXPECT_EQ(lit, puzzle->getBarca());
            const int seatsBefore = freeSeats();
            tapBoat();
            ASSERT_TRUE(model().carrierMoving()) << where();
            // Shorter than the 2.7 s of cross(), because nobody jumps ashore by themselves during
            // the hint. Landing is a step of its own, a tap on the character aboard.
            rt->wait(2.1);
            EXPECT_EQ(freeSeats(), seatsBefore) << "during the hint the passengers stay aboard";
        } else {
            EXPECT_EQ(lit, character(static_cast<T>(piece)));
            tapCharacter(static_cast<T>(piece));
            rt->wait(0.6);
        }
        // The glow changes the sprite's colour; red at 255 again shows that it was reset. lit
        // still points to the piece tapped, although the script may have moved on to the next.
        EXPECT_EQ(lit->getColor().r, 255) << "the piece tapped stops glowing";
        ASSERT_EQ(incidentPanel(), nullptr) << where();
        // True up to the last but one step and false after the last, so the hint ends neither
        // early nor late.
        ASSERT_EQ(puzzle->estaEnHint(), i + 1 < script.size()) << "past its last step the hint ends";
    }
    EXPECT_EQ(where(), "RRRRRRRR>");
    EXPECT_EQ(puzzle->getSpriteHint(), nullptr);
    ASSERT_NE(successPanel(), nullptr);
    EXPECT_EQ(store()->getNivelStarsLogica(kLevel), 3);
}

TEST_F(FarmerTest, LeavingTheHintTwiceEndsItCleanly) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    // The second round begins with the farmer and the boy still aboard from the first. Finding the
    // same two opening steps shows that the hint restores the start and keeps nothing of the round
    // before.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        askHint();
        ASSERT_TRUE(puzzle->estaEnHint());
        rt->wait(2.1);
        ASSERT_NE(infoBox(), nullptr);
        tap(infoBox()->getCloseButton());  // the notice
        rt->wait(0.5);
        ASSERT_EQ(puzzle->getSpriteHint(), character(T::Granjero));
        tapCharacter(T::Granjero);  // followed
        rt->wait(0.6);
        ASSERT_EQ(puzzle->getSpriteHint(), character(T::Perro));
        // The boy is not the lit piece, so this tap leaves the script. The farmer holds one seat,
        // which leaves room for the boy to board.
        tapCharacter(T::Nino);  // left: the boy instead of the dog
        EXPECT_FALSE(puzzle->estaEnHint());
        EXPECT_EQ(puzzle->getSpriteHint(), nullptr);
        EXPECT_EQ(character(T::Perro)->getColor().r, 255) << "the dog stops glowing";
        EXPECT_EQ(hintNotice(), nullptr);
        LayerInfo* box = infoBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTexto(), text("HARDBRIDGE_DONT_FOLLOW_HINT"));
        rt->wait(3.0);
        // Compared by address, so a box that closed and was replaced by an identical one would
        // fail too.
        ASSERT_EQ(infoBox(), box) << "nothing closes the box but its button";
        // The boy's tap played as a tap: he boarded (the boat still keeps its passengers only
        // while the hint runs).
        EXPECT_EQ(place(T::Nino), Place::Aboard);
        ASSERT_FALSE(puzzle->holdsPassengers());
        // At a window width of 960 this is x = 864, the button's usual place.
        EXPECT_FLOAT_EQ(puzzle->getBotonHint()->getPositionX(), 0.9f * win().width) << "the buttons are back";
        tap(box->getCloseButton());
        rt->wait(0.5);
        EXPECT_EQ(infoBox(), nullptr);
    }
}

TEST_F(FarmerTest, AHintStoppedAndAskedAgainWithinASecondStartsOnce) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    askHint();
    rt->wait(0.4);
    tap(hintNotice()->getStopButton());
    EXPECT_FALSE(puzzle->estaEnHint());
    rt->wait(0.4);
    askHint();
    ASSERT_TRUE(puzzle->estaEnHint());
    // The first request was about 2.3 s ago and the second 1.5 s. A delay left over from the first
    // would have lit the farmer by now, so the check after this wait catches it.
    rt->wait(1.5);
    EXPECT_EQ(puzzle->getSpriteHint(), nullptr) << "the first step comes 2 s after the last start";
    rt->wait(0.6);
    EXPECT_EQ(puzzle->getSpriteHint(), character(T::Granjero));
    EXPECT_EQ(puzzle->getPasoHint(), 1);
    // More than another full delay passes without a tap. A second script would have advanced the
    // step number in that time.
    rt->wait(3.0);
    EXPECT_EQ(puzzle->getPasoHint(), 1) << "one script: no second first step";
    EXPECT_EQ(puzzle->guidedPiece(), static_cast<int>(T::Granjero));
    tap(hintNotice()->getStopButton());
    EXPECT_EQ(puzzle->getSpriteHint(), nullptr);
    EXPECT_EQ(character(T::Granjero)->getColor().r, 255);
    // The hint left everyone on the left bank, so the ordinary first crossing works and, with the
    // hint over, its passengers land on arrival.
    cross({T::Perro, T::Granjero});
    EXPECT_EQ(freeSeats(), 2) << "after the hint the boat unloads again";
}

// ---- retry, leaving, the selector ---------------------------------------------------------------------

TEST_F(FarmerTest, RetryAndBackInMidCrossing) {
    launchGame();
    ASSERT_NE(enter(), nullptr);
    tapCharacter(T::Perro);
    tapCharacter(T::Granjero);
    // One wait is enough for both, as the two jumps overlap.
    rt->wait(0.6);
    tapBoat();
    rt->wait(1.0);
    // Kept just to compare addresses after the restart; it is not used to reach into the scene
    // once Retry has replaced it. Retry is called directly because the level has no button for it.
    HardBridgeScene* old = puzzle;
    old->Retry(nullptr);
    rt->frames(1);
    HardBridgeScene* fresh = HardBridgeScene::getInstance();
    ASSERT_NE(fresh, old);
    // Longer than what was left of the old 2 s crossing plus the 0.6 s landing, so a leftover
    // arrival would have shown up.
    rt->wait(3.0);
    ASSERT_EQ(HardBridgeScene::getInstance(), fresh);
    // The helpers work on puzzle, which still points to the replaced scene until this line.
    puzzle = fresh;
    EXPECT_EQ(where(), "LLLLLLLL<") << "the old crossing never reached the new level";
    expectOnTheirSpots();

    cross({T::Perro});  // boards, but the boat holding only the dog stays
    tapCharacter(T::Granjero);
    rt->wait(0.6);
    tapBoat();
    rt->wait(1.0);
    // Leaves about 1 s into the crossing, so the boat's arrival would fall after the scene is
    // gone.
    tap(puzzle->getBotonBack());
    rt->wait(0.6);
    ASSERT_NE(child<Levels>(running()), nullptr);
    EXPECT_EQ(HardBridgeScene::getInstance(), nullptr);
    // Gives the abandoned crossing time to have ended. The music is checked after that, so a late
    // action of the level that changed or stopped it would be noticed.
    rt->wait(2.0);
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), "sounds/hawaii.mp3") << "the selector's music plays";
    EXPECT_TRUE(engine::Audio::instance().isBackgroundMusicPlaying());
}

TEST_F(FarmerTest, TheSelectorOpensLevelEleven) {
    launchGame();
    // A fatal assertion inside a helper ends just the helper; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(openFromSelector());
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(HardBridgeScene::getInstance(), puzzle);
    EXPECT_EQ(Variables::CURRENT_SCENE, kLevel);
    EXPECT_EQ(std::string(Levels::nombreEscena(kLevel)), puzzle->typeName());
    EXPECT_EQ(engine::Audio::instance().currentMusicPath(), HardBridgeScene::MUSIC);
    cross({T::Perro, T::Granjero});
    EXPECT_EQ(where(), "RLLLLLLR>");
}

// ---- pictures -------------------------------------------------------------------------------------------

// The level drawn at each stage; QUANDRIX_FARMER_SHOTS keeps the pictures in that folder.
TEST_P(FarmerScreenTest, Screenshots) {
    const std::string dir = shotDir("QUANDRIX_FARMER_SHOTS");
    const Screen& sc = GetParam();
    const std::string at = dir + "/farmer-" + sc.name + "-";
    launchGame(sc.width, sc.height);
    ASSERT_NE(enter(), nullptr);
    // Every character on its right-bank spot at once, for a look at the far bank.
    for (const farmer_layout::CharacterFacts& f : farmer_layout::kCharacters) character(f.who)->setPosition(layout::at(f.right));
    // Just the pictures were moved; the model still has everyone on the left. The level is entered
    // afresh before anything is played.
    EXPECT_TRUE(rt->screenshot(at + "0-far-bank.png"));
    ASSERT_NE(enter(), nullptr);
    EXPECT_TRUE(rt->screenshot(at + "1-start.png"));
    tapCharacter(T::Perro);
    tapCharacter(T::Granjero);
    rt->wait(0.6);
    EXPECT_TRUE(rt->screenshot(at + "2-aboard.png"));
    tapBoat();
    rt->wait(1.0);
    EXPECT_TRUE(rt->screenshot(at + "3-crossing.png"));
    // Completes the 2.7 s that cross() allows, so this hand-made crossing stands for step 0 of the
    // solution and the loop continues from step 1.
    rt->wait(1.7);
    for (std::size_t i = 1; i < 8; ++i) cross(kSolution[i]);
    // Eight crossings are done: the beavers and the girl are on the right, the rest on the left
    // with the boat, "LLRRLLRL<".
    EXPECT_TRUE(rt->screenshot(at + "4-midway.png"));
    for (std::size_t i = 8; i < kSolution.size(); ++i) cross(kSolution[i]);
    EXPECT_TRUE(rt->screenshot(at + "5-won.png"));
    ASSERT_NE(enter(), nullptr);
    // The farmer alone is a refused crossing, so the picture shows the incident panel over the
    // level.
    tapCharacter(T::Granjero);
    rt->wait(0.6);
    tapBoat();
    rt->wait(0.2);
    EXPECT_TRUE(rt->screenshot(at + "6-refused.png"));
    // The guided hint: its notice, then the first piece glowing.
    ASSERT_NE(enter(), nullptr);
    askHint();
    rt->wait(0.5);
    EXPECT_TRUE(rt->screenshot(at + "7-hint-notice.png"));
    ASSERT_NE(infoBox(), nullptr);
    tap(infoBox()->getCloseButton());
    // With the 0.5 s before it this passes the 2 s delay of the first step, so the farmer is
    // glowing in the picture.
    rt->wait(1.75);
    ASSERT_EQ(puzzle->getSpriteHint(), character(T::Granjero));
    EXPECT_TRUE(rt->screenshot(at + "8-hint-glow.png"));
    tap(hintNotice()->getStopButton());
}

}  // namespace
