// A fixture for the Elixir map: the real game launched headless on the built content, with the
// level table of each test written into the working copy of the level database in the
// temporary data folder, the map opened as a real scene, and the recorded audio at hand.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/sqlite_helper.h"
#include "source/menus/levelsv2.h"
#include "tests/game/running_game.h"

namespace gametest {

/// The rows of the level table a test wants: ids 1..filas, kinds 1, 2, 3, 1, 2, 3, ...
struct TablaNiveles {
    int filas = 0;
    std::set<int> superados;       ///< superado = 1 (with estrellas, 2 unless given)
    std::set<int> bloqueados;      ///< locked = 1
    std::map<int, int> estrellas;  ///< elixirs of a solved row
    std::map<int, int> tipos;      ///< kinds other than the cycle
};

class ElixirMapTest : public RunningGameTest {
protected:
    /// Launches the game in a window of width x height pixels in a language.
    void launch(int width = 960, int height = 640, const std::string& language = "en") {
        launchGame(width, height, language);
    }

    /// Replaces the working copy of the level database by a table of these rows.
    void escribirTabla(const TablaNiveles& t) {
        SQLiteHelper::closeDB();
        std::remove(game.workingDb().c_str());
        std::string sql =
            "BEGIN;CREATE TABLE niveles (idnivel INTEGER PRIMARY KEY, tiponivel INTEGER NOT NULL, superado INTEGER "
            "NOT NULL DEFAULT 0, locked INTEGER NOT NULL DEFAULT 0, estrellas INTEGER NOT NULL DEFAULT 0, textonivel "
            "TEXT NOT NULL DEFAULT '', solucion TEXT NOT NULL DEFAULT '', intentos INTEGER NOT NULL DEFAULT 0, pattern "
            "TEXT NOT NULL DEFAULT '');";
        for (int id = 1; id <= t.filas; ++id) {
            const auto tipo = t.tipos.find(id);
            const bool superado = t.superados.count(id) != 0;
            const auto e = t.estrellas.find(id);
            sql += "INSERT INTO niveles (idnivel,tiponivel,superado,locked,estrellas,textonivel,solucion) VALUES (" +
                   std::to_string(id) + "," + std::to_string(tipo != t.tipos.end() ? tipo->second : (id - 1) % 3 + 1) +
                   "," + (superado ? "1" : "0") + "," + (t.bloqueados.count(id) ? "1" : "0") + "," +
                   std::to_string(superado ? (e != t.estrellas.end() ? e->second : 2) : 0) + ",'1, 2, ?','3');";
        }
        sql += "COMMIT;";
        ASSERT_EQ(runSql(game.workingDb(), sql), SQLITE_OK);
    }

    /// A pending result as the prize wheel leaves it.
    static void pendiente(int id, int elixires) {
        LogicSQLHelper::getInstance()->setAnimacionDesbloqueoPendiente(true, id, elixires);
    }
    static void fijarElixires(int n) {
        LogicSQLHelper* s = LogicSQLHelper::getInstance();
        s->addElixiresUsuario(n - s->getElixiresGanados());
    }
    static int elixires() { return LogicSQLHelper::getInstance()->getElixiresGanados(); }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static Levelsv2* mapaDe(engine::Scene* s) {
        if (!s) return nullptr;
        for (engine::Node* c : s->getChildren())
            if (auto* m = dynamic_cast<Levelsv2*>(c)) return m;
        return nullptr;
    }
    /// The map as a new running scene, its first frame over; the audio record starts here.
    Levelsv2* abrir() {
        if (engine::RecordingAudioBackend* r = audio()) r->clearRecords();
        engine::Scene* s = Levelsv2::scene();
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(1);
        return mapaDe(running());
    }
    static engine::RecordingAudioBackend* audio() { return engine::Audio::instance().recorder(); }
    static int efectos(const std::string& path) { return audio() ? audio()->effectCount(path) : -1; }

    /// One value read straight from the working copy.
    std::string db(const std::string& sql) const { return querySql(game.workingDb(), sql); }
    static int hijosConTag(engine::Node* n, int tag) {
        int k = 0;
        if (n)
            for (engine::Node* c : n->getChildren()) k += c->getTag() == tag;
        return k;
    }
    static int hijosDeClase(engine::Node* n, const std::string& clase) {
        int k = 0;
        if (n)
            for (engine::Node* c : n->getChildren()) k += clase == c->typeName();
        return k;
    }
};

}  // namespace gametest
