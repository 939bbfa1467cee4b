#include "platform/start_hook.h"

#include "source/app/game_application.h"
#include "source/menus/game_screens.h"

namespace platform {

namespace {
std::unique_ptr<GameApplication>& owner() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

// What a runtime holds: it forwards each callback to the owned object, whichever that is now.
class HookedApplication : public engine::Application {
public:
    HookedApplication() { startGameApplication(); }
    ~HookedApplication() override { releaseGameApplication(); }
    engine::ContextAttributes contextAttributes() override {
        GameApplication* app = ownedGameApplication();
        return app ? app->contextAttributes() : engine::ContextAttributes{};
    }
    bool applicationDidFinishLaunching() override {
        GameApplication* app = ownedGameApplication();
        return app && app->applicationDidFinishLaunching();
    }
    void applicationDidEnterBackground() override {
        if (GameApplication* app = ownedGameApplication()) app->applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        if (GameApplication* app = ownedGameApplication()) app->applicationWillEnterForeground();
    }
};
}  // namespace

GameApplication* startGameApplication() {
    // The app names no screen: the game's are put where it finds them, before it starts.
    menus::installGameScreens();
    owner() = std::make_unique<GameApplication>();
    return owner().get();
}

GameApplication* ownedGameApplication() { return owner().get(); }

void releaseGameApplication() { owner().reset(); }

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<HookedApplication>(); }

}  // namespace platform
