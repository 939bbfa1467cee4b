// Process-wide navigation state and the level kinds shared by every screen.
#pragma once

/// The kind of a level: a hand-made Logic puzzle or an Elixir-mode quiz level.
enum TipoNivel { LOGICA = 0, ELIXIR = 1 };

namespace Variables {
/// The scene chosen last: Logic level 1..14, or 15 number series, 16 picture test, 17 fruit
/// equations. The menus set it on their way into a level; a scene itself plays the level it was
/// built with (BaseScene::getLevelNumber), so a stale value never moves its records.
extern int CURRENT_SCENE;
/// The Logic level chosen last in the Logic selector.
extern int LEVELS_NIVEL_CLICKADO;
/// The idnivel of the Elixir level chosen last on the map.
extern int LEVELS_ELIXIR_CLICKADO;
}  // namespace Variables
