// Opening a scene by name (--scene NAME): the names are the scenes' own class names.
//
//   the Logic levels       TwoFrogs, GoatLettuceWolf, ..., LightsOut (as the Logic selector
//                          numbers them; a level whose puzzle is not built opens its stand-in)
//   the quiz kinds         SeriesScene:ID, PsicoScene:ID, FrutasScene:ID (ID a row of the level
//                          database of that kind, as the Elixir map opens it)
//   the menus              Inicio, Levels, Levelsv2, TutorialScene
//   the prize wheel        LayerGanarItem[:ID] (three sectors, over the quiz of row ID, which
//                          must not be solved yet; without an id the first row not solved)
#pragma once

#include <string>

namespace engine {
class Scene;
}
#include <vector>

namespace platform {

/// Every name openNamedScene accepts, in the order they are listed to the user ("ID" where a
/// level id goes).
std::vector<std::string> sceneNames();

/// Replaces the running scene with the named one (no cross-fade), setting what the game's own
/// way there sets (the current scene number, the chosen Elixir level). False, with the reason
/// and every accepted name in `error`, for a name it does not know or a level it cannot open.
bool openNamedScene(const std::string& name, std::string& error);

/// The running scene's name as the profiler and the random player report it: its name, else
/// a puzzle's own scene name, else the type of its first child (the scene's own layer).
std::string runningSceneName();
/// The name of any scene, as runningSceneName names the running one ("-" for none).
std::string sceneLabel(engine::Scene* scene);
/// What a frame shows, for the profiler: the running scene's name, "From>To" during a
/// cross-fade, and "+PopupClass" when a popup is open on the scene.
std::string frameLabel();

}  // namespace platform
