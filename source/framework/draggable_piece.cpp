// DraggablePiece: see the header.
#include "source/framework/draggable_piece.h"

#include <utility>

#include "engine/audio.h"

// The handlers are stored only once initPiece has succeeded, so a failed call leaves them empty.
bool DraggablePiece::initDraggable(int pieceId, const std::string& image, Handlers handlers) {
    if (!initPiece(pieceId, Boton::Binding{}, image)) return false;
    noActionLaunch();
    handlers_ = std::move(handlers);
    return true;
}

bool DraggablePiece::onTouchBegan(engine::Touch* touch) {
    if (!isEnabled() || !containsTouchLocation(touch)) return false;
    dragged_ = !handlers_.mayLift || handlers_.mayLift(this);
    // A refused lift skips the base press and the sound; later moves and the drop are then ignored
    // because dragged_ is false.
    if (!dragged_) return true;
    Boton::onTouchBegan(touch);
    if (!liftSound_.empty()) engine::Audio::instance().playEffect(liftSound_);
    return true;
}

void DraggablePiece::onTouchMoved(engine::Touch* touch) {
    Boton::onTouchMoved(touch);
    if (!dragged_ || !getParent()) return;
    setPosition(dragTo(getParent()->convertToNodeSpace(touch->getLocation())));
    if (handlers_.moved) handlers_.moved(this);
}

void DraggablePiece::onTouchEnded(engine::Touch* touch) {
    // The flag is copied and cleared first, so isDragged() is already false when dropped runs.
    const bool was = dragged_;
    dragged_ = false;
    // The extra reference keeps the piece alive to the end of the method, since the base release
    // or the handler may remove it and handlers_ is still read afterwards.
    engine::RefPtr<DraggablePiece> keep(this);
    Boton::onTouchEnded(touch);
    if (was && handlers_.dropped) handlers_.dropped(this, touch->getLocation());
}

void DraggablePiece::onTouchCancelled(engine::Touch* touch) {
    const bool was = dragged_;
    dragged_ = false;
    engine::RefPtr<DraggablePiece> keep(this);
    Boton::onTouchCancelled(touch);
    if (!was) return;
    if (handlers_.cancelled)
        handlers_.cancelled(this);
    else if (handlers_.dropped)
        handlers_.dropped(this, touch->getLocation());
}
