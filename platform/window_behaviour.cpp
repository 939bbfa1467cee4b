/*
 * Decides where the game window opens, dresses it, handles the fullscreen switch and stores its
 * shape for the next start. Five settings keys link the two ends: WindowMemory::save writes them
 * and rememberedState reads them back. In between, WindowMemory updates its rectangle from window
 * events, while the fullscreen flag is read from the window at the moment of saving.
 */
#include "platform/window_behaviour.h"

#include <cstdio>

#include <SDL_image.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/settings.h"

namespace platform {

namespace {
const char* const kX = "window_x";
const char* const kY = "window_y";
const char* const kWidth = "window_width";
const char* const kHeight = "window_height";
const char* const kFullscreen = "window_fullscreen";

std::optional<WindowState> rememberedState() {
    engine::Settings& s = engine::Settings::instance();
    // Width and height decide whether there is anything to restore, so a store without both counts
    // as no remembered window.
    if (!s.has(kWidth) || !s.has(kHeight)) return std::nullopt;
    WindowState state;
    state.rect = {s.getInt(kX), s.getInt(kY), s.getInt(kWidth), s.getInt(kHeight)};
    state.fullscreen = s.getBool(kFullscreen);
    return state;
}

std::vector<ScreenRect> connectedDisplays() {
    std::vector<ScreenRect> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        // SDL returns 0 on success, so the full bounds are asked for only when the usable area is
        // unavailable, and a display is skipped when both calls fail. A negative display count
        // skips the loop, and placeWindow then gets an empty list.
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) continue;
        if (r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
// both kinds of fullscreen.
bool isFullscreen(SDL_Window* window) { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
}  // namespace

WindowPlacement chooseWindowPlacement(int width, int height, bool sizeGiven) {
    // For example, 2000x1000 asked for on a single 1000x800 display at (0,0), with nothing
    // remembered, is scaled by 0.9 * 0.5 to 900x450, raised to the minimum height of 480 and
    // centred at (50,160).
    const WindowPlacement p = placeWindow(width, height, sizeGiven, rememberedState(), connectedDisplays());
    engine::log::debug("window: %dx%d at (%d,%d)%s%s", p.rect.w, p.rect.h, p.rect.x, p.rect.y, p.centred ? " centred" : "",
                       p.fullscreen ? " fullscreen" : "");
    return p;
}

void dressWindow(SDL_Window* window, const WindowPlacement& placement) {
    SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
    const std::string iconPath = engine::Files::fullPathForResource("icon.png");
    if (SDL_Surface* icon = IMG_Load(iconPath.c_str())) {
        SDL_SetWindowIcon(window, icon);
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_FreeSurface(icon);
    } else {
        std::fprintf(stderr, "the window has no icon: %s\n", IMG_GetError());
    }
    if (placement.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool isFullscreenToggle(const SDL_KeyboardEvent& key) {
    // A held key sends repeats, which would flip the window back and forth.
    if (key.repeat) return false;
    if (key.keysym.sym == SDLK_F11) return true;
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void toggleFullscreen(SDL_Window* window) {
    const bool to = !isFullscreen(window);
    if (SDL_SetWindowFullscreen(window, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        std::fprintf(stderr, "the window cannot switch %s fullscreen: %s\n", to ? "to" : "from", SDL_GetError());
    engine::log::debug("window: fullscreen %s", to ? "on" : "off");
}

WindowMemory::WindowMemory(SDL_Window* window, const WindowPlacement& placement) : window_(window) {
    // Starts from the placement because takeNote leaves the rectangle alone while the window is
    // fullscreen, maximised or minimised; save would otherwise store an empty shape.
    state_.rect = placement.rect;
    takeNote();
}

void WindowMemory::onWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_MOVED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) takeNote();
}

// Only the plain window's shape is worth returning to: a fullscreen or maximised window's is
// the display's. The place kept is the frame's, which is where a window manager puts a window
// asked for at a place: keeping the inside's would move the window down by its title bar on
// every start.
void WindowMemory::takeNote() {
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // Without known borders the offsets are zero and the inside's position is kept. With a left
    // border of 8 and a title bar of 30, an inside at (108,130) is stored as (100,100).
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    state_.rect.x = x - left;
    state_.rect.y = y - top;
    SDL_GetWindowSize(window_, &state_.rect.w, &state_.rect.h);
}

void WindowMemory::save() const {
    engine::Settings& s = engine::Settings::instance();
    const engine::Settings::Batch batch;
    s.setInt(kX, state_.rect.x);
    s.setInt(kY, state_.rect.y);
    s.setInt(kWidth, state_.rect.w);
    s.setInt(kHeight, state_.rect.h);
    // Asks the live window, so save must run before the window is destroyed.
    s.setBool(kFullscreen, isFullscreen(window_));
}

}  // namespace platform
