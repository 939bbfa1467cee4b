// Shared by the tests of Logic levels 6, 8, 12 and 13: the game running headless, a level opened
// from the real Logic selector with the levels before it solved and its elixirs owned, drags made
// of real presses and moves, and the panels the outcome flow shows.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "source/menus/level_table.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "tests/game/running_game.h"

namespace measuring_test {

inline LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
inline engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
inline engine::RecordingAudioBackend* recorder() { return engine::Audio::instance().recorder(); }
inline int effects(const std::string& path) { return recorder() ? recorder()->effectCount(path) : 0; }
inline std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

using gametest::kScreens;
using gametest::Screen;

class MeasuringTest : public gametest::RunningGameTest {
protected:
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }

    /// The levels before `level` solved and its elixirs owned; `seen`: its help board was shown
    /// on an earlier visit. The attempts counter starts at 0 (no hint reminder).
    void unlock(int level, bool seen) {
        for (int n = 1; n < level; ++n) store()->setNivelSuperadoLogica(n, 3);
        const int need = LogicSQLHelper::getElixiresRequeridosNivelLogica(level) - store()->getElixiresGanados();
        if (need > 0) store()->addElixiresUsuario(need);
        if (seen) store()->setNivelJugadoAlgunaVezLogica(level);
        engine::Settings::instance().setInt(LogicSQLHelper::keyIntentos(level), 0);
    }
    /// Opens the Logic selector and taps the level's cell (the newest playable one, which the
    /// selector scrolls to the middle); waits for the cross-fade.
    template <class P>
    P* openFromSelector(int level, bool seen = true) {
        unlock(level, seen);
        engine::Director::getInstance()->replaceScene(Levels::createScene());
        rt->frames(2);
        Levels* selector = child<Levels>(running());
        EXPECT_NE(selector, nullptr);
        if (!selector) return nullptr;
        tap(selector->getNivelItem(level));
        rt->wait(0.6);
        P* p = child<P>(running());
        EXPECT_NE(p, nullptr);
        return p;
    }
    /// Opens the level's scene directly (the selector's road is tested once per level).
    template <class P>
    P* enter(int level, bool seen = true) {
        unlock(level, seen);
        Variables::CURRENT_SCENE = level;
        Variables::LEVELS_NIVEL_CLICKADO = level;
        engine::Scene* s = P::scene(*level_table::logicLevel(level));
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(1);
        return P::getInstance();
    }
    /// A finger pressed at a, moved to b over `frames` frames, lifted at b.
    void dragFrom(engine::Vec2 a, engine::Vec2 b, int frames = 12) {
        rt->press(a);
        rt->frames(1);
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            rt->move(engine::Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
            rt->frames(1);
        }
        rt->release(b);
        rt->frames(1);
    }
    static LayerSuccess* successPanel() {
        return running() ? dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS)) : nullptr;
    }
    static LayerGameOver* gameOverPanel(engine::Node* puzzle) {
        return child<LayerGameOver>(puzzle);
    }
    static LayerInfo* infoBox() {
        return running() ? dynamic_cast<LayerInfo*>(running()->getChildByTag(LayerInfo::TAG_INFO)) : nullptr;
    }
    /// Keeps a screenshot when QUANDRIX_MEASURING_SHOTS names a folder.
    void shot(const std::string& name) {
        if (const char* dir = std::getenv("QUANDRIX_MEASURING_SHOTS")) rt->screenshot(std::string(dir) + "/" + name + ".png");
    }
};

}  // namespace measuring_test
