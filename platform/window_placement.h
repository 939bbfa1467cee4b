// Where the desktop window opens: the size asked for, or the one the player left it at, fitted
// to the displays that are connected now.
#pragma once

#include <optional>
#include <vector>

namespace platform {

/// A rectangle in desktop coordinates (pixels of the window system).
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(const ScreenRect& r) const { return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h; }
    bool operator==(const ScreenRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

/// The window as the player left it: its windowed rectangle and whether it was fullscreen.
struct WindowState {
    ScreenRect rect;
    bool fullscreen = false;
};

/// Where and how to open the window.
struct WindowPlacement {
    ScreenRect rect;
    bool centred = true;      ///< rect.x and rect.y are the centre of its display's area
    bool fullscreen = false;  ///< open in desktop fullscreen (rect is the windowed shape)
};

/// The smallest window the game lays out in: the 4:3 layout at 640 x 480.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 480;

/// Chooses the window's placement. `displays` are the usable areas of the connected displays,
/// the first one the primary. A remembered state is used unless the size was asked for
/// (`sizeGiven`): its rectangle when it still lies wholly on one display, else only its size,
/// centred, when that fits the primary display. A size larger than the primary display is
/// reduced, keeping its shape, to nine tenths of it (room for the window's frame), and centred; no size goes below the minimum unless the
/// display itself is smaller.
WindowPlacement placeWindow(int width, int height, bool sizeGiven, const std::optional<WindowState>& saved,
                            const std::vector<ScreenRect>& displays);

}  // namespace platform
