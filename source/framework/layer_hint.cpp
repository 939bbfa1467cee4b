/*
 * Scrolls one long text inside a popup, and supplies the two free functions that turn a scroll
 * offset into a bullet position, which the step list popup uses as well. mostrar leads to
 * initLayer, which stores the text before dibujarContent reads it. From then on each offset the
 * scroll view reports goes through hintScrollProgress into placeHintBullet, until the destructor
 * cuts that link.
 */
#include "source/framework/layer_hint.h"

#include <algorithm>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

float hintScrollProgress(const engine::ScrollView* view) {
    if (!view) return 0.f;
    const float lo = view->minContainerOffset().y;
    const float hi = view->maxContainerOffset().y;
    // Written as a negated comparison so that equal, reversed or NaN bounds all give 0 and the
    // division below has a positive span.
    if (!(hi > lo)) return 0.f;
    // With offsets from -600 to 0, an offset of -450 gives 150 / 600 = 0.25, and a bounce to 30
    // gives 1.05, clamped to 1.
    return std::clamp((view->getContentOffset().y - lo) / (hi - lo), 0.f, 1.f);
}

void placeHintBullet(engine::Node* indicator, engine::Node* bullet, float progress) {
    if (!indicator || !bullet) return;
    const engine::Size s = indicator->getContentSize();
    // On an indicator 200 high, progress 0.25 puts the bullet at y = 150, a quarter of the way
    // down.
    bullet->setPosition(0.5f * s.width, (1.f - progress) * s.height);
}

LayerHint* LayerHint::create() { return createPopup<LayerHint>(); }

LayerHint::~LayerHint() {
    if (scrollView_) scrollView_->setDelegate(nullptr);
}

bool LayerHint::init() { return initWithColor(engine::Color4B{100, 100, 100, 180}); }

LayerHint* LayerHint::initLayer(std::string texto) {
    return buildPopup<LayerHint>([&](LayerHint* popup) {
        popup->setTexto(std::move(texto));
        popup->dibujarContent();
        popup->setSwallow(true);
    });
}

void LayerHint::mostrar(std::string texto) {
    // The lambda moves the text out through a reference to the parameter, so it must run at most
    // once, and before mostrar returns.
    showPopup<LayerHint>(TAG_HINT, Z_ORDER, [&] { return initLayer(std::move(texto)); });
}

void LayerHint::ocultar(engine::Node*) {
    LayerHint* popup = popupToClose<LayerHint>(TAG_HINT);
    if (!popup) return;
    // HintStop may itself drop this popup; the extra reference keeps it alive for the parent check
    // that follows.
    engine::RefPtr<LayerHint> keep(popup);
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintStop(nullptr);
    if (popup->getParent()) popup->removeFromParentAndCleanup(true);
}

void LayerHint::close(engine::Node*) { ocultar(nullptr); }

void LayerHint::scrollViewDidScroll(engine::ScrollView* view) {
    placeHintBullet(indicador_, bala_, hintScrollProgress(view));
}

void LayerHint::scrollViewDidZoom(engine::ScrollView*) {}

void LayerHint::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    panel_ = engine::NineSliceSprite::create("ui/layerhint.png");
    if (!panel_) return;
    panel_->setPreferredSize(engine::Size(0.95f * win.width, 0.95f * win.height));
    // On a window 1000 wide the panel is 950 wide and centred at -500, so it spans -975 to -25 and
    // starts wholly out of sight.
    panel_->setPosition(-0.5f * win.width, 0.5f * win.height);
    addChild(panel_);
    const engine::Size ps = panel_->getContentSize();

    // The indicator first, so the scroll view's first notification already has a bullet to place.
    indicador_ = engine::Sprite::create("ui/scroll_indicator.png");
    if (indicador_) {
        indicador_->setPosition(0.9f * ps.width, 0.5f * ps.height);
        panel_->addChild(indicador_, 2);
        bala_ = engine::Sprite::create("ui/scroll_indicator_bullet.png");
        if (bala_) indicador_->addChild(bala_);
    }

    label_ = engine::Label::createWithTTF(texto_, GetFont(), 30.f, engine::Size(0.8f * win.width, 0.f),
                                          engine::TextHAlign::Center, engine::TextVAlign::Top);
    if (label_) {
        label_->setTextColor(engine::Color4B{60, 53, 102, 255});
        label_->setOverflow(engine::LabelOverflow::ResizeHeight);
        scrollView_ = engine::ScrollView::create(engine::Size(0.85f * win.width, 0.85f * win.height), label_);
    }
    if (scrollView_) {
        scrollView_->setDirection(engine::ScrollDirection::Vertical);
        scrollView_->setPosition(50.f, 30.f);
        // Set before the offset, because this branch never places the bullet itself and relies on
        // the scroll notification. A view of 850 and a text of 1450 give the offset -600.
        scrollView_->setDelegate(this);
        // The first line at the top of the window.
        scrollView_->setContentOffset(engine::Vec2(0.f, 0.85f * win.height - label_->getContentSize().height));
        panel_->addChild(scrollView_, 1);
    } else {
        placeHintBullet(indicador_, bala_, 0.f);
    }

    botonClose_ = Boton::createBoton(this, &LayerHint::close, "ui/close.png");
    if (botonClose_) {
        markDefaultButton(botonClose_);
        // Shares of the window, although the parent is the smaller panel: on a window 1000 wide, x
        // is 930 within a panel of 950.
        botonClose_->setPosition(0.93f * win.width, 0.93f * win.height);
        botonClose_->setScale(0.85f);
        panel_->addChild(botonClose_, 3);
    }

    panel_->runAction(engine::EaseBounceIn::create(
        engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(0.5f * win.width, 0.5f * win.height))));
}
