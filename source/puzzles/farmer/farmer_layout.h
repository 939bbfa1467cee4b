// Where level 11's things are, in design points (layout::at converts them), and its one z table.
// The background draws the left bank in the lower left, the right bank in the upper right and
// the river between so that these points land on them at 960x640, 1280x720 and 2340x1080.
#pragma once

#include "source/framework/puzzle_layout.h"
#include "source/puzzles/farmer/farmer_rules.h"

namespace farmer_layout {

/// Where a figure is drawn in its picture, in shares of the picture from its bottom-left corner
/// (measured on the pictures' opaque pixels): the figure answers touches there only, so a tap on
/// one figure never reaches the empty corners of a neighbour's picture drawn over it.
struct FigureBox {
    float left, bottom, right, top;
};

/// A character's picture, spots on both banks, drawing order on the banks (`zOrden`) and figure.
struct CharacterFacts {
    farmer::TipoProtagonista who;
    const char* image;
    layout::DesignPoint left, right;
    int zOrden;
    FigureBox figure;
};
// The spots are shares of the screen: x of 960, y of 640. The pictures grow with the width while
// the height stays 640 points, so on the far bank the top row stands low enough to stay whole at
// 2340x1080, and the boy keeps out of the column under the hint button.
constexpr CharacterFacts kCharacters[] = {
    {farmer::TipoProtagonista::Perro, "hardbridge/perro.png", {0.07f * 960, 0.46f * 640}, {0.5f * 960, 0.82f * 640}, 5, {0.085f, 0.007f, 0.977f, 0.76f}},
    {farmer::TipoProtagonista::Nino, "hardbridge/nino.png", {0.041f * 960, 0.25f * 640}, {0.78f * 960, 0.8f * 640}, 8, {0.231f, 0.013f, 0.885f, 0.973f}},
    {farmer::TipoProtagonista::Castor1, "hardbridge/castor.png", {0.3f * 960, 0.24f * 640}, {0.75f * 960, 0.58f * 640}, 10, {0.038f, 0.013f, 0.977f, 0.493f}},
    {farmer::TipoProtagonista::Castor2, "hardbridge/castor.png", {0.36f * 960, 0.19f * 640}, {0.83f * 960, 0.5f * 640}, 9, {0.038f, 0.013f, 0.977f, 0.493f}},
    {farmer::TipoProtagonista::Pato1, "hardbridge/duck.png", {0.12f * 960, 0.33f * 640}, {0.68f * 960, 0.82f * 640}, 9, {0.185f, 0.007f, 0.962f, 0.787f}},
    {farmer::TipoProtagonista::Pato2, "hardbridge/duck.png", {0.11f * 960, 0.2f * 640}, {0.7f * 960, 0.68f * 640}, 10, {0.185f, 0.007f, 0.962f, 0.787f}},
    {farmer::TipoProtagonista::Nina, "hardbridge/nina.png", {0.22f * 960, 0.25f * 640}, {0.95f * 960, 0.5f * 640}, 11, {0.162f, 0.013f, 0.838f, 0.907f}},
    {farmer::TipoProtagonista::Granjero, "hardbridge/farmer.png", {0.2f * 960, 0.5f * 640}, {0.6f * 960, 0.82f * 640}, 4, {0.177f, 0.013f, 0.815f, 0.98f}},
};
constexpr const CharacterFacts& facts(farmer::TipoProtagonista who) { return kCharacters[static_cast<int>(who)]; }

/// The boat's berths at the two banks.
constexpr layout::DesignPoint kBerthLeft = {0.4f * 960, 0.4f * 640};
constexpr layout::DesignPoint kBerthRight = {0.6f * 960, 0.46f * 640};
/// The top of the boat's front, in shares of its picture's height: a passenger is hidden below
/// it, so a touch there is on the boat, not on the passenger.
constexpr float kFrontTop = 0.53f;
/// The seats, in shares of the boat's picture.
constexpr float kSeat0X = 0.33f, kSeat1X = 0.72f, kSeatY = 0.75f;
/// The motor, in shares of the boat's picture; its foam starts half the motor's height higher.
constexpr float kMotorX = 0.05f, kMotorY = 0.65f;
/// The "move" button, in shares of the boat's picture; its text fills 0.8 of it.
constexpr float kMoveX = 0.85f, kMoveY = 0.f;
constexpr float kMoveTextSize = 20.f;
constexpr float kMoveTextShare = 0.8f;
/// A jump rises this share of the window's height.
constexpr float kJumpHeight = 0.1f;
/// Touch priorities: a character's is 100 - zOrden, the boat's 1000, so a passenger is touched
/// before the boat around it.
constexpr int kCharacterPriorityBase = 100;
constexpr int kBoatPriority = 1000;

// Drawing order: the background (LogicPuzzleScene::BACKGROUND_Z), the boat, the characters
// ashore by their zOrden. Inside the boat: the hull behind, the passengers, the front (the boat
// itself), the foam and the "move" button in front.
constexpr int Z_BOAT = 3;
constexpr int Z_HULL = -5;
constexpr int Z_PASSENGER = -2;
constexpr int Z_MOTOR = 0;
constexpr int Z_FOAM = 1;
constexpr int Z_MOVE_BUTTON = 2;
constexpr int Z_MOVE_TEXT = 3;

}  // namespace farmer_layout
