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

using goat::Cambio;
using goat::Final;
using goat::Lugar;
using goat::Pieza;
using goat::Posicion;
using goat::RiverModel;
using Tipo = Cambio::Tipo;

// A position written as goat, wolf, lettuce (L left bank, B aboard, R right bank), then the
// boat's side: "<" left, ">" right. "LLL<" is the start.
Posicion pos(const std::string& s) {
    Posicion p;
    for (int i = 0; i < goat::NUM_PIEZAS; ++i)
        p.lugares[static_cast<std::size_t>(i)] = s[static_cast<std::size_t>(i)] == 'L'   ? Lugar::Izquierda
                                                 : s[static_cast<std::size_t>(i)] == 'B' ? Lugar::Barca
                                                                                          : Lugar::Derecha;
    p.barcaEnIzquierda = s[3] == '<';
    return p;
}

std::string texto(const Posicion& p) {
    std::string s;
    for (Lugar l : p.lugares) s += l == Lugar::Izquierda ? 'L' : l == Lugar::Barca ? 'B' : 'R';
    return s + (p.barcaEnIzquierda ? '<' : '>');
}

Cambio subir(Pieza p) {
    Cambio c;
    c.tipo = Tipo::Subir;
    c.pieza = p;
    return c;
}
Cambio bajar(Pieza p, Lugar orilla) {
    Cambio c;
    c.tipo = Tipo::Bajar;
    c.pieza = p;
    c.orilla = orilla;
    return c;
}
Cambio cruzar(Lugar orilla, std::optional<Pieza> pasajero = std::nullopt) {
    Cambio c;
    c.tipo = Tipo::Cruzar;
    c.orilla = orilla;
    c.pasajero = pasajero;
    return c;
}
Cambio de(Tipo t) {
    Cambio c;
    c.tipo = t;
    return c;
}

Pieza piezaDe(char c) {
    switch (c) {
        case 'g': case 'G': return Pieza::Cabra;
        case 'w': case 'W': return Pieza::Lobo;
        default: return Pieza::Lechuga;
    }
}

// Events: g w l tap an animal, b taps the boat, G W L end that animal's jump, A the boat arrives.
// Returns what the last tap or arrival did.
Cambio jugar(RiverModel& m, const std::string& eventos) {
    Cambio ultimo;
    for (char e : eventos) {
        switch (e) {
            case 'g': case 'w': case 'l': ultimo = m.tocarAnimal(piezaDe(e)); break;
            case 'G': case 'W': case 'L': m.finSalto(piezaDe(e)); break;
            case 'b': ultimo = m.tocarBarca(); break;
            case 'A': ultimo = m.llegada(); break;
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
        Cambio expected;
        const char* after;
        bool quieto;
    };
    const Cambio rechazo = de(Tipo::Rechazo);
    const Cambio nada = de(Tipo::Ninguno);
    const Row rows[] = {
        {"the goat boards at the boat's bank", "LLL<", "g", subir(Pieza::Cabra), "BLL<", false},
        {"the wolf boards at the right bank", "RRL>", "w", subir(Pieza::Lobo), "RBL>", false},
        {"a second animal: the seat is taken", "BLL<", "w", rechazo, "BLL<", true},
        {"an animal on the far bank, left", "LLL>", "l", rechazo, "LLL>", true},
        {"an animal on the far bank, right", "RLL<", "g", rechazo, "RLL<", true},
        {"an animal aboard lands on the left", "BLL<", "g", bajar(Pieza::Cabra, Lugar::Izquierda), "LLL<", false},
        {"an animal aboard lands on the right", "RRB>", "l", bajar(Pieza::Lechuga, Lugar::Derecha), "RRR>", false},
        {"the boat crosses empty", "LLL<", "b", cruzar(Lugar::Derecha), "LLL>", false},
        {"the boat crosses back empty", "RLL>", "b", cruzar(Lugar::Izquierda), "RLL<", false},
        {"the boat carries its passenger", "BLL<", "b", cruzar(Lugar::Derecha, Pieza::Cabra), "BLL>", false},
        {"a boarding animal is tapped again", "LLL<", "gg", rechazo, "BLL<", false},
        {"a landing animal is tapped again", "BLL<", "gg", rechazo, "LLL<", false},
        {"an animal tapped during a crossing", "LLL<", "bw", rechazo, "LLL>", false},
        {"the passenger tapped during a crossing", "BLL<", "bg", rechazo, "BLL>", false},
        {"the boat tapped during a crossing", "LLL<", "bb", nada, "LLL>", false},
        {"the boat leaves while its passenger still boards", "LLL<", "gbG", cruzar(Lugar::Derecha, Pieza::Cabra),
         "BLL>", false},
        {"the arrival unloads the passenger", "LLL<", "gGbA", bajar(Pieza::Cabra, Lugar::Derecha), "RLL>", false},
        {"the arrival of an empty boat", "LLL<", "bA", nada, "LLL>", true},
        {"the landed passenger is done once its jump ends", "LLL<", "gGbAG", bajar(Pieza::Cabra, Lugar::Derecha),
         "RLL>", true},
        // The landing goat stays on the bank it jumped to, though the boat has left meanwhile.
        {"a landing goat keeps its bank when the boat sails off", "BLL<", "gbG", cruzar(Lugar::Derecha), "LLL>",
         false},
        {"the boat may leave while an animal lands", "BLL<", "gbGA", nada, "LLL>", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::optional<RiverModel> m = RiverModel::en(pos(r.start));
        ASSERT_TRUE(m.has_value());
        const Cambio c = jugar(*m, r.eventos);
        EXPECT_TRUE(c == r.expected) << "got type " << static_cast<int>(c.tipo);
        EXPECT_EQ(texto(m->posicion()), r.after);
        EXPECT_EQ(m->quieto(), r.quieto);
        // The seat and the places agree.
        const std::optional<Pieza> aboard = m->pasajero();
        for (Pieza p : goat::PIEZAS) EXPECT_EQ(m->lugar(p) == Lugar::Barca, aboard == p);
    }
}

TEST(RiverModelTest, StartAndPositionsWithTwoAboardAreRefused) {
    const RiverModel m;
    EXPECT_EQ(texto(m.posicion()), "LLL<");
    EXPECT_TRUE(m.quieto());
    EXPECT_FALSE(m.pasajero().has_value());
    EXPECT_FALSE(RiverModel::en(pos("BBL<")).has_value());
    EXPECT_EQ(RiverModel::en(pos("LRB>"))->pasajero(), Pieza::Lechuga);
    EXPECT_STREQ(RiverModel::nombre(Pieza::Cabra), "sheep");
    EXPECT_STREQ(RiverModel::nombre(Pieza::Lobo), "wolf");
    EXPECT_STREQ(RiverModel::nombre(Pieza::Lechuga), "lettuce");
}

TEST(RiverModelTest, OutcomesOfChosenPositions) {
    struct Row {
        const char* name;
        const char* position;
        Final expected;
    };
    const Row rows[] = {
        {"the start", "LLL<", Final::Jugando},
        {"all on the right", "RRR>", Final::Ganado},
        {"all on the right, the boat gone back", "RRR<", Final::Ganado},
        {"wolf and goat left behind", "LLR>", Final::LoboConCabra},
        {"goat and lettuce left behind", "LRL>", Final::CabraConLechuga},
        {"all three left behind: the wolf comes first", "LLL>", Final::LoboConCabra},
        {"wolf and goat alone on the right", "RRL<", Final::LoboConCabra},
        {"goat and lettuce alone on the right", "RLR<", Final::CabraConLechuga},
        {"the goat aboard is with nobody", "BLL<", Final::Jugando},
        {"the goat aboard while it crosses", "BLL>", Final::Jugando},
        {"wolf and lettuce together are fine", "RLL>", Final::Jugando},
        {"goat and lettuce with the boat are fine", "RLR>", Final::Jugando},
        {"wolf and goat with the boat are fine", "LLR<", Final::Jugando},
        {"the wolf aboard, goat and lettuce left behind", "LBL>", Final::CabraConLechuga},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RiverModel::en(pos(r.position))->resultado(), r.expected);
    }
    EXPECT_STREQ(RiverModel::claveTexto(Final::LoboConCabra), "GOAT_GAMEOVER_W_SHEEP");
    EXPECT_STREQ(RiverModel::claveTexto(Final::CabraConLechuga), "GOAT_GAMEOVER_SH_LETTUCE");
    EXPECT_STREQ(RiverModel::claveTexto(Final::Ganado), "");
    EXPECT_STREQ(RiverModel::claveTexto(Final::Jugando), "");
}

// A tap, then every movement it started runs to its end (the arrival unloads the passenger).
// Returns false when the tap was refused or did nothing; `checks` gets the outcome seen at each
// check the scene makes (end of a jump, arrival before and after unloading).
bool tocarYTerminar(RiverModel& m, const goat::PasoHint& paso, std::vector<Final>* checks = nullptr) {
    auto check = [&] {
        if (checks) checks->push_back(m.resultado());
    };
    const Cambio c = paso.toque == goat::PasoHint::Toque::Barca ? m.tocarBarca() : m.tocarAnimal(paso.pieza);
    switch (c.tipo) {
        case Tipo::Subir:
        case Tipo::Bajar:
            m.finSalto(c.pieza);
            check();
            return true;
        case Tipo::Cruzar: {
            check();
            const Cambio d = m.llegada();
            check();
            if (d.tipo == Tipo::Bajar) {
                m.finSalto(d.pieza);
                check();
            }
            return true;
        }
        default: return false;
    }
}

TEST(RiverModelTest, TheHintSolvesTheLevelFromTheStart) {
    RiverModel m;
    const auto& pasos = RiverModel::pasosHint();
    const char* const despues[goat::NUM_PASOS_HINT] = {
        "BLL<", "RLL>", "RLL<", "RLB<", "RLR>", "BLR>", "LLR<", "LBR<", "LRR>", "LRR<", "BRR<", "RRR>",
    };
    for (int i = 0; i < goat::NUM_PASOS_HINT; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        std::vector<Final> checks;
        ASSERT_TRUE(tocarYTerminar(m, pasos[static_cast<std::size_t>(i)], &checks)) << "every step is a legal tap";
        EXPECT_EQ(texto(m.posicion()), despues[i]);
        EXPECT_TRUE(m.quieto());
        ASSERT_FALSE(checks.empty());
        const bool ultimo = i + 1 == goat::NUM_PASOS_HINT;
        for (Final f : checks) EXPECT_TRUE(f == Final::Jugando || (ultimo && f == Final::Ganado)) << "never lost";
        EXPECT_EQ(checks.back(), ultimo ? Final::Ganado : Final::Jugando);
    }
}

// An outcome written from the riddle itself: whatever stands on the bank the boat is not at is
// unwatched; the wolf eats the goat first, then the goat eats the lettuce.
Final segunElAcertijo(const Posicion& p) {
    std::set<Pieza> derecha, izquierda;
    for (Pieza x : goat::PIEZAS) {
        const Lugar l = p.lugares[static_cast<std::size_t>(x)];
        if (l == Lugar::Derecha) derecha.insert(x);
        if (l == Lugar::Izquierda) izquierda.insert(x);
    }
    if (derecha.size() == 3) return Final::Ganado;
    const std::set<Pieza>& solos = p.barcaEnIzquierda ? derecha : izquierda;
    if (solos.count(Pieza::Lobo) && solos.count(Pieza::Cabra)) return Final::LoboConCabra;
    if (solos.count(Pieza::Cabra) && solos.count(Pieza::Lechuga)) return Final::CabraConLechuga;
    return Final::Jugando;
}

TEST(RiverModelTest, EveryReachablePositionIsClassified) {
    // Every tap from every position at rest, until the level is won or lost there.
    std::map<Posicion, Final> vistas;
    std::deque<RiverModel> cola{RiverModel()};
    vistas[RiverModel().posicion()] = RiverModel().resultado();
    const goat::PasoHint toques[] = {
        {goat::PasoHint::Toque::Animal, Pieza::Cabra},
        {goat::PasoHint::Toque::Animal, Pieza::Lobo},
        {goat::PasoHint::Toque::Animal, Pieza::Lechuga},
        {goat::PasoHint::Toque::Barca, Pieza::Cabra},
    };
    while (!cola.empty()) {
        const RiverModel m = cola.front();
        cola.pop_front();
        if (m.resultado() != Final::Jugando) continue;
        for (const goat::PasoHint& t : toques) {
            RiverModel n = m;
            const Posicion antes = n.posicion();
            if (!tocarYTerminar(n, t)) {
                EXPECT_EQ(n.posicion(), antes) << "a refusal changes nothing";
                continue;
            }
            ASSERT_TRUE(n.quieto());
            if (vistas.count(n.posicion())) continue;
            vistas[n.posicion()] = n.resultado();
            cola.push_back(n);
        }
    }
    std::map<Final, int> cuenta;
    for (const auto& [p, final] : vistas) {
        SCOPED_TRACE(texto(p));
        EXPECT_EQ(final, segunElAcertijo(p));
        ++cuenta[final];
    }
    EXPECT_EQ(vistas.size(), 32u);
    EXPECT_EQ(cuenta[Final::Jugando], 26);
    EXPECT_EQ(cuenta[Final::Ganado], 1);
    EXPECT_EQ(cuenta[Final::LoboConCabra], 3);
    EXPECT_EQ(cuenta[Final::CabraConLechuga], 2);
    // The losses the riddle warns about are all among them.
    for (const char* perdida : {"LLL>", "LLR>", "RRL<", "LRL>", "RLR<"})
        EXPECT_TRUE(vistas.count(pos(perdida))) << perdida;
}

}  // namespace
