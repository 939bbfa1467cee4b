/*
 * Builds a level badge from a frame picture and, once the level is open, an inner picture drawn
 * behind that frame. A badge created open gets the inner picture at once and silently, while
 * unlock() adds it later with a burst, a scale pulse and a sound. Both ways go through
 * addInside(), which finds the picture by its tag.
 */
#include "source/menus/star_locked.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "engine/texture.h"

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
    // The tag marks a badge that is already open, so a second call adds no second picture.
    if (getChildByTag(TAG_INSIDE)) return;
    engine::Sprite* inside = engine::Sprite::create("ui/star_unlocked_inside.png");
    if (!inside) return;
    const engine::Size s = getContentSize();
    inside->setPosition(0.5f * s.width, 0.5f * s.height);
    // The negative order draws the picture behind the frame, which is the badge itself.
    addChild(inside, -1, TAG_INSIDE);
}

void StarLocked::unlock() {
    addInside();
    if (engine::ParticleSystem* burst = engine::ParticleSystem::createExplosion()) {
        if (engine::Texture* t = engine::Director::getInstance()->getTextureCache().addImage("ui/particle-stars.png"))
            burst->setTexture(t);
        burst->setAutoRemoveOnFinish(true);
        burst->setStartSize(30.f);
        burst->setEndSize(1.f);
        burst->setDuration(0.3f);
        // Life 1 with variance 1 lets a star last up to about 2 s, well past the 0.3 s of
        // emission, so the burst removes itself only when finished.
        burst->setLife(1.f);
        burst->setLifeVar(1.f);
        burst->setSpeed(300.f);
        burst->setStartColor(engine::Color4F(1.f, 1.f, 0.f, 1.f));
        burst->setEndColor(engine::Color4F(1.f, 1.f, 0.f, 1.f));
        burst->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size s = getContentSize();
        burst->setPosition(0.5f * s.width, 0.5f * s.height);
        addChild(burst, 5);
    }
    runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.5f), engine::ScaleTo::create(0.5f, 1.f)}));
    engine::Audio::instance().playEffect("sounds/revelation.mp3");
}
