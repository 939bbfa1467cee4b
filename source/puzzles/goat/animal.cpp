// Animal: see the header.
#include "source/puzzles/goat/animal.h"

#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/puzzles/goat/goat_layout.h"

Animal* Animal::create(const Boton::Binding& onTap, goat::Piece piece, const engine::Vec2& izquierda,
                       const engine::Vec2& derecha, const std::string& image) {
    auto* animal = new Animal();
    animal->posIzquierda = izquierda;
    animal->posDerecha = derecha;
    if (!animal->initPiece(static_cast<int>(piece), onTap, image)) {
        animal->release();
        return nullptr;
    }
    animal->autorelease();
    animal->setPosition(izquierda);
    return animal;
}

void Animal::subir(const engine::Vec2& asiento, std::function<void()> done) {
    jump(asiento, SCALE_ABOARD, std::move(done));
}

void Animal::bajar(goat::Place bank, std::function<void()> done) { jump(spot(bank), 1.f, std::move(done)); }

void Animal::jump(const engine::Vec2& to, float scale, std::function<void()> done) {
    const float height = goat_layout::kJumpHeight * engine::Director::getInstance()->getWinSize().height;
    runAction(engine::Spawn::create(
        {engine::Sequence::create(
             {engine::JumpTo::create(JUMP_SECONDS, to, height, 1), engine::CallFunc::create(std::move(done))}),
         engine::ScaleTo::create(JUMP_SECONDS, scale)}));
    engine::Audio::instance().playEffect(SOUND_JUMP);
}
