// The shared river-crossing model on its own, with a small made-up level: three pieces, two
// seats, only piece 0 may row, and pieces 1 and 2 must not be together on the bank away from the
// carrier. The levels' own rules are tested beside their models.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/game/crossing_test_support.h"

namespace {

using namespace crossing_test;
using crossing::AboardCounts;
using crossing::Banks;

// Builds a fresh rule set per call, so a test can alter its copy without touching another's. The
// defaults count passengers on the carrier's bank and judge only at rest; Verdicts and
// WherePassengersCount pass other values to see what each setting changes.
Rules smallLevel(AboardCounts aboard = AboardCounts::CarrierBank, bool judgedUnderWay = false) {
    Rules r;
    r.pieces = 3;
    r.seats = 2;
    r.crossesEmpty = false;
    r.rowers = {true, false, false};
    r.aboard = aboard;
    r.judgedUnderWay = judgedUnderWay;
    // The forbidden pair is looked for on the bank without the carrier only, so pieces 1 and 2 may
    // stand together beside it. Whether a passenger belongs to that bank depends on the aboard
    // setting, not on this rule.
    r.loss = [](const Banks& b) -> std::string {
        const Place away = b.unattended();
        return b.on(1, away) && b.on(2, away) ? "ONE_AND_TWO" : "";
    };
    r.stars = 2;
    return r;
}

// A model at rest in the written position, one letter per piece and then the carrier's side.
// Passengers are seated in piece order: "RBB>" puts piece 1 in seat 0 and piece 2 in seat 1. An
// impossible position fails the test but still returns the starting model, since EXPECT does not
// stop the caller and an empty optional must not be dereferenced.
CrossingModel at(const std::string& position, Rules rules = smallLevel()) {
    auto m = CrossingModel::at(std::move(rules), pos(position));
    EXPECT_TRUE(m.has_value()) << position;
    return m ? *m : CrossingModel(smallLevel());
}

// In the events, t and a number taps a piece, j and a number ends its jump, J ends all jumps, c
// taps the carrier and a is its arrival. The expected change is that of the last event reporting
// one, so "c a J" still shows the landing of piece 1.
TEST(CrossingModelTest, TapsFromPositions) {
    struct Row {
        const char* name;
        const char* start;
        const char* events;
        Change expected;
        const char* after;
        // False while a jump or a crossing is pending. Letters and side change at the tap, not
        // when the animation ends: after "t1" from "LLL<" the position already reads "LBL<", and
        // only this flag tells that piece 1 is in the air.
        bool still;
    };
    const Row rows[] = {
        {"the first to board takes seat 0", "LLL<", "t1", board(1, 0), "LBL<", false},
        {"the second takes seat 1", "LLL<", "t1 j1 t0", board(0, 1), "BBL<", false},
        {"two board at once, each in its own seat", "LLL<", "t2 t0", board(0, 1), "BLB<", false},
        {"boarding on the right bank", "RRL>", "t0", board(0, 0), "BRL>", false},
        {"a third finds no seat", "BBL<", "t2", refused(Refusal::Full), "BBL<", true},
        {"a full carrier is reported before the far bank", "BBR<", "t2", refused(Refusal::Full), "BBR<", true},
        {"a piece on the far bank", "LLL>", "t1", refused(Refusal::FarBank), "LLL>", true},
        {"a passenger lands on the carrier's bank", "BLL<", "t0", land(0, 0, Place::Left), "LLL<", false},
        {"landing on the right", "RBB>", "t2", land(2, 1, Place::Right), "RBR>", false},
        {"landing frees that passenger's own seat", "BBL<", "t1 j1 t2", board(2, 1), "BLB<", false},
        {"the freed seat 0 is taken next", "BBL<", "t0 j0 t2", board(2, 0), "LBB<", false},
        {"a boarding piece tapped again", "LLL<", "t1 t1", refused(Refusal::PieceMoving), "LBL<", false},
        {"a landing piece tapped again", "BLL<", "t0 t0", refused(Refusal::PieceMoving), "LLL<", false},
        {"the carrier does not cross empty", "LLL<", "c", refused(Refusal::Empty), "LLL<", true},
        {"nobody aboard may row", "LBL<", "c", refused(Refusal::NoRower), "LBL<", true},
        {"a rower takes the carrier over", "BBL<", "c", cross(Place::Right, {0, 1}), "BBL>", false},
        {"passengers keep seat order", "LLL<", "t1 t0 J c", cross(Place::Right, {1, 0}), "BBL>", false},
        {"no departure while a passenger jumps in", "LLL<", "t0 c", refused(Refusal::StillBoarding), "BLL<",
         false},
        {"a departure once the jump has ended", "LLL<", "t0 j0 c", cross(Place::Right, {0}), "BLL>", false},
        {"a piece tapped during a crossing", "BLL<", "c t1", refused(Refusal::CarrierMoving), "BLL>", false},
        {"a passenger tapped during a crossing", "BLL<", "c t0", refused(Refusal::CarrierMoving), "BLL>", false},
        {"the carrier tapped during a crossing", "BLL<", "c c", refused(Refusal::CarrierMoving), "BLL>", false},
        {"the arrival lands everybody", "BBL<", "c a", land(1, 1, Place::Right), "RRL>", false},
        {"and the landings end", "BBL<", "c a J", land(1, 1, Place::Right), "RRL>", true},
        {"an arrival with nothing crossing does nothing", "BLL<", "a", Change{}, "BLL<", true},
        {"the carrier leaves while a landing piece jumps off", "BBL<", "t1 c", cross(Place::Right, {0}), "BLL>",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CrossingModel m = at(row.start);
        const Change got = play(m, row.events);
        EXPECT_EQ(got, row.expected) << describe(got);
        EXPECT_EQ(text(m.position()), row.after);
        EXPECT_EQ(m.still(), row.still);
    }
}

TEST(CrossingModelTest, ARefusalChangesNothing) {
    // Six different reasons, in order: full, far bank, empty, no rower, carrier moving, still
    // boarding. The last two need an accepted event first to reach the state that refuses.
    const char* const cases[][2] = {
        {"BBL<", "t2"}, {"LLL>", "t1"}, {"LLL<", "c"}, {"LBL<", "c"}, {"BLL<", "c t1"}, {"LLL<", "t0 c"},
    };
    for (const auto& [start, events] : cases) {
        SCOPED_TRACE(std::string(start) + " " + events);
        CrossingModel m = at(start);
        // everything but the last event, then the refused one
        std::string before(events);
        const std::size_t cut = before.rfind(' ');
        const std::string last = cut == std::string::npos ? before : before.substr(cut + 1);
        // Without a space the prefix must be empty: substr(0, npos) would return the whole text
        // and the refused event would be played twice. "c t1" splits into "c" and "t1".
        before = cut == std::string::npos ? "" : before.substr(0, cut);
        play(m, before);
        const CrossingModel copy = m;
        // Stops here if the event was accepted, as the comparisons below would then mean nothing.
        // The position alone is not enough for them: it shows neither who sits in which seat nor
        // which jumps are running.
        ASSERT_EQ(play(m, last).kind, Change::Kind::Refused);
        EXPECT_EQ(m.position(), copy.position());
        EXPECT_EQ(m.aboard(), copy.aboard());
        EXPECT_EQ(m.carrierMoving(), copy.carrierMoving());
        for (int p = 0; p < m.pieceCount(); ++p) EXPECT_EQ(m.pieceMoving(p), copy.pieceMoving(p)) << p;
    }
}

// However taps and animation ends interleave, the seats name exactly the pieces aboard, each in
// one seat, and the number of passengers is the number of pieces aboard.
TEST(CrossingModelTest, SeatsAlwaysNameThePiecesAboard) {
    // A fixed seed gives the same 40,000 events on each run, so the game and event numbers in a
    // failure message can be replayed.
    std::mt19937 random(1234);
    for (int game = 0; game < 200; ++game) {
        CrossingModel m(smallLevel());
        for (int event = 0; event < 200; ++event) {
            // 0 to 2 tap a piece, 3 to 5 end one jump, 6 taps the carrier, 7 arrives and 8 ends
            // all three jumps. Many of these come when nothing is moving or the tap is refused,
            // and the seats must hold then too.
            const int roll = static_cast<int>(random() % 9);
            if (roll < 3) m.tapPiece(roll);
            else if (roll < 6) m.jumpEnded(roll - 3);
            else if (roll == 6) m.tapCarrier();
            else if (roll == 7) m.arrive();
            else for (int p = 0; p < 3; ++p) m.jumpEnded(p);
            int aboard = 0;
            for (int p = 0; p < 3; ++p) {
                if (m.place(p) != Place::Aboard) {
                    EXPECT_EQ(m.seatOf(p), -1);
                    continue;
                }
                ++aboard;
                ASSERT_GE(m.seatOf(p), 0) << "game " << game << " event " << event;
                // Seat and piece must name each other, which also rules out two pieces sharing a
                // seat, since a seat names one piece.
                EXPECT_EQ(m.inSeat(m.seatOf(p)), p);
            }
            ASSERT_EQ(m.passengers(), aboard) << "game " << game << " event " << event;
            // a carrier under way carries only passengers who have finished jumping in
            if (m.carrierMoving()) {
                for (int p : m.aboard()) EXPECT_FALSE(m.pieceMoving(p));
            }
        }
    }
}

TEST(CrossingModelTest, WherePassengersCount) {
    struct Row {
        AboardCounts aboard;
        const char* events;  // from "LLL<": piece 0 boards, then perhaps leaves
        std::optional<Place> counts;
    };
    // At rest CarrierBank and BankLeft agree; they part once the carrier leaves, Right against
    // Left for piece 0. The last row returns from the right bank, showing that BankLeft means the
    // bank of departure and not the left one.
    const Row rows[] = {
        {AboardCounts::Nowhere, "t0 j0", std::nullopt},
        {AboardCounts::Nowhere, "t0 j0 c", std::nullopt},
        {AboardCounts::CarrierBank, "t0 j0", Place::Left},
        {AboardCounts::CarrierBank, "t0 j0 c", Place::Right},
        {AboardCounts::BankLeft, "t0 j0", Place::Left},
        {AboardCounts::BankLeft, "t0 j0 c", Place::Left},
        {AboardCounts::BankLeft, "t0 j0 c a", Place::Right},
        {AboardCounts::BankLeft, "t0 j0 c a j0 t0 j0 c", Place::Right},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.aboard)) + ": " + row.events);
        CrossingModel m(smallLevel(row.aboard));
        play(m, row.events);
        EXPECT_EQ(m.banks().countsOn[0], row.counts);
        // Piece 1 never boards, so its bank must stay the same under each setting.
        EXPECT_EQ(m.banks().countsOn[1], Place::Left);
    }
}

TEST(CrossingModelTest, Verdicts) {
    using AC = AboardCounts;
    struct Row {
        const char* name;
        AC aboard;
        bool judgedUnderWay;
        const char* start;
        const char* events;
        puzzle::Outcome expected;
    };
    // "RRR<" also meets the loss rule, with 1 and 2 away from the carrier, so the win has to be
    // decided first. In the last row all three count on the right, yet nothing is won until the
    // passengers land.
    const Row rows[] = {
        {"the start", AC::CarrierBank, false, "LLL<", "", puzzle::Outcome::playing()},
        {"all on the right wins with the level's stars", AC::CarrierBank, false, "RRR>", "", puzzle::Outcome::won(2)},
        {"won whichever side the carrier is on", AC::CarrierBank, false, "RRR<", "", puzzle::Outcome::won(2)},
        {"one and two left behind", AC::CarrierBank, false, "LLL<", "t0 j0 c a", puzzle::Outcome::lost("ONE_AND_TWO")},
        {"not judged while under way", AC::CarrierBank, false, "LLL<", "t0 j0 c", puzzle::Outcome::playing()},
        {"judged under way where the level asks", AC::CarrierBank, true, "LLL<", "t0 j0 c",
         puzzle::Outcome::lost("ONE_AND_TWO")},
        {"one and two with the carrier", AC::CarrierBank, false, "RLL<", "", puzzle::Outcome::playing()},
        {"one and two on the far bank", AC::CarrierBank, false, "LRR<", "", puzzle::Outcome::lost("ONE_AND_TWO")},
        {"a passenger under way counts where the carrier goes", AC::CarrierBank, true, "LLL<", "t1 t0 J c",
         puzzle::Outcome::playing()},
        {"or on the bank it left", AC::BankLeft, true, "LLL<", "t1 t0 J c", puzzle::Outcome::lost("ONE_AND_TWO")},
        {"or on neither", AC::Nowhere, true, "LLL<", "t1 t0 J c", puzzle::Outcome::playing()},
        {"the last passengers land and win", AC::CarrierBank, false, "BBR<", "c a", puzzle::Outcome::won(2)},
        {"a win is not judged under way", AC::CarrierBank, false, "BBR<", "c", puzzle::Outcome::playing()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CrossingModel m = at(row.start, smallLevel(row.aboard, row.judgedUnderWay));
        play(m, row.events);
        EXPECT_EQ(m.outcome(), row.expected) << describe(m.outcome());
    }
}

TEST(CrossingModelTest, ACarrierThatMayCrossEmpty) {
    Rules r = smallLevel();
    r.crossesEmpty = true;
    CrossingModel m(r);
    // Piece 0 is still the only rower, but an empty carrier needs none. With nobody to land, the
    // arrival leaves no jump running and the model is still at once.
    EXPECT_EQ(m.tapCarrier(), cross(Place::Right, {}));
    EXPECT_TRUE(m.arrive().empty());
    EXPECT_FALSE(m.carrierOnLeft());
    EXPECT_TRUE(m.still());
}

TEST(CrossingModelTest, PositionsThatCannotBe) {
    // Three aboard exceed the two seats, and the next position has two letters for three pieces;
    // both give no model.
    EXPECT_FALSE(CrossingModel::at(smallLevel(), pos("BBB<")).has_value());
    EXPECT_FALSE(CrossingModel::at(smallLevel(), pos("LL<")).has_value());
    auto m = CrossingModel::at(smallLevel(), pos("BRB>"));
    ASSERT_TRUE(m.has_value());
    // Seats are filled without gaps: piece 1 is ashore, so piece 2 gets seat 1.
    EXPECT_EQ(m->inSeat(0), 0);
    EXPECT_EQ(m->inSeat(1), 2);
    EXPECT_TRUE(m->still());
}

}  // namespace
