#include "source/framework/layer_hint_with_button.h"

#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerHintWithButton* LayerHintWithButton::create() { return createPopup<LayerHintWithButton>(); }

bool LayerHintWithButton::init() { return initWithColor(engine::Color4B{100, 100, 100, 0}); }

LayerHintWithButton* LayerHintWithButton::initLayer(std::string texto) {
    LayerHintWithButton* popup = create();
    if (!popup) return nullptr;
    popup->setTexto(std::move(texto));
    popup->dibujarContent();
    // Touches reach the puzzle below.
    popup->setSwallow(false);
    return popup;
}

LayerHintWithButton* LayerHintWithButton::mostrar(std::string texto) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    if (scene->getChildByTag(TAG_TUTORIAL)) return openPopup<LayerHintWithButton>(TAG_TUTORIAL);
    LayerHintWithButton* popup = initLayer(std::move(texto));
    if (!popup) return nullptr;
    present(popup, TAG_TUTORIAL, Z_ORDER);
    return popup;
}

void LayerHintWithButton::ocultar(engine::Node*) {
    if (LayerHintWithButton* popup = openPopup<LayerHintWithButton>(TAG_TUTORIAL))
        popup->removeFromParentAndCleanup(true);
}

void LayerHintWithButton::next(engine::Node*) {
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintNext(nullptr);
}

void LayerHintWithButton::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    canvas_ = engine::Sprite::create("ui/info_panel.png");
    if (canvas_) {
        canvas_->setPosition(0.5f * win.width, 0.8f * win.height);
        addChild(canvas_);
        const engine::Size cs = canvas_->getContentSize();
        label_ = engine::Label::createWithTTF(texto_, GetFont(), 20.f, engine::Size(0.8f * cs.width, 0.9f * cs.height),
                                              engine::TextHAlign::Center, engine::TextVAlign::Top);
        if (label_) {
            label_->setTextColor(engine::Color4B{116, 90, 62, 255});
            label_->setPosition(0.5f * cs.width, 0.5f * cs.height);
            canvas_->addChild(label_, 2);
        }
    }

    botonSkip_ = Boton::createBoton(this, &LayerHintWithButton::next, "ui/skip.png");
    if (botonSkip_) {
        botonSkip_->setPosition(0.9f * win.width, 0.9f * win.height);
        addChild(botonSkip_, 50);
    }
}
