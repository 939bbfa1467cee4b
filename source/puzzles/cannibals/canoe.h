// Canoe: the two-seat canoe of Logic level 4. It carries a "touch to move" label and sails
// between its two berths when the rules let it; the people aboard ride in its seats.
#pragma once

#include "engine/label.h"
#include "engine/touch.h"
#include "source/puzzles/crossing/crossing_pieces.h"

class Canoe : public Carrier {
public:
    static constexpr const char* IMAGE = "canibals/boat.png";
    static constexpr const char* FONT = "fonts/KGBlankSpaceSketch.ttf";
    static constexpr float FONT_SIZE = 18.f;

    /// The canoe, empty, at its left berth; null when the picture cannot be had.
    static Canoe* create(const Boton::Binding& onTap);
    const char* typeName() const override { return "Canoe"; }

    /// Only the hull below the rim answers taps: above it, what shows of the people aboard is
    /// theirs to answer (on a wide screen they show little more than their heads).
    bool containsTouchLocation(engine::Touch* touch) override;
    /// The "touch to move" label.
    engine::Label* getLabel() const { return label; }

    Canoe() = default;

protected:
    ~Canoe() override = default;
    engine::Vec2 seatInPicture(int seat) const override;

private:
    engine::Label* label = nullptr;  // a child of the canoe
};
