// A small demo that shows the runtime working until the game's own scenes replace it:
// a day scene with moving sprites and a frog that jumps when tapped, and a door that
// cross-fades to a night scene and back.
#pragma once

#include <memory>

#include "engine/application.h"

namespace platform {

/// The demo's application object.
class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

/// Makes the demo application.
std::unique_ptr<engine::Application> createDemoApplication();

}  // namespace platform
