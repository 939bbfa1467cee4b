// Baloon: the two-seat hot-air balloon of Logic level 3, moored high over the volcano, slightly
// see-through (opacity 200), with a "touch" label on its envelope. Every tap on it plays
// "sounds/volcan/baloon.mp3"; it flies between its two moorings when the rules let it, the
// animals aboard riding in its basket.
//
// Only the envelope answers taps: from 0.2 of its height below its centre upwards. The basket,
// and the animals showing above its rim, are left to the animals.
#pragma once

#include "engine/label.h"
#include "engine/touch.h"
#include "source/puzzles/crossing/crossing_pieces.h"

class Baloon : public Carrier {
public:
    static constexpr const char* IMAGE = "volcan/baloon.png";
    static constexpr const char* SOUND_TAP = "sounds/volcan/baloon.mp3";
    static constexpr float FONT_SIZE = 20.f;

    /// The balloon, empty, at its left mooring; null when the picture cannot be had.
    static Baloon* create(const Boton::Binding& onTap);
    const char* typeName() const override { return "Baloon"; }

    bool containsTouchLocation(engine::Touch* touch) override;
    /// The "VOLCAN_TOUCH" label in the language's font, half the balloon wide, at its centre.
    void dibujarTexto();
    engine::Label* getLabel() const { return label; }

    Baloon() = default;

protected:
    ~Baloon() override = default;
    engine::Vec2 seatInPicture(int seat) const override;

private:
    engine::Label* label = nullptr;  // a child of the balloon
};
