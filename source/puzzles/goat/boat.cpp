// Boat: see the header.
#include "source/puzzles/goat/boat.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "source/puzzles/goat/animal.h"
#include "source/puzzles/goat/goat_layout.h"

namespace {

constexpr float kPulseSeconds = 1.f;
constexpr float kPulseBig = 1.05f;
constexpr float kPulseSmall = 0.95f;

}  // namespace

Boat* Boat::create(const Boton::Binding& onTap) {
    auto* boat = new Boat();
    if (!boat->initPiece(goat::BOAT_PIECE, onTap, IMAGE)) {
        boat->release();
        return nullptr;
    }
    boat->autorelease();
    boat->setPosition(berth(true));
    return boat;
}

engine::Vec2 Boat::berth(bool izquierda) {
    return layout::at(izquierda ? goat_layout::kBerthLeft : goat_layout::kBerthRight);
}

void Boat::move(bool haciaIzquierda, Animal* pasajero, std::function<void()> arrived) {
    const engine::Vec2 destino = berth(haciaIzquierda);
    const engine::Vec2 recorrido(destino.x - getPositionX(), destino.y - getPositionY());

    humo = engine::ParticleSystem::create(SMOKE);
    humo->setScaleX(haciaIzquierda ? -1.f : 1.f);
    const float puntosPorPixel =
        getTextureRect().size.height > 0.f ? getContentSize().height / getTextureRect().size.height : 1.f;
    humo->setPosition(engine::Vec2(0.f, SMOKE_PIXELS_UP * puntosPorPixel));
    addChild(humo, 1);

    runAction(engine::Sequence::create({engine::MoveTo::create(CROSSING_SECONDS, destino),
                                        engine::CallFunc::create([this, arrived = std::move(arrived)] {
                                            if (arrived) arrived();
                                            stopMotor();
                                        })}));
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
    parent->reorderChild(animal, goat_layout::Z_SEATED);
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
        parent->reorderChild(animal, goat_layout::zAshore(animal->getPiece()));
}

engine::Vec2 Boat::getLastSeat() const {
    return engine::Vec2(getPositionX() - goat_layout::kSeatOffset * getContentSize().width, getPositionY());
}

void Boat::stopMotor() {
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
