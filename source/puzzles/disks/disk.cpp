// Disk: see the header.
#include "source/puzzles/disks/disk.h"

#include <utility>

// Builds a draggable disk, returning null if initialisation fails; only its horizontal scale
// changes, so every disk keeps its height.
Disk* Disk::create(int number, float ancho, Handlers handlers) {
    auto* d = new Disk();
    if (!d->initDraggable(number, IMAGE_ON_STICK, std::move(handlers))) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    d->ancho = ancho;
    d->setScaleX(ancho);
    return d;
}
