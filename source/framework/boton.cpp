#include "source/framework/boton.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/texture.h"
#include "source/app/language_manager.h"

namespace {
const engine::Color3B kPressed(230, 230, 230);
const engine::Color3B kNormal(255, 255, 255);
}  // namespace

Boton::Boton() = default;

// The node's own destructor drops every listener bound to it.
Boton::~Boton() = default;

Boton* Boton::make(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image,
                   int priority, bool swallow) {
    auto* b = new Boton();
    if (!b->initWith(target, callback, check, image, priority)) {
        b->release();
        return nullptr;
    }
    b->swallowTouches_ = swallow;
    b->autorelease();
    return b;
}

bool Boton::initWith(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image,
                     int priority) {
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache().addImage(image);
    if (!texture) return false;  // only a strict cache refuses; otherwise a missing picture is a placeholder
    if (!initWithTexture(texture, engine::Rect(engine::Vec2(), texture->pixelSize()))) return false;
    target_ = target;
    callback_ = callback;
    receiverCheck_ = check;
    moved_ = false;
    hasCustomColour_ = false;
    strokeColour_ = engine::Color3B::black();
    swallowTouches_ = true;
    touchPriority_ = priority;
    sound_.clear();
    enabled_ = true;
    noAction_ = false;
    return true;
}

void Boton::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (isRunning()) addListener();
}

void Boton::setColorBoton(const engine::Color3B& colour) {
    customColour_ = colour;
    hasCustomColour_ = true;
    setColor(colour);
}

void Boton::setTexto(std::string texto) {
    if (label_) {
        label_->setString(texto);
        return;
    }
    const engine::Size size = getContentSize();
    label_ = engine::Label::createWithTTF(texto, GetFont(), 50.f, size, engine::TextHAlign::Center,
                                          engine::TextVAlign::Center);
    if (!label_) return;
    label_->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(label_, 3);
    setCascadeOpacityEnabled(true);
}

int Boton::GetApproxDistance(const engine::Vec2& a, const engine::Vec2& b) {
    const int ax = static_cast<int>(a.x), ay = static_cast<int>(a.y);
    const int bx = static_cast<int>(b.x), by = static_cast<int>(b.y);
    const int dx = std::abs(ax - bx);
    const int dy = std::abs(ay - by);
    return dx + dy - (std::min(dx, dy) >> 1);
}

void Boton::activo() { setColor(kPressed); }

void Boton::inactivo() { setColor(kNormal); }

bool Boton::containsTouchLocation(engine::Touch* touch) {
    const engine::Size s = getContentSize();
    const engine::Rect r(-s.width / 2.f, -s.height / 2.f, s.width, s.height);
    return r.containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

bool Boton::onTouchBegan(engine::Touch* touch) {
    if (!enabled_) return false;
    if (!containsTouchLocation(touch)) return false;
    touchStart_ = touch->getLocation();
    moved_ = false;
    pressed_ = true;
    activo();
    return true;
}

void Boton::onTouchMoved(engine::Touch* touch) {
    if (GetApproxDistance(touchStart_, touch->getLocation()) >= MOVE_THRESHOLD) {
        moved_ = true;
        inactivo();
    }
}

void Boton::restoreColour() {
    inactivo();
    if (hasCustomColour_) setColor(customColour_);
}

void Boton::onTouchEnded(engine::Touch*) {
    restoreColour();
    const bool tap = !moved_ && enabled_;
    // Every write to the button happens before the callback, which may remove it.
    moved_ = false;
    pressed_ = false;
    if (!tap) return;
    if (!sound_.empty()) engine::Audio::instance().playEffect(sound_, false, 1.f, 0.f, 1.f);
    if (noAction_ || !callback_) return;

    engine::Node* receiver = target_ ? target_ : this;
    if (receiverCheck_ && !receiverCheck_(receiver)) {
        std::fprintf(stderr, "Boton: the callback does not belong to a %s; nothing called\n", receiver->typeName());
        return;
    }
    const Handler callback = callback_;
    // The callback may remove this button (or its target) with cleanup: both stay alive until it
    // returns, and nothing below touches either.
    engine::RefPtr<engine::Node> keepSelf(this);
    engine::RefPtr<engine::Node> keepReceiver(receiver);
    (receiver->*callback)(this);
}

void Boton::onTouchCancelled(engine::Touch*) {
    restoreColour();
    moved_ = false;
    pressed_ = false;
}

void Boton::addListener() {
    removeListener();
    engine::TouchListener* l = engine::TouchListener::create();
    l->setSwallowTouches(swallowTouches_);
    l->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    l->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    l->onTouchCancelled = [this](engine::Touch* t) { onTouchCancelled(t); };
    engine::TouchDispatcher& d = engine::Director::getInstance()->getTouchDispatcher();
    if (touchPriority_ == SCENE_GRAPH_PRIORITY)
        d.addListenerWithSceneGraphPriority(l, this);
    else
        d.addListenerWithFixedPriority(l, touchPriority_, this);
    listener_ = l;
}

void Boton::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getTouchDispatcher().removeListener(listener_);
    listener_.reset();
}

void Boton::onEnter() {
    engine::Sprite::onEnter();
    addListener();
}

void Boton::onExitTransitionDidStart() {
    removeListener();
    stopAllActions();
    if (pressed_) {
        pressed_ = false;
        moved_ = false;
        restoreColour();
    }
    engine::Sprite::onExitTransitionDidStart();
}

void Boton::onExit() {
    removeListener();
    engine::Sprite::onExit();
}
