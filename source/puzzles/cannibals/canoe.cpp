// Canoe: see the header.
#include "source/puzzles/cannibals/canoe.h"

#include "source/app/language_manager.h"
#include "source/puzzles/cannibals/canibals_layout.h"

// A failed set-up releases the new object and gives null. On success the canoe is autoreleased, so
// the caller must add it to a parent to keep it. A label that cannot be made is tolerated: the
// canoe works without it and getLabel() stays null.
Canoe* Canoe::create(const Boton::Binding& onTap) {
    auto* c = new Canoe();
    if (!c->initCarrier(cannibals::CANOE, onTap, IMAGE, layout::at(canibals_layout::kBerthLeft),
                        layout::at(canibals_layout::kBerthRight))) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    const char* key = cannibals::TEXT_TOUCH;
    c->label = engine::Label::createWithTTF(LanguageManager::getInstance()->getStringForKey(key, key), FONT, FONT_SIZE);
    if (c->label) {
        c->label->enableOutline(engine::Color4B(82, 44, 4, 255), 2);
        const engine::Size s = c->getContentSize();
        c->label->setPosition(0.5f * s.width, 0.5f * s.height);
        c->addChild(c->label, canibals_layout::Z_LABEL);
    }
    return c;
}

// The seat's x is a fraction of the picture's width, while y is used as it stands. Any seat but 0
// takes the second entry, so the array is never read past its two places.
engine::Vec2 Canoe::seatInPicture(int seat) const {
    return engine::Vec2(canibals_layout::kSeatX[seat == 0 ? 0 : 1] * getContentSize().width, canibals_layout::kSeatY);
}

// The touch is converted to coordinates measured from the anchor point, so the rectangle starts
// half a picture to the left and below: (-100, -50) for a picture of 200 by 100.
bool Canoe::containsTouchLocation(engine::Touch* touch) {
    const engine::Size s = getContentSize();
    const engine::Rect hull(-0.5f * s.width, -0.5f * s.height, s.width, canibals_layout::kHullTop * s.height);
    return hull.containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}
