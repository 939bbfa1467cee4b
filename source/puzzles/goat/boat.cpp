// Boat: see the header.
#include "source/puzzles/goat/boat.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "source/puzzles/goat/animal.h"
#include "source/puzzles/goat/goat_lettuce_wolf.h"

namespace {

constexpr float kPulseSeconds = 1.f;
constexpr float kPulseBig = 1.05f;
constexpr float kPulseSmall = 0.95f;

// How far in front of the boat each passenger is drawn once ashore.
int zEnTierra(goat::Pieza pieza) {
    switch (pieza) {
        case goat::Pieza::Lobo: return 10;
        case goat::Pieza::Lechuga: return 8;
        case goat::Pieza::Cabra: return 2;
    }
    return 2;
}

}  // namespace

Boat* Boat::create() {
    auto* boat = new Boat();
    if (!boat->initBoton(boat, &Boat::click, IMAGE)) {
        boat->release();
        return nullptr;
    }
    boat->autorelease();
    boat->setPosition(berth(true));
    return boat;
}

engine::Vec2 Boat::berth(bool izquierda) {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2((izquierda ? BERTH_LEFT_X : BERTH_RIGHT_X) * vs.width, BERTH_Y);
}

GoatLettuceWolf* Boat::escena() const { return dynamic_cast<GoatLettuceWolf*>(getParent()); }

void Boat::click(engine::Node* sender) {
    (void)sender;
    if (GoatLettuceWolf* s = escena()) s->clickBoat();
}

void Boat::move(bool haciaIzquierda, Animal* pasajero) {
    const engine::Vec2 destino = berth(haciaIzquierda);
    const engine::Vec2 recorrido(destino.x - getPositionX(), destino.y - getPositionY());

    humo = engine::ParticleSystem::create(SMOKE);
    humo->setScaleX(haciaIzquierda ? -1.f : 1.f);
    const float puntosPorPixel =
        getTextureRect().size.height > 0.f ? getContentSize().height / getTextureRect().size.height : 1.f;
    humo->setPosition(engine::Vec2(0.f, SMOKE_PIXELS_UP * puntosPorPixel));
    addChild(humo, 1);

    runAction(engine::Sequence::create({engine::MoveTo::create(CROSSING_SECONDS, destino),
                                        engine::CallFunc::create([this] { finMove(); })}));
    idSonido = engine::Audio::instance().playEffect(SOUND_CROSSING);
    if (pasajero) {
        engine::Action* viaje = pasajero->runAction(engine::MoveBy::create(CROSSING_SECONDS, recorrido));
        viaje->setTag(TAG_CROSSING);
    }
}

void Boat::mountAnimal(Animal* animal) {
    if (!animal) return;
    stopActionByTag(TAG_PULSE);
    engine::Action* pulso = runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, kPulseBig), engine::ScaleTo::create(kPulseSeconds, kPulseSmall)})));
    pulso->setTag(TAG_PULSE);
}

void Boat::sentarAnimal(Animal* animal) {
    engine::Node* parent = getParent();
    if (!animal || !parent || animal->getParent() != parent) return;
    parent->reorderChild(animal, getLocalZOrder() - 1);
}

void Boat::unMountAnimal(Animal* animal) {
    if (!animal) return;
    stopActionByTag(TAG_PULSE);
    setScale(1.f);
    // Back on the seat exactly, whatever the last frame of the ride left over.
    if (animal->getActionByTag(TAG_CROSSING)) {
        animal->stopActionByTag(TAG_CROSSING);
        animal->setPosition(getLastSeat());
    }
    engine::Node* parent = getParent();
    if (parent && animal->getParent() == parent)
        parent->reorderChild(animal, getLocalZOrder() + zEnTierra(animal->getPieza()));
}

engine::Vec2 Boat::getLastSeat() const {
    return engine::Vec2(getPositionX() - SEAT_OFFSET * getContentSize().width, getPositionY());
}

void Boat::finMove() {
    if (GoatLettuceWolf* s = escena()) s->finCruce();
    pararMotor();
}

void Boat::pararMotor() {
    if (idSonido) engine::Audio::instance().stopEffect(idSonido);
    idSonido = 0;
    if (humo) {
        humo->stopSystem();
        humo->setAutoRemoveOnFinish(true);
        humo = nullptr;
    }
}

bool Boat::containsTouchLocation(engine::Touch* touch) {
    const engine::Size s = getContentSize();
    const engine::Rect casco(-s.width / 2.f, -s.height / 2.f, s.width, HULL_TOP * s.height);
    return casco.containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

void Boat::onExit() {
    if (idSonido) engine::Audio::instance().stopEffect(idSonido);
    idSonido = 0;
    Boton::onExit();
}
