/*
 * Registers the screens at start-up, handing over the title and tutorial as functions that build a
 * scene when called.
 */
#include "source/menus/game_screens.h"

#include "source/app/screens.h"
#include "source/menus/inicio.h"
#include "source/menus/levels.h"
#include "source/menus/levelsv2.h"
#include "source/menus/tutorial_scene.h"

namespace menus {

void installGameScreens() {
    FirstScreens::set([] { return Inicio::scene(); }, [] { return TutorialScene::scene(); });
    installLogicSelector();
    installElixirMap();
}

}  // namespace menus
