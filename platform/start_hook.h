// The native start hook: how the platform creates the game's application object.
//
// The object lives in a process-wide owner. startGameApplication() creates a new one there,
// deleting any earlier one; the runtimes reach it through createGameApplication(), an AppFactory
// whose object drives the owned application and ends it when the runtime lets go.
#pragma once

#include <memory>

#include "engine/application.h"

class GameApplication;

namespace platform {

/// Creates a GameApplication in the process-wide owner (replacing and deleting an earlier one).
GameApplication* startGameApplication();
/// The owned application, or null.
GameApplication* ownedGameApplication();
/// Deletes the owned application.
void releaseGameApplication();
/// The AppFactory that starts the game through the hook.
std::unique_ptr<engine::Application> createGameApplication();

}  // namespace platform
