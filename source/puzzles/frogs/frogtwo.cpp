// Frogtwo: see the header.
#include "source/puzzles/frogs/frogtwo.h"

#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "source/puzzles/frogs/frogs_layout.h"

// The frog holds its one reference until autorelease(), so a failed initPiece() must release it
// here before returning null. Place, mirroring and tap sound are set only once the picture is
// there.
Frogtwo* Frogtwo::create(const Boton::Binding& onTap, const std::string& image, bool verde, int piedra) {
    auto* frog = new Frogtwo();
    frog->verde = verde;
    if (!frog->initPiece(piedra, onTap, image)) {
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
    // Checked before the table is indexed, as any stone number may come in.
    if (stone < 0 || stone >= frogs_layout::kStoneCount) return engine::Vec2(0.f, 0.f);
    return layout::at(frogs_layout::kStones[stone]);
}

void Frogtwo::saltarA(int stone, std::function<void()> landed) {
    // The z stays the same; reordering puts this frog last among siblings of equal z, so it is
    // drawn over them.
    if (engine::Node* parent = getParent()) parent->reorderChild(this, getLocalZOrder());
    const float height = frogs_layout::kJumpHeight * engine::Director::getInstance()->getWinSize().height;
    runAction(engine::Sequence::create({engine::JumpTo::create(JUMP_SECONDS, posicionPiedra(stone), height, 1),
                                        engine::CallFunc::create(std::move(landed))}));
    // Played beside the sequence, not inside it, so it sounds at take-off.
    engine::Audio::instance().playEffect(SOUND_SPLASH);
}
