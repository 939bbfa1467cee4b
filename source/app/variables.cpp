/*
 * Defines the shared navigation globals, -1 until a choice is stored.
 */
#include "source/app/variables.h"

namespace Variables {
int CURRENT_SCENE = -1;
int LEVELS_NIVEL_CLICKADO = -1;
int LEVELS_ELIXIR_CLICKADO = -1;
}  // namespace Variables
