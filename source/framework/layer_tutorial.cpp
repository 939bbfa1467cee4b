#include "source/framework/layer_tutorial.h"

#include <algorithm>

#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerTutorial* LayerTutorial::create() { return createPopup<LayerTutorial>(); }

bool LayerTutorial::init() {
    if (!initAllowed()) return false;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    if (!engine::ColorLayer::initWithColor(engine::Color4B{100, 100, 100, 0}, vs.width, vs.height)) return false;
    // The puzzle waits under the tutorial's text: one picture of it while it stands still.
    setFlattensWhatIsBehind(true);
    return true;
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

    // The box stands at the bottom of the window, where the puzzle has its counter's front and no
    // piece, so the pieces the steps talk about and the puzzle's counters stay in sight. On a
    // wide window the panel's picture grows with the width: it is scaled back to a band of the
    // height, and its text set larger in the panel's units to keep its size on the screen.
    canvas_ = engine::Sprite::create("ui/info_panel.png");
    if (!canvas_) return;
    const engine::Size cs = canvas_->getContentSize();
    float scale = 1.f;
    if (cs.width > 0.f && cs.height > 0.f)
        scale = std::min({1.f, BAND_HEIGHT * win.height / cs.height, BAND_WIDTH * win.width / cs.width});
    canvas_->setScale(scale);
    canvas_->setPosition(0.5f * win.width, BOTTOM_GAP + 0.5f * scale * cs.height);
    addChild(canvas_);
    label_ = engine::Label::createWithTTF(texto_, GetFont(), TEXT_SIZE / scale,
                                          engine::Size(0.8f * cs.width, (1.f - 2.f * MARGEN_PANEL_TEXTO) * cs.height),
                                          engine::TextHAlign::Center, engine::TextVAlign::Top);
    if (label_) {
        label_->setOverflow(engine::LabelOverflow::Shrink);
        label_->setTextColor(engine::Color4B{116, 90, 62, 255});
        label_->setPosition(0.5f * cs.width, 0.5f * cs.height);
        canvas_->addChild(label_, 2);
    }

    // "next" and "stop" beside the panel, far from the top row where the hint, retry and back
    // buttons come back when the tutorial ends: a tap too many does nothing there.
    const float left = canvas_->getPositionX() - 0.5f * scale * cs.width;
    const float right = canvas_->getPositionX() + 0.5f * scale * cs.width;
    nextButton_ = Boton::createBoton(this, &LayerTutorial::next, "ui/skip.png");
    if (nextButton_) {
        markDefaultButton(nextButton_);
        nextButton_->setPosition(right + BUTTON_GAP + 0.5f * nextButton_->getContentSize().width, canvas_->getPositionY());
        addChild(nextButton_, 1);
    }
    stopButton_ = Boton::createBoton(this, &LayerTutorial::stop, "ui/stop.png");
    if (stopButton_) {
        stopButton_->setPosition(left - BUTTON_GAP - 0.5f * stopButton_->getContentSize().width, canvas_->getPositionY());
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
