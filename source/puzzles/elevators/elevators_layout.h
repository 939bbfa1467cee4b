// Where the elevators' things are, in design points (layout::at converts them), and their z order.
// The façade is not scaled: it is as wide as the screen and hangs from the top edge, and its
// shafts run its whole height, so the cars stand in them on every screen.
#pragma once

#include "source/framework/puzzle_layout.h"

namespace elevators_layout {

/// The cars' centres, left to right (0.28 to 0.92 of the width, half the height).
constexpr layout::DesignPoint kCars[] = {{268.8f, 320.f}, {422.4f, 320.f}, {576.f, 320.f}, {729.6f, 320.f},
                                         {883.2f, 320.f}};
constexpr int kCarCount = 5;
/// The prompt's backdrop at the top.
constexpr layout::DesignPoint kPrompt = {480.f, 576.f};
/// The button panel's height on the screen (its x is half its own width: it touches the left edge).
constexpr float kPanelY = 307.2f;
/// The arrows on the panel and the prompt on its backdrop, as fractions of their parent's size.
constexpr float kUpOnPanel[] = {0.5f, 0.65f};
constexpr float kDownOnPanel[] = {0.5f, 0.22f};
constexpr float kPromptOnBackdrop[] = {0.5f, 0.3f};
/// The floor plate over a car, as fractions of the car's size.
constexpr float kPlateOnCar[] = {0.5f, 1.1f};

constexpr int Z_BACKGROUND = 0;
constexpr int Z_FLOOR = 1;
constexpr int Z_CARS = 1;
constexpr int Z_PANEL = 3;  // over the floor strip, which runs under it on wide screens
constexpr int Z_PROMPT_BACKDROP = 2;
constexpr int Z_ON_PANEL = 1;
constexpr int Z_PROMPT = 4;

}  // namespace elevators_layout
