// A fixture for the bridge and farmer levels played through the headless runner: the level shown
// directly or opened from the real Logic selector, the panels and the hint, the three screen
// shapes, and the colour of a picture under a world point.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/files.h"
#include "source/menus/level_table.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_success.h"
#include "source/framework/sliding_layer.h"
#include "source/menus/levels.h"
#include "source/menus/nivel_item.h"
#include "tests/game/running_game.h"

namespace timed_crossing_test {

using engine::Vec2;

using gametest::effects;
using gametest::kScreens;
using gametest::recorder;
using gametest::running;
using gametest::Screen;
using gametest::screenName;
using gametest::store;
using gametest::text;

/// The first child of a node that is a T.
template <class T>
T* child(engine::Node* parent) {
    if (!parent) return nullptr;
    for (engine::Node* c : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

struct Pixels {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba{nullptr, SDL_FreeSurface};
    /// The colour of the picture under a world point, for a sprite that shows the whole picture.
    SDL_Color at(engine::Sprite* sprite, Vec2 world) const {
        const engine::Rect box = sprite->getWorldBoundingBox();
        const float fx = (world.x - box.minX()) / box.size.width;
        const float fy = (box.maxY() - world.y) / box.size.height;
        const int px = std::clamp(static_cast<int>(fx * static_cast<float>(rgba->w)), 0, rgba->w - 1);
        const int py = std::clamp(static_cast<int>(fy * static_cast<float>(rgba->h)), 0, rgba->h - 1);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + py * rgba->pitch + px * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }
};

inline Pixels load(const char* picture) {
    Pixels px;
    SDL_Surface* loaded = IMG_Load(engine::Files::fullPathForResource(picture).c_str());
    if (!loaded) return px;
    px.rgba.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
    return px;
}

/// The running game with one level, `Level` numbered `kLevel`, to show and play.
template <class Level, int kLevel>
class LevelTest : public gametest::RunningGameTest {
protected:
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }
    /// The level shown directly (its entry over at once); a level already seen opens no help board.
    Level* enter() {
        Variables::CURRENT_SCENE = kLevel;
        Variables::LEVELS_NIVEL_CLICKADO = kLevel;
        store()->setNivelJugadoAlgunaVezLogica(kLevel);
        engine::Settings::instance().setInt(LogicSQLHelper::keyIntentos(kLevel), 0);
        engine::Scene* s = Level::scene(*level_table::logicLevel(kLevel));
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(1);
        puzzle = Level::getInstance();
        EXPECT_NE(puzzle, nullptr);
        return puzzle;
    }
    /// The levels before solved, elixirs enough and the level seen: the real Logic selector shown,
    /// scrolled to the level's cell, and the cell tapped; `puzzle` is the level it opened, if any.
    void openFromSelector() {
        store()->addElixiresUsuario(1000);
        for (int n = 1; n < kLevel; ++n) store()->setNivelSuperadoLogica(n, 3);
        store()->setNivelJugadoAlgunaVezLogica(kLevel);
        engine::Director::getInstance()->replaceScene(Levels::createScene());
        rt->frames(2);
        Levels* selector = child<Levels>(running());
        ASSERT_NE(selector, nullptr);
        SlidingLayer* layer = selector->getCapaDeslizante();
        const float y = 320.f - selector->getNivelItem(kLevel)->getPosition().y;
        layer->setPosition(layer->getPosition().x, std::clamp(y, layer->lowerLimit(), layer->upperLimit()));
        rt->frames(1);
        tap(selector->getNivelItem(kLevel));
        rt->wait(0.6);
        puzzle = child<Level>(running());
    }
    LayerGameOver* gameOverPanel() const { return child<LayerGameOver>(puzzle); }
    LayerSuccess* successPanel() const {
        return running() ? dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS)) : nullptr;
    }
    LayerHintOk* hintNotice() const {
        return running() ? dynamic_cast<LayerHintOk*>(running()->getChildByTag(LayerHintOk::TAG_HINTOK)) : nullptr;
    }
    LayerInfo* infoBox() const {
        return running() ? dynamic_cast<LayerInfo*>(running()->getChildByTag(LayerInfo::TAG_INFO)) : nullptr;
    }
    void askHint() {
        tap(puzzle->getBotonHint());
        if (auto* ask = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA)))
            tap(ask->getOkButton());
    }
    /// The folder for the screenshots: the one the environment variable names, else the test's
    /// own; made if missing.
    std::string shotDir(const char* variable) const {
        const char* keep = std::getenv(variable);
        const std::string dir = keep && *keep ? keep : game.root;
        engine::Files::createDirectories(dir);
        return dir;
    }

    Level* puzzle = nullptr;
};

}  // namespace timed_crossing_test
