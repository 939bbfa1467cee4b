// Animal: see the header.
#include "source/puzzles/goat/animal.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/puzzles/goat/goat_lettuce_wolf.h"

Animal* Animal::create(goat::Pieza pieza, const engine::Vec2& izquierda, const engine::Vec2& derecha,
                       const std::string& image) {
    auto* animal = new Animal();
    animal->pieza_ = pieza;
    animal->posIzquierda_ = izquierda;
    animal->posDerecha_ = derecha;
    if (!animal->initBoton(animal, &Animal::click, image)) {
        animal->release();
        return nullptr;
    }
    animal->autorelease();
    animal->setPosition(izquierda);
    return animal;
}

GoatLettuceWolf* Animal::escena() const { return dynamic_cast<GoatLettuceWolf*>(getParent()); }

void Animal::click(engine::Node* sender) {
    (void)sender;
    if (GoatLettuceWolf* s = escena()) s->tocarAnimal(this);
}

void Animal::subir(const engine::Vec2& asiento) { saltar(asiento, SCALE_ABOARD, true); }

void Animal::bajar(goat::Lugar orilla) { saltar(spot(orilla), 1.f, false); }

void Animal::saltar(const engine::Vec2& destino, float escala, bool haciaBarca) {
    const float altura = JUMP_HEIGHT * engine::Director::getInstance()->getWinSize().height;
    engine::FiniteTimeAction* fin = haciaBarca ? engine::CallFunc::create([this] { finMove(); })
                                               : engine::CallFunc::create([this] { finUnmount(); });
    runAction(engine::Spawn::create(
        {engine::Sequence::create({engine::JumpTo::create(JUMP_SECONDS, destino, altura, 1), fin}),
         engine::ScaleTo::create(JUMP_SECONDS, escala)}));
    engine::Audio::instance().playEffect(SOUND_JUMP);
}

void Animal::finMove() {
    if (GoatLettuceWolf* s = escena()) s->finSalto(this, true);
}

void Animal::finUnmount() {
    if (GoatLettuceWolf* s = escena()) s->finSalto(this, false);
}
