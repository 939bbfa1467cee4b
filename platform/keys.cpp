/*
 * Plain lookups with no state: SDL key codes and script names both end in the same engine key
 * codes, and wheel notches become finger travel.
 */
#include "platform/keys.h"

#include <SDL.h>

namespace platform {

// One notch away from the player (y = 1) gives y = -64, and half a notch gives -32.
engine::Vec2 wheelDrag(float notchesX, float notchesY) {
    // Turning the wheel away shows what lies above, as a finger dragging down does.
    return {-notchesX * kWheelPointsPerNotch, -notchesY * kWheelPointsPerNotch};
}

engine::KeyCode keyFromSdl(int sym, int mods) {
    using engine::KeyCode;
    const bool ctrl = (mods & KMOD_CTRL) != 0;
    const bool alt = (mods & KMOD_ALT) != 0;
    // Tested before the general rule below, which would turn it into Other.
    if (sym == SDLK_z && ctrl && !alt) return KeyCode::Undo;
    if (ctrl || alt) return KeyCode::Other;  // shortcuts of the desktop, not the game's typing
    if (sym >= SDLK_0 && sym <= SDLK_9) return engine::digitKey(sym - SDLK_0);
    // SDL numbers the keypad digits 1 to 9 in a row with 0 after 9, so keypad 7 gives 1 + 6 = 7
    // and keypad 0 needs its own case.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return engine::digitKey(1 + sym - SDLK_KP_1);
    switch (sym) {
    case SDLK_KP_0: return engine::digitKey(0);
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE:
    case SDLK_KP_BACKSPACE: return KeyCode::Backspace;
    default: return KeyCode::Other;
    }
}

engine::KeyCode keyFromName(const std::string& name) {
    using engine::KeyCode;
    // The length test keeps "10" from passing as 1. Names match exactly, so "Enter" is Other.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return engine::digitKey(name[0] - '0');
    if (name == "enter") return KeyCode::Enter;
    if (name == "space") return KeyCode::Space;
    if (name == "backspace") return KeyCode::Backspace;
    if (name == "back" || name == "escape") return KeyCode::Back;
    if (name == "undo" || name == "ctrl+z") return KeyCode::Undo;
    return KeyCode::Other;
}

}  // namespace platform
