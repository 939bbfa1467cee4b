// Boat: see the header.
#include "source/puzzles/goat/boat.h"

#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/touch.h"
#include "source/puzzles/goat/animal.h"
#include "source/puzzles/goat/goat_layout.h"

namespace {

// Scales are absolute targets, so repeating the pair cannot make the boat drift larger or smaller;
// a full pulse takes 2 s.
constexpr float kPulseSeconds = 1.f;
constexpr float kPulseBig = 1.05f;
constexpr float kPulseSmall = 0.95f;

}  // namespace

Boat* Boat::create(const Boton::Binding& onTap) {
    auto* boat = new Boat();
    if (!boat->initCarrier(goat::BOAT_PIECE, onTap, IMAGE, layout::at(goat_layout::kBerthLeft),
                           layout::at(goat_layout::kBerthRight))) {
        boat->release();
        return nullptr;
    }
    boat->autorelease();
    return boat;
}

engine::Vec2 Boat::seatInPicture(int seat) const {
    (void)seat;
    // Measured from the picture's lower left corner: a boat 200 points wide has its seat at x =
    // 0.3 x 200 = 60, which is 40 left of the centre.
    const engine::Size s = getContentSize();
    return engine::Vec2((0.5f - goat_layout::kSeatOffset) * s.width, 0.5f * s.height);
}

void Boat::sail(bool toLeft, const std::vector<Rider>& riders, std::function<void()> arrived) {
    humo = engine::ParticleSystem::create(SMOKE);
    humo->setScaleX(toLeft ? -1.f : 1.f);
    // Points per pixel of the boat's 1x picture, whatever density its texture was loaded at.
    const float altoBase = getTexture() ? getTexture()->toBasePixels(getTextureRect().size).height : 0.f;
    // A picture 240 base pixels high shown 120 points high gives 0.5, so the 50 pixels of the
    // exhaust become 25 points. With no texture or a zero height the ratio is 1, which avoids
    // dividing by zero.
    const float puntosPorPixel = altoBase > 0.f ? getContentSize().height / altoBase : 1.f;
    humo->setPosition(engine::Vec2(0.f, SMOKE_PIXELS_UP * puntosPorPixel));
    addChild(humo, 1);
    idSonido = engine::Audio::instance().playEffect(SOUND_CROSSING);
    Carrier::sail(toLeft, riders, [this, arrived = std::move(arrived)] {
        if (arrived) arrived();
        stopMotor();
    });
}

void Boat::mountAnimal(Animal* animal) {
    if (!animal) return;
    // Ends any pulse still running, so that two never fight over the scale.
    stopActionByTag(TAG_PULSE);
    engine::Action* pulso = runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, kPulseBig), engine::ScaleTo::create(kPulseSeconds, kPulseSmall)})));
    pulso->setTag(TAG_PULSE);
}

void Boat::sentarAnimal(Animal* animal) {
    engine::Node* parent = getParent();
    // The drawing order can only be changed through the animal's own parent, so an animal that is
    // not a sibling of the boat is left alone.
    if (!animal || !parent || animal->getParent() != parent) return;
    parent->reorderChild(animal, goat_layout::Z_SEATED);
}

void Boat::unMountAnimal(Animal* animal) {
    if (!animal) return;
    stopActionByTag(TAG_PULSE);
    // The pulse may stop anywhere between 0.95 and 1.05, so the scale is put back by hand.
    setScale(1.f);
}

void Boat::stopMotor() {
    if (idSonido) engine::Audio::instance().stopEffect(idSonido);
    idSonido = 0;
    if (humo) {
        humo->stopSystem();
        humo->setAutoRemoveOnFinish(true);
        // The smoke removes itself when its last particles are gone; the pointer is dropped now so
        // that it never outlives the node.
        humo = nullptr;
    }
}

bool Boat::containsTouchLocation(engine::Touch* touch) {
    const engine::Size s = getContentSize();
    const engine::Vec2 at = convertToNodeSpaceAR(touch->getLocation());
    if (!engine::Rect(-s.width / 2.f, -s.height / 2.f, s.width, s.height).containsPoint(at)) return false;
    // Here y is counted from the middle: on a picture 100 points high, (0.42 - 0.5) x 100 = -8,
    // and anything lower is hull.
    if (at.y < (HULL_TOP - 0.5f) * s.height) return true;  // the hull hides whoever is seated
    // Above the hull a seated passenger shows: the tap is the passenger's.
    if (engine::Node* parent = getParent())
        for (engine::Node* n : parent->getChildren())
            if (n->getLocalZOrder() == goat_layout::Z_SEATED)
                if (auto* seated = dynamic_cast<PressableSprite*>(n))
                    if (seated->isEnabled() && seated->containsTouchLocation(touch)) return false;
    return true;
}

void Boat::onExit() {
    // The effect belongs to the audio engine, not to the node, so it would play on after the boat
    // has left.
    if (idSonido) engine::Audio::instance().stopEffect(idSonido);
    idSonido = 0;
    Boton::onExit();
}
