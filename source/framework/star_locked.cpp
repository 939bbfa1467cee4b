/*
 * Builds a badge whose unlocked state is simply the presence of the child tagged TAG_INSIDE, with
 * no separate flag to keep in step. Both create() and unlock() fill it through addInside(); only
 * unlock() adds the effects.
 */
#include "source/framework/star_locked.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "source/framework/star_burst.h"

StarLocked* StarLocked::create(bool locked) {
    engine::Texture* frame = engine::Director::getInstance()->getTextureCache().addImage("ui/star_locked.png");
    if (!frame) return nullptr;
    auto* badge = new StarLocked();
    if (!badge->initWithTexture(frame, engine::Rect(engine::Vec2(), frame->pixelSize()))) {
        badge->release();
        return nullptr;
    }
    if (!locked) badge->addInside();
    badge->autorelease();
    return badge;
}

void StarLocked::addInside() {
    // Keeps a repeated unlock() from stacking a second filling, though its burst, pulse and sound
    // still play again.
    if (getChildByTag(TAG_INSIDE)) return;
    engine::Sprite* inside = engine::Sprite::create("ui/star_unlocked_inside.png");
    if (!inside) return;
    const engine::Size s = getContentSize();
    inside->setPosition(0.5f * s.width, 0.5f * s.height);
    addChild(inside, -1, TAG_INSIDE);
}

void StarLocked::unlock() {
    addInside();
    if (engine::ParticleSystem* burst = crearExplosionEstrellas("ui/particle-stars.png")) {
        burst->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size s = getContentSize();
        burst->setPosition(0.5f * s.width, 0.5f * s.height);
        addChild(burst, 5);
    }
    // ScaleTo takes absolute scales, so the badge ends at 1 whatever scale it had before.
    runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.5f), engine::ScaleTo::create(0.5f, 1.f)}));
    engine::Audio::instance().playEffect("sounds/revelation.mp3");
}
