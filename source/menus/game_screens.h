// The game's own screens put where the start-up and the popups find them: the title screen and
// the tutorial as the first screens, the Logic selector and the Elixir map as the level
// selectors (source/app/screens.h). The platform calls it before the app starts.
#pragma once

namespace menus {

void installGameScreens();

}  // namespace menus
