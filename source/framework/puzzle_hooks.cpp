/*
 * Builds the selector scene for a puzzle kind: the registered factory's if set, otherwise a
 * placeholder.
 */
#include "source/framework/puzzle_hooks.h"

#include "source/app/placeholder_scene.h"

engine::Scene* LevelSelectors::sceneFor(TipoNivel kind) {
    if (kind == LOGICA) return logic() ? logic()() : PlaceholderScene::logicSelector();
    return elixir() ? elixir()() : PlaceholderScene::create("ElixirMapPlaceholder", {150, 90, 40, 255});
}
