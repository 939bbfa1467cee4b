// The rules of Logic level 11 on the shared crossing model (no engine): boarding and unloading, the crossing check
// against the plain rules over every position the level can reach, the boat that waits for a
// jumping passenger, and the 49-step hint replayed on the model.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "source/puzzles/farmer/farmer_rules.h"

namespace {

using crossing::Change;
using crossing::CrossingModel;
using crossing::Place;
using crossing::Position;
using crossing::Refusal;
using farmer::Incident;
using T = farmer::TipoProtagonista;
using Kind = Change::Kind;

constexpr int id(T who) { return farmer::piece(who); }

// A position written in the order dog, boy, beaver 1, beaver 2, duck 1, duck 2, girl, farmer
// (L left bank, R right bank, B aboard), then the boat's side: "<" left, ">" right.
Position pos(const std::string& s) {
    Position p;
    for (std::size_t i = 0; i < farmer::NUM_CHARACTERS; ++i)
        p.places.push_back(s[i] == 'L' ? Place::Left : s[i] == 'R' ? Place::Right : Place::Aboard);
    p.carrierOnLeft = s[8] == '<';
    return p;
}

std::string text(const Position& p) {
    std::string s;
    for (Place l : p.places) s += l == Place::Left ? 'L' : l == Place::Right ? 'R' : 'B';
    return s + (p.carrierOnLeft ? '<' : '>');
}

CrossingModel start() { return CrossingModel(farmer::levelRules()); }
CrossingModel at(const std::string& s) {
    auto m = CrossingModel::at(farmer::levelRules(), pos(s));
    EXPECT_TRUE(m) << s;
    return m ? *m : start();
}
CrossingModel at(const Position& p) { return *CrossingModel::at(farmer::levelRules(), p); }

// Ends every jump under way, as the scene does when the animations end.
void settle(CrossingModel& m) {
    for (T who : farmer::CHARACTERS)
        if (m.pieceMoving(id(who))) m.jumpEnded(id(who));
}

bool forbidden(const Change& c) { return c.kind == Kind::Refused && c.reason == Refusal::Forbidden; }

// A crossing whole: the boat leaves, arrives, and (outside the hint) sets everyone aboard ashore.
Change crossAndArrive(CrossingModel& m, bool setAshore) {
    const Change c = m.tapCarrier();
    if (c.kind != Kind::Cross) return c;
    for (const Change& landed : m.arrive(setAshore)) EXPECT_EQ(landed.kind, Kind::Land);
    settle(m);
    return c;
}

TEST(FarmerRules, TapsOnCharacters) {
    struct Case {
        const char* name;
        const char* position;
        T who;
        Kind kind;
        int seat;
        Place bank;
    };
    const std::vector<Case> cases = {
        {"boards the first free seat", "LLLLLLLL<", T::Granjero, Kind::Board, 0, Place::Left},
        {"then the second", "LLLLLLLB<", T::Perro, Kind::Board, 1, Place::Left},
        {"the boat is full", "BLLLLLLB<", T::Nino, Kind::Refused, -1, Place::Left},
        {"the boat is at the other bank", "LLLLLLLL>", T::Nina, Kind::Refused, -1, Place::Left},
        {"from the right bank", "RLLLLLLL>", T::Perro, Kind::Board, 0, Place::Left},
        {"aboard lands on the boat's bank", "BLLLLLLB>", T::Perro, Kind::Land, 0, Place::Right},
        {"aboard lands on the left", "LLLLLLBL<", T::Nina, Kind::Land, 0, Place::Left},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CrossingModel m = at(k.position);
        const Change c = m.tapPiece(id(k.who));
        EXPECT_EQ(c.kind, k.kind);
        EXPECT_TRUE(farmer::reachesGuide(id(k.who), c)) << "a tap that got past 'busy' reaches the hint";
        if (k.kind == Kind::Board) {
            EXPECT_EQ(c.seat, k.seat);
            EXPECT_EQ(m.place(id(k.who)), Place::Aboard);
            EXPECT_EQ(m.seatOf(id(k.who)), k.seat);
            EXPECT_EQ(m.inSeat(k.seat), id(k.who));
        }
        if (k.kind == Kind::Land) {
            EXPECT_EQ(c.seat, k.seat);
            EXPECT_EQ(c.bank, k.bank);
            EXPECT_EQ(m.place(id(k.who)), k.bank);
            EXPECT_EQ(m.inSeat(k.seat), -1);
            m.jumpEnded(id(k.who));
            EXPECT_EQ(m.seatOf(id(k.who)), -1);
        }
        if (k.kind == Kind::Refused) {
            EXPECT_EQ(text(m.position()), k.position);
        }
    }
}

TEST(FarmerRules, BusyTapsAreRefusedAndDoNotReachTheHint) {
    CrossingModel m = start();
    ASSERT_EQ(m.tapPiece(id(T::Granjero)).kind, Kind::Board);
    const Change again = m.tapPiece(id(T::Granjero));
    EXPECT_EQ(again.kind, Kind::Refused);
    EXPECT_FALSE(farmer::reachesGuide(id(T::Granjero), again));
    ASSERT_EQ(m.tapPiece(id(T::Perro)).kind, Kind::Board);
    settle(m);
    ASSERT_EQ(m.tapCarrier().kind, Kind::Cross);
    const Change duringCrossing = m.tapPiece(id(T::Nino));
    EXPECT_EQ(duringCrossing.kind, Kind::Refused);
    EXPECT_FALSE(farmer::reachesGuide(id(T::Nino), duringCrossing));
    const Change boatAgain = m.tapCarrier();
    EXPECT_EQ(boatAgain, Change::refused(Refusal::CarrierMoving)) << "a crossing boat ignores taps";
    EXPECT_FALSE(farmer::reachesGuide(farmer::BOAT_PIECE, boatAgain));
}

TEST(FarmerRules, TapsOnTheBoat) {
    struct Case {
        const char* name;
        const char* position;
        Kind kind;
        Incident incident;
        Refusal reason = Refusal::Forbidden;
    };
    constexpr Kind Forbidden = Kind::Refused;
    const std::vector<Case> cases = {
        {"empty", "LLLLLLLL<", Kind::Refused, Incident::DogBoy, Refusal::Empty},
        {"only animals aboard", "BLLLLLLL<", Kind::Refused, Incident::DogBoy, Refusal::NoRower},
        {"two ducks aboard", "LLLLBBLL<", Kind::Refused, Incident::DogBoy, Refusal::NoRower},
        {"farmer and dog first", "BLLLLLLB<", Kind::Cross, Incident::DogBoy},
        {"the dog with the boy aboard", "BBLLLLLL<", Forbidden, Incident::DogBoy},
        {"the dog with the girl aboard", "BLLLLRBL<", Forbidden, Incident::DogGirl},
        {"the farmer leaves the dog with the others", "LLLLLLLB<", Forbidden, Incident::DogBoy},
        {"the farmer leaves the dog with a beaver", "LRRLRRRB<", Forbidden, Incident::DogBeaver},
        {"the farmer leaves the dog with a duck", "LRRRRLRB<", Forbidden, Incident::DogDuck},
        {"the kids cross while the farmer minds the dog", "LBLLLLBL<", Kind::Cross, Incident::DogBoy},
        {"the kids go to the dog waiting alone", "RBLLLLBL<", Forbidden, Incident::DogAwaitsKids},
        {"the boy rows alone to the beavers, the girl stays", "LBLLLLRL>", Forbidden, Incident::BoyBeaver},
        {"the boy rows to a beaver, the girl stays", "RBRLRRLR<", Forbidden, Incident::BoyBeaver},
        {"the boy rows off, leaving the girl with a duck", "RBRRRLRR>", Forbidden, Incident::GirlDuck},
        {"the girl rows off, leaving the boy with the beavers", "LLLLLLBB<", Forbidden, Incident::BoyBeaver},
        {"the boy and the girl together", "RBLLRRBR<", Kind::Cross, Incident::DogBoy},
        {"the farmer alone back", "RLLLLLLB>", Kind::Cross, Incident::DogBoy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CrossingModel m = at(k.position);
        const Change c = m.tapCarrier();
        EXPECT_EQ(c.kind, k.kind);
        if (k.kind == Kind::Refused) {
            EXPECT_EQ(c.reason, k.reason);
            if (k.reason == Refusal::Forbidden) {
                EXPECT_EQ(c.code, static_cast<int>(k.incident));
            }
        }
        EXPECT_EQ(farmer::reachesGuide(farmer::BOAT_PIECE, c), k.kind == Kind::Cross)
            << "only a crossing reaches the hint";
        if (k.kind == Kind::Cross) {
            EXPECT_TRUE(m.carrierMoving());
            EXPECT_NE(m.carrierOnLeft(), pos(k.position).carrierOnLeft);
        } else {
            EXPECT_EQ(text(m.position()), k.position) << "a refused crossing moves nothing";
        }
    }
}

TEST(FarmerRules, ArrivalSetsEveryoneAshore) {
    CrossingModel m = at("BLLLLLLB<");
    ASSERT_EQ(m.tapCarrier().kind, Kind::Cross);
    std::vector<int> ashore;
    for (const Change& c : m.arrive()) ashore.push_back(c.piece);
    EXPECT_EQ(ashore, (std::vector<int>{id(T::Perro), id(T::Granjero)})) << "seat by seat";
    EXPECT_FALSE(m.carrierMoving());
    EXPECT_TRUE(m.arrive().empty()) << "one arrival per crossing";
    EXPECT_EQ(text(m.position()), "RLLLLLLR>");

    // The dog alone cannot take the boat back.
    settle(m);
    ASSERT_EQ(m.tapPiece(id(T::Perro)).kind, Kind::Board);
    settle(m);
    EXPECT_EQ(m.tapCarrier(), Change::refused(Refusal::NoRower));

    CrossingModel hold = at("BLLLLLLB<");
    ASSERT_EQ(hold.tapCarrier().kind, Kind::Cross);
    EXPECT_TRUE(hold.arrive(false).empty());
    EXPECT_FALSE(hold.carrierMoving());
    EXPECT_EQ(text(hold.position()), "BLLLLLLB>");
}

TEST(FarmerRules, TheBoatWaitsForAPassengerStillJumpingIn) {
    // The girl is aboard; the dog is tapped and the boat at once, in the same frame.
    CrossingModel m = at("LLLLLLBL<");
    ASSERT_EQ(m.tapPiece(id(T::Perro)).kind, Kind::Board);
    EXPECT_EQ(m.tapCarrier(), Change::refused(Refusal::Jumping));
    EXPECT_FALSE(m.carrierMoving());
    EXPECT_TRUE(m.carrierOnLeft());
    m.jumpEnded(id(T::Perro));
    const Change c = m.tapCarrier();
    EXPECT_TRUE(forbidden(c));
    EXPECT_EQ(c.code, static_cast<int>(Incident::DogGirl));

    // Likewise while a passenger is still jumping ashore.
    CrossingModel n = at("BLLLLLLB<");
    ASSERT_EQ(n.tapPiece(id(T::Perro)).kind, Kind::Land);
    EXPECT_EQ(n.tapCarrier(), Change::refused(Refusal::Jumping));
    n.jumpEnded(id(T::Perro));
    EXPECT_TRUE(forbidden(n.tapCarrier()));  // the farmer leaves the dog with the others

    // And when the last passenger is still jumping ashore, the boat is not yet "empty".
    CrossingModel o = at("LLLLLLLB<");
    ASSERT_EQ(o.tapPiece(id(T::Granjero)).kind, Kind::Land);
    EXPECT_EQ(o.tapCarrier(), Change::refused(Refusal::Jumping));
}

// The plain rules, written apart from the model's list: a group is in trouble when the dog is
// with someone and without the farmer, the boy with a beaver and without the girl, or the girl
// with a duck and without the boy. A crossing is allowed when the bank it leaves, the boat on the
// way, and the bank it reaches with the passengers set ashore are all out of trouble.
bool trouble(const std::set<T>& g) {
    const auto has = [&](T t) { return g.count(t) > 0; };
    if (has(T::Perro) && g.size() > 1 && !has(T::Granjero)) return true;
    if (has(T::Nino) && (has(T::Castor1) || has(T::Castor2)) && !has(T::Nina)) return true;
    if (has(T::Nina) && (has(T::Pato1) || has(T::Pato2)) && !has(T::Nino)) return true;
    return false;
}

bool crossingAllowed(const Position& p) {
    std::set<T> leaving, boat, reaching;
    for (T who : farmer::CHARACTERS) {
        const Place l = p.places[static_cast<std::size_t>(id(who))];
        const Place boatBank = p.carrierOnLeft ? Place::Left : Place::Right;
        if (l == Place::Aboard) {
            boat.insert(who);
            reaching.insert(who);
        } else if (l == boatBank) {
            leaving.insert(who);
        } else {
            reaching.insert(who);
        }
    }
    return !trouble(leaving) && !trouble(boat) && !trouble(reaching);
}

// Every position at rest the level can reach, through the model's own moves: boarding and
// unloading anyone, and crossing. Both ways of arriving are explored: with everybody set ashore
// (normal play) and with the passengers kept aboard (the hint).
TEST(FarmerRules, EveryReachableCrossingAgreesWithThePlainRules) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "passengers kept aboard" : "passengers set ashore");
        std::set<Position> seen{start().position()};
        std::deque<Position> todo{start().position()};
        int crossings = 0, refused = 0;
        bool solved = false;
        while (!todo.empty()) {
            const Position p = todo.front();
            todo.pop_front();
            std::vector<CrossingModel> next;
            for (T who : farmer::CHARACTERS) {
                CrossingModel m = at(p);
                const Change c = m.tapPiece(id(who));
                if (c.kind == Kind::Refused) continue;
                settle(m);
                next.push_back(m);
            }
            CrossingModel m = at(p);
            const bool steered = farmer::humanosMontados(m) > 0;
            const Change c = crossAndArrive(m, !hold);
            if (steered) {
                ++crossings;
                ASSERT_EQ(c.kind == Kind::Cross, crossingAllowed(p)) << text(p);
                if (c.kind == Kind::Cross) next.push_back(m);
                else ++refused;
            } else {
                ASSERT_NE(c.kind, Kind::Cross) << text(p);
            }
            for (const CrossingModel& n : next) {
                const Position q = n.position();
                if (n.outcome().isWon()) solved = true;
                if (seen.insert(q).second) todo.push_back(q);
            }
        }
        EXPECT_TRUE(solved);
        EXPECT_GT(refused, 0);
        EXPECT_GT(crossings, 100);
    }
}

TEST(FarmerRules, HintStepsAreAllLegalWithPassengersKeptAboardAndSolve) {
    CrossingModel m = start();
    ASSERT_EQ(farmer::hintScript().size(), 49u);
    int step = 0;
    for (const puzzle::HintStep& s : farmer::hintScript()) {
        SCOPED_TRACE("step " + std::to_string(step++));
        ASSERT_FALSE(s.isPause());
        const int piece = s.piece;
        Change c;
        if (piece == farmer::BOAT_PIECE) {
            c = m.tapCarrier();
            ASSERT_EQ(c.kind, Kind::Cross) << text(m.position());
            EXPECT_TRUE(m.arrive(false).empty());
        } else {
            c = m.tapPiece(piece);
            ASSERT_TRUE(c.kind == Kind::Board || c.kind == Kind::Land) << text(m.position());
            settle(m);
        }
        ASSERT_TRUE(farmer::reachesGuide(piece, c)) << "every step is a move the guide judges";
    }
    EXPECT_EQ(text(m.position()), "RRRRRRRR>");
    EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
}

TEST(FarmerRules, HintStepsBreakWhenTheBoatUnloadsOnArrival) {
    // Why the hint keeps the passengers aboard: with the normal unloading the script's fourth step
    // (index 3) taps the dog, which is already ashore on the right, and so boards it instead.
    CrossingModel m = start();
    for (int piece : {7, 0}) ASSERT_EQ(m.tapPiece(piece).kind, Kind::Board);
    settle(m);
    ASSERT_EQ(m.tapCarrier().kind, Kind::Cross);
    EXPECT_EQ(m.arrive().size(), 2u);
    EXPECT_EQ(farmer::hintScript()[3], puzzle::HintStep::tap(id(T::Perro)));
}

}  // namespace
