// Where level 9's things are, in design points (layout::at converts them), and its one z table.
// The background draws the two cliffs and the bridge so that these points land on them at
// 960x640, 1280x720 and 2340x1080.
#pragma once

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/bridge/bridge_model.h"

namespace bridge_layout {

/// A person's picture (also shown in the selection panel), spots on both cliffs, drawing order,
/// and where its time plate sits, as shares of the picture (on the body, where the people standing
/// in front of it at either cliff leave it in sight).
struct PersonFacts {
    bridge::Person person;
    const char* image;
    layout::DesignPoint left, right;
    int z;
    float plateX, plateY;
};
constexpr PersonFacts kPeople[] = {
    {bridge::Person::Bebe, "bridge/baby.png", {60.f, 270.f}, {918.f, 270.f}, 8, 0.5f, 0.3f},
    {bridge::Person::Atleta, "bridge/atleta.png", {235.f, 320.f}, {765.f, 320.f}, 7, 0.5f, 0.36f},
    {bridge::Person::Chico, "bridge/boy.png", {120.f, 350.f}, {880.f, 350.f}, 6, 0.5f, 0.36f},
    {bridge::Person::Chica, "bridge/girl.png", {270.f, 450.f}, {750.f, 450.f}, 5, 0.5f, 0.36f},
    {bridge::Person::Pirata, "bridge/pirate.png", {60.f, 460.f}, {920.f, 460.f}, 4, 0.5f, 0.36f},
};
constexpr const PersonFacts& facts(bridge::Person p) { return kPeople[static_cast<int>(p)]; }

/// The lamp at the two ends of the bridge.
constexpr layout::DesignPoint kLampLeft = {350.f, 400.f};
constexpr layout::DesignPoint kLampRight = {650.f, 380.f};

/// Where a walker's feet step onto the bridge and off it at either end.
constexpr layout::DesignPoint kDeckLeft = {330.f, 366.f};
constexpr layout::DesignPoint kDeckRight = {668.f, 352.f};

/// The GO arrow in the middle of the gorge, turning about a point 0.37 of its width from its left
/// end. Its "GO!" is written on the arrow's shaft at that point, which the shaft covers whichever
/// way the arrow points: the word goes with its arrow and stays out of the hyena's way.
constexpr layout::DesignPoint kGo = {480.f, 192.f};
constexpr float kGoAnchorX = 0.37f;
constexpr float kGoLabelSize = 26.f;
/// The label's box, as shares of the arrow: the shaft's length left of the head and its height.
constexpr float kGoLabelWidth = 0.46f;
constexpr float kGoLabelHeight = 0.31f;

/// The clock at the right edge, 0.2 of the height up; its text fills 0.8 of it.
constexpr float kClockY = 128.f;
constexpr float kClockTextSize = 50.f;
constexpr float kClockTextShare = 0.8f;

/// The selection panel hangs from the top edge; its two seats, and the picture's scale in them.
constexpr layout::DesignPoint kSeat0 = {430.f, 580.f};
constexpr layout::DesignPoint kSeat1 = {560.f, 580.f};
constexpr float kSeatScale = 0.4f;

/// The hyena prowls along the bottom between these shares of the width, 6 s each way.
constexpr float kHyenaStart = 0.1f;
constexpr float kHyenaRight = 0.6f;
constexpr float kHyenaLeft = -0.1f;
constexpr float kHyenaSeconds = 6.f;

// Drawing order: the background (LogicPuzzleScene::BACKGROUND_Z), the hyena in the gorge, the
// selection panel and its pictures (walkers on the bridge pass in front of it on wide screens),
// the people (by their own z), the lamp among them, the GO arrow and the clock.
constexpr int Z_HYENA = 2;
constexpr int Z_PANEL = 3;
constexpr int Z_SEAT_PICTURE = 3;
constexpr int Z_LAMP = 6;
constexpr int Z_GO = 10;
constexpr int Z_CLOCK = 10;
constexpr int Z_GO_LABEL = 12;  // on the arrow, above its picture

}  // namespace bridge_layout
