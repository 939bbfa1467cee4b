// Human: see the header.
#include "source/puzzles/cannibals/human.h"

Human* Human::create(const Boton::Binding& onTap, int person, const engine::Vec2& izquierda,
                     const engine::Vec2& derecha, int zOrden) {
    auto* h = new Human();
    const char* image = cannibals::typeOf(person) == cannibals::EXPLORER ? IMAGE_EXPLORER : IMAGE_CANNIBAL;
    if (!h->initCrossingPiece(person, onTap, image, izquierda, derecha, zOrden)) {
        h->release();
        return nullptr;
    }
    h->autorelease();
    return h;
}
