// Bottle: see the header.
#include "source/puzzles/bottles/bottle.h"

#include <string>
#include <utility>

#include "engine/actions.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/puzzles/bottles/bottles_layout.h"

namespace {
constexpr int TAG_TILT = 71;
constexpr int Z_MILK = 2;
constexpr int Z_MARK = 3;
constexpr float kAmountTextSize = 26.f;  // on screen, whatever the bottle's scale
constexpr float kAmountGap = 18.f;       // on screen, from the bottle's top to the amount's centre
constexpr float kCapacityTextSize = 30.f;

// A text drawn at `size` points on screen on a bottle scaled by `scale`: dark with a white
// outline, readable on the glass and on the milk.
// The text is set in the bottle's own units (size / scale) so that it stays sharp.
engine::Label* bottleText(const std::string& text, float size, float scale) {
    const float k = scale > 0.f ? 1.f / scale : 1.f;
    engine::Label* label = engine::Label::createWithTTF(text, GetFont(), size * k);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(58, 42, 26, 255));
    label->enableOutline(engine::Color4B(255, 255, 255, 255), static_cast<int>(3.f * k + 0.5f));
    return label;
}
}  // namespace

Bottle* Bottle::create(int bottle, int litres, float floorLine, Handlers handlers) {
    auto* b = new Bottle();
    const int capacity = bottles::BottlesModel::capacity(bottle);
    if (capacity == 0 || !b->initDraggable(bottle, IMAGE, std::move(handlers))) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->capacity_ = capacity;
    b->floorLine_ = floorLine;
    b->setScale(bottles_layout::kBottleScale[static_cast<std::size_t>(bottle)]);
    const engine::Size size = b->getContentSize();
    if (engine::Sprite* milkPicture = engine::Sprite::create(IMAGE_MILK)) {
        b->milk_ = engine::ProgressTimer::create(milkPicture);
        if (b->milk_) {
            b->milk_->setType(engine::ProgressType::Bar);
            b->milk_->setMidpoint(engine::Vec2(0.5f, 0.f));
            b->milk_->setBarChangeRate(engine::Vec2(0.f, 1.f));
            b->milk_->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
            b->addChild(b->milk_, Z_MILK);
        }
    }
    b->mark_ = engine::Sprite::create("bottles/" + std::to_string(capacity) + ".png");
    if (b->mark_) {
        b->mark_->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        b->addChild(b->mark_, Z_MARK);
    }
    // The amount in litres, so the player reads it rather than guessing it from the fill.
    // (The scale is never 0: it comes from the layout table.)
    b->amount_ = bottleText("", kAmountTextSize, b->getScale());
    if (b->amount_) {
        // Above the cap: in sight when the bottle stands in a box or in front of another.
        b->amount_->setPosition(engine::Vec2(size.width * 0.5f, size.height + kAmountGap / b->getScale()));
        b->addChild(b->amount_, Z_MARK);
    }
    b->showLevel(litres);
    return b;
}

void Bottle::showLevel(int litres) {
    if (milk_ && capacity_ > 0)
        milk_->setPercentage(100.f * static_cast<float>(litres) / static_cast<float>(capacity_));
    if (amount_) amount_->setString(std::to_string(litres) + " L");
}

std::string Bottle::getAmountText() const { return amount_ ? amount_->getString() : ""; }

void Bottle::setInCollision(bool colliding, bool pourLeft) {
    if (colliding) {
        if (turned_) return;  // keeps its side until it touches no bottle
        mostarAlerta(pourLeft);
        stopActionByTag(TAG_TILT);
        engine::Action* tilt = engine::RotateTo::create(
            bottles_layout::kTiltSeconds, pourLeft ? -bottles_layout::kTiltDegrees : bottles_layout::kTiltDegrees);
        tilt->setTag(TAG_TILT);
        runAction(tilt);
        turned_ = true;
        return;
    }
    quitarAlerta();
    if (turned_) {
        stopActionByTag(TAG_TILT);
        engine::Action* straighten = engine::RotateTo::create(bottles_layout::kTiltSeconds, 0.f);
        straighten->setTag(TAG_TILT);
        runAction(straighten);
        turned_ = false;
    }
}

void Bottle::mostarAlerta(bool pourLeft) {
    quitarAlerta();
    engine::Sprite* sign = engine::Sprite::create(IMAGE_ALERT);
    if (!sign) return;
    const engine::Size size = getContentSize();
    sign->setTag(bottles_layout::TAG_ALERT);
    sign->setPosition(engine::Vec2(size.width * 0.5f, -size.height * 0.18f));
    sign->setRotation(pourLeft ? 170.f : -170.f);
    if (getScale() > 0.f) sign->setScale(1.f / getScale());
    sign->setCascadeOpacityEnabled(true);
    sign->setOpacity(0);
    const engine::Size s = sign->getContentSize();
    engine::Label* text = engine::Label::createWithTTF(
        LanguageManager::getInstance()->getStringForKey("BOTTLE_TEXTO_VERTER"), GetFont(), 25.f,
        engine::Size(s.width * 0.75f, s.height * 0.75f));
    if (text) {
        text->setOverflow(engine::LabelOverflow::Shrink);
        text->setTextColor(engine::Color4B(255, 255, 255, 255));
        text->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        text->setPosition(engine::Vec2(s.width * 0.5f, s.height * 0.5f));
        sign->addChild(text);
    }
    sign->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseOut::create(engine::FadeIn::create(1.f), 3.f),
         engine::EaseOut::create(engine::FadeOut::create(0.2f), 3.f)})));
    addChild(sign, Z_MARK + 1);
}

void Bottle::quitarAlerta() {
    if (engine::Node* old = getChildByTag(bottles_layout::TAG_ALERT)) old->removeFromParent();
}

engine::Node* Bottle::getAlerta() const { return getChildByTag(bottles_layout::TAG_ALERT); }

void Bottle::setNumberBig() {
    if (mark_) {
        mark_->removeFromParent();
        mark_ = nullptr;
    }
    if (amount_) {
        amount_->removeFromParent();
        amount_ = nullptr;
    }
    engine::Label* big = bottleText(std::to_string(capacity_), kCapacityTextSize, getScale());
    if (!big) return;
    const engine::Size size = getContentSize();
    big->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.45f));
    addChild(big, Z_MARK);
}

engine::Vec2 Bottle::dragTo(const engine::Vec2& finger) const {
    const float half = getBoundingBox().size.height * 0.5f;
    if (finger.y - half > floorLine_) return finger;
    return engine::Vec2(finger.x, getPositionY());
}
