/*
 * Configures a one-off particle effect and returns it without a parent, so the caller must
 * position it and add it to a node.
 */
#include "source/framework/star_burst.h"

#include "engine/director.h"
#include "engine/texture.h"

engine::ParticleSystem* crearExplosionEstrellas(const std::string& textura) {
    engine::ParticleSystem* burst = engine::ParticleSystem::createExplosion();
    if (!burst) return nullptr;
    // A texture that fails to load does not cancel the burst; only the texture change is skipped.
    if (engine::Texture* t = engine::Director::getInstance()->getTextureCache().addImage(textura)) burst->setTexture(t);
    burst->setAutoRemoveOnFinish(true);
    burst->setStartSize(30.f);
    burst->setEndSize(1.f);
    burst->setDuration(0.3f);
    burst->setLife(1.f);
    burst->setLifeVar(1.f);
    burst->setSpeed(300.f);
    const engine::Color4F yellow(1.f, 1.f, 0.f, 1.f);
    burst->setStartColor(yellow);
    burst->setEndColor(yellow);
    return burst;
}
