// The yellow star burst that celebrates an unlock or a newly won level: an explosion-style
// particle effect, 30 points shrinking to 1, emitting for 0.3 s, particles living 1 s (give or
// take 1 s) at speed 300, removed once it has finished.
#pragma once
#include <string>

#include "engine/particles.h"

/// A new burst with the given star texture, not yet placed; null if it cannot be made.
engine::ParticleSystem* crearExplosionEstrellas(const std::string& textura);
