// Bottle: one milk bottle of Logic level 6, dragged by the player onto another bottle to pour,
// or into a box.
//
// The bottle is a picture, a milk bar and its capacity mark; how much milk it holds and which box
// it is in are the model's (the scene shows the level with showLevel). It is the framework's
// DraggablePiece: while dragged it follows the finger, never below its floor line, and the scene
// finds at every move which bottle it would pour into; letting go hands the drop to the scene. A
// bottle over another tilts towards it and shows the pour sign until it touches no bottle.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "source/framework/draggable_piece.h"

class Bottle : public DraggablePiece {
public:
    static constexpr const char* IMAGE = "bottles/bottle.png";
    static constexpr const char* IMAGE_MILK = "bottles/milk.png";
    static constexpr const char* IMAGE_ALERT = "bottles/release_alert.png";

    /// A bottle of the model's number (0: 3 litres, 1: 5, 2: 8), showing `litres`. Null when the
    /// picture cannot be had.
    static Bottle* create(int bottle, int litres, float floorLine, Handlers handlers);

    const char* typeName() const override { return "Bottle"; }

    int getCapacity() const { return capacity_; }
    /// The milk bar shows litres / capacity, and the amount is written on the bottle ("3 L").
    void showLevel(int litres);
    /// The amount written on the bottle, "" on a hint row's bottle.
    std::string getAmountText() const;
    float getMilkPercentage() const { return milk_ ? milk_->getPercentage() : 0.f; }
    engine::ProgressTimer* getMilk() const { return milk_; }
    /// The printed label with the capacity (null once the number is shown big).
    engine::Sprite* getMark() const { return mark_; }
    void setLimitY(float floorLine) { floorLine_ = floorLine; }
    float getLimitY() const { return floorLine_; }
    bool getIsTurned() const { return turned_; }
    /// Tilts towards a bottle (and shows the pour sign) or straightens up.
    void setInCollision(bool colliding, bool pourLeft);
    void mostarAlerta(bool pourLeft);
    void quitarAlerta();
    engine::Node* getAlerta() const;
    /// The capacity as a number readable at any scale instead of its picture and the amount
    /// (hint rows); call it after the bottle's scale is set.
    void setNumberBig();
    /// The bottle the milk goes to if the finger is lifted now, -1 for none.
    int getPourTarget() const { return pourTarget_; }
    void setPourTarget(int bottle) { pourTarget_ = bottle; }

    Bottle() = default;

protected:
    ~Bottle() override = default;
    engine::Vec2 dragTo(const engine::Vec2& finger) const override;

private:
    int capacity_ = 0;
    float floorLine_ = 0.f;
    bool turned_ = false;
    int pourTarget_ = -1;
    engine::ProgressTimer* milk_ = nullptr;  // children of the bottle
    engine::Sprite* mark_ = nullptr;
    engine::Label* amount_ = nullptr;
};
