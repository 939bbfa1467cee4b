#include "source/framework/layer_puedes_usar_pista.h"

#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerPuedesUsarPista* LayerPuedesUsarPista::create() { return createPopup<LayerPuedesUsarPista>(); }

bool LayerPuedesUsarPista::init() { return initWithColor(engine::Color4B{0, 0, 0, 200}); }

LayerPuedesUsarPista* LayerPuedesUsarPista::initLayer() {
    return buildPopup<LayerPuedesUsarPista>([](LayerPuedesUsarPista* popup) {
        popup->dibujarContent();
        popup->setSwallow(true);
    });
}

void LayerPuedesUsarPista::mostrar(engine::Node*) {
    showPopup<LayerPuedesUsarPista>(TAG_PUEDES_USAR_PISTA, Z_ORDER, [] { return initLayer(); }, SOUND_OPEN);
}

void LayerPuedesUsarPista::ocultar(engine::Node*) {
    hidePopup<LayerPuedesUsarPista>(TAG_PUEDES_USAR_PISTA, SOUND_CLOSE);
}

void LayerPuedesUsarPista::close(engine::Node*) { ocultar(nullptr); }

void LayerPuedesUsarPista::Hint(engine::Node*) {
    ocultar(nullptr);
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->Hint(nullptr);
}

void LayerPuedesUsarPista::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    setContentRect(win);

    panel_ = addSlidingPanel(vs, TAG_PANEL, SLIDE_SECONDS);
    if (!panel_) return;
    const engine::Size ps = panel_->getContentSize();

    picture_ = engine::Sprite::create("ui/puedes_usar_pista.png");
    if (picture_) {
        picture_->setAnchorPoint(engine::Vec2(0.f, 0.f));
        picture_->setPosition(0.f, 0.f);
        panel_->addChild(picture_);
    }

    const std::string text = LanguageManager::getInstance()->getStringForKey(TEXT_KEY, TEXT_KEY);
    label_ = engine::Label::createWithTTF(text, GetFont(), 40.f, engine::Size(0.7f * ps.width, 0.f),
                                          engine::TextHAlign::Center, engine::TextVAlign::Center);
    float labelHeight = 0.f;
    if (label_) {
        label_->setOverflow(engine::LabelOverflow::ResizeHeight);
        label_->setTextColor(engine::Color4B{166, 44, 55, 255});
        label_->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
        label_->setPosition(0.5f * ps.width, 0.65f * ps.height);
        panel_->addChild(label_, 3);
        labelHeight = label_->getContentSize().height;
    }

    botonHint_ = Boton::createBoton(this, &LayerPuedesUsarPista::Hint, "ui/hint.png");
    if (botonHint_) {
        markDefaultButton(botonHint_);
        // Just under the text, however many lines it took, clear of its last line.
        constexpr float kGap = 8.f;
        const float buttonHeight = botonHint_->getBoundingBox().size.height;
        botonHint_->setPosition(0.5f * ps.width, 0.65f * ps.height - 0.5f * labelHeight - kGap - 0.5f * buttonHeight);
        panel_->addChild(botonHint_);
    }
    botonClose_ = Boton::createBoton(this, &LayerPuedesUsarPista::close, "ui/close.png");
    if (botonClose_) {
        botonClose_->setPosition(0.95f * ps.width, 0.95f * ps.height);
        panel_->addChild(botonClose_);
    }
}
