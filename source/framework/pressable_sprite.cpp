/*
 * Turns the touches on a sprite into taps, and lets a subclass pass a tap on to a node's member
 * function. onEnter registers a listener whose lambdas forward to the virtual touch methods, so a
 * subclass's overrides take part. Those methods share touchStart_, moved_ and pressed_: the press
 * sets them, a long drag marks the touch, and the release decides whether whenTapped runs. Leaving
 * the stage drops the listener and undoes a press still in progress.
 */
#include "source/framework/pressable_sprite.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio.h"
#include "engine/director.h"

namespace {
const engine::Color3B kPressed(230, 230, 230);
const engine::Color3B kNormal(255, 255, 255);
}  // namespace

// The node's own destructor drops every listener bound to it.
PressableSprite::~PressableSprite() = default;

// From (0, 0) to (40, 30) this gives 40 + 30 - 15 = 55, although the true distance is 50, so such
// a drag already passes MOVE_THRESHOLD.
int PressableSprite::GetApproxDistance(const engine::Vec2& a, const engine::Vec2& b) {
    const int ax = static_cast<int>(a.x), ay = static_cast<int>(a.y);
    const int bx = static_cast<int>(b.x), by = static_cast<int>(b.y);
    const int dx = std::abs(ax - bx);
    const int dy = std::abs(ay - by);
    return dx + dy - (std::min(dx, dy) >> 1);
}

// Changes fields only: the tint on screen, pressed_, the listener's name and a listener already
// registered stay as they are, so the priority counts from the next addListener.
void PressableSprite::resetPressable(const Binding& binding, int priority) {
    binding_ = binding;
    moved_ = false;
    hasCustomColour_ = false;
    swallowTouches_ = true;
    touchPriority_ = priority;
    sound_.clear();
    enabled_ = true;
    noAction_ = false;
}

void PressableSprite::setColorBoton(const engine::Color3B& colour) {
    customColour_ = colour;
    hasCustomColour_ = true;
    setColor(colour);
}

void PressableSprite::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (isRunning()) addListener();
}

void PressableSprite::activo() { setColor(kPressed); }

void PressableSprite::inactivo() { setColor(kNormal); }

bool PressableSprite::containsTouchLocation(engine::Touch* touch) {
    const engine::Size s = getContentSize();
    const engine::Rect r(-s.width / 2.f, -s.height / 2.f, s.width, s.height);
    return r.containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

bool PressableSprite::onTouchBegan(engine::Touch* touch) {
    if (!enabled_ || !containsTouchLocation(touch)) return false;
    touchStart_ = touch->getLocation();
    moved_ = false;
    pressed_ = true;
    activo();
    return true;
}

void PressableSprite::onTouchMoved(engine::Touch* touch) {
    if (GetApproxDistance(touchStart_, touch->getLocation()) >= MOVE_THRESHOLD) {
        moved_ = true;
        // A custom colour is not put back here; that waits for restoreColour at the release or
        // cancel.
        inactivo();
    }
}

void PressableSprite::restoreColour() {
    inactivo();
    // Must follow inactivo, whose white tint would otherwise overwrite the custom colour.
    if (hasCustomColour_) setColor(customColour_);
}

void PressableSprite::onTouchEnded(engine::Touch*) {
    restoreColour();
    // Read before moved_ is cleared below, or a drag would count as a tap.
    const bool tap = !moved_ && enabled_;
    // Every write to the sprite happens before whenTapped, which may remove it.
    moved_ = false;
    pressed_ = false;
    if (!tap) return;
    if (!sound_.empty()) engine::Audio::instance().playEffect(sound_, false, 1.f, 0.f, 1.f);
    whenTapped();
}

void PressableSprite::onTouchCancelled(engine::Touch*) {
    restoreColour();
    moved_ = false;
    pressed_ = false;
}

void PressableSprite::fire(engine::Node* receiver, const char* who) {
    if (noAction_ || !binding_.callback || !receiver) return;
    // Handler has lost the callback's own class, so calling it on a node of another class would be
    // undefined behaviour. A binding without a check skips this test.
    if (binding_.check && !binding_.check(receiver)) {
        std::fprintf(stderr, "%s: the callback does not belong to a %s; nothing called\n", who, receiver->typeName());
        return;
    }
    const Handler callback = binding_.callback;
    // The callback may remove this sprite (or its receiver) with cleanup: both stay alive until
    // it returns, and nothing below touches either.
    engine::RefPtr<engine::Node> keepSelf(this);
    engine::RefPtr<engine::Node> keepReceiver(receiver);
    (receiver->*callback)(this);
}

void PressableSprite::addListener() {
    // Dropping the old listener first lets setTouchPriority call this on stage without registering
    // the sprite twice.
    removeListener();
    engine::TouchListener* l = engine::TouchListener::create();
    l->setSwallowTouches(swallowTouches_);
    l->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    l->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    l->onTouchCancelled = [this](engine::Touch* t) { onTouchCancelled(t); };
    if (!listenerName_.empty()) l->traceName = listenerName_;
    engine::TouchDispatcher& d = engine::Director::getInstance()->getTouchDispatcher();
    // The value -1 is taken as the marker for scene order, so it cannot serve as a fixed priority.
    if (touchPriority_ == SCENE_GRAPH_PRIORITY)
        d.addListenerWithSceneGraphPriority(l, this);
    else
        d.addListenerWithFixedPriority(l, touchPriority_, this);
    listener_ = l;
}

void PressableSprite::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getTouchDispatcher().removeListener(listener_);
    listener_.reset();
}

void PressableSprite::onEnter() {
    engine::Sprite::onEnter();
    addListener();
}

void PressableSprite::onExitTransitionDidStart() {
    removeListener();
    // Without a press in progress the colour is left alone, so a tint set by other code survives
    // the exit.
    if (pressed_) {
        pressed_ = false;
        moved_ = false;
        restoreColour();
    }
    engine::Sprite::onExitTransitionDidStart();
}

void PressableSprite::onExit() {
    // Does nothing if the transition already removed the listener, but catches one that
    // setTouchPriority added since.
    removeListener();
    engine::Sprite::onExit();
}
