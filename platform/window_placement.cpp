#include "platform/window_placement.h"

#include <algorithm>

namespace platform {

namespace {
bool bigEnough(const ScreenRect& r) { return r.w >= kMinWindowWidth && r.h >= kMinWindowHeight; }

bool fitsSize(const ScreenRect& r, const ScreenRect& area) { return r.w <= area.w && r.h <= area.h; }

// A reduced window is made a tenth smaller than the area, which leaves room for its frame.
constexpr double kReducedShare = 0.9;

// The size reduced, keeping its shape, until it fits the area with room for its frame; then
// raised to the minimum where the area leaves room for it.
ScreenRect fitted(int width, int height, const ScreenRect& area) {
    double scale = 1.0;
    if (width > area.w || height > area.h)
        scale = kReducedShare * std::min(static_cast<double>(area.w) / width, static_cast<double>(area.h) / height);
    ScreenRect r;
    r.w = std::max(1, static_cast<int>(width * scale));
    r.h = std::max(1, static_cast<int>(height * scale));
    r.w = std::min(std::max(r.w, kMinWindowWidth), std::max(area.w, 1));
    r.h = std::min(std::max(r.h, kMinWindowHeight), std::max(area.h, 1));
    return r;
}

ScreenRect centredIn(ScreenRect r, const ScreenRect& area) {
    r.x = area.x + (area.w - r.w) / 2;
    r.y = area.y + (area.h - r.h) / 2;
    return r;
}
}  // namespace

WindowPlacement placeWindow(int width, int height, bool sizeGiven, const std::optional<WindowState>& saved,
                            const std::vector<ScreenRect>& displays) {
    WindowPlacement out;
    if (displays.empty()) {
        // Nothing known about the screens: the size as asked, left to the window system.
        out.rect = {0, 0, std::max(width, kMinWindowWidth), std::max(height, kMinWindowHeight)};
        return out;
    }
    const ScreenRect& primary = displays.front();
    if (saved && !sizeGiven && bigEnough(saved->rect)) {
        out.fullscreen = saved->fullscreen;
        for (const ScreenRect& d : displays) {
            if (d.contains(saved->rect)) {
                out.rect = saved->rect;
                out.centred = false;
                return out;
            }
        }
        if (fitsSize(saved->rect, primary)) {
            out.rect = centredIn(saved->rect, primary);
            return out;
        }
    }
    out.rect = centredIn(fitted(width, height, primary), primary);
    return out;
}

}  // namespace platform
