// Where the desktop window opens, for the screens and remembered states a player may have.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

namespace {
using platform::placeWindow;
using platform::ScreenRect;
using platform::WindowState;

// Fields are x, y, width and height in one desktop space shared by all screens: the second monitor
// starts at x 1920, where the laptop's screen ends.
const ScreenRect kLaptop{0, 0, 1920, 1080};
const ScreenRect kRightMonitor{1920, 0, 2560, 1440};

// One row of the table. The fields up to displays are the input, with sizeGiven telling a size the
// player asked for from the default; the last three are the expected placement.
struct Case {
    const char* what;
    int width, height;
    bool sizeGiven;
    std::optional<WindowState> saved;
    std::vector<ScreenRect> displays;
    ScreenRect rect;
    bool centred;
    bool fullscreen;
};

TEST(WindowPlacement, FitsTheScreensConnectedNow) {
    // Centring halves the space left over: (1920 - 1136) / 2 = 392 and (1080 - 640) / 2 = 220. The
    // minimum is 640 x 480, but the screen has the last word, so a 600 x 400 screen gives a 600 x
    // 400 window. A given size sets aside the whole remembered state, including fullscreen, as the
    // last row shows.
    const Case cases[] = {
        {"the default size, centred", 1136, 640, false, std::nullopt, {kLaptop}, {392, 220, 1136, 640}, true, false},
        {"a size larger than the screen: nine tenths of it, shape kept", 3840, 2160, true, std::nullopt, {kLaptop},
         {96, 54, 1728, 972}, true, false},
        {"a size below the minimum is raised to it", 300, 200, true, std::nullopt, {kLaptop}, {640, 300, 640, 480}, true, false},
        {"a screen smaller than the minimum bounds the window", 1136, 640, false, std::nullopt, {{0, 0, 600, 400}},
         {0, 0, 600, 400}, true, false},
        {"the remembered place and size", 1136, 640, false, WindowState{{100, 50, 800, 600}, false}, {kLaptop},
         {100, 50, 800, 600}, false, false},
        {"remembered on the second monitor, which is still there", 1136, 640, false,
         WindowState{{2000, 100, 1200, 900}, false}, {kLaptop, kRightMonitor}, {2000, 100, 1200, 900}, false, false},
        {"the second monitor gone: the size kept, centred on the first", 1136, 640, false,
         WindowState{{2000, 100, 1200, 900}, false}, {kLaptop}, {360, 90, 1200, 900}, true, false},
        {"remembered larger than any screen now: the asked size", 1136, 640, false, WindowState{{0, 0, 2560, 1440}, false},
         {kLaptop}, {392, 220, 1136, 640}, true, false},
        {"a remembered size below the minimum is not used", 1136, 640, false, WindowState{{10, 10, 320, 200}, false},
         {kLaptop}, {392, 220, 1136, 640}, true, false},
        {"fullscreen is remembered with the windowed shape", 1136, 640, false, WindowState{{100, 50, 800, 600}, true},
         {kLaptop}, {100, 50, 800, 600}, false, true},
        {"a size on the command line wins over the remembered one", 1024, 768, true, WindowState{{100, 50, 800, 600}, true},
         {kLaptop}, {448, 156, 1024, 768}, true, false},
    };
    for (const Case& c : cases) {
        // Names the row in each failure below, which would otherwise show only the differing
        // numbers.
        SCOPED_TRACE(c.what);
        const platform::WindowPlacement p = placeWindow(c.width, c.height, c.sizeGiven, c.saved, c.displays);
        EXPECT_EQ(p.rect.x, c.rect.x);
        EXPECT_EQ(p.rect.y, c.rect.y);
        EXPECT_EQ(p.rect.w, c.rect.w);
        EXPECT_EQ(p.rect.h, c.rect.h);
        EXPECT_EQ(p.centred, c.centred);
        EXPECT_EQ(p.fullscreen, c.fullscreen);
    }
}

TEST(WindowPlacement, NoScreenKnownLeavesThePlaceToTheWindowSystem) {
    // With an empty screen list there is nothing to centre on or shrink to, so the asked size
    // comes back unchanged. The position is left unchecked, as centred hands it over.
    const platform::WindowPlacement p = placeWindow(1136, 640, false, std::nullopt, {});
    EXPECT_TRUE(p.centred);
    EXPECT_EQ(p.rect.w, 1136);
    EXPECT_EQ(p.rect.h, 640);
}
}  // namespace
