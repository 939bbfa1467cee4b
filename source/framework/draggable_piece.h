// DraggablePiece: a puzzle piece the player presses, drags and drops (a disk, a bottle, a cake,
// a sign). One press / drag / drop cycle for every drag level; where a drop lands is for the
// scene and its model to find (the piece's place, or the point the finger let go at).
//
// - Press: a touch that begins on the enabled piece is the piece's. The scene's mayLift says
//   whether it may be lifted now; a refused lift still keeps the touch, so a piece behind does
//   not answer it too. A lift plays the lift sound, if any.
// - Drag: the piece follows the finger (through dragTo(), which a piece may bend: a floor it
//   never goes below, a place it must keep), then the scene hears moved.
// - Drop: the end of the touch hands the piece and the finger's point on the screen to dropped.
// - Cancel: a touch the system takes away goes to cancelled, or to dropped when the scene gives
//   no cancelled.
// The handlers are the scene's lambdas: the piece includes no scene header.
#pragma once

#include <functional>
#include <string>

#include "engine/touch.h"
#include "source/framework/puzzle_piece.h"

class DraggablePiece : public PuzzlePiece {
public:
    struct Handlers {
        std::function<bool(DraggablePiece*)> mayLift;  ///< none: always
        std::function<void(DraggablePiece*)> moved;
        std::function<void(DraggablePiece*, const engine::Vec2& at)> dropped;
        std::function<void(DraggablePiece*)> cancelled;
    };

    const char* typeName() const override { return "DraggablePiece"; }
    /// True while a finger holds this piece.
    bool isDragged() const { return dragged_; }
    /// The drag is over for this piece (the scene put it down); its finger moves it no more.
    void endDrag() { dragged_ = false; }
    void setLiftSound(std::string path) { liftSound_ = std::move(path); }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

    DraggablePiece() = default;

protected:
    ~DraggablePiece() override = default;
    /// A piece with the model's number, a picture and the scene's handlers; its tap calls nothing.
    bool initDraggable(int pieceId, const std::string& image, Handlers handlers);
    /// Where the piece stands for a finger at `finger` (in its parent's space); default: there.
    virtual engine::Vec2 dragTo(const engine::Vec2& finger) const { return finger; }

private:
    Handlers handlers_;
    std::string liftSound_;
    bool dragged_ = false;
};
