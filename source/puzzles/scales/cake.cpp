// Cake and Balanza: see the header.
#include "source/puzzles/scales/cake.h"

#include <string>
#include <utility>

#include "engine/director.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/puzzles/scales/scales_layout.h"

// The new object starts with one reference: a failed init gives it up at once, and success passes
// it to the autorelease pool. The caller must therefore add the cake to a parent to keep it.
Cake* Cake::create(int number, Handlers handlers) {
    auto* c = new Cake();
    if (!c->initDraggable(number, IMAGE, std::move(handlers))) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    c->setLiftSound(SOUND_LIFT);
    const engine::Size s = c->getContentSize();
    // The number is shown as it is, counting from 0, and moves with the cake as its child.
    if (engine::Label* label = engine::Label::createWithTTF(std::to_string(number), GetFont(), 25.f)) {
        label->setTextColor(engine::Color4B(251, 219, 92, 255));
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        label->setPosition(engine::Vec2(s.width * 0.5f, s.height * 0.75f));
        c->addChild(label, 3);
    }
    return c;
}

Balanza* Balanza::create(int slotCount, const std::string& description) {
    engine::Texture* t = engine::Director::getInstance()->getTextureCache().addImage(IMAGE);
    if (!t) return nullptr;
    auto* b = new Balanza();
    if (!b->initWithTexture(t, engine::Rect(engine::Vec2(), t->pixelSize()))) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->slotCount_ = slotCount;
    b->description_ = description;
    return b;
}

engine::Vec2 Balanza::getSitio(int slot) const {
    const engine::Size s = getContentSize();
    // A slot outside the range falls back to the pan's middle. The share is measured from the left
    // edge: for a pan 200 wide at x 300, a share of 0.25 gives 300 - 100 + 50 = 250.
    const float fx = slot >= 0 && slot < scales::SLOTS_PER_PAN ? scales_layout::kSlotX[static_cast<std::size_t>(slot)] : 0.5f;
    return engine::Vec2(getPositionX() - s.width * 0.5f + s.width * fx, getPositionY() + s.height * scales_layout::kSlotRise);
}
