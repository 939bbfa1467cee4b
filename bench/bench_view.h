// The off-screen view every drawing benchmark draws into (made by main in render_bench.cpp).
#pragma once

#include "platform/views.h"

/// The benchmarks' 1136 x 640 surface view.
platform::SurfaceView* benchView();
