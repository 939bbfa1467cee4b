/*
 * Shows a text panel that leaves the puzzle playable and forwards each tap on its button to the
 * current puzzle. mostrar goes through initLayer, which stores the text before dibujarContent
 * draws it. next only calls HintNext and does not close the popup, so taking it down is left to
 * whoever calls ocultar.
 */
#include "source/framework/layer_hint_with_button.h"

#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerHintWithButton* LayerHintWithButton::create() { return createPopup<LayerHintWithButton>(); }

bool LayerHintWithButton::init() { return initWithColor(engine::Color4B{100, 100, 100, 0}); }

LayerHintWithButton* LayerHintWithButton::initLayer(std::string texto) {
    return buildPopup<LayerHintWithButton>([&](LayerHintWithButton* popup) {
        popup->setTexto(std::move(texto));
        popup->dibujarContent();
        // Touches reach the puzzle below.
        popup->setSwallow(false);
    });
}

LayerHintWithButton* LayerHintWithButton::mostrar(std::string texto) {
    return showPopup<LayerHintWithButton>(TAG_TUTORIAL, Z_ORDER, [&] { return initLayer(std::move(texto)); });
}

void LayerHintWithButton::ocultar(engine::Node*) { hidePopup<LayerHintWithButton>(TAG_TUTORIAL); }

void LayerHintWithButton::next(engine::Node*) {
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintNext(nullptr);
}

void LayerHintWithButton::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    crearPanelTextoAlto(texto_, canvas_, label_);

    botonSkip_ = Boton::createBoton(this, &LayerHintWithButton::next, "ui/skip.png");
    if (botonSkip_) {
        markDefaultButton(botonSkip_);
        // Window shares fit here because the button's parent is the popup, not the canvas, which
        // also keeps the button independent of the panel.
        botonSkip_->setPosition(0.9f * win.width, 0.9f * win.height);
        addChild(botonSkip_, 50);
    }
}
