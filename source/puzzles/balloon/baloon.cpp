// Baloon: see the header.
#include "source/puzzles/balloon/baloon.h"

#include "source/app/language_manager.h"
#include "source/puzzles/balloon/bears_model.h"
#include "source/puzzles/balloon/volcan_layout.h"

// initCarrier() receives both moorings and the picture; if it fails, the unfinished balloon is
// released and the caller gets null. The label is drawn last because it is placed by the picture's
// size.
Baloon* Baloon::create(const Boton::Binding& onTap) {
    auto* b = new Baloon();
    if (!b->initCarrier(balloon::BALLOON, onTap, IMAGE, layout::at(volcan_layout::kMooringLeft),
                        layout::at(volcan_layout::kMooringRight))) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->setSound(SOUND_TAP);
    b->setOpacity(volcan_layout::kBalloonOpacity);
    b->dibujarTexto();
    return b;
}

void Baloon::dibujarTexto() {
    // Calling this again replaces the label rather than stacking a second one.
    if (label) label->removeFromParent();
    const engine::Size s = getContentSize();
    const char* key = balloon::TEXT_TOUCH;
    // The width is fixed and the height left at 0, so long translations wrap and the label grows
    // downwards in lines.
    label = engine::Label::createWithTTF(LanguageManager::getInstance()->getStringForKey(key, key), GetFont(),
                                         FONT_SIZE, engine::Size(0.5f * s.width, 0.f));
    if (!label) return;
    label->setOverflow(engine::LabelOverflow::ResizeHeight);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label->setPosition(0.5f * s.width, 0.5f * s.height);
    addChild(label, volcan_layout::Z_LABEL);
}

engine::Vec2 Baloon::seatInPicture(int seat) const {
    // Any seat other than 0 takes the second entry, which keeps the index in range.
    const layout::DesignPoint& f = volcan_layout::kSeats[seat == 0 ? 0 : 1];
    const engine::Size s = getContentSize();
    return engine::Vec2(f.x * s.width, f.y * s.height);
}

bool Baloon::containsTouchLocation(engine::Touch* touch) {
    const engine::Size s = getContentSize();
    // The coordinates are relative to the anchor point, so the area's lower edge lies below it by
    // the given share of the height, leaving out the basket.
    const engine::Rect area(-0.5f * s.width, -volcan_layout::kTouchBelowCentre * s.height, s.width, s.height);
    return area.containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}
