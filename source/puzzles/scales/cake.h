// Cake: one of the nine numbered cakes of Logic level 13, dragged onto the pans of the balance.
//
// A cake is a picture with its number (the model's number for it); what it weighs and which pan
// it is on are the model's. A press is refused while the scene says the cakes must stay put (the
// scale is moving); the cake then follows the finger and hands its release to the scene.
#pragma once

#include <functional>

#include "source/framework/puzzle_piece.h"

class Cake : public PuzzlePiece {
public:
    static constexpr const char* IMAGE = "balanzas/cake.png";
    static constexpr const char* SOUND_LIFT = "sounds/pop.mp3";

    struct Handlers {
        std::function<bool(Cake*)> mayLift;
        std::function<void(Cake*)> released;
    };

    static Cake* create(int number, Handlers handlers);
    const char* typeName() const override { return "Cake"; }
    int getNumber() const { return getPieceId(); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    Cake() = default;

protected:
    ~Cake() override = default;

private:
    Handlers handlers_;
    bool dragging_ = false;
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
