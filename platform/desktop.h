// The desktop runtime: a resizable window, the mouse as the finger, Escape as the back key.
#pragma once

#include "platform/headless.h"
#include "platform/options.h"

namespace platform {

/// Opens the window and runs the application until it ends or the window closes.
int runDesktop(const Options& options, const AppFactory& factory);

}  // namespace platform
