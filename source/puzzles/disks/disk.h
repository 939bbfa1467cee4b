// Disk: one disk of Logic level 10, dragged from stick to stick.
//
// The disk is a picture with a number (0 the largest .. 4 the smallest, its number in
// DisksModel), drawn at its width scale; which stick it is on is the model's. It is driven by its
// own touches: a touch that begins on it asks the drag target whether it may be lifted (a refused
// lift keeps the touch, so the disk behind does not answer it too), the disk follows the finger, and the end of the touch drops it where the
// finger is. A touch the system cancels hands the disk back to the target, which puts it home.
// The target is the scene that made the disk; the disk includes no scene header.
#pragma once

#include "engine/touch.h"
#include "source/framework/puzzle_piece.h"

/// What a dragged disk asks of the scene that plays it.
class DiskDragTarget {
public:
    /// May this disk be lifted now? (It is then lifted.)
    virtual bool liftDisk(int disk) = 0;
    /// The finger let go of the disk at a point of the screen.
    virtual void dropDisk(int disk, const engine::Vec2& at) = 0;
    /// The drag ended without a drop (the system took the touch).
    virtual void cancelDrag(int disk) = 0;

protected:
    ~DiskDragTarget() = default;
};

class Disk : public PuzzlePiece {
public:
    static constexpr const char* IMAGE_ON_STICK = "hanoi/disk_in_stick.png";
    static constexpr const char* IMAGE_LIFTED = "hanoi/disk_normal.png";

    /// A disk of a width scale, dragged on behalf of `target`. Null when the picture cannot be had.
    static Disk* create(DiskDragTarget* target, int number, float ancho);

    const char* typeName() const override { return "Disk"; }
    float getAncho() const { return ancho; }
    /// True while a finger holds this disk.
    bool isDragged() const { return dragged; }
    /// The drag is over for this disk (the scene put it down); its finger moves it no more.
    void endDrag() { dragged = false; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    Disk() = default;

protected:
    ~Disk() override = default;

private:
    DiskDragTarget* target = nullptr;  // the scene that made the disk, its parent
    float ancho = 1.f;
    bool dragged = false;
};
