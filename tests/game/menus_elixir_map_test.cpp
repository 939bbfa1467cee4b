// The Elixir map through real scenes and taps on the built content, with the level table of each
// test written into the working copy of the database in a temporary data folder: the plank
// rows and the first scroll, the pending result of a solved quiz (recorded, paid and animated
// once, also when the database refuses it), the unlock announcement, and the cells' taps.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/scroll_view.h"
#include "source/app/variables.h"
#include "source/framework/layer_block.h"
#include "source/menus/layer_desbloqueado_nivel.h"
#include "source/puzzles/quiz/quiz_scene.h"
#include "tests/game/elixir_map_fixture.h"

namespace {

using gametest::ElixirMapTest;
using gametest::TablaNiveles;

constexpr int kFramesPorSegundo = 60;

TablaNiveles tabla(int filas, int superadosHasta = 0) {
    TablaNiveles t;
    t.filas = filas;
    for (int id = 1; id <= superadosHasta; ++id) t.superados.insert(id);
    return t;
}

bool textura(engine::Node* n, const std::string& picture) {
    return n && n->describeTexture().find(picture) != std::string::npos;
}

// The world box of a node lies inside another's (with a tolerance in points).
bool dentro(const engine::Rect& a, const engine::Rect& b, float tol) {
    return a.minX() >= b.minX() - tol && a.maxX() <= b.maxX() + tol && a.minY() >= b.minY() - tol &&
           a.maxY() <= b.maxY() + tol;
}

std::string faltan(Levelsv2* m) { return m->getLabelFaltan() ? m->getLabelFaltan()->getString() : "<none>"; }
std::string contador(Levelsv2* m) { return m->getLabelElixires() ? m->getLabelElixires()->getString() : "<none>"; }

// ---- the plank rows and the first scroll ------------------------------------------------------------

TEST_F(ElixirMapTest, RowsOfThreeCellsInsideTheContainerAndTheFirstScrollShowsTheCellToPlay) {
    struct Caso {
        const char* que;
        int superadosHasta;
        int celda;  // the cell the map opens on; 0: none left to play, the bottom of the map
    };
    const Caso casos[] = {
        {"fresh map", 0, 1},
        {"31 solved", 31, 32},
        {"all but the last solved", 149, 150},
        {"all solved", 150, 0},
    };
    launch();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TablaNiveles t = tabla(150, c.superadosHasta);
        for (int id = 40; id <= 150; ++id) t.bloqueados.insert(id);
        escribirTabla(t);
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        engine::ScrollView* v = m->getScrollView();
        ASSERT_NE(v, nullptr);
        const int alto = m->getAltoFila();
        ASSERT_GT(alto, 0);
        EXPECT_EQ(m->getNumeroNiveles(), 150);
        engine::Node* cont = m->getContenedor();
        ASSERT_NE(cont, nullptr);
        EXPECT_FLOAT_EQ(cont->getContentSize().height, 50.f * static_cast<float>(alto));
        const engine::Rect caja = cont->getWorldBoundingBox();
        for (int id = 1; id <= 150; ++id) {
            SCOPED_TRACE(id);
            LevelButton* b = m->getCelda(id);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->getId(), id);
            EXPECT_EQ(b->getTipo(), (id - 1) % 3 + 1);
            EXPECT_EQ(b->getTarget(), m);  // the map layer itself, not "the scene's first child"
            // The columns at 0.165 and 0.835 of the container overhang its sides by a point.
            EXPECT_TRUE(dentro(b->getWorldBoundingBox(), caja, 1.5f));
            const int fila = (id - 1) / 3;
            EXPECT_NEAR(b->getPositionY(), cont->getContentSize().height - (static_cast<float>(alto * fila) + 0.5f * static_cast<float>(alto)), 0.01f);
        }
        EXPECT_EQ(m->getCelda(151), nullptr);

        // What the cells show: the elixirs won, the kind (pulsing) or the padlock.
        if (c.superadosHasta >= 5) {
            LevelButton* b = m->getCelda(5);
            EXPECT_EQ(b->getChildByTag(LevelButton::TAG_ICONO), nullptr);
            EXPECT_TRUE(textura(b->getChildByTag(LevelButton::TAG_SLOT_IZQUIERDO), "levelsv2/elixir_item_small.png"));
            EXPECT_TRUE(textura(b->getChildByTag(LevelButton::TAG_SLOT_CENTRO), "levelsv2/elixir_item_small.png"));
            EXPECT_TRUE(textura(b->getChildByTag(LevelButton::TAG_SLOT_DERECHO), "elixir_item_small_inside_wood_hole.png"));
            EXPECT_FLOAT_EQ(b->getChildByTag(LevelButton::TAG_SLOT_IZQUIERDO)->getRotation(), -15.f);
            EXPECT_FLOAT_EQ(b->getChildByTag(LevelButton::TAG_SLOT_DERECHO)->getRotation(), 15.f);
        }
        if (c.superadosHasta < 39) {
            engine::Node* icono = m->getCelda(39)->getChildByTag(LevelButton::TAG_ICONO);
            EXPECT_TRUE(textura(icono, "levelsv2/elixir_energia.png"));
            EXPECT_GT(icono->getNumberOfRunningActions(), 0u);
            engine::Node* candado = m->getCelda(40)->getChildByTag(LevelButton::TAG_ICONO);
            EXPECT_TRUE(textura(candado, "levelsv2/elixir_locked.png"));
            EXPECT_EQ(candado->getNumberOfRunningActions(), 0u);
            EXPECT_FALSE(m->isDesbloqueado(40));
            EXPECT_TRUE(m->isDesbloqueado(39));
        }

        // The map opens at its top and scrolls 0.2 s later.
        const engine::Vec2 arriba = v->minContainerOffset();
        EXPECT_FLOAT_EQ(v->getContentOffset().y, arriba.y);
        rt->wait(0.6);
        if (c.celda == 0) {
            EXPECT_FLOAT_EQ(v->getContentOffset().y, v->maxContainerOffset().y);
            continue;
        }
        LevelButton* b = m->getCelda(c.celda);
        const float ideal = static_cast<float>(alto) - b->getPositionY();
        const float esperado = std::clamp(ideal, v->minContainerOffset().y, v->maxContainerOffset().y);
        EXPECT_FLOAT_EQ(v->getContentOffset().y, esperado);
        EXPECT_TRUE(dentro(b->getWorldBoundingBox(), v->getWorldBoundingBox(), 1.5f));
        if (c.celda == 32) {
            // Away from the ends the cell's centre stands one row above the view's bottom.
            EXPECT_FLOAT_EQ(v->getContentOffset().y, ideal);
            EXPECT_NEAR(b->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)).y, static_cast<float>(alto), 0.01f);
        }
    }
}

// The map leaves room for the panel, the top plank and the counter: no cell lies under them.
TEST_F(ElixirMapTest, TheViewStaysClearOfThePanelThePlankAndTheCounter) {
    for (const auto& [w, h] : {std::pair<int, int>{960, 640}, {1280, 720}, {1024, 768}}) {
        SCOPED_TRACE(w);
        rt.reset();
        platform::releaseGameApplication();
        gametest::resetGameState();
        launch(w, h);
        escribirTabla(tabla(150));
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        const engine::Rect vista = m->getScrollView()->getWorldBoundingBox();
        EXPECT_GE(vista.minX(), m->getPanelIzquierdo()->getWorldBoundingBox().maxX() - 0.01f);
        EXPECT_LE(vista.maxY(), m->getBarraSuperior()->getWorldBoundingBox().minY() + 0.01f);
        EXPECT_LE(vista.maxY(), m->getContadorElixires()->getWorldBoundingBox().minY() + 0.01f);
        // The counter lies on the plank, clear of its rounded right-hand end.
        const engine::Rect plank = m->getBarraSuperior()->getWorldBoundingBox();
        const engine::Rect badge = m->getContadorElixires()->getWorldBoundingBox();
        EXPECT_LE(badge.maxX(), plank.maxX() - 0.1f * plank.size.height);
        EXPECT_GE(badge.minY(), plank.minY());
        EXPECT_LE(badge.maxY(), plank.maxY());
        EXPECT_LE(m->getContenedor()->getContentSize().width, vista.size.width);
        // At the top the first row shows whole.
        for (int id = 1; id <= 3; ++id) EXPECT_TRUE(dentro(m->getCelda(id)->getWorldBoundingBox(), vista, 1.5f)) << id;
        EXPECT_EQ(m->getFondo()->getTag(), Levelsv2::TAG_FONDO);
        EXPECT_TRUE(m->isKeypadEnabled());
    }
}

// ---- building and the follow-ups over row counts --------------------------------------------------------

TEST_F(ElixirMapTest, FollowUpsRunOnceWhenRowsExistWhateverTheRowCount) {
    struct Caso {
        int filas;
        int pendienteId;
        std::vector<int> superados;
        bool conCelda;  // the pending id has a cell
    };
    const Caso casos[] = {
        {0, 1, {}, false}, {1, 1, {}, true},    {3, 2, {}, true},       {4, 4, {}, true},
        {5, 5, {4}, true}, {150, 150, {}, true}, {150, 400, {}, false},
    };
    launch();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.filas) + " rows, pending " + std::to_string(c.pendienteId));
        TablaNiveles t = tabla(c.filas);
        for (int id : c.superados) t.superados.insert(id);
        escribirTabla(t);
        fijarElixires(13);  // 5 short of level 4: no announcement in the way
        pendiente(c.pendienteId, 2);
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        const bool hayFilas = c.filas > 0;
        EXPECT_EQ(m->isScheduled(ENGINE_SELECTOR(Levelsv2::ponerEnSuSitioOffset)), hayFilas);
        EXPECT_EQ(m->isScheduled(ENGINE_SELECTOR(Levelsv2::cargarAnimacionNivelSuperado)), hayFilas);

        // ceil(count / 3) plank rows: the cells of a partial last row lie inside the container too.
        engine::Node* cont = m->getContenedor();
        ASSERT_NE(cont, nullptr);
        EXPECT_FLOAT_EQ(cont->getContentSize().height,
                        static_cast<float>(m->getAltoFila() * ((c.filas + 2) / 3)));
        for (int id = 1; id <= c.filas; ++id) {
            ASSERT_NE(m->getCelda(id), nullptr) << id;
            EXPECT_TRUE(dentro(m->getCelda(id)->getWorldBoundingBox(), cont->getWorldBoundingBox(), 1.5f)) << id;
        }
        EXPECT_EQ(m->getCelda(c.filas + 1), nullptr);

        rt->wait(3.0);
        LogicSQLHelper* s = LogicSQLHelper::getInstance();
        if (hayFilas) {
            // A record for a level the database does not have is dropped unpaid.
            const int pagado = c.conCelda ? 2 : 0;
            EXPECT_EQ(elixires(), 13 + pagado);
            EXPECT_FALSE(s->getAnimacionDesbloqueoPendiente());
            EXPECT_EQ(contador(m), std::to_string(13 + pagado));
            EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), pagado);
            EXPECT_EQ(efectos(Levelsv2::SOUND_CLEAR), c.conCelda ? 1 : 0);
            const std::string fila = "FROM niveles WHERE idnivel=" + std::to_string(c.pendienteId);
            EXPECT_EQ(db("SELECT superado " + fila), c.conCelda ? "1" : "<none>");
            EXPECT_EQ(db("SELECT estrellas " + fila), c.conCelda ? "2" : "<none>");
        } else {
            EXPECT_EQ(elixires(), 13);
            EXPECT_TRUE(s->getAnimacionDesbloqueoPendiente());
            EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), 0);
        }
        // A partial row is never complete: nothing past the table gets unlocked.
        if (c.filas == 5) {
            EXPECT_FALSE(m->isDesbloqueado(6));
            EXPECT_EQ(db("SELECT count(*) FROM niveles"), "5");
        }
        // Exactly once: nothing more happens later.
        rt->wait(3.0);
        EXPECT_EQ(elixires(), hayFilas && c.conCelda ? 15 : 13);
        EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), hayFilas && c.conCelda ? 2 : 0);

        // The connection works after the build.
        int contadas = -1;
        EXPECT_TRUE(SQLiteHelper::execute("SELECT count(*) AS n FROM niveles", [&](const SQLRow& row) {
            contadas = row.integer("n");
            return 0;
        }));
        EXPECT_EQ(contadas, c.filas);
        s->setAnimacionDesbloqueoPendiente(false, 0, 0);
    }
}

TEST_F(ElixirMapTest, AnUnreadableDatabaseLeavesTheMapEmptyAndTheResultPending) {
    launch();
    SQLiteHelper::closeDB();
    std::remove(game.workingDb().c_str());
    gametest::writeFile(game.workingDb(), "this is not a database");
    fijarElixires(3);
    pendiente(7, 3);
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->isScheduled(ENGINE_SELECTOR(Levelsv2::cargarAnimacionNivelSuperado)));
    EXPECT_EQ(m->getCelda(1), nullptr);
    rt->wait(2.0);
    EXPECT_EQ(elixires(), 3);
    EXPECT_TRUE(LogicSQLHelper::getInstance()->getAnimacionDesbloqueoPendiente());
    EXPECT_EQ(mapaDe(running()), m);
}

// ---- the pending result -------------------------------------------------------------------------------

TEST_F(ElixirMapTest, ASolvedQuizIsRecordedPaidAndAnimatedOnce) {
    struct Caso {
        int n;
        bool filaCompleta;  // cells 8 and 9 solved already
    };
    const Caso casos[] = {{1, true}, {2, false}, {3, true}};
    launch();
    for (const Caso& c : casos) {
        SCOPED_TRACE("won " + std::to_string(c.n));
        TablaNiveles t = tabla(150, 6);
        t.superados.insert(8);
        if (c.filaCompleta) t.superados.insert(9);
        for (int id = 10; id <= 150; ++id) t.bloqueados.insert(id);
        escribirTabla(t);
        fijarElixires(20);  // 4 short of level 5's 24: no announcement here
        pendiente(7, c.n);
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        LevelButton* celda = m->getCelda(7);
        ASSERT_NE(celda, nullptr);
        EXPECT_TRUE(textura(celda->getChildByTag(LevelButton::TAG_ICONO), "levelsv2/elixir_cerebro.png"));
        EXPECT_EQ(contador(m), "20");
        EXPECT_EQ(faltan(m), "4");

        // Frame by frame: when the icon goes, each slot starts to show, and each counter step.
        const int tags[3] = {LevelButton::TAG_SLOT_IZQUIERDO, LevelButton::TAG_SLOT_CENTRO, LevelButton::TAG_SLOT_DERECHO};
        int iconoFuera = -1, huecos = 0;
        int slotVisible[3] = {-1, -1, -1};
        std::vector<int> pasos;
        std::vector<std::string> valores;
        std::string ultimo = contador(m);
        engine::Node* burstVisto = nullptr;
        float burstMovido = 0.f, burstInicio = 0.f;
        for (int f = 0; f < 3 * kFramesPorSegundo; ++f) {
            rt->frames(1);
            if (engine::Node* b = burstVisto ? m->getChildByTag(LevelButton::TAG_ESTRELLAS) : nullptr) {
                // It follows the cell while the view scrolls to it (a frame behind at most).
                EXPECT_NEAR(worldOf(b).y, worldOf(celda).y, 12.f) << "frame " << f;
                burstMovido = std::max(burstMovido, std::abs(worldOf(b).y - burstInicio));
            }
            if (iconoFuera < 0 && !celda->getChildByTag(LevelButton::TAG_ICONO)) {
                iconoFuera = f;
                huecos = hijosConTag(celda, LevelButton::TAG_HUECO);
                // The star burst, on the map above the scroll view (so the view does not cut
                // it) and the panel, at the cell's centre.
                auto* burst = dynamic_cast<engine::ParticleSystem*>(m->getChildByTag(LevelButton::TAG_ESTRELLAS));
                ASSERT_NE(burst, nullptr);
                EXPECT_NE(burst->describeTexture().find("particles/particle-stars.png"), std::string::npos);
                EXPECT_NEAR(worldOf(burst).x, worldOf(celda).x, 0.01f);
                EXPECT_NEAR(worldOf(burst).y, worldOf(celda).y, 0.01f);
                EXPECT_GT(burst->getLocalZOrder(), m->getPanelIzquierdo()->getLocalZOrder());
                EXPECT_EQ(m->getContenedor()->getChildByTag(LevelButton::TAG_ESTRELLAS), nullptr);
                burstVisto = burst;
                burstInicio = worldOf(burst).y;
                EXPECT_FLOAT_EQ(burst->getStartSize(), 30.f);
                EXPECT_FLOAT_EQ(burst->getEndSize(), 1.f);
                EXPECT_FLOAT_EQ(burst->getDuration(), 0.3f);
                EXPECT_FLOAT_EQ(burst->getSpeed(), 300.f);
                EXPECT_FLOAT_EQ(burst->getLife(), 1.f);
                EXPECT_FLOAT_EQ(burst->getLifeVar(), 1.f);
                const engine::Color4F amarillo = burst->getStartColor();
                EXPECT_TRUE(amarillo.r == 1.f && amarillo.g == 1.f && amarillo.b == 0.f && amarillo.a == 1.f);
                EXPECT_TRUE(burst->isAutoRemoveOnFinish());
            }
            for (int i = 0; i < 3; ++i) {
                engine::Node* slot = celda->getChildByTag(tags[i]);
                if (slotVisible[i] < 0 && slot && slot->getOpacity() > 0) slotVisible[i] = f;
            }
            if (contador(m) != ultimo) {
                ultimo = contador(m);
                pasos.push_back(f);
                valores.push_back(ultimo);
            }
        }
        ASSERT_GE(iconoFuera, 0);
        EXPECT_EQ(m->getChildByTag(LevelButton::TAG_ESTRELLAS), nullptr);  // gone once it is over
        EXPECT_NE(burstVisto, nullptr);
        // A completed row scrolls the view to the newly opened row while the burst still shows.
        if (c.filaCompleta) {
            EXPECT_GT(burstMovido, 20.f) << "the burst stayed behind when the view scrolled";
        }
        EXPECT_NEAR(iconoFuera, Levelsv2::RETRASO_RESULTADO * kFramesPorSegundo, 2);
        EXPECT_EQ(huecos, 3);  // an empty hole under every slot while they fade in
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            engine::Node* slot = celda->getChildByTag(tags[i]);
            ASSERT_NE(slot, nullptr);
            EXPECT_TRUE(textura(slot, i < c.n ? "levelsv2/elixir_item_small.png" : "elixir_item_small_inside_wood_hole.png"));
            EXPECT_EQ(slot->getOpacity(), i < c.n ? 255 : 0);
            EXPECT_FLOAT_EQ(slot->getScale(), 1.f);
            EXPECT_EQ(slotVisible[i] >= 0, i < c.n);
        }
        if (c.n >= 2) {
            EXPECT_NEAR(slotVisible[1] - slotVisible[0], 0.5 * kFramesPorSegundo, 1);
        }
        if (c.n >= 3) {
            EXPECT_NEAR(slotVisible[2] - slotVisible[0], 0.75 * kFramesPorSegundo, 1);
        }

        // The counter counts up one by one, 0.35 s apart, from the moment the result is read.
        ASSERT_EQ(static_cast<int>(pasos.size()), c.n);
        EXPECT_NEAR(pasos[0] - iconoFuera, Levelsv2::PAUSA_CONTADOR * kFramesPorSegundo, 1);
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(valores[static_cast<std::size_t>(i)], std::to_string(21 + i));
            if (i > 0) {
                EXPECT_NEAR(pasos[static_cast<std::size_t>(i)] - pasos[static_cast<std::size_t>(i - 1)],
                            Levelsv2::PAUSA_CONTADOR * kFramesPorSegundo, 1);
            }
        }
        EXPECT_EQ(faltan(m), std::to_string(4 - c.n));
        EXPECT_EQ(efectos(Levelsv2::SOUND_CLEAR), 1);
        EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), c.n);

        // Recorded and paid at once, and the pending record is gone.
        EXPECT_EQ(db("SELECT superado FROM niveles WHERE idnivel=7"), "1");
        EXPECT_EQ(db("SELECT estrellas FROM niveles WHERE idnivel=7"), std::to_string(c.n));
        EXPECT_EQ(elixires(), 20 + c.n);
        EXPECT_FALSE(LogicSQLHelper::getInstance()->getAnimacionDesbloqueoPendiente());

        // A complete row unlocks the next one and the map scrolls to its last cell.
        for (int id = 10; id <= 12; ++id) {
            EXPECT_EQ(db("SELECT locked FROM niveles WHERE idnivel=" + std::to_string(id)), c.filaCompleta ? "0" : "1") << id;
            EXPECT_EQ(m->isDesbloqueado(id), c.filaCompleta) << id;
        }
        EXPECT_EQ(db("SELECT locked FROM niveles WHERE idnivel=13"), "1");
        const int destino = c.filaCompleta ? 12 : 7;
        EXPECT_FLOAT_EQ(m->getScrollView()->getContentOffset().y,
                        m->offsetParaCelda(m->getCelda(destino)->getPositionY()).y);

        // A second visit shows the result as it is and pays nothing.
        Levelsv2* otra = abrir();
        ASSERT_NE(otra, nullptr);
        rt->wait(3.0);
        EXPECT_EQ(efectos(Levelsv2::SOUND_CLEAR), 0);
        EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), 0);
        EXPECT_EQ(elixires(), 20 + c.n);
        EXPECT_EQ(contador(otra), std::to_string(20 + c.n));
        LevelButton* despues = otra->getCelda(7);
        EXPECT_EQ(despues->getChildByTag(LevelButton::TAG_ICONO), nullptr);
        EXPECT_EQ(despues->getChildByTag(LevelButton::TAG_SLOT_IZQUIERDO)->getOpacity(), 255);
        EXPECT_EQ(hijosConTag(despues, LevelButton::TAG_HUECO), 0);
        // The newly unlocked cells show their kind from this visit on.
        EXPECT_TRUE(textura(otra->getCelda(10)->getChildByTag(LevelButton::TAG_ICONO),
                            c.filaCompleta ? "levelsv2/elixir_cerebro.png" : "levelsv2/elixir_locked.png"));
    }
}

TEST_F(ElixirMapTest, AResultTheDatabaseRefusesStaysPendingUnpaidUntilItCanBeRecorded) {
    launch();
    escribirTabla(tabla(150, 6));
    ASSERT_EQ(gametest::runSql(game.workingDb(), "CREATE TRIGGER no_update BEFORE UPDATE ON niveles "
                                                 "BEGIN SELECT RAISE(ABORT, 'read-only'); END;"),
              SQLITE_OK);
    fijarElixires(10);
    pendiente(7, 2);
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    rt->wait(3.0);
    LogicSQLHelper* s = LogicSQLHelper::getInstance();
    EXPECT_TRUE(s->getAnimacionDesbloqueoPendiente());
    EXPECT_EQ(s->getAnimacionDesbloqueoPendienteIdNivel(), 7);
    EXPECT_EQ(s->getAnimacionDesbloqueoPendienteEstrellas(), 2);
    EXPECT_EQ(elixires(), 10);
    EXPECT_EQ(contador(m), "10");
    EXPECT_EQ(db("SELECT superado FROM niveles WHERE idnivel=7"), "0");
    EXPECT_EQ(efectos(Levelsv2::SOUND_CLEAR), 0);
    EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), 0);
    EXPECT_NE(m->getCelda(7)->getChildByTag(LevelButton::TAG_ICONO), nullptr);  // still shown unsolved

    // Repaired: the next visit records and pays once, the one after pays nothing.
    SQLiteHelper::closeDB();
    ASSERT_EQ(gametest::runSql(game.workingDb(), "DROP TRIGGER no_update"), SQLITE_OK);
    for (int visita = 0; visita < 2; ++visita) {
        SCOPED_TRACE(visita);
        ASSERT_NE(abrir(), nullptr);
        rt->wait(3.0);
        EXPECT_EQ(elixires(), 12);
        EXPECT_FALSE(s->getAnimacionDesbloqueoPendiente());
        EXPECT_EQ(db("SELECT superado FROM niveles WHERE idnivel=7"), "1");
        EXPECT_EQ(db("SELECT estrellas FROM niveles WHERE idnivel=7"), "2");
        EXPECT_EQ(efectos(Levelsv2::SOUND_CLEAR), visita == 0 ? 1 : 0);
    }
}

TEST_F(ElixirMapTest, TheUnlockIsAnnouncedOnceOnTheStepThatReachesTheRequirement) {
    struct Caso {
        int poseidos;
        int ganados;
        bool anuncio;
        const char* faltanAlFinal;  // null: every Logic level is paid for, the panel says so
    };
    const Caso casos[] = {
        {5, 1, true, "6"},        // 1 missing, 1 won: level 2 opens, level 3 needs 12
        {5, 3, true, "4"},        // 1 missing, 3 won: the count goes 0, -1, -2; one announcement
        {4, 3, true, "5"},        // 2 missing, 3 won
        {74, 3, true, nullptr},   // level 14 opens; then no Logic level is left to pay for
        {0, 2, false, "4"},       // 6 missing, 2 won
        {999, 3, false, nullptr}, // nothing left to pay for: nothing to announce
        {1200, 1, false, nullptr},
    };
    launch();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.poseidos) + " owned, " + std::to_string(c.ganados) + " won");
        escribirTabla(tabla(150, 6));
        fijarElixires(c.poseidos);
        pendiente(7, c.ganados);
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        engine::Scene* escena = running();
        int maxBloqueos = 0, maxPopups = 0, bloqueo = -1, popup = -1;
        std::string faltanConBloqueo;
        for (int f = 0; f < 4 * kFramesPorSegundo; ++f) {
            rt->frames(1);
            const int b = hijosConTag(escena, Levelsv2::TAG_BLOQUEO);
            const int p = hijosDeClase(escena, "LayerDesbloqueadoNivel");
            maxBloqueos = std::max(maxBloqueos, b);
            maxPopups = std::max(maxPopups, p);
            if (b > 0 && bloqueo < 0) {
                bloqueo = f;
                faltanConBloqueo = faltan(m);
                EXPECT_NE(dynamic_cast<LayerBlock*>(escena->getChildByTag(Levelsv2::TAG_BLOQUEO)), nullptr);
                EXPECT_EQ(escena->getChildByTag(Levelsv2::TAG_BLOQUEO)->getLocalZOrder(), Levelsv2::Z_BLOQUEO);
            }
            if (p > 0 && popup < 0) popup = f;
        }
        EXPECT_EQ(maxBloqueos, c.anuncio ? 1 : 0);
        EXPECT_EQ(maxPopups, c.anuncio ? 1 : 0);
        EXPECT_EQ(efectos(LayerDesbloqueadoNivel::SOUND_UNLOCK), c.anuncio ? 1 : 0);
        if (c.anuncio) {
            EXPECT_EQ(faltanConBloqueo, "0");
            EXPECT_NEAR(popup - bloqueo, Levelsv2::RETRASO_DESBLOQUEO * kFramesPorSegundo, 1);
            EXPECT_EQ(hijosConTag(escena, Levelsv2::TAG_BLOQUEO), 0);
            LayerDesbloqueadoNivel::ocultar();
        }
        ASSERT_NE(m->getLabelTodoAbierto(), nullptr);
        ASSERT_NE(m->getLabelFaltan(), nullptr);
        const bool faltanVisible = m->getLabelFaltan()->isVisible();
        if (c.faltanAlFinal) {
            EXPECT_EQ(faltan(m), c.faltanAlFinal);
            EXPECT_TRUE(faltanVisible);
            EXPECT_FALSE(m->getLabelTodoAbierto()->isVisible());
        } else {
            // No "you need 0 (or 925) more elixirs": the count is hidden and the panel says
            // that every Logic level is paid for.
            EXPECT_FALSE(faltanVisible);
            EXPECT_TRUE(m->getLabelTodoAbierto()->isVisible());
            EXPECT_EQ(m->getLabelTodoAbierto()->getString(), "You have enough elixirs for every Logic level!");
        }
        EXPECT_EQ(elixires(), c.poseidos + c.ganados);
    }
}

// ---- taps ------------------------------------------------------------------------------------------------------

TEST_F(ElixirMapTest, AnUnlockedCellOpensTheQuizOfItsKind) {
    struct Caso {
        int id;
        int escena;  // 0: opens nothing
    };
    const Caso casos[] = {{1, 15}, {2, 17}, {3, 16}, {4, 0}};
    launch();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        TablaNiveles t = tabla(150);
        t.tipos[4] = 7;  // a kind the map does not know
        escribirTabla(t);
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        rt->wait(0.5);
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_ELIXIR_CLICKADO = -1;
        tap(m->getCelda(c.id));
        EXPECT_EQ(Variables::LEVELS_ELIXIR_CLICKADO, c.id);
        EXPECT_EQ(Variables::CURRENT_SCENE, c.escena == 0 ? -1 : c.escena);
        EXPECT_EQ(efectos(Levelsv2::SOUND_SELECT), c.escena == 0 ? 0 : 1);
        rt->wait(0.6);
        if (c.escena == 0) {
            EXPECT_EQ(mapaDe(running()), m);
            continue;
        }
        ASSERT_FALSE(running()->getChildren().empty());
        auto* quiz = dynamic_cast<QuizScene*>(running()->getChildren().front());
        ASSERT_NE(quiz, nullptr);
        EXPECT_EQ(quiz->getEscena(), c.escena);
        EXPECT_EQ(quiz->getIdNivel(), c.id);
    }
}

// The content should number its rows without gaps; a gap must not make a tap or a result reach
// the wrong cell.
TEST_F(ElixirMapTest, IdsWithAGapStillReachTheirOwnCells) {
    launch();
    escribirTabla(tabla(7));
    ASSERT_EQ(gametest::runSql(game.workingDb(), "DELETE FROM niveles WHERE idnivel=4"), SQLITE_OK);
    fijarElixires(13);
    pendiente(6, 1);
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getCelda(4), nullptr);
    for (int id : {1, 2, 3, 5, 6, 7}) {
        ASSERT_NE(m->getCelda(id), nullptr) << id;
        EXPECT_EQ(m->getCelda(id)->getId(), id);
    }
    rt->wait(3.0);
    EXPECT_EQ(elixires(), 14);
    EXPECT_EQ(db("SELECT superado FROM niveles WHERE idnivel=6"), "1");
    EXPECT_EQ(m->getCelda(6)->getChildByTag(LevelButton::TAG_ICONO), nullptr);
    EXPECT_NE(m->getCelda(5)->getChildByTag(LevelButton::TAG_ICONO), nullptr);

    tap(m->getCelda(5));
    EXPECT_EQ(Variables::LEVELS_ELIXIR_CLICKADO, 5);
    EXPECT_EQ(Variables::CURRENT_SCENE, 17);  // id 5 is a fruit equation
    rt->wait(0.6);
    auto* quiz = dynamic_cast<QuizScene*>(running()->getChildren().front());
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->getIdNivel(), 5);
}

TEST_F(ElixirMapTest, ALockedCellWobblesAndOpensNothing) {
    launch();
    TablaNiveles t = tabla(150, 9);
    for (int id = 10; id <= 150; ++id) t.bloqueados.insert(id);
    escribirTabla(t);
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    rt->wait(0.5);
    LevelButton* celda = m->getCelda(10);
    Variables::CURRENT_SCENE = -1;
    tap(celda);
    EXPECT_EQ(Variables::LEVELS_ELIXIR_CLICKADO, 10);
    float lo = 0.f, hi = 0.f;
    for (int f = 0; f < kFramesPorSegundo; ++f) {
        rt->frames(1);
        lo = std::min(lo, celda->getRotation());
        hi = std::max(hi, celda->getRotation());
    }
    EXPECT_NEAR(hi, 10.f, 0.01f);
    EXPECT_NEAR(lo, -10.f, 0.01f);
    EXPECT_NEAR(celda->getRotation(), 0.f, 0.01f);
    EXPECT_EQ(mapaDe(running()), m);
    EXPECT_EQ(Variables::CURRENT_SCENE, -1);
    EXPECT_EQ(efectos(Levelsv2::SOUND_SELECT), 0);
    EXPECT_EQ(celda->getColor(), engine::Color3B(255, 255, 255));
}

TEST_F(ElixirMapTest, ADragOnACellScrollsTheMapAndDropsTheTap) {
    struct Caso {
        float recorrido;
        bool abre;
    };
    const Caso casos[] = {{50.f, true}, {51.f, false}, {200.f, false}};
    launch();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.recorrido);
        escribirTabla(tabla(150));
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        rt->wait(0.5);
        LevelButton* celda = m->getCelda(4);
        engine::ScrollView* v = m->getScrollView();
        const float antes = v->getContentOffset().y;
        Variables::CURRENT_SCENE = -1;
        const engine::Vec2 a = worldOf(celda);
        rt->press(a);
        rt->frames(1);
        EXPECT_EQ(celda->getColor(), engine::Color3B(230, 230, 230));
        for (int i = 1; i <= 10; ++i) {
            rt->move(a + engine::Vec2(0.f, c.recorrido * static_cast<float>(i) / 10.f));
            rt->frames(1);
        }
        EXPECT_EQ(celda->getColor(), c.abre ? engine::Color3B(230, 230, 230) : engine::Color3B(255, 255, 255));
        EXPECT_GT(v->getContentOffset().y, antes + 0.5f * c.recorrido);  // the map followed the finger
        rt->release(a + engine::Vec2(0.f, c.recorrido));
        rt->frames(1);
        EXPECT_EQ(Variables::CURRENT_SCENE, c.abre ? 15 : -1);
        rt->wait(0.6);
        EXPECT_EQ(mapaDe(running()) == nullptr, c.abre);
    }
}

TEST_F(ElixirMapTest, TheBackKeyDoesNothingAndTheBackButtonLeadsToTheTitle) {
    launch();
    escribirTabla(tabla(150));
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    rt->back();
    rt->wait(0.6);
    EXPECT_EQ(mapaDe(running()), m);
    tap(m->getBotonBackBase());
    rt->wait(0.6);
    EXPECT_EQ(mapaDe(running()), nullptr);
    ASSERT_FALSE(running()->getChildren().empty());
    EXPECT_STREQ(running()->getChildren().front()->typeName(), "Inicio");
}

TEST_F(ElixirMapTest, LeavingDuringTheResultLeavesNothingBehind) {
    launch();
    escribirTabla(tabla(150, 6));
    fijarElixires(5);  // 1 missing: the announcement would come 1.85 s after entry
    pendiente(7, 3);
    Levelsv2* m = abrir();
    ASSERT_NE(m, nullptr);
    rt->wait(0.6);  // recorded and paid, the counters not started yet
    EXPECT_EQ(elixires(), 8);
    tap(m->getBotonBackBase());
    rt->wait(3.0);
    EXPECT_EQ(mapaDe(running()), nullptr);
    EXPECT_EQ(hijosDeClase(running(), "LayerDesbloqueadoNivel"), 0);
    EXPECT_EQ(hijosConTag(running(), Levelsv2::TAG_BLOQUEO), 0);
    EXPECT_EQ(efectos(LayerDesbloqueadoNivel::SOUND_UNLOCK), 0);
    EXPECT_EQ(efectos(Levelsv2::SOUND_PLUS), 0);
    EXPECT_EQ(elixires(), 8);
}

// ---- drawing ----------------------------------------------------------------------------------------------------

// Screenshots go to $QUANDRIX_MAP_SHOTS when it is set, else to the test's temporary folder.
std::string carpetaCapturas(const std::string& porDefecto) {
    const char* d = std::getenv("QUANDRIX_MAP_SHOTS");
    return d && *d ? std::string(d) : porDefecto;
}

// The backdrop colour lies under the background picture, which covers the screen: it is filled
// only when the picture does not hide it, and then it shows.
TEST_F(ElixirMapTest, TheBackdropIsFilledOnlyWhereTheBackgroundLeavesItShowing) {
    for (const auto& size : {std::pair<int, int>{960, 640}, {2340, 1080}}) {
        SCOPED_TRACE(size.first);
        rt.reset();
        platform::releaseGameApplication();
        gametest::resetGameState();
        launch(size.first, size.second);
        escribirTabla(tabla(150, 3));
        Levelsv2* m = abrir();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->getFondo(), nullptr);
        rt->wait(1.0);
        engine::Director* d = engine::Director::getInstance();
        d->drawFrame();
        const int covered = d->getRenderer()->stats().fills;
        m->getFondo()->setVisible(false);
        d->drawFrame();
        const int bare = d->getRenderer()->stats().fills;
        SDL_Surface* f = d->getView()->readPixels();
        ASSERT_NE(f, nullptr);
        // The far bottom-right pixel: the backdrop where the picture was.
        const uint8_t* c = static_cast<const uint8_t*>(f->pixels) + (f->h - 1) * f->pitch + (f->w - 1) * 4;
        const int r = c[0], g = c[1], b = c[2];
        SDL_FreeSurface(f);
        m->getFondo()->setVisible(true);
        EXPECT_EQ(bare, covered + 1);
        EXPECT_EQ(r, 229);
        EXPECT_EQ(g, 209);
        EXPECT_EQ(b, 170);
    }
}

TEST_F(ElixirMapTest, DrawsAtTwoSizesInTwoLanguagesAndDuringAResult) {
    struct Caso {
        int w, h;
        const char* lang;
        bool resultado;
    };
    const Caso casos[] = {{960, 640, "en", false}, {1280, 720, "en", false}, {960, 640, "ko", false},
                          {1280, 720, "ko", false}, {960, 640, "en", true}};
    const std::string dir = carpetaCapturas(game.root);
    for (const Caso& c : casos) {
        const std::string nombre = std::string("map-") + c.lang + "-" + std::to_string(c.w) + "x" + std::to_string(c.h) +
                                   (c.resultado ? "-result" : "") + ".png";
        SCOPED_TRACE(nombre);
        rt.reset();
        platform::releaseGameApplication();
        gametest::resetGameState();
        launch(c.w, c.h, c.lang);
        TablaNiveles t = tabla(150, 6);
        t.estrellas = {{1, 3}, {2, 1}, {3, 2}, {4, 3}, {5, 2}, {6, 1}};
        if (!c.resultado) t.superados.insert(7);
        for (int id = 10; id <= 150; ++id) t.bloqueados.insert(id);
        escribirTabla(t);
        fijarElixires(c.resultado ? 5 : 9);
        if (c.resultado) pendiente(7, 3);
        ASSERT_NE(abrir(), nullptr);
        // A result is caught with its second elixir fading in and the counter at its first step.
        rt->wait(c.resultado ? 1.1 : 1.0);
        const std::string path = dir + "/" + nombre;
        EXPECT_TRUE(rt->screenshot(path));
        EXPECT_TRUE(gametest::fileExists(path));
    }
}

}  // namespace
