// One row of the game's level table (source/menus/level_table.h): a level's number, the name of
// its scene, how its scene is built, and its kind. The framework knows the shape, so that a scene
// can be given its row and build itself again from it (Retry); the table itself, which names
// every puzzle, sits above the puzzles.
#pragma once

#include "engine/scene.h"
#include "source/app/variables.h"

struct LevelEntry {
    /// 1 to 14 a Logic level; 15 to 17 a quiz kind (the scene numbers the store keys by).
    int number;
    /// The scene's class name: `--scene`, nombreEscena, the analytics label.
    const char* sceneName;
    /// A new scene playing this level; null when it cannot be built.
    engine::Scene* (*create)(const LevelEntry& level);
    TipoNivel kind;
};
