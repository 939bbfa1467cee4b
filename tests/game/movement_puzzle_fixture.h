// A fixture for the movement puzzles' scene tests (levels 5, 7, 10 and 14): the level opened by a
// tap on its cell of the real Logic selector with the levels before it solved and enough elixirs,
// the hint asked for through the hint button, the outcome panels, and a folder for pictures
// (kept when QUANDRIX_MOVEMENT_SHOTS names one).
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/menus/nivel_item.h"
#include "tests/game/running_game.h"

namespace gametest {

class MovementPuzzleTest : public RunningGameTest {
protected:
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        RunningGameTest::TearDown();
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
    static engine::RecordingAudioBackend* audio() { return engine::Audio::instance().recorder(); }
    static int sounds(const char* path) { return audio() ? audio()->effectCount(path) : 0; }

    /// Opens Logic level n from its cell on the selector, as a player who has solved the levels
    /// before it and owns the elixirs it asks for; the entry transition is over on return. With
    /// seenBefore the help board does not open by itself; beforeTap runs just before the tap.
    template <class Puzzle>
    Puzzle* openFromSelector(int n, bool seenBefore = true, const std::function<void()>& beforeTap = nullptr) {
        store()->addElixiresUsuario(1000);
        for (int k = 1; k < n; ++k) store()->setNivelSuperadoLogica(k, 3);
        if (seenBefore) store()->setNivelJugadoAlgunaVezLogica(n);
        engine::Director::getInstance()->replaceScene(Levels::createScene());
        rt->frames(2);
        Levels* selector = child<Levels>(running());
        EXPECT_NE(selector, nullptr);
        if (!selector) return nullptr;
        if (beforeTap) beforeTap();
        tap(selector->getNivelItem(n));
        rt->wait(0.6);
        Puzzle* p = child<Puzzle>(running());
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(Variables::CURRENT_SCENE, n);
        return p;
    }

    static LayerSuccess* successPanel() {
        return dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS));
    }
    static LayerGameOver* gameOverPanel() { return child<LayerGameOver>(BaseScene::getInstance()); }
    static LayerHintOk* hintNotice() {
        return dynamic_cast<LayerHintOk*>(running()->getChildByTag(LayerHintOk::TAG_HINTOK));
    }
    std::string shotDir() const {
        const char* keep = std::getenv("QUANDRIX_MOVEMENT_SHOTS");
        return keep ? keep : game.root;
    }
};

}  // namespace gametest
