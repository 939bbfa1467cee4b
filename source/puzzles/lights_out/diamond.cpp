// Diamond: see the header.
#include "source/puzzles/lights_out/diamond.h"

#include "engine/actions.h"
#include "engine/audio.h"

Diamond* Diamond::create(const Boton::Binding& onTap, int cell, bool lit, float escala) {
    auto* d = new Diamond();
    if (!d->initPiece(cell, onTap, lit ? IMAGE_LIT : IMAGE_DARK)) {
        d->release();
        return nullptr;
    }
    d->autorelease();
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

void Diamond::pulsar() {
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.1f * escalaDiamante), engine::ScaleTo::create(0.2f, escalaDiamante)})));
}

void Diamond::calmar() {
    stopAllActions();
    setRotation(0.f);
    setScale(escalaDiamante);
}

void Diamond::reset(std::function<bool()> litNow) {
    if (!litNow || litNow() == encendida) return;
    runAction(engine::Sequence::create({engine::EaseBounceIn::create(engine::RotateBy::create(1.f, 360.f)),
                                        engine::CallFunc::create([this, litNow] { mostrar(litNow()); })}));
}
