// The keyboard and the wheel, as the game hears them: the desktop's keys mapped to the engine's
// key codes, the names scripts use for them, and how far a wheel notch scrolls.
#pragma once

#include <string>

#include "engine/touch.h"
#include "engine/types.h"

namespace platform {

/// How far one notch of the wheel moves a list, in points: a fifth of the screen's height, so a
/// long list is crossed in a few turns and a line is never skipped unseen.
constexpr float kWheelPointsPerNotch = 64.f;

/// The finger travel that a wheel turn stands for. `notchesX` / `notchesY` as the system gives
/// them (y > 0: away from the player, which shows what lies above; x > 0: to the right).
engine::Vec2 wheelDrag(float notchesX, float notchesY);

/// The engine key for an SDL key (SDL_Keycode) with its modifiers (SDL_Keymod); Other when the
/// game has no use for it.
engine::KeyCode keyFromSdl(int sym, int mods);

/// The key a script names: "enter", "space", "backspace", "back" (or "escape"), "undo", or a
/// digit "0".."9"; Other for any other name.
engine::KeyCode keyFromName(const std::string& name);

}  // namespace platform
