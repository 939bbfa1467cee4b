// Cake: one of the nine numbered cakes of Logic level 13, dragged onto the pans of the balance.
//
// A cake is a picture with its number (the model's number for it); what it weighs and which pan
// it is on are the model's. It is the framework's DraggablePiece: a lift is refused while the
// scene says the cakes must stay put (the scale is moving); otherwise the cake follows the finger
// and hands its release (or a cancelled drag) to the scene.
#pragma once

#include <string>

#include "source/framework/draggable_piece.h"

class Cake : public DraggablePiece {
public:
    static constexpr const char* IMAGE = "balanzas/cake.png";
    static constexpr const char* SOUND_LIFT = "sounds/pop.mp3";

    static Cake* create(int number, Handlers handlers);
    const char* typeName() const override { return "Cake"; }
    int getNumber() const { return getPieceId(); }

    Cake() = default;

protected:
    ~Cake() override = default;
};

/// Balanza: a pan of the balance, a picture with its side's name. Its places are the model's;
/// the pan says where each place lies on the screen.
class Balanza : public engine::Sprite {
public:
    static constexpr const char* IMAGE = "balanzas/balanza_lateral.png";
    static Balanza* create(int slotCount, const std::string& description);
    const char* typeName() const override { return "Balanza"; }
    const std::string& getDescription() const { return description_; }
    int getSlotCount() const { return slotCount_; }
    /// Where a cake on place `slot` stands, in the parent's space.
    engine::Vec2 getSitio(int slot) const;

    Balanza() = default;

protected:
    ~Balanza() override = default;

private:
    int slotCount_ = 0;
    std::string description_;
};
