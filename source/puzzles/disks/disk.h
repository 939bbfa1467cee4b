// Disk: one disk of Logic level 10, dragged from stick to stick.
//
// The disk is a picture with a number (0 the largest .. 4 the smallest, its number in
// DisksModel), drawn at its width scale; which stick it is on is the model's. It is the
// framework's DraggablePiece: the scene's handlers say whether it may be lifted and find the
// stick under the point where the finger lets go; a touch the system cancels puts it home.
#pragma once

#include "source/framework/draggable_piece.h"

class Disk : public DraggablePiece {
public:
    static constexpr const char* IMAGE_ON_STICK = "hanoi/disk_in_stick.png";
    static constexpr const char* IMAGE_LIFTED = "hanoi/disk_normal.png";

    /// A disk of a width scale, dragged with the scene's handlers. Null when the picture cannot
    /// be had.
    static Disk* create(int number, float ancho, Handlers handlers);

    const char* typeName() const override { return "Disk"; }
    float getAncho() const { return ancho; }

    Disk() = default;

protected:
    ~Disk() override = default;

private:
    float ancho = 1.f;
};
