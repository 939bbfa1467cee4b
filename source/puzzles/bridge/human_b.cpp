// HumanB: see the header.
#include "source/puzzles/bridge/human_b.h"

#include <utility>

#include "engine/actions.h"
#include "engine/label.h"
#include "source/app/language_manager.h"

namespace {

constexpr float kBounceScale = 1.1f;
constexpr float kBounceSeconds = 0.2f;
constexpr float kPulseSeconds = 1.f;
constexpr float kTimeTextSize = 26.f;
constexpr int TAG_TIME_TEXT = 1;

}  // namespace

HumanB* HumanB::create(const Boton::Binding& onTap, bridge::Person person, const engine::Vec2& izquierda,
                       const engine::Vec2& derecha, const std::string& image) {
    auto* h = new HumanB();
    h->nombre = image;
    h->posIzquierda = izquierda;
    h->posDerecha = derecha;
    if (!h->initPiece(static_cast<int>(person), onTap, image)) {
        h->release();
        return nullptr;
    }
    h->autorelease();
    h->setPosition(izquierda);
    return h;
}

void HumanB::showTime(const std::string& text, const engine::Vec2& share) {
    if (engine::Node* old = getChildByTag(TAG_TIME_PLATE)) old->removeFromParent();
    engine::Sprite* plate = engine::Sprite::create(IMAGE_TIME_PLATE);
    if (!plate) return;
    const engine::Size cs = getContentSize();
    const engine::Size ps = plate->getContentSize();
    plate->setPosition(engine::Vec2(share.x * cs.width, share.y * cs.height));
    plate->setTag(TAG_TIME_PLATE);
    addChild(plate, 1);
    // Dark on the pale plate, inside it with a small margin; a long unit shrinks rather than spills.
    engine::Label* label = engine::Label::createWithTTF(text, GetFont(), kTimeTextSize,
                                                        engine::Size(0.86f * ps.width, 0.8f * ps.height),
                                                        engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (!label) return;
    label->setOverflow(engine::LabelOverflow::Shrink);
    label->setTextColor(engine::Color4B(58, 42, 26, 255));
    label->setPosition(engine::Vec2(0.5f * ps.width, 0.5f * ps.height));
    label->setTag(TAG_TIME_TEXT);
    plate->addChild(label);
}

engine::Sprite* HumanB::getTimePlate() const { return dynamic_cast<engine::Sprite*>(getChildByTag(TAG_TIME_PLATE)); }

std::string HumanB::getTimeText() const {
    engine::Sprite* plate = getTimePlate();
    auto* label = plate ? dynamic_cast<engine::Label*>(plate->getChildByTag(TAG_TIME_TEXT)) : nullptr;
    return label ? label->getString() : "";
}

void HumanB::bounce() {
    stopActionByTag(TAG_BOUNCE);
    engine::Action* b = runAction(engine::Sequence::create({engine::EaseBounceIn::create(engine::ScaleTo::create(kBounceSeconds, kBounceScale)),
                                        engine::ScaleTo::create(kBounceSeconds, 1.f)}));
    b->setTag(TAG_BOUNCE);
}

void HumanB::setSelected(bool on) {
    if (on) {
        if (isPulsing()) return;
        engine::Action* pulse = runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::TintTo::create(kPulseSeconds, 100, 250, 100), engine::TintTo::create(kPulseSeconds, 100, 150, 100)})));
        pulse->setTag(TAG_PULSE);
        return;
    }
    // Off: the pulse and the bounce stop and the colour is white again. Only they: a walker is
    // deselected when its walk ends, and nothing else runs on a person.
    stopActionByTag(TAG_PULSE);
    stopActionByTag(TAG_BOUNCE);
    setScale(1.f);
    setColor(engine::Color3B(255, 255, 255));
}

void HumanB::move(bridge::Side to, const engine::Vec2& feetFrom, const engine::Vec2& feetTo, float seconds,
                  std::function<void()> done) {
    // The centre stands 0.42 of the picture's height above the feet (they are drawn at its bottom).
    const float up = 0.42f * getContentSize().height;
    const std::vector<engine::Vec2> path = {getPosition(), engine::Vec2(feetFrom.x, feetFrom.y + up),
                                            engine::Vec2(feetTo.x, feetTo.y + up), spot(to)};
    float total = 0.f;
    for (std::size_t i = 1; i < path.size(); ++i) total += path[i].distance(path[i - 1]);
    std::vector<engine::FiniteTimeAction*> legs;
    float used = 0.f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        // The last leg takes what is left, so the walk lasts exactly `seconds`.
        const float d = i + 1 == path.size() ? seconds - used
                                             : (total > 0.f ? seconds * path[i].distance(path[i - 1]) / total : 0.f);
        used += d;
        legs.push_back(engine::MoveTo::create(d, path[i]));
    }
    legs.push_back(engine::CallFunc::create(std::move(done)));
    engine::Action* walk = runAction(engine::Sequence::create(legs));
    walk->setTag(TAG_WALK);
}
