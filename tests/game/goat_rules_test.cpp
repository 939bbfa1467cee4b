// The rules of Logic level 2 on the shared crossing model (no engine): what each tap does from a
// position, the moving flags, the hint script replayed from the start, and every position the
// level can reach, each with its outcome.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "source/puzzles/goat/goat_rules.h"

namespace {

using crossing::Change;
using crossing::CrossingModel;
using crossing::Place;
using crossing::Position;
using crossing::Refusal;
using goat::Piece;
using Kind = Change::Kind;

// A position written as goat, wolf, lettuce (L left bank, B aboard, R right bank), then the
// boat's side: "<" left, ">" right. "LLL<" is the start.
Position pos(const std::string& s) {
    Position p;
    for (int i = 0; i < goat::PIECE_COUNT; ++i)
        p.places.push_back(s[static_cast<std::size_t>(i)] == 'L'   ? Place::Left
                           : s[static_cast<std::size_t>(i)] == 'B' ? Place::Aboard
                                                                    : Place::Right);
    p.carrierOnLeft = s[3] == '<';
    return p;
}

std::string texto(const Position& p) {
    std::string s;
    for (Place l : p.places) s += l == Place::Left ? 'L' : l == Place::Aboard ? 'B' : 'R';
    return s + (p.carrierOnLeft ? '<' : '>');
}

std::optional<CrossingModel> at(const std::string& s) { return CrossingModel::at(goat::levelRules(), pos(s)); }
CrossingModel start() { return CrossingModel(goat::levelRules()); }

Change subir(Piece p) {
    Change c;
    c.kind = Kind::Board;
    c.piece = p;
    c.seat = 0;
    return c;
}
Change bajar(Piece p, Place bank) {
    Change c;
    c.kind = Kind::Land;
    c.piece = p;
    c.seat = 0;
    c.bank = bank;
    return c;
}
Change cruzar(Place bank, std::optional<Piece> pasajero = std::nullopt) {
    Change c;
    c.kind = Kind::Cross;
    c.bank = bank;
    if (pasajero) c.passengers.push_back(*pasajero);
    return c;
}
Change de(Kind t) {
    Change c;
    c.kind = t;
    return c;
}

Piece piezaDe(char c) {
    switch (c) {
        case 'g': case 'G': return goat::Goat;
        case 'w': case 'W': return goat::Wolf;
        default: return goat::Lettuce;
    }
}

// Events: g w l tap an animal, b taps the boat, G W L end that animal's jump, A the boat arrives.
// Returns what the last tap or arrival did (an arrival that sets nobody ashore did nothing).
Change jugar(CrossingModel& m, const std::string& eventos) {
    Change ultimo;
    for (char e : eventos) {
        switch (e) {
            case 'g': case 'w': case 'l': ultimo = m.tapPiece(piezaDe(e)); break;
            case 'G': case 'W': case 'L': m.jumpEnded(piezaDe(e)); break;
            case 'b': ultimo = m.tapCarrier(); break;
            case 'A': {
                const std::vector<Change> landed = m.arrive();
                EXPECT_LE(landed.size(), 1u) << "one seat";
                ultimo = landed.empty() ? Change{} : landed.front();
                break;
            }
            default: ADD_FAILURE() << "unknown event " << e;
        }
    }
    return ultimo;
}

// The verdict as the scene reads it: playing, won, or lost with the text of who ate whom.
puzzle::Outcome lostTo(const char* key) { return puzzle::Outcome::lost(key); }

TEST(GoatRulesTest, TapsFromPositions) {
    struct Row {
        const char* name;
        const char* start;
        const char* eventos;
        Change expected;
        const char* after;
        bool atRest;
    };
    const Change rechazo = Change::refused(Refusal::Full);
    const Change lejos = Change::refused(Refusal::FarBank);
    const Change saltando = Change::refused(Refusal::PieceMoving);
    const Change navegando = Change::refused(Refusal::CarrierMoving);
    const Change nada = de(Kind::Nothing);
    const Row rows[] = {
        {"the goat boards at the boat's bank", "LLL<", "g", subir(Piece::Goat), "BLL<", false},
        {"the wolf boards at the right bank", "RRL>", "w", subir(Piece::Wolf), "RBL>", false},
        {"a second animal: the seat is taken", "BLL<", "w", rechazo, "BLL<", true},
        {"an animal on the far bank, left", "LLL>", "l", lejos, "LLL>", true},
        {"an animal on the far bank, right", "RLL<", "g", lejos, "RLL<", true},
        {"an animal aboard lands on the left", "BLL<", "g", bajar(Piece::Goat, Place::Left), "LLL<", false},
        {"an animal aboard lands on the right", "RRB>", "l", bajar(Piece::Lettuce, Place::Right), "RRR>", false},
        {"the boat crosses empty", "LLL<", "b", cruzar(Place::Right), "LLL>", false},
        {"the boat crosses back empty", "RLL>", "b", cruzar(Place::Left), "RLL<", false},
        {"the boat carries its passenger", "BLL<", "b", cruzar(Place::Right, Piece::Goat), "BLL>", false},
        {"a boarding animal is tapped again", "LLL<", "gg", saltando, "BLL<", false},
        {"a landing animal is tapped again", "BLL<", "gg", saltando, "LLL<", false},
        {"an animal tapped during a crossing", "LLL<", "bw", navegando, "LLL>", false},
        {"the passenger tapped during a crossing", "BLL<", "bg", navegando, "BLL>", false},
        // The scene plays no sound for it: a tap on the crossing boat is not a refusal to the player.
        {"the boat tapped during a crossing", "LLL<", "bb", navegando, "LLL>", false},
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
        std::optional<CrossingModel> m = at(r.start);
        ASSERT_TRUE(m.has_value());
        const Change c = jugar(*m, r.eventos);
        EXPECT_TRUE(c == r.expected) << "got type " << static_cast<int>(c.kind) << " reason "
                                     << static_cast<int>(c.reason);
        EXPECT_EQ(texto(m->position()), r.after);
        EXPECT_EQ(m->still(), r.atRest);
        // The seat and the places agree.
        const int aboard = m->inSeat(0);
        for (Piece p : goat::PIECES) EXPECT_EQ(m->place(p) == Place::Aboard, aboard == p);
    }
}

TEST(GoatRulesTest, StartAndPositionsWithTwoAboardAreRefused) {
    const CrossingModel m = start();
    EXPECT_EQ(texto(m.position()), "LLL<");
    EXPECT_TRUE(m.still());
    EXPECT_EQ(m.inSeat(0), -1);
    EXPECT_FALSE(at("BBL<").has_value());
    EXPECT_EQ(at("LRB>")->inSeat(0), goat::Lettuce);
    EXPECT_STREQ(goat::name(goat::Goat), "sheep");
    EXPECT_STREQ(goat::name(goat::Wolf), "wolf");
    EXPECT_STREQ(goat::name(goat::Lettuce), "lettuce");
}

TEST(GoatRulesTest, OutcomesOfChosenPositions) {
    struct Row {
        const char* name;
        const char* position;
        puzzle::Outcome expected;
    };
    const puzzle::Outcome playing = puzzle::Outcome::playing();
    const puzzle::Outcome won = puzzle::Outcome::won(3);
    const puzzle::Outcome wolfWithGoat = lostTo("GOAT_GAMEOVER_W_SHEEP");
    const puzzle::Outcome goatWithLettuce = lostTo("GOAT_GAMEOVER_SH_LETTUCE");
    const Row rows[] = {
        {"the start", "LLL<", playing},
        {"all on the right", "RRR>", won},
        {"all on the right, the boat gone back", "RRR<", won},
        {"wolf and goat left behind", "LLR>", wolfWithGoat},
        {"goat and lettuce left behind", "LRL>", goatWithLettuce},
        {"all three left behind: the wolf comes first", "LLL>", wolfWithGoat},
        {"wolf and goat alone on the right", "RRL<", wolfWithGoat},
        {"goat and lettuce alone on the right", "RLR<", goatWithLettuce},
        {"the goat aboard is with nobody", "BLL<", playing},
        {"the goat aboard while it crosses", "BLL>", playing},
        {"wolf and lettuce together are fine", "RLL>", playing},
        {"goat and lettuce with the boat are fine", "RLR>", playing},
        {"wolf and goat with the boat are fine", "LLR<", playing},
        {"the wolf aboard, goat and lettuce left behind", "LBL>", goatWithLettuce},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(at(r.position)->outcome(), r.expected);
    }
    EXPECT_STREQ(goat::TEXT_WOLF_WITH_GOAT, "GOAT_GAMEOVER_W_SHEEP");
    EXPECT_STREQ(goat::TEXT_GOAT_WITH_LETTUCE, "GOAT_GAMEOVER_SH_LETTUCE");
}

// A tap, then every movement it started runs to its end (the arrival unloads the passenger).
// Returns false when the tap was refused or did nothing; `checks` gets the outcome seen at each
// check the scene makes (end of a jump, arrival).
bool touchAndFinish(CrossingModel& m, const puzzle::HintStep& step, std::vector<puzzle::Outcome>* checks = nullptr) {
    auto check = [&] {
        if (checks) checks->push_back(m.outcome());
    };
    const Change c = step.piece == goat::BOAT_PIECE ? m.tapCarrier() : m.tapPiece(step.piece);
    switch (c.kind) {
        case Kind::Board:
        case Kind::Land:
            m.jumpEnded(c.piece);
            check();
            return true;
        case Kind::Cross: {
            check();
            const std::vector<Change> landed = m.arrive();
            check();
            for (const Change& d : landed) {
                m.jumpEnded(d.piece);
                check();
            }
            return true;
        }
        default: return false;
    }
}

TEST(GoatRulesTest, TheHintSolvesTheLevelFromTheStart) {
    CrossingModel m = start();
    const puzzle::HintScript& steps = goat::hintScript();
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(goat::HINT_STEP_COUNT));
    const char* const despues[goat::HINT_STEP_COUNT] = {
        "BLL<", "RLL>", "RLL<", "RLB<", "RLR>", "BLR>", "LLR<", "LBR<", "LRR>", "LRR<", "BRR<", "RRR>",
    };
    for (int i = 0; i < goat::HINT_STEP_COUNT; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        std::vector<puzzle::Outcome> checks;
        ASSERT_TRUE(touchAndFinish(m, steps[static_cast<std::size_t>(i)], &checks)) << "every step is a legal tap";
        EXPECT_EQ(texto(m.position()), despues[i]);
        EXPECT_TRUE(m.still());
        ASSERT_FALSE(checks.empty());
        const bool ultimo = i + 1 == goat::HINT_STEP_COUNT;
        for (const puzzle::Outcome& f : checks) EXPECT_TRUE(f.isPlaying() || (ultimo && f.isWon())) << "never lost";
        EXPECT_EQ(checks.back(), ultimo ? puzzle::Outcome::won(3) : puzzle::Outcome::playing());
    }
}

// An outcome written from the riddle itself: whatever stands on the bank the boat is not at is
// unwatched; the wolf eats the goat first, then the goat eats the lettuce.
puzzle::Outcome segunElAcertijo(const Position& p) {
    std::set<int> derecha, izquierda;
    for (Piece x : goat::PIECES) {
        const Place l = p.places[static_cast<std::size_t>(x)];
        if (l == Place::Right) derecha.insert(x);
        if (l == Place::Left) izquierda.insert(x);
    }
    if (derecha.size() == 3) return puzzle::Outcome::won(3);
    const std::set<int>& solos = p.carrierOnLeft ? derecha : izquierda;
    if (solos.count(goat::Wolf) && solos.count(goat::Goat)) return lostTo("GOAT_GAMEOVER_W_SHEEP");
    if (solos.count(goat::Goat) && solos.count(goat::Lettuce)) return lostTo("GOAT_GAMEOVER_SH_LETTUCE");
    return puzzle::Outcome::playing();
}

std::string nombre(const puzzle::Outcome& o) {
    if (o.isWon()) return "won";
    if (o.isLost()) return o.lossText;
    return "playing";
}

TEST(GoatRulesTest, EveryReachablePositionIsClassified) {
    // Every tap from every position at rest, until the level is won or lost there.
    std::map<Position, puzzle::Outcome> vistas;
    std::deque<CrossingModel> cola{start()};
    vistas.emplace(start().position(), start().outcome());
    const puzzle::HintStep toques[] = {puzzle::HintStep::tap(0), puzzle::HintStep::tap(1), puzzle::HintStep::tap(2),
                                       puzzle::HintStep::tap(goat::BOAT_PIECE)};
    while (!cola.empty()) {
        const CrossingModel m = cola.front();
        cola.pop_front();
        if (!m.outcome().isPlaying()) continue;
        for (const puzzle::HintStep& t : toques) {
            CrossingModel n = m;
            const Position antes = n.position();
            if (!touchAndFinish(n, t)) {
                EXPECT_EQ(n.position(), antes) << "a refusal changes nothing";
                continue;
            }
            ASSERT_TRUE(n.still());
            if (vistas.count(n.position())) continue;
            vistas.emplace(n.position(), n.outcome());
            cola.push_back(n);
        }
    }
    std::map<std::string, int> cuenta;
    for (const auto& [p, final] : vistas) {
        SCOPED_TRACE(texto(p));
        EXPECT_EQ(final, segunElAcertijo(p));
        ++cuenta[nombre(final)];
    }
    EXPECT_EQ(vistas.size(), 32u);
    EXPECT_EQ(cuenta["playing"], 26);
    EXPECT_EQ(cuenta["won"], 1);
    EXPECT_EQ(cuenta["GOAT_GAMEOVER_W_SHEEP"], 3);
    EXPECT_EQ(cuenta["GOAT_GAMEOVER_SH_LETTUCE"], 2);
    // The losses the riddle warns about are all among them.
    for (const char* perdida : {"LLL>", "LLR>", "RRL<", "LRL>", "RLR<"})
        EXPECT_TRUE(vistas.count(pos(perdida))) << perdida;
}

}  // namespace
