/*
 * Chooses the scene to open: a factory that is set builds it, and an empty one gives way to a
 * placeholder.
 */
#include "source/app/screens.h"

#include "source/app/placeholder_scene.h"

engine::Scene* LevelSelectors::sceneFor(TipoNivel kind) {
    if (kind == LOGICA) return logic() ? logic()() : PlaceholderScene::logicSelector();
    // Any kind other than LOGICA ends here.
    return elixir() ? elixir()() : PlaceholderScene::create("ElixirMapPlaceholder", {150, 90, 40, 255});
}

engine::Scene* FirstScreens::sceneFor(bool tutorialPassed) {
    if (tutorialPassed) return titleFactory() ? titleFactory()() : PlaceholderScene::title();
    return tutorialFactory() ? tutorialFactory()() : PlaceholderScene::tutorial();
}
