/*
 * Builds a picture button in two steps, allocation then initialisation, and turns its tap into a
 * call on the stored target. The text label is optional and made on first use with the button's
 * current size as its box, so the picture has to be in place before any text.
 */
#include "source/framework/boton.h"

#include "engine/director.h"
#include "engine/texture.h"
#include "source/app/language_manager.h"

Boton::Boton() = default;

Boton::~Boton() = default;

Boton* Boton::make(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image,
                   int priority, bool swallow) {
    auto* b = new Boton();
    if (!b->initWith(target, callback, check, image, priority)) {
        // Failure is handled before autorelease, so this gives back the creation reference exactly
        // once.
        b->release();
        return nullptr;
    }
    b->setSwallowTouches(swallow);
    b->autorelease();
    return b;
}

bool Boton::initWith(engine::Node* target, Handler callback, ReceiverCheck check, const std::string& image,
                     int priority) {
    engine::Texture* texture = engine::Director::getInstance()->getTextureCache().addImage(image);
    if (!texture) return false;  // only a strict cache refuses; otherwise a missing picture is a placeholder
    if (!initWithTexture(texture, engine::Rect(engine::Vec2(), texture->pixelSize()))) return false;
    resetPressable(Binding{target, callback, check}, priority);
    strokeColour_ = engine::Color3B::black();
    return true;
}

void Boton::setTexto(std::string texto) {
    // Only the string changes; the box keeps the size measured when the label was made.
    if (label_) {
        label_->setString(texto);
        return;
    }
    const engine::Size size = getContentSize();
    label_ = engine::Label::createWithTTF(texto, GetFont(), 50.f, size, engine::TextHAlign::Center,
                                          engine::TextVAlign::Center);
    // label_ stays null here, so a later call tries again.
    if (!label_) return;
    label_->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    // Half the size centres it: a 200 x 80 button gives (100, 40).
    label_->setPosition(size.width / 2.f, size.height / 2.f);
    addChild(label_, 3);
    setCascadeOpacityEnabled(true);
}

void Boton::whenTapped() {
    engine::Node* target = getTarget();
    fire(target ? target : this, "Boton");
}

void Boton::onExitTransitionDidStart() {
    stopAllActions();
    PressableSprite::onExitTransitionDidStart();
}

// Accepts any node, not just a Boton.
void markDefaultButton(engine::Node* button) {
    if (!button) return;
    button->addKeyShortcut(engine::KeyCode::Enter);
    button->addKeyShortcut(engine::KeyCode::Space);
}
