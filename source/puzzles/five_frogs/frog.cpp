// Frog: see the header.
#include "source/puzzles/five_frogs/frog.h"

#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/puzzles/five_frogs/five_frogs_layout.h"

namespace L = five_frogs_layout;

Frog* Frog::create(const Boton::Binding& onTap, const std::string& image, bool verde, int piedra) {
    auto* frog = new Frog();
    frog->verde = verde;
    if (!frog->initPiece(piedra, onTap, image)) {
        // Drops the reference that new gave, since a failed piece is never handed to the
        // autorelease pool.
        frog->release();
        return nullptr;
    }
    frog->autorelease();
    // The stone it is named after; placeFrog() then moves it to where the model has it, which can
    // differ after an undo.
    frog->setPosition(posicionPiedra(piedra));
    frog->setSound(SOUND_TAP);
    return frog;
}

engine::Vec2 Frog::posicionPiedra(int stone) {
    if (stone < 0 || stone >= L::kStoneCount) return engine::Vec2(0.f, 0.f);
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    // stoneOnScreen() counts from the visible area's corner, so its origin is added.
    return director->getVisibleOrigin() + L::stoneOnScreen(stone, vs.width, vs.height);
}

void Frog::saltarA(int stone, std::function<void()> landed) {
    if (engine::Node* parent = getParent()) parent->reorderChild(this, L::Z_JUMPING);
    // In a window 640 high the jump rises 64.
    const float height = L::kJumpHeight * engine::Director::getInstance()->getWinSize().height;
    runAction(engine::Sequence::create({engine::JumpTo::create(JUMP_SECONDS, posicionPiedra(stone), height, 1),
                                        engine::CallFunc::create([this, stone, landed = std::move(landed)] {
                                            // The depth is settled before landed() runs, since
                                            // that callback clears the model's moving flag and
                                            // judges the position.
                                            if (engine::Node* parent = getParent()) parent->reorderChild(this, L::zOn(stone));
                                            if (landed) landed();
                                        })}));
    engine::Audio::instance().playEffect(SOUND_SPLASH);
}
