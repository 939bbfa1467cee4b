// SandClock: see the header.
#include "source/puzzles/sandclock/sand_clock.h"

#include <string>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/puzzles/sandclock/sandclock_layout.h"

namespace cl = sandclock_layout;

// Returns nullptr when initPiece fails, giving back the reference that new took. Otherwise the
// glass is autoreleased, so the caller has to add it to a parent to keep it.
SandClock* SandClock::create(const Boton::Binding& onTap, int piece, int total, float baseScale, int timeLeft) {
    auto* g = new SandClock();
    if (!g->initPiece(piece, onTap, IMAGE)) {
        g->release();
        return nullptr;
    }
    g->autorelease();
    g->total_ = total;
    // Both total_ and baseScale_ must be set before initClocks: it divides by the first, and the
    // breath it starts swings around the second.
    g->baseScale_ = baseScale;
    g->setScale(baseScale);
    const engine::Size s = g->getContentSize();
    if (engine::Label* label = engine::Label::createWithTTF(std::to_string(total), GetFont(), 40.f)) {
        label->setTextColor(engine::Color4B(0, 0, 0, 255));
        label->enableOutline(engine::Color4B(255, 255, 255, 255), 2);
        label->setPosition(engine::Vec2(s.width * 0.5f, s.height * cl::kLabelY));
        g->addChild(label, 10);
    }
    g->initClocks(timeLeft);
    return g;
}

void SandClock::initClocks(int timeLeft) {
    // The old bulbs go first so that a rebuild does not stack new sand on old. The pointers are
    // cleared too.
    for (engine::ProgressTimer** bulb : {&upper_, &lower_}) {
        if (*bulb) (*bulb)->removeFromParent();
        *bulb = nullptr;
    }
    const engine::Size s = getContentSize();
    // With 4 of 11 minutes left, p is 36.4: the upper bulb shows 36.4 % and the lower one the
    // other 63.6 %. A total of 0 gives 0 instead of a division by zero.
    const float p = total_ > 0 ? 100.f * static_cast<float>(timeLeft) / static_cast<float>(total_) : 0.f;
    auto makeBulb = [&](float y, bool upper) -> engine::ProgressTimer* {
        engine::Sprite* sand = engine::Sprite::create(IMAGE_SAND);
        engine::ProgressTimer* bulb = sand ? engine::ProgressTimer::create(sand) : nullptr;
        if (!bulb) return nullptr;
        bulb->setType(engine::ProgressType::Bar);
        // The upper bulb is the sand picture upside down; its sand lies on the neck and sinks
        // from the top, so it is revealed from the neck, like the lower one from its bottom.
        bulb->setMidpoint(engine::Vec2(0.5f, upper ? 1.f : 0.f));
        bulb->setBarChangeRate(engine::Vec2(0.f, 1.f));
        if (upper) bulb->setRotation(180.f);
        bulb->setPosition(engine::Vec2(s.width * 0.5f, s.height * y));
        bulb->setPercentage(upper ? p : 100.f - p);
        addChild(bulb, 1);
        return bulb;
    };
    upper_ = makeBulb(cl::kUpperBulbY, true);
    lower_ = makeBulb(cl::kLowerBulbY, false);
    breathe(false);
}

void SandClock::breathe(bool afterRun) {
    // The tag lets a new breath replace the old one; two endless scalings at once would fight over
    // the same scale.
    stopActionByTag(cl::TAG_BREATH);
    // One breath takes 4 s, down to 0.05 under the base scale and up to 0.05 over it. The easing
    // bends the whole cycle, not each half.
    auto* cycle = engine::Sequence::create(
        {engine::ScaleTo::create(2.f, baseScale_ - 0.05f), engine::ScaleTo::create(2.f, baseScale_ + 0.05f)});
    engine::ActionInterval* eased = afterRun ? static_cast<engine::ActionInterval*>(engine::EaseBackIn::create(cycle))
                                             : static_cast<engine::ActionInterval*>(engine::EaseBounceOut::create(cycle));
    engine::Action* a = engine::RepeatForever::create(eased);
    a->setTag(cl::TAG_BREATH);
    runAction(a);
}

void SandClock::resetAppearance() {
    // This ends whatever runs on the glass itself: the breath, but also a half-turn, whose closing
    // callback would then not run. The sand's actions belong to the bulbs and go on.
    stopAllActions();
    setScale(baseScale_);
}

void SandClock::toggleVerticalPosition(int newTimeLeft, std::function<void()> done) {
    resetAppearance();
    runAction(engine::Sequence::create(
        {engine::RotateBy::create(cl::kTurnSeconds, 180.f), engine::CallFunc::create([this, newTimeLeft, done] {
             // The picture goes back upright in the same step that rebuilds the bulbs with the new
             // amounts, so upper_ is again the bulb on top. `done` comes last, when the glass
             // already shows its new state.
             setRotation(0.f);
             initClocks(newTimeLeft);
             resetAppearance();  // a turned glass does not breathe
             if (done) done();
         })}));
}

void SandClock::startTime(int timeLeft) {
    resetAppearance();
    // An empty glass stands still during the run, without breathing, because the reset above has
    // already happened.
    if (timeLeft <= 0 || total_ <= 0 || !upper_ || !lower_) return;
    const float p = 100.f * static_cast<float>(timeLeft) / static_cast<float>(total_);
    // The scene's tick uses the same constant, so the sand reaches the neck together with the last
    // counted minute.
    const float seconds = static_cast<float>(timeLeft) * cl::kSecondsPerMinute;
    engine::Action* up = engine::ProgressFromTo::create(seconds, p, 0.f);
    engine::Action* down = engine::ProgressFromTo::create(seconds, 100.f - p, 100.f);
    up->setTag(cl::TAG_RUN);
    down->setTag(cl::TAG_RUN);
    upper_->runAction(up);
    lower_->runAction(down);
}

// The animation may stand between two minutes when the run ends, so the bulbs are set to the
// model's exact amount after their actions stop.
void SandClock::stopTime(int timeLeft) {
    if (upper_) upper_->stopAllActions();
    if (lower_) lower_->stopAllActions();
    const float p = total_ > 0 ? 100.f * static_cast<float>(timeLeft) / static_cast<float>(total_) : 0.f;
    if (upper_) upper_->setPercentage(p);
    if (lower_) lower_->setPercentage(100.f - p);
    breathe(true);
}
