// Bear: see the header.
#include "source/puzzles/balloon/bear.h"

Bear* Bear::create(const Boton::Binding& onTap, int animal, const engine::Vec2& izquierda,
                   const engine::Vec2& derecha, const std::string& image, int zOrden) {
    auto* b = new Bear();
    if (!b->initCrossingPiece(animal, onTap, image, izquierda, derecha, zOrden)) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->setSound(SOUND_TAP);
    return b;
}
