// Diamond: see the header.
#include "source/puzzles/lights_out/diamond.h"

#include "engine/actions.h"
#include "engine/audio.h"

// Builds a diamond already showing its first state, then swaps its picture with a sound whenever
// that state changes, and pops it around a stored scale.
Diamond* Diamond::create(const Boton::Binding& onTap, int cell, bool lit, float escala) {
    auto* d = new Diamond();
    if (!d->initPiece(cell, onTap, lit ? IMAGE_LIT : IMAGE_DARK)) {
        d->release();
        return nullptr;
    }
    d->autorelease();
    // Set directly, since a call to mostrar() would play a switching sound for a diamond that has
    // only just appeared.
    d->encendida = lit;
    d->escalaDiamante = escala;
    d->setScale(escala);
    d->setSound(SOUND_TAP);
    return d;
}

void Diamond::mostrar(bool lit) {
    if (lit == encendida) return;
    encendida = lit;
    setTexture(lit ? IMAGE_LIT : IMAGE_DARK);
    engine::Audio::instance().playEffect(lit ? SOUND_ON : SOUND_OFF);
}

void Diamond::pop() {
    // Ends on the diamond's own scale, so touches never make it drift.
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.1f * escalaDiamante), engine::ScaleTo::create(0.1f, escalaDiamante)}));
}

