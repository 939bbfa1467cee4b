// What makes the game's window behave like a desktop program's: its icon, fullscreen on F11 or
// Alt+Enter, and the shape the player left it in, remembered in the settings store.
#pragma once

#include <SDL.h>

#include "platform/window_placement.h"

namespace platform {

/// The placement for a window asked to be width x height: the remembered state fitted to the
/// displays connected now (see placeWindow).
WindowPlacement chooseWindowPlacement(int width, int height, bool sizeGiven);

/// Gives an opened window its icon, minimum size and the placement's fullscreen state.
void dressWindow(SDL_Window* window, const WindowPlacement& placement);

/// True for the keys that switch fullscreen: F11, and Alt+Enter.
bool isFullscreenToggle(const SDL_KeyboardEvent& key);

/// Switches the window between a window and desktop fullscreen.
void toggleFullscreen(SDL_Window* window);

/// Follows the window's windowed shape (the one fullscreen and maximised windows return to),
/// and saves it with the fullscreen state in the settings store.
class WindowMemory {
public:
    explicit WindowMemory(SDL_Window* window, const WindowPlacement& placement);
    /// Takes note of a window event (moves and resizes of the plain window).
    void onWindowEvent(const SDL_WindowEvent& event);
    /// Saves the state in the settings store, all keys in one write.
    void save() const;

private:
    void takeNote();
    SDL_Window* window_;
    WindowState state_;
};

}  // namespace platform
