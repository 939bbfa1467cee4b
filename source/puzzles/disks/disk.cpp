// Disk: see the header.
#include "source/puzzles/disks/disk.h"

Disk* Disk::create(DiskDragTarget* target, int number, float ancho) {
    auto* d = new Disk();
    if (!d->initPiece(number, Boton::Binding{}, IMAGE_ON_STICK)) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    d->target = target;
    d->ancho = ancho;
    d->setScaleX(ancho);
    d->noActionLaunch();
    return d;
}

bool Disk::onTouchBegan(engine::Touch* touch) {
    if (!target || !isEnabled() || !containsTouchLocation(touch)) return false;
    // A touch on a disk is this disk's, lifted or not: a refused lift is answered once, by the
    // front-most disk under the finger, and not again by the disk behind it.
    dragged = target->liftDisk(getPieceId());
    if (dragged) Boton::onTouchBegan(touch);
    return true;
}

void Disk::onTouchMoved(engine::Touch* touch) {
    Boton::onTouchMoved(touch);
    if (!dragged) return;
    if (engine::Node* parent = getParent()) setPosition(parent->convertToNodeSpace(touch->getLocation()));
}

void Disk::onTouchEnded(engine::Touch* touch) {
    Boton::onTouchEnded(touch);
    if (!dragged) return;
    dragged = false;
    if (target) target->dropDisk(getPieceId(), touch->getLocation());
}

void Disk::onTouchCancelled(engine::Touch* touch) {
    Boton::onTouchCancelled(touch);
    if (!dragged) return;
    dragged = false;
    if (target) target->cancelDrag(getPieceId());
}
