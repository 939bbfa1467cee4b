// The rules of Logic level 11 on their own (no engine): boarding and unloading, the crossing check
// against the plain rules over every position the level can reach, the boat that waits for a
// jumping passenger, and the 49-step hint replayed on the model.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "source/puzzles/farmer/farmer_model.h"

namespace {

using farmer::Change;
using farmer::FarmerModel;
using farmer::HintGuide;
using farmer::Incident;
using farmer::Lugar;
using farmer::Position;
using T = farmer::TipoProtagonista;
using Kind = Change::Kind;

// A position written in the order dog, boy, beaver 1, beaver 2, duck 1, duck 2, girl, farmer
// (L left bank, R right bank, B aboard), then the boat's side: "<" left, ">" right.
Position pos(const std::string& s) {
    Position p;
    for (std::size_t i = 0; i < farmer::NUM_CHARACTERS; ++i)
        p.lugar[i] = s[i] == 'L' ? Lugar::Izquierda : s[i] == 'R' ? Lugar::Derecha : Lugar::Barca;
    p.boat = s[8] == '<' ? Lugar::Izquierda : Lugar::Derecha;
    return p;
}

std::string text(const Position& p) {
    std::string s;
    for (Lugar l : p.lugar) s += l == Lugar::Izquierda ? 'L' : l == Lugar::Derecha ? 'R' : 'B';
    return s + (p.boat == Lugar::Izquierda ? '<' : '>');
}

FarmerModel at(const std::string& s) {
    auto m = FarmerModel::at(pos(s));
    EXPECT_TRUE(m) << s;
    return m ? *m : FarmerModel{};
}

// Ends every jump under way, as the scene does when the animations end.
void settle(FarmerModel& m) {
    for (T who : farmer::CHARACTERS)
        if (m.isMoving(who)) m.jumpEnded(who);
}

// A crossing whole: the boat leaves, arrives, and (outside the hint) everyone aboard is tapped
// ashore in the unloading order the model gives.
Change crossAndArrive(FarmerModel& m) {
    const Change c = m.tapBoat();
    if (c.kind != Kind::Cross) return c;
    for (T who : m.arrival()) EXPECT_EQ(m.tapCharacter(who).kind, Kind::Unload);
    settle(m);
    return c;
}

TEST(FarmerModel, TapsOnCharacters) {
    struct Case {
        const char* name;
        const char* position;
        T who;
        Kind kind;
        int seat;
        Lugar bank;
    };
    const std::vector<Case> cases = {
        {"boards the first free seat", "LLLLLLLL<", T::Granjero, Kind::Board, 0, Lugar::Izquierda},
        {"then the second", "LLLLLLLB<", T::Perro, Kind::Board, 1, Lugar::Izquierda},
        {"the boat is full", "BLLLLLLB<", T::Nino, Kind::Refused, -1, Lugar::Izquierda},
        {"the boat is at the other bank", "LLLLLLLL>", T::Nina, Kind::Refused, -1, Lugar::Izquierda},
        {"from the right bank", "RLLLLLLL>", T::Perro, Kind::Board, 0, Lugar::Izquierda},
        {"aboard lands on the boat's bank", "BLLLLLLB>", T::Perro, Kind::Unload, 0, Lugar::Derecha},
        {"aboard lands on the left", "LLLLLLBL<", T::Nina, Kind::Unload, 0, Lugar::Izquierda},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FarmerModel m = at(k.position);
        const Change c = m.tapCharacter(k.who);
        EXPECT_EQ(c.kind, k.kind);
        EXPECT_TRUE(c.reachesHint) << "a tap that got past 'busy' reaches the hint";
        if (k.kind == Kind::Board) {
            EXPECT_EQ(c.seat, k.seat);
            EXPECT_EQ(m.lugar(k.who), Lugar::Barca);
            EXPECT_EQ(m.asiento(k.who), k.seat);
            EXPECT_EQ(m.occupant(k.seat), k.who);
        }
        if (k.kind == Kind::Unload) {
            EXPECT_EQ(c.seat, k.seat);
            EXPECT_EQ(c.bank, k.bank);
            EXPECT_EQ(m.lugar(k.who), k.bank);
            EXPECT_FALSE(m.seatTaken(k.seat));
            m.jumpEnded(k.who);
            EXPECT_EQ(m.asiento(k.who), -1);
        }
        if (k.kind == Kind::Refused) {
            EXPECT_EQ(text(m.position()), k.position);
        }
    }
}

TEST(FarmerModel, BusyTapsAreRefusedAndDoNotReachTheHint) {
    FarmerModel m;
    ASSERT_EQ(m.tapCharacter(T::Granjero).kind, Kind::Board);
    const Change again = m.tapCharacter(T::Granjero);
    EXPECT_EQ(again.kind, Kind::Refused);
    EXPECT_FALSE(again.reachesHint);
    ASSERT_EQ(m.tapCharacter(T::Perro).kind, Kind::Board);
    settle(m);
    ASSERT_EQ(m.tapBoat().kind, Kind::Cross);
    const Change duringCrossing = m.tapCharacter(T::Nino);
    EXPECT_EQ(duringCrossing.kind, Kind::Refused);
    EXPECT_FALSE(duringCrossing.reachesHint);
    EXPECT_EQ(m.tapBoat().kind, Kind::None) << "a crossing boat ignores taps";
}

TEST(FarmerModel, TapsOnTheBoat) {
    struct Case {
        const char* name;
        const char* position;
        Kind kind;
        Incident incident;
    };
    const std::vector<Case> cases = {
        {"empty", "LLLLLLLL<", Kind::EmptyBoat, Incident::DogBoy},
        {"only animals aboard", "BLLLLLLL<", Kind::None, Incident::DogBoy},
        {"two ducks aboard", "LLLLBBLL<", Kind::None, Incident::DogBoy},
        {"farmer and dog first", "BLLLLLLB<", Kind::Cross, Incident::DogBoy},
        {"the dog with the boy aboard", "BBLLLLLL<", Kind::Incident, Incident::DogBoy},
        {"the dog with the girl aboard", "BLLLLRBL<", Kind::Incident, Incident::DogGirl},
        {"the farmer leaves the dog with the others", "LLLLLLLB<", Kind::Incident, Incident::DogBoy},
        {"the farmer leaves the dog with a beaver", "LRRLRRRB<", Kind::Incident, Incident::DogBeaver},
        {"the farmer leaves the dog with a duck", "LRRRRLRB<", Kind::Incident, Incident::DogDuck},
        {"the kids cross while the farmer minds the dog", "LBLLLLBL<", Kind::Cross, Incident::DogBoy},
        {"the kids go to the dog waiting alone", "RBLLLLBL<", Kind::Incident, Incident::DogAwaitsKids},
        {"the boy rows alone to the beavers, the girl stays", "LBLLLLRL>", Kind::Incident, Incident::BoyBeaver},
        {"the boy rows to a beaver, the girl stays", "RBRLRRLR<", Kind::Incident, Incident::BoyBeaver},
        {"the boy rows off, leaving the girl with a duck", "RBRRRLRR>", Kind::Incident, Incident::GirlDuck},
        {"the girl rows off, leaving the boy with the beavers", "LLLLLLBB<", Kind::Incident, Incident::BoyBeaver},
        {"the boy and the girl together", "RBLLRRBR<", Kind::Cross, Incident::DogBoy},
        {"the farmer alone back", "RLLLLLLB>", Kind::Cross, Incident::DogBoy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FarmerModel m = at(k.position);
        const Change c = m.tapBoat();
        EXPECT_EQ(c.kind, k.kind);
        if (k.kind == Kind::Incident) {
            EXPECT_EQ(c.incident, k.incident);
        }
        EXPECT_EQ(c.reachesHint, k.kind == Kind::Cross) << "only a crossing reaches the hint";
        if (k.kind == Kind::Cross) {
            EXPECT_TRUE(m.isBarcaMoving());
            EXPECT_NE(m.estaBarcaIzquierda(), pos(k.position).boat == Lugar::Izquierda);
        } else {
            EXPECT_EQ(text(m.position()), k.position) << "a refused crossing moves nothing";
        }
    }
}

TEST(FarmerModel, ArrivalSetsEveryoneAshoreInOrder) {
    FarmerModel m = at("BLLLLLLB<");
    ASSERT_EQ(m.tapBoat().kind, Kind::Cross);
    EXPECT_EQ(m.arrival(), (std::vector<T>{T::Granjero, T::Perro}));
    EXPECT_FALSE(m.isBarcaMoving());
    EXPECT_TRUE(m.arrival().empty()) << "one arrival per crossing";

    // The dog alone cannot take the boat back.
    ASSERT_EQ(m.tapCharacter(T::Granjero).kind, Kind::Unload);
    ASSERT_EQ(m.tapCharacter(T::Perro).kind, Kind::Unload);
    settle(m);
    ASSERT_EQ(m.tapCharacter(T::Perro).kind, Kind::Board);
    settle(m);
    EXPECT_EQ(m.tapBoat().kind, Kind::None);

    FarmerModel hold = at("BLLLLLLB<");
    hold.setHoldPassengers(true);
    ASSERT_EQ(hold.tapBoat().kind, Kind::Cross);
    EXPECT_TRUE(hold.arrival().empty());
    EXPECT_EQ(text(hold.position()), "BLLLLLLB>");
}

TEST(FarmerModel, TheBoatWaitsForAPassengerStillJumpingIn) {
    // The girl is aboard; the dog is tapped and the boat at once, in the same frame.
    FarmerModel m = at("LLLLLLBL<");
    ASSERT_EQ(m.tapCharacter(T::Perro).kind, Kind::Board);
    EXPECT_EQ(m.tapBoat().kind, Kind::None);
    EXPECT_FALSE(m.isBarcaMoving());
    EXPECT_TRUE(m.estaBarcaIzquierda());
    m.jumpEnded(T::Perro);
    const Change c = m.tapBoat();
    EXPECT_EQ(c.kind, Kind::Incident);
    EXPECT_EQ(c.incident, Incident::DogGirl);

    // Likewise while a passenger is still jumping ashore.
    FarmerModel n = at("BLLLLLLB<");
    ASSERT_EQ(n.tapCharacter(T::Perro).kind, Kind::Unload);
    EXPECT_EQ(n.tapBoat().kind, Kind::None);
    n.jumpEnded(T::Perro);
    EXPECT_EQ(n.tapBoat().kind, Kind::Incident);  // the farmer leaves the dog with the others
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
        const Lugar l = p.lugar[static_cast<std::size_t>(who)];
        if (l == Lugar::Barca) {
            boat.insert(who);
            reaching.insert(who);
        } else if (l == p.boat) {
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
TEST(FarmerModel, EveryReachableCrossingAgreesWithThePlainRules) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "passengers kept aboard" : "passengers set ashore");
        std::set<Position> seen{Position{}};
        std::deque<Position> todo{Position{}};
        int crossings = 0, refused = 0;
        bool solved = false;
        while (!todo.empty()) {
            const Position p = todo.front();
            todo.pop_front();
            std::vector<FarmerModel> next;
            for (T who : farmer::CHARACTERS) {
                FarmerModel m = *FarmerModel::at(p);
                const Change c = m.tapCharacter(who);
                if (c.kind == Kind::Refused) continue;
                settle(m);
                next.push_back(m);
            }
            FarmerModel m = *FarmerModel::at(p);
            m.setHoldPassengers(hold);
            const bool steered = m.getHumanosMontados() > 0;
            const Change c = crossAndArrive(m);
            if (steered) {
                ++crossings;
                ASSERT_EQ(c.kind == Kind::Cross, crossingAllowed(p)) << text(p);
                if (c.kind == Kind::Cross) next.push_back(m);
                else ++refused;
            } else {
                ASSERT_NE(c.kind, Kind::Cross) << text(p);
            }
            for (const FarmerModel& n : next) {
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

TEST(FarmerModel, HintStepsAreAllLegalWithPassengersKeptAboardAndSolve) {
    FarmerModel m;
    m.setHoldPassengers(true);
    HintGuide guide;
    guide.start();
    ASSERT_EQ(FarmerModel::hintScript().size(), 49u);
    int step = 0;
    for (std::optional<int> piece = guide.advance(); piece; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        Change c;
        if (*piece == farmer::BOAT_PIECE) {
            c = m.tapBoat();
            ASSERT_EQ(c.kind, Kind::Cross) << text(m.position());
            EXPECT_TRUE(m.arrival().empty());
        } else {
            c = m.tapCharacter(static_cast<T>(*piece));
            ASSERT_TRUE(c.kind == Kind::Board || c.kind == Kind::Unload) << text(m.position());
            settle(m);
        }
        ASSERT_TRUE(c.reachesHint);
        const HintGuide::Report r = guide.report(*piece);
        ASSERT_EQ(r, step < 48 ? HintGuide::Report::Next : HintGuide::Report::Finished);
        piece = guide.highlighted();
    }
    EXPECT_EQ(step, 49);
    EXPECT_FALSE(guide.active());
    EXPECT_EQ(text(m.position()), "RRRRRRRR>");
    EXPECT_EQ(m.outcome(), puzzle::Outcome::won(3));
}

TEST(FarmerModel, HintStepsBreakWhenTheBoatUnloadsOnArrival) {
    // Why the hint keeps the passengers aboard: with the normal unloading the script's fourth step
    // (index 3) taps the dog, which is already ashore on the right, and so boards it instead.
    FarmerModel m;
    for (int piece : {7, 0}) ASSERT_EQ(m.tapCharacter(static_cast<T>(piece)).kind, Kind::Board);
    settle(m);
    ASSERT_EQ(m.tapBoat().kind, Kind::Cross);
    EXPECT_EQ(m.arrival().size(), 2u);
    EXPECT_EQ(FarmerModel::hintScript()[3], puzzle::HintStep::tap(static_cast<int>(T::Perro)));
}

TEST(FarmerModel, HintGuideFollowsAndIsLeft) {
    HintGuide g;
    EXPECT_EQ(g.report(7), HintGuide::Report::Ignored) << "no hint running";
    g.start();
    EXPECT_EQ(g.report(7), HintGuide::Report::Left) << "a tap before the first highlight leaves it";
    EXPECT_FALSE(g.active());
    EXPECT_EQ(g.report(7), HintGuide::Report::Ignored);

    g.start();
    EXPECT_EQ(g.advance(), 7);
    EXPECT_EQ(g.nextStep(), 1);
    EXPECT_EQ(g.report(7), HintGuide::Report::Next);
    EXPECT_EQ(g.highlighted(), 0);
    EXPECT_EQ(g.report(farmer::BOAT_PIECE), HintGuide::Report::Left);
    EXPECT_FALSE(g.highlighted());

    g.start();  // asked again: from the first step
    EXPECT_EQ(g.nextStep(), 0);
    EXPECT_EQ(g.advance(), 7);
}

}  // namespace
