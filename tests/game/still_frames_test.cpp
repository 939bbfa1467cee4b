// Still frames: with skipping on, a frame in which nothing can have changed is not drawn, and
// drawing it anyway gives exactly the pixels of the last frame shown; a frame with a change
// (a tap, an animation) is drawn.
#include <cstring>

#include "platform/scene_names.h"
#include "tests/game/running_game.h"

namespace {

class StillFramesTest : public gametest::RunningGameTest {
protected:
    void start() {
        platform::Options o = game.options();
        o.assets = QUANDRIX_DEFAULT_ASSETS;
        o.width = 1136;
        o.height = 640;
        o.drawEveryFrame = true;
        rt = std::make_unique<platform::HeadlessRuntime>(o);
        ASSERT_TRUE(rt->ok());
        ASSERT_TRUE(rt->launch(platform::createGameApplication));
        engine::Director::getInstance()->setSkipsStillFrames(true);
    }
    static bool samePixels(SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
        return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * static_cast<std::size_t>(a->h)) == 0;
    }
    // Runs n frames; every skipped one is drawn anyway and must equal the last one shown.
    // Returns how many were skipped.
    int framesChecked(int n) {
        engine::Director* d = engine::Director::getInstance();
        int skipped = 0;
        for (int i = 0; i < n; ++i) {
            rt->frames(1);
            if (!d->lastFrameWasSkipped()) {
                if (shown_) SDL_FreeSurface(shown_);
                shown_ = rt->view()->readPixels();
                continue;
            }
            ++skipped;
            d->drawFrame();
            SDL_Surface* now = rt->view()->readPixels();
            EXPECT_TRUE(samePixels(shown_, now)) << "a skipped frame " << i << " in " << platform::runningSceneName()
                                                 << " would have shown other pixels";
            SDL_FreeSurface(now);
        }
        return skipped;
    }
    void TearDown() override {
        if (shown_) SDL_FreeSurface(shown_);
        RunningGameTest::TearDown();
    }
    SDL_Surface* shown_ = nullptr;
};

TEST_F(StillFramesTest, SkippedFramesWouldHaveShownTheSamePixels) {
    start();
    // The player has passed the tutorial: the title screen first.
    LogicSQLHelper::getInstance()->setTutorialSuperado();
    for (const char* name : {"Inicio", "TwoFrogs", "SacksScene", "Levelsv2", "Levels", "SeriesScene:1"}) {
        SCOPED_TRACE(name);
        std::string error;
        ASSERT_TRUE(platform::openNamedScene(name, error)) << error;
        framesChecked(6 * 60);
    }
}

TEST_F(StillFramesTest, AStillTitleIsNotRedrawnUntilSomethingChanges) {
    start();
    std::string error;
    ASSERT_TRUE(platform::openNamedScene("Inicio", error)) << error;
    framesChecked(5 * 60);  // its opening animations end
    EXPECT_EQ(framesChecked(120), 120) << "nothing moves on the settled title";
    // A press is drawn (a button shows it is held), and so is what follows.
    rt->press(engine::Vec2(568.f, 320.f));
    rt->frames(1);
    EXPECT_FALSE(engine::Director::getInstance()->lastFrameWasSkipped());
    rt->release(engine::Vec2(568.f, 320.f));
    framesChecked(60);
    // A scene change draws every frame of its cross-fade.
    engine::Director::getInstance()->replaceSceneWithFade(engine::Scene::create(), 0.5f);
    for (int i = 0; i < 30; ++i) {
        rt->frames(1);
        EXPECT_FALSE(engine::Director::getInstance()->lastFrameWasSkipped()) << i;
    }
}

}  // namespace
