// A fixture for the river-crossing levels played through the headless runner: the level opened
// from the real Logic selector or directly, taps on the pieces where they show, the model's
// places as text, the panels, and the background picture's colour under a point.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_success.h"
#include "source/menus/levels.h"
#include "source/puzzles/crossing/crossing_model.h"
#include "tests/game/running_game.h"

namespace crossing_scene_test {

using engine::Vec2;

inline LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
inline engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
inline engine::RecordingAudioBackend* recorder() { return engine::Audio::instance().recorder(); }
inline int effects(const std::string& path) { return recorder() ? recorder()->effectCount(path) : 0; }
inline std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }
inline const char* const kLanguages[] = {"en", "sp", "fr", "de", "ru", "ko"};

struct Screen {
    const char* name;
    int width, height;
};
inline const Screen kScreens[] = {{"960x640", 960, 640}, {"1280x720", 1280, 720}, {"2340x1080", 2340, 1080}};
inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
inline std::string screenName(const ::testing::TestParamInfo<Screen>& p) {
    return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
}

/// The colour of a picture, read once, and sampled under world points through a sprite showing it.
class Picture {
public:
    bool load(const std::string& assetPath) {
        const std::string file = engine::Files::fullPathForResource(assetPath);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return false;
        rgba_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(loaded);
        return rgba_ != nullptr;
    }
    /// The colour under a world point of a sprite showing this picture (alpha 0 outside it).
    SDL_Color at(engine::Node* shown, Vec2 world) const {
        const engine::Rect box = shown->getWorldBoundingBox();
        const float fx = (world.x - box.minX()) / box.size.width;
        const float fy = (box.maxY() - world.y) / box.size.height;
        if (fx < 0.f || fx >= 1.f || fy < 0.f || fy >= 1.f) return SDL_Color{0, 0, 0, 0};
        const int px = static_cast<int>(fx * static_cast<float>(rgba_->w));
        const int py = static_cast<int>(fy * static_cast<float>(rgba_->h));
        const auto* p = static_cast<const uint8_t*>(rgba_->pixels) + py * rgba_->pitch + px * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba_{nullptr, SDL_FreeSurface};
};

/// Water is blue: clearly more blue than red.
inline bool isWater(SDL_Color c) { return c.a > 0 && c.b > c.r + 40 && c.b > c.g; }

template <class Level>
class CrossingSceneTest : public gametest::RunningGameTest {
protected:
    void TearDown() override {
        Variables::CURRENT_SCENE = -1;
        Variables::LEVELS_NIVEL_CLICKADO = -1;
        gametest::RunningGameTest::TearDown();
    }

    /// The level shown directly (its entry over at once); a level already seen opens no help.
    Level* enter(int levelNumber, bool seen = true) {
        Variables::CURRENT_SCENE = levelNumber;
        Variables::LEVELS_NIVEL_CLICKADO = levelNumber;
        if (seen) store()->setNivelJugadoAlgunaVezLogica(levelNumber);
        // Tables visit the level many times; the base's hint reminder (6th visit) is not tested here.
        engine::Settings::instance().setInt(LogicSQLHelper::keyIntentos(levelNumber), 0);
        engine::Scene* s = Level::scene();
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        engine::Director::getInstance()->replaceScene(s);
        rt->frames(1);
        EXPECT_EQ(running(), s);
        puzzle = Level::getInstance();
        EXPECT_NE(puzzle, nullptr);
        return puzzle;
    }

    /// The level opened by a tap on its cell of the real Logic selector, once it is open to the
    /// player (enough elixirs, the level before solved).
    Level* openFromSelector(int levelNumber, bool seen = false) {
        if (seen) store()->setNivelJugadoAlgunaVezLogica(levelNumber);
        store()->addElixiresUsuario(LogicSQLHelper::getElixiresRequeridosNivelLogica(levelNumber));
        for (int n = 1; n < levelNumber; ++n) store()->setNivelSuperadoLogica(n, 3);
        engine::Director::getInstance()->replaceScene(Levels::createScene());
        rt->frames(2);
        Levels* selector = nullptr;
        for (engine::Node* c : running()->getChildren())
            if (auto* l = dynamic_cast<Levels*>(c)) selector = l;
        EXPECT_NE(selector, nullptr);
        if (!selector) return nullptr;
        tap(selector->getNivelItem(levelNumber));
        rt->wait(0.6);
        puzzle = nullptr;
        for (engine::Node* c : running()->getChildren())
            if (auto* l = dynamic_cast<Level*>(c)) puzzle = l;
        EXPECT_NE(puzzle, nullptr);
        return puzzle;
    }

    const crossing::CrossingModel& model() const { return puzzle->getModel(); }

    /// The model's places (L, B, R) in piece order, then the carrier's side.
    std::string where() const {
        std::string s;
        for (int p = 0; p < model().pieceCount(); ++p) {
            const crossing::Place l = model().place(p);
            s += l == crossing::Place::Left ? 'L' : l == crossing::Place::Aboard ? 'B' : 'R';
        }
        return s + (model().carrierOnLeft() ? '<' : '>');
    }

    /// Taps a node at a share of its box (0, 0 lower left; 1, 1 upper right).
    void tapAt(engine::Node* n, float fx, float fy) {
        ASSERT_NE(n, nullptr);
        const engine::Rect box = n->getWorldBoundingBox();
        tap(Vec2(box.minX() + fx * box.size.width, box.minY() + fy * box.size.height));
    }

    LayerGameOver* gameOverPanel() const {
        for (engine::Node* c : puzzle->getChildren())
            if (auto* g = dynamic_cast<LayerGameOver*>(c)) return g;
        return nullptr;
    }
    LayerSuccess* successPanel() const {
        return running() ? dynamic_cast<LayerSuccess*>(running()->getChildByTag(LayerSuccess::TAG_SUCCESS)) : nullptr;
    }
    LayerHintOk* hintNotice() const {
        return running() ? dynamic_cast<LayerHintOk*>(running()->getChildByTag(LayerHintOk::TAG_HINTOK)) : nullptr;
    }
    LayerInfo* infoBox() const {
        return running() ? dynamic_cast<LayerInfo*>(running()->getChildByTag(LayerInfo::TAG_INFO)) : nullptr;
    }
    /// The spend question answered yes (the first hint on the level), or the free replay.
    void askHint() {
        tap(puzzle->getBotonHint());
        if (auto* ask = dynamic_cast<LayerGastarPista*>(running()->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA)))
            tap(ask->getOkButton());
    }
    static std::string shotDir(const char* variable, const std::string& fallback) {
        const char* keep = std::getenv(variable);
        return keep && *keep ? keep : fallback;
    }

    Level* puzzle = nullptr;
};

}  // namespace crossing_scene_test
