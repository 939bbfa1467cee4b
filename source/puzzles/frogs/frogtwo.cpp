// Frogtwo: see the header.
#include "source/puzzles/frogs/frogtwo.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/puzzles/frogs/two_frogs.h"

namespace {

// The stones' centres, as fractions of the visible width; all lie at 0.35 of its height.
constexpr float kPiedraX[Frogtwo::STONES] = {0.1875f, 0.34375f, 0.5f, 17.f / 24.f, 0.875f};
constexpr float kPiedraY = 0.35f;

}  // namespace

Frogtwo* Frogtwo::create(const std::string& image, bool verde, int piedra) {
    auto* frog = new Frogtwo();
    frog->verde = verde;
    frog->piedra = piedra;
    frog->nombre = piedra;
    frog->moviendo = false;
    if (!frog->initBoton(frog, &Frogtwo::moveToStone, image)) {
        frog->release();
        return nullptr;
    }
    frog->autorelease();
    if (verde) frog->setScaleX(-1.f);
    frog->setPosition(posicionPiedra(piedra));
    frog->setSound(SOUND_TAP);
    return frog;
}

engine::Vec2 Frogtwo::posicionPiedra(int stone) {
    if (stone < 0 || stone >= STONES) return engine::Vec2(0.f, 0.f);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(vs.width * kPiedraX[stone], vs.height * kPiedraY);
}

void Frogtwo::moveToStone(engine::Node* sender) {
    (void)sender;
    if (moviendo) return;
    if (auto* pond = dynamic_cast<TwoFrogs*>(getParent())) pond->moverRana(this);
}

void Frogtwo::saltarA(int stone) {
    piedra = stone;
    moviendo = true;
    if (engine::Node* parent = getParent()) parent->reorderChild(this, getLocalZOrder());
    const float altura = JUMP_HEIGHT * engine::Director::getInstance()->getWinSize().height;
    runAction(engine::Sequence::create({engine::JumpTo::create(JUMP_SECONDS, posicionPiedra(stone), altura, 1),
                                        engine::CallFunc::create([this] { finMovement(); })}));
    engine::Audio::instance().playEffect(SOUND_SPLASH);
}

void Frogtwo::finMovement() {
    if (auto* pond = dynamic_cast<TwoFrogs*>(getParent())) pond->checkFinish();
    moviendo = false;
}
