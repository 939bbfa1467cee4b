// The rules of Logic level 2 on their own (no engine): what each tap does from a position, the
// moving flags, the hint script replayed from the start, and every position the level can reach,
// each with its outcome.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>

#include "source/puzzles/goat/river_model.h"

namespace {

using goat::Change;
using goat::Result;
using goat::Place;
using goat::Piece;
using goat::Position;
using goat::RiverModel;
using Kind = Change::Kind;

// A position written as goat, wolf, lettuce (L left bank, B aboard, R right bank), then the
// boat's side: "<" left, ">" right. "LLL<" is the start.
Position pos(const std::string& s) {
    Position p;
    for (int i = 0; i < goat::PIECE_COUNT; ++i)
        p.places[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)] == 'L'   ? Place::Left
                                                 : s[static_cast<std::size_t>(i)] == 'B' ? Place::Boat
                                                                                          : Place::Right;
    p.boatOnLeft = s[3] == '<';
    return p;
}

std::string texto(const Position& p) {
    std::string s;
    for (Place l : p.places) s += l == Place::Left ? 'L' : l == Place::Boat ? 'B' : 'R';
    return s + (p.boatOnLeft ? '<' : '>');
}

Change subir(Piece p) {
    Change c;
    c.kind = Kind::Board;
    c.piece = p;
    return c;
}
Change bajar(Piece p, Place bank) {
    Change c;
    c.kind = Kind::Land;
    c.piece = p;
    c.bank = bank;
    return c;
}
Change cruzar(Place bank, std::optional<Piece> pasajero = std::nullopt) {
    Change c;
    c.kind = Kind::Cross;
    c.bank = bank;
    c.pasajero = pasajero;
    return c;
}
Change de(Kind t) {
    Change c;
    c.kind = t;
    return c;
}

Piece piezaDe(char c) {
    switch (c) {
        case 'g': case 'G': return Piece::Goat;
        case 'w': case 'W': return Piece::Wolf;
        default: return Piece::Lettuce;
    }
}

// Events: g w l tap an animal, b taps the boat, G W L end that animal's jump, A the boat arrives.
// Returns what the last tap or arrival did.
Change jugar(RiverModel& m, const std::string& eventos) {
    Change ultimo;
    for (char e : eventos) {
        switch (e) {
            case 'g': case 'w': case 'l': ultimo = m.touchAnimal(piezaDe(e)); break;
            case 'G': case 'W': case 'L': m.jumpEnded(piezaDe(e)); break;
            case 'b': ultimo = m.touchBoat(); break;
            case 'A': ultimo = m.arrival(); break;
            default: ADD_FAILURE() << "unknown event " << e;
        }
    }
    return ultimo;
}

TEST(RiverModelTest, TapsFromPositions) {
    struct Row {
        const char* name;
        const char* start;
        const char* eventos;
        Change expected;
        const char* after;
        bool atRest;
    };
    const Change rechazo = de(Kind::Refused);
    const Change nada = de(Kind::Nothing);
    const Row rows[] = {
        {"the goat boards at the boat's bank", "LLL<", "g", subir(Piece::Goat), "BLL<", false},
        {"the wolf boards at the right bank", "RRL>", "w", subir(Piece::Wolf), "RBL>", false},
        {"a second animal: the seat is taken", "BLL<", "w", rechazo, "BLL<", true},
        {"an animal on the far bank, left", "LLL>", "l", rechazo, "LLL>", true},
        {"an animal on the far bank, right", "RLL<", "g", rechazo, "RLL<", true},
        {"an animal aboard lands on the left", "BLL<", "g", bajar(Piece::Goat, Place::Left), "LLL<", false},
        {"an animal aboard lands on the right", "RRB>", "l", bajar(Piece::Lettuce, Place::Right), "RRR>", false},
        {"the boat crosses empty", "LLL<", "b", cruzar(Place::Right), "LLL>", false},
        {"the boat crosses back empty", "RLL>", "b", cruzar(Place::Left), "RLL<", false},
        {"the boat carries its passenger", "BLL<", "b", cruzar(Place::Right, Piece::Goat), "BLL>", false},
        {"a boarding animal is tapped again", "LLL<", "gg", rechazo, "BLL<", false},
        {"a landing animal is tapped again", "BLL<", "gg", rechazo, "LLL<", false},
        {"an animal tapped during a crossing", "LLL<", "bw", rechazo, "LLL>", false},
        {"the passenger tapped during a crossing", "BLL<", "bg", rechazo, "BLL>", false},
        {"the boat tapped during a crossing", "LLL<", "bb", nada, "LLL>", false},
        {"the boat leaves while its passenger still boards", "LLL<", "gbG", cruzar(Place::Right, Piece::Goat),
         "BLL>", false},
        {"the arrival unloads the passenger", "LLL<", "gGbA", bajar(Piece::Goat, Place::Right), "RLL>", false},
        {"the arrival of an empty boat", "LLL<", "bA", nada, "LLL>", true},
        {"the landed passenger is done once its jump ends", "LLL<", "gGbAG", bajar(Piece::Goat, Place::Right),
         "RLL>", true},
        // The landing goat stays on the bank it jumped to, though the boat has left meanwhile.
        {"a landing goat keeps its bank when the boat sails off", "BLL<", "gbG", cruzar(Place::Right), "LLL>",
         false},
        {"the boat may leave while an animal lands", "BLL<", "gbGA", nada, "LLL>", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::optional<RiverModel> m = RiverModel::at(pos(r.start));
        ASSERT_TRUE(m.has_value());
        const Change c = jugar(*m, r.eventos);
        EXPECT_TRUE(c == r.expected) << "got type " << static_cast<int>(c.kind);
        EXPECT_EQ(texto(m->position()), r.after);
        EXPECT_EQ(m->atRest(), r.atRest);
        // The seat and the places agree.
        const std::optional<Piece> aboard = m->pasajero();
        for (Piece p : goat::PIECES) EXPECT_EQ(m->place(p) == Place::Boat, aboard == p);
    }
}

TEST(RiverModelTest, StartAndPositionsWithTwoAboardAreRefused) {
    const RiverModel m;
    EXPECT_EQ(texto(m.position()), "LLL<");
    EXPECT_TRUE(m.atRest());
    EXPECT_FALSE(m.pasajero().has_value());
    EXPECT_FALSE(RiverModel::at(pos("BBL<")).has_value());
    EXPECT_EQ(RiverModel::at(pos("LRB>"))->pasajero(), Piece::Lettuce);
    EXPECT_STREQ(RiverModel::name(Piece::Goat), "sheep");
    EXPECT_STREQ(RiverModel::name(Piece::Wolf), "wolf");
    EXPECT_STREQ(RiverModel::name(Piece::Lettuce), "lettuce");
}

TEST(RiverModelTest, OutcomesOfChosenPositions) {
    struct Row {
        const char* name;
        const char* position;
        Result expected;
    };
    const Row rows[] = {
        {"the start", "LLL<", Result::Playing},
        {"all on the right", "RRR>", Result::Won},
        {"all on the right, the boat gone back", "RRR<", Result::Won},
        {"wolf and goat left behind", "LLR>", Result::WolfWithGoat},
        {"goat and lettuce left behind", "LRL>", Result::GoatWithLettuce},
        {"all three left behind: the wolf comes first", "LLL>", Result::WolfWithGoat},
        {"wolf and goat alone on the right", "RRL<", Result::WolfWithGoat},
        {"goat and lettuce alone on the right", "RLR<", Result::GoatWithLettuce},
        {"the goat aboard is with nobody", "BLL<", Result::Playing},
        {"the goat aboard while it crosses", "BLL>", Result::Playing},
        {"wolf and lettuce together are fine", "RLL>", Result::Playing},
        {"goat and lettuce with the boat are fine", "RLR>", Result::Playing},
        {"wolf and goat with the boat are fine", "LLR<", Result::Playing},
        {"the wolf aboard, goat and lettuce left behind", "LBL>", Result::GoatWithLettuce},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RiverModel::at(pos(r.position))->result(), r.expected);
    }
    EXPECT_STREQ(RiverModel::lossTextKey(Result::WolfWithGoat), "GOAT_GAMEOVER_W_SHEEP");
    EXPECT_STREQ(RiverModel::lossTextKey(Result::GoatWithLettuce), "GOAT_GAMEOVER_SH_LETTUCE");
    EXPECT_STREQ(RiverModel::lossTextKey(Result::Won), "");
    EXPECT_STREQ(RiverModel::lossTextKey(Result::Playing), "");
    // The outcome the scene's finish step reads says the same.
    EXPECT_EQ(RiverModel::at(pos("LBL>"))->outcome(), puzzle::Outcome::lost("GOAT_GAMEOVER_SH_LETTUCE"));
    EXPECT_EQ(RiverModel::at(pos("RRR>"))->outcome(), puzzle::Outcome::won(3));
    EXPECT_EQ(RiverModel::at(pos("BLL<"))->outcome(), puzzle::Outcome::playing());
}

// A tap, then every movement it started runs to its end (the arrival unloads the passenger).
// Returns false when the tap was refused or did nothing; `checks` gets the outcome seen at each
// check the scene makes (end of a jump, arrival before and after unloading).
bool touchAndFinish(RiverModel& m, const puzzle::HintStep& step, std::vector<Result>* checks = nullptr) {
    auto check = [&] {
        if (checks) checks->push_back(m.result());
    };
    const Change c = m.touch(step.piece);
    switch (c.kind) {
        case Kind::Board:
        case Kind::Land:
            m.jumpEnded(c.piece);
            check();
            return true;
        case Kind::Cross: {
            check();
            const Change d = m.arrival();
            check();
            if (d.kind == Kind::Land) {
                m.jumpEnded(d.piece);
                check();
            }
            return true;
        }
        default: return false;
    }
}

TEST(RiverModelTest, TheHintSolvesTheLevelFromTheStart) {
    RiverModel m;
    const puzzle::HintScript& steps = RiverModel::hintScript();
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(goat::HINT_STEP_COUNT));
    const char* const despues[goat::HINT_STEP_COUNT] = {
        "BLL<", "RLL>", "RLL<", "RLB<", "RLR>", "BLR>", "LLR<", "LBR<", "LRR>", "LRR<", "BRR<", "RRR>",
    };
    for (int i = 0; i < goat::HINT_STEP_COUNT; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        std::vector<Result> checks;
        ASSERT_TRUE(touchAndFinish(m, steps[static_cast<std::size_t>(i)], &checks)) << "every step is a legal tap";
        EXPECT_EQ(texto(m.position()), despues[i]);
        EXPECT_TRUE(m.atRest());
        ASSERT_FALSE(checks.empty());
        const bool ultimo = i + 1 == goat::HINT_STEP_COUNT;
        for (Result f : checks) EXPECT_TRUE(f == Result::Playing || (ultimo && f == Result::Won)) << "never lost";
        EXPECT_EQ(checks.back(), ultimo ? Result::Won : Result::Playing);
    }
}

// An outcome written from the riddle itself: whatever stands on the bank the boat is not at is
// unwatched; the wolf eats the goat first, then the goat eats the lettuce.
Result segunElAcertijo(const Position& p) {
    std::set<Piece> derecha, izquierda;
    for (Piece x : goat::PIECES) {
        const Place l = p.places[static_cast<std::size_t>(x)];
        if (l == Place::Right) derecha.insert(x);
        if (l == Place::Left) izquierda.insert(x);
    }
    if (derecha.size() == 3) return Result::Won;
    const std::set<Piece>& solos = p.boatOnLeft ? derecha : izquierda;
    if (solos.count(Piece::Wolf) && solos.count(Piece::Goat)) return Result::WolfWithGoat;
    if (solos.count(Piece::Goat) && solos.count(Piece::Lettuce)) return Result::GoatWithLettuce;
    return Result::Playing;
}

TEST(RiverModelTest, EveryReachablePositionIsClassified) {
    // Every tap from every position at rest, until the level is won or lost there.
    std::map<Position, Result> vistas;
    std::deque<RiverModel> cola{RiverModel()};
    vistas[RiverModel().position()] = RiverModel().result();
    const puzzle::HintStep toques[] = {puzzle::HintStep::tap(0), puzzle::HintStep::tap(1), puzzle::HintStep::tap(2),
                                       puzzle::HintStep::tap(goat::BOAT_PIECE)};
    while (!cola.empty()) {
        const RiverModel m = cola.front();
        cola.pop_front();
        if (m.result() != Result::Playing) continue;
        for (const puzzle::HintStep& t : toques) {
            RiverModel n = m;
            const Position antes = n.position();
            if (!touchAndFinish(n, t)) {
                EXPECT_EQ(n.position(), antes) << "a refusal changes nothing";
                continue;
            }
            ASSERT_TRUE(n.atRest());
            if (vistas.count(n.position())) continue;
            vistas[n.position()] = n.result();
            cola.push_back(n);
        }
    }
    std::map<Result, int> cuenta;
    for (const auto& [p, final] : vistas) {
        SCOPED_TRACE(texto(p));
        EXPECT_EQ(final, segunElAcertijo(p));
        ++cuenta[final];
    }
    EXPECT_EQ(vistas.size(), 32u);
    EXPECT_EQ(cuenta[Result::Playing], 26);
    EXPECT_EQ(cuenta[Result::Won], 1);
    EXPECT_EQ(cuenta[Result::WolfWithGoat], 3);
    EXPECT_EQ(cuenta[Result::GoatWithLettuce], 2);
    // The losses the riddle warns about are all among them.
    for (const char* perdida : {"LLL>", "LLR>", "RRL<", "LRL>", "RLR<"})
        EXPECT_TRUE(vistas.count(pos(perdida))) << perdida;
}

}  // namespace
