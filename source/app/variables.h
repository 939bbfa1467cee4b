// Process-wide navigation state and the level kinds shared by every screen.
#pragma once

/// The kind of a level: a hand-made Logic puzzle or an Elixir-mode quiz level.
enum TipoNivel { LOGICA = 0, ELIXIR = 1 };

namespace Variables {
/// The scene being played: Logic level 1..14, or 15 number series, 16 picture test, 17 fruit equations.
extern int CURRENT_SCENE;
/// The Logic level chosen last in the Logic selector.
extern int LEVELS_NIVEL_CLICKADO;
/// The idnivel of the Elixir level chosen last on the map.
extern int LEVELS_ELIXIR_CLICKADO;
}  // namespace Variables
