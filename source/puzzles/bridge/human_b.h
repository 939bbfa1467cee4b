// HumanB: one of the five people of Logic level 9, a piece standing at its spot on either cliff.
//
// Which side it is on, whether it is chosen and whether it walks are the model's; the person is
// its picture (`nombre`, also the picture of the selection panel), its number and its two spots.
// Its tap goes to the scene through the Binding it was made with; the button plays no sound.
//
// What the scene has it do
// - bounce(): a tap that chooses it (1.1 over 0.2 s with a bounce-in easing, back to 1 in 0.2 s);
// - setSelected(true/false): the green pulse of a chosen person ((100, 250, 100) and
//   (100, 150, 100), 1 s each, for ever), or back to white with its actions stopped;
// - move(): the walk to its spot on a side, at the crossing's pace, then what it was handed;
// - showTime(): its crossing time written on a plate it carries (IMAGE_TIME_PLATE), so the player
//   reads who is quick and who is slow before the first crossing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/types.h"
#include "source/framework/puzzle_piece.h"
#include "source/puzzles/bridge/bridge_model.h"

class HumanB : public PuzzlePiece {
public:
    static constexpr int TAG_PULSE = 901;
    static constexpr int TAG_WALK = 902;
    static constexpr int TAG_BOUNCE = 903;
    static constexpr int TAG_TIME_PLATE = 904;
    static constexpr const char* IMAGE_TIME_PLATE = "bridge/time_plate.png";

    /// A person at its left spot; null when the picture cannot be had. The spots are points.
    static HumanB* create(const Boton::Binding& onTap, bridge::Person person, const engine::Vec2& izquierda,
                          const engine::Vec2& derecha, const std::string& image);

    const char* typeName() const override { return "HumanB"; }

    /// The picture path, which also names the picture of the selection panel.
    std::string getNameOfHuman() const { return nombre; }
    bridge::Person getPerson() const { return static_cast<bridge::Person>(getPieceId()); }
    int getTiempoMove() const { return bridge::BridgeModel::tiempo(getPerson()); }
    const engine::Vec2& spot(bridge::Side side) const { return side == bridge::Side::Left ? posIzquierda : posDerecha; }

    /// The plate with `text` (the seconds it takes), centred at `share` of the picture's size,
    /// made again when called again. It goes with the person wherever it walks.
    void showTime(const std::string& text, const engine::Vec2& share);
    /// The plate, or null before showTime().
    engine::Sprite* getTimePlate() const;
    /// The plate's text, "" before showTime().
    std::string getTimeText() const;

    void bounce();
    void setSelected(bool on);
    bool isPulsing() const { return getActionByTag(TAG_PULSE) != nullptr; }
    /// Walks to its spot on a side in `seconds`, then runs `done`: over the bridge, from the end
    /// on its side to the other (the points where its feet touch the deck), at an even pace.
    void move(bridge::Side to, const engine::Vec2& feetFrom, const engine::Vec2& feetTo, float seconds,
              std::function<void()> done);

    HumanB() = default;

protected:
    ~HumanB() override = default;

private:
    std::string nombre;
    engine::Vec2 posIzquierda;
    engine::Vec2 posDerecha;
};
