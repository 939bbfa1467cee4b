/*
 * Puts a stop button over a playing hint and decides whether touches get past it to the puzzle.
 * mostrar passes its flag through initLayer into touchBlocked_, which onTouchBegan reads afresh at
 * each touch, so setTouchBlocked also takes effect on an open notice.
 */
#include "source/framework/layer_hint_ok.h"

#include "source/framework/puzzle_hooks.h"

LayerHintOk* LayerHintOk::create() { return createPopup<LayerHintOk>(); }

bool LayerHintOk::init() { return initWithColor(engine::Color4B{0, 0, 0, 0}); }

LayerHintOk* LayerHintOk::initLayer(bool touchBlocked) {
    return buildPopup<LayerHintOk>([&](LayerHintOk* notice) {
        notice->setTouchBlocked(touchBlocked);
        notice->dibujarContent();
    });
}

void LayerHintOk::mostrar(bool touchBlocked) {
    showPopup<LayerHintOk>(TAG_HINTOK, Z_ORDER, [touchBlocked] { return initLayer(touchBlocked); });
}

void LayerHintOk::ocultar(engine::Node*) { hidePopup<LayerHintOk>(TAG_HINTOK); }

void LayerHintOk::close(engine::Node*) {
    // Goes first, so the notice is already closing when HintStop hides it in turn. No member is
    // used afterwards, as the notice may be gone.
    ocultar(nullptr);
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintStop(nullptr);
}

bool LayerHintOk::onTouchBegan(engine::Touch*) { return touchBlocked_; }

void LayerHintOk::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);
    botonStop_ = Boton::createBoton(this, &LayerHintOk::close, "ui/stop.png");
    if (botonStop_) {
        markDefaultButton(botonStop_);
        botonStop_->setPosition(0.1f * win.width, 0.9f * win.height);
        botonStop_->setScale(0.85f);
        addChild(botonStop_, 1);
    }
}
