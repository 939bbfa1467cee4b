#include "source/framework/layer_tutorial.h"

#include <algorithm>

#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerTutorial* LayerTutorial::create() { return createPopup<LayerTutorial>(); }

bool LayerTutorial::init() {
    if (!initAllowed()) return false;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    return engine::ColorLayer::initWithColor(engine::Color4B{100, 100, 100, 0}, vs.width, vs.height);
}

LayerTutorial* LayerTutorial::initLayer(std::string texto) {
    return buildPopup<LayerTutorial>([&](LayerTutorial* box) {
        box->setTexto(std::move(texto));
        box->dibujarContent();
        box->setSwallow(true);
    });
}

LayerTutorial* LayerTutorial::mostrar(std::string texto) {
    return showPopup<LayerTutorial>(TAG_TUTORIAL, Z_ORDER, [&] { return initLayer(std::move(texto)); });
}

void LayerTutorial::ocultar(engine::Node*) { hidePopup<LayerTutorial>(TAG_TUTORIAL); }

void LayerTutorial::next(engine::Node*) {
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->TutorialNext(nullptr);
}

void LayerTutorial::stop(engine::Node*) {
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->TutorialStop(nullptr);
}

void LayerTutorial::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    crearPanelTextoAlto(texto_, canvas_, label_);

    nextButton_ = Boton::createBoton(this, &LayerTutorial::next, "ui/skip.png");
    if (nextButton_) {
        markDefaultButton(nextButton_);
        nextButton_->setPosition(0.9f * win.width, 0.9f * win.height);
        addChild(nextButton_, 1);
    }
    stopButton_ = Boton::createBoton(this, &LayerTutorial::stop, "ui/stop.png");
    if (stopButton_) {
        stopButton_->setPosition(0.1f * win.width, 0.9f * win.height);
        addChild(stopButton_, 1);
    }
}

void LayerTutorial::setSprite(engine::Sprite* sprite) {
    if (!sprite || !canvas_) return;
    const engine::Size cs = canvas_->getContentSize();
    const engine::Size ps = sprite->getContentSize();
    sprite->setPosition(0.5f * cs.width, 0.3f * cs.height);
    // The picture's size over the panel's, as the tutorial pictures were drawn for.
    if (cs.width > 0.f && cs.height > 0.f) {
        sprite->setScale(std::min(ps.width / cs.width * 0.35f, ps.height / cs.height * 0.35f));
    }
    canvas_->addChild(sprite);
}
