// Barca: see the header.
#include "source/puzzles/farmer/barca.h"

#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/puzzles/farmer/farmer_layout.h"

// Carries the boat's own piece number, so a tap on it counts as a tap on the boat. If initPiece
// fails the object is released and the caller gets null; otherwise it is autoreleased and needs a
// parent to stay alive.
BarcaMover* BarcaMover::create(const Boton::Binding& onTap, const std::string& image) {
    auto* b = new BarcaMover();
    if (!b->initPiece(farmer::BOAT_PIECE, onTap, image)) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

// A failed initCarrier gives null, but a missing hull, motor or foam is skipped and the boat is
// still returned. The binding is kept in onTap_ because checkAlertaMover makes the "move" button
// with it later.
Barca* Barca::create(const Boton::Binding& onTap) {
    auto* b = new Barca();
    b->onTap_ = onTap;
    if (!b->initCarrier(farmer::BOAT_PIECE, onTap, IMAGE_FRONT, layout::at(farmer_layout::kBerthLeft),
                        layout::at(farmer_layout::kBerthRight))) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->setTouchPriority(farmer_layout::kBoatPriority);
    const engine::Size s = b->getContentSize();
    if (engine::Sprite* hull = engine::Sprite::create(IMAGE_HULL)) {
        hull->setPosition(engine::Vec2(s.width / 2.f, s.height / 2.f));
        b->addChild(hull, farmer_layout::Z_HULL);
    }
    engine::Vec2 motorAt(farmer_layout::kMotorX * s.width, farmer_layout::kMotorY * s.height);
    // Stays 0 without a motor picture, so the foam then starts at the motor's point itself; with a
    // motor 40 high it starts 20 above it.
    float motorHeight = 0.f;
    if (engine::Sprite* motor = engine::Sprite::create(IMAGE_MOTOR)) {
        motor->setPosition(motorAt);
        motorHeight = motor->getContentSize().height;
        b->addChild(motor, farmer_layout::Z_MOTOR);
    }
    b->foam = engine::ParticleSystem::create(FOAM);
    if (b->foam) {
        b->foam->setPosition(engine::Vec2(motorAt.x, motorAt.y + motorHeight / 2.f));
        b->addChild(b->foam, farmer_layout::Z_FOAM);
    }
    return b;
}

// Any seat but 0 gets the second place. In a picture of 200 by 100, seat 0 is at (66, 75) and seat
// 1 at (144, 75).
engine::Vec2 Barca::seatInPicture(int seat) const {
    const engine::Size s = getContentSize();
    return engine::Vec2((seat == 0 ? farmer_layout::kSeat0X : farmer_layout::kSeat1X) * s.width,
                        farmer_layout::kSeatY * s.height);
}

void Barca::sail(bool toLeft, const std::vector<Rider>& riders, std::function<void()> arrived) {
    (void)riders;
    // The callback comes second in the sequence, so it runs once the boat stands at the berth, not
    // at departure.
    engine::Action* trip = runAction(engine::Sequence::create(
        {engine::MoveTo::create(CROSSING_SECONDS, berth(toLeft)), engine::CallFunc::create(std::move(arrived))}));
    trip->setTag(TAG_CROSSING);
    engine::Audio::instance().playEffect(SOUND_CROSSING);
}

BarcaMover* Barca::getAlertaMover() const { return dynamic_cast<BarcaMover*>(getChildByTag(TAG_MOVE)); }

void Barca::checkAlertaMover(bool someoneSteers) {
    BarcaMover* current = getAlertaMover();
    if (!someoneSteers) {
        if (current) current->removeFromParent();
        return;
    }
    // A button already shown is left alone, so repeated calls neither stack a second one nor
    // restart its fade.
    if (current) return;
    BarcaMover* b = BarcaMover::create(onTap_, IMAGE_MOVE);
    if (!b) return;
    const engine::Size bs = b->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(
        LanguageManager::getInstance()->getStringForKey("HARDBRIDGE_MOVER"), GetFont(), farmer_layout::kMoveTextSize,
        engine::Size(farmer_layout::kMoveTextShare * bs.width, farmer_layout::kMoveTextShare * bs.height),
        engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (label) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        label->setPosition(engine::Vec2(bs.width / 2.f, bs.height / 2.f));
        b->addChild(label, farmer_layout::Z_MOVE_TEXT);
    }
    const engine::Size s = getContentSize();
    b->setPosition(engine::Vec2(farmer_layout::kMoveX * s.width, farmer_layout::kMoveY * s.height));
    // Priority 999 comes before the boat's 1000 but after the characters, whose 100 - zOrden runs
    // from 89 to 96.
    b->setTouchPriority(farmer_layout::kBoatPriority - 1);
    // Makes the label fade in with the button instead of showing at full strength from the start.
    b->setCascadeOpacityEnabled(true);
    b->setOpacity(0);
    b->runAction(engine::EaseInOut::create(engine::FadeIn::create(MOVE_FADE_SECONDS), 3.f));
    addChild(b, farmer_layout::Z_MOVE_BUTTON, TAG_MOVE);
}
