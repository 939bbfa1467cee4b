// A fixture for tests that play the real game: the headless runtime with the built content, the
// game application launched, taps at design points, and the framework's seams reset afterwards.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/node.h"
#include "platform/headless.h"
#include "platform/start_hook.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/base_scene.h"
#include "source/framework/layer_base.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/puzzle_hooks.h"
#include "tests/game/game_test_support.h"

namespace gametest {

inline LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }
inline engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
inline engine::RecordingAudioBackend* recorder() { return engine::Audio::instance().recorder(); }
/// How many times the sound effect has played (0 without a recording audio backend).
inline int effects(const std::string& path) { return recorder() ? recorder()->effectCount(path) : 0; }
inline std::string text(const char* key) { return LanguageManager::getInstance()->getStringForKey(key); }

/// A window shape to run the game in, named in the test's name.
struct Screen {
    const char* name;
    int width, height;
};
inline const Screen kScreens[] = {{"960x640", 960, 640}, {"1280x720", 1280, 720}, {"2340x1080", 2340, 1080}};
inline void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
inline std::string screenName(const ::testing::TestParamInfo<Screen>& p) {
    return "w" + std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
}

class RunningGameTest : public GameTest {
protected:
    /// Starts the game in a headless window of width x height pixels (in a language, when one is
    /// given) and lets it settle. Start-up installs the real level selectors.
    void launchGame(int width = 960, int height = 640, const std::string& language = "") {
        platform::Options o = game.options();
        o.assets = QUANDRIX_DEFAULT_ASSETS;
        o.width = width;
        o.height = height;
        if (!language.empty()) o.language = language;
        rt = std::make_unique<platform::HeadlessRuntime>(o);
        ASSERT_TRUE(rt->ok());
        ASSERT_TRUE(rt->launch(platform::createGameApplication));
        rt->frames(2);
    }
    void TearDown() override {
        LayerBase::setInitFailureForTesting(false);
        LevelSelectors::setLogicSelector(nullptr);
        LevelSelectors::setElixirMap(nullptr);
        rt.reset();
        PuzzleHooks::setCurrent(nullptr);
        GameTest::TearDown();
    }
    engine::Size win() const { return engine::Director::getInstance()->getWinSize(); }
    static engine::Vec2 worldOf(engine::Node* n) { return n->convertToWorldSpaceAR(engine::Vec2(0.f, 0.f)); }
    /// The first child of `parent` that is a T, or null (also for no parent).
    template <class T>
    static T* child(engine::Node* parent) {
        if (!parent) return nullptr;
        for (engine::Node* c : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    /// Where a figure's feet, `feet` of the way down its box, fall in a picture drawn from a
    /// width x height image: in that image's pixels, y down.
    static engine::Vec2 feetInPicture(engine::Node* picture, engine::Node* figure, float feet, float width,
                                      float height) {
        const engine::Rect box = figure->getWorldBoundingBox();
        const engine::Vec2 at(box.midX(), box.maxY() - feet * box.size.height);
        const engine::Vec2 local = picture->convertToNodeSpace(at);
        const engine::Size s = picture->getContentSize();
        return engine::Vec2(local.x / s.width * width, (1.f - local.y / s.height) * height);
    }
    /// Taps the middle of a node, then runs one frame.
    void tap(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        rt->tap(worldOf(n));
        rt->frames(1);
    }
    /// Taps a point, then runs one frame.
    void tap(engine::Vec2 p) {
        rt->tap(p);
        rt->frames(1);
    }
    /// The puzzle's hint button; the spend question is confirmed with its own button when it comes.
    void askHint(BaseScene* p) {
        tap(p->getBotonHint());
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (auto* ask = dynamic_cast<LayerGastarPista*>(scene->getChildByTag(LayerGastarPista::TAG_GASTAR_PISTA))) {
            rt->wait(0.5);
            tap(ask->getOkButton());
        }
    }

    std::unique_ptr<platform::HeadlessRuntime> rt;
};

}  // namespace gametest
