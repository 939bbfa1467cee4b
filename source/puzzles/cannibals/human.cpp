// Human: see the header.
#include "source/puzzles/cannibals/human.h"

// The picture follows typeOf(), the same split the loss rule counts by, so looks and rules cannot
// disagree. The result is autoreleased and needs a parent to stay alive.
Human* Human::create(const Boton::Binding& onTap, int person, const engine::Vec2& left,
                     const engine::Vec2& right, int zOrden) {
    auto* h = new Human();
    const char* image = cannibals::typeOf(person) == cannibals::EXPLORER ? IMAGE_EXPLORER : IMAGE_CANNIBAL;
    if (!h->initCrossingPiece(person, onTap, image, left, right, zOrden)) {
        h->release();
        return nullptr;
    }
    h->autorelease();
    return h;
}
