// Bear: see the header.
#include "source/puzzles/balloon/bear.h"

// initCrossingPiece() takes both spots and the drawing order; when it fails, the new piece is
// released and the caller gets null.
Bear* Bear::create(const Boton::Binding& onTap, int animal, const engine::Vec2& left,
                   const engine::Vec2& right, const std::string& image, int zOrden) {
    auto* b = new Bear();
    if (!b->initCrossingPiece(animal, onTap, image, left, right, zOrden)) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->setSound(SOUND_TAP);
    return b;
}
