/*
 * Fits design coordinates, texture scale and backgrounds to the visible area, asking the director
 * on each call so that results follow its current size.
 */
#include "source/framework/puzzle_layout.h"

#include <algorithm>

#include "engine/director.h"

namespace layout {

engine::Vec2 at(DesignPoint p) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // On a visible width of 1387, x = 480 gives 480 / 960 * 1387 = 693.5, plus the origin.
    return engine::Vec2(origin.x + p.x / kDesignWidth * vs.width, origin.y + p.y / kDesignHeight * vs.height);
}

float width(float designPoints) {
    return designPoints / kDesignWidth * engine::Director::getInstance()->getVisibleSize().width;
}

void applyContentScale() {
    engine::Director* director = engine::Director::getInstance();
    const float w = director->getVisibleSize().width;
    // A zero width would divide by zero, so the old factor then stays.
    if (w > 0.f) director->setContentScaleFactor(kDesignWidth / w);
}

void coverScreen(engine::Sprite* background) {
    if (!background) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size cs = background->getContentSize();
    // A 960 x 640 picture on 1387 x 640 takes max(1.445, 1) = 1.445 and overflows vertically.
    if (cs.width > 0.f && cs.height > 0.f) background->setScale(std::max(vs.width / cs.width, vs.height / cs.height));
    background->setPosition(engine::Vec2(origin.x + 0.5f * vs.width, origin.y + 0.5f * vs.height));
}

}  // namespace layout
