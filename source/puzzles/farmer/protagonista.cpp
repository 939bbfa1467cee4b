// Protagonista: see the header.
#include "source/puzzles/farmer/protagonista.h"

#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/puzzles/farmer/farmer_layout.h"

Protagonista* Protagonista::create(const Boton::Binding& onTap, farmer::TipoProtagonista tipo,
                                   const engine::Vec2& izquierda, const engine::Vec2& derecha, const std::string& image,
                                   int zOrden) {
    auto* p = new Protagonista();
    p->posIzquierda = izquierda;
    p->posDerecha = derecha;
    p->zOrden = zOrden;
    if (!p->initPiece(static_cast<int>(tipo), onTap, image)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    p->setTouchPriority(farmer_layout::kCharacterPriorityBase - zOrden);
    p->setPosition(izquierda);
    return p;
}

void Protagonista::jumpTo(const engine::Vec2& to, std::function<void()> done) {
    const float height = farmer_layout::kJumpHeight * engine::Director::getInstance()->getWinSize().height;
    engine::Action* jump = runAction(engine::Sequence::create(
        {engine::JumpTo::create(JUMP_SECONDS, to, height, 1), engine::CallFunc::create(std::move(done))}));
    jump->setTag(TAG_JUMP);
    engine::Audio::instance().playEffect(SOUND_JUMP);
}
