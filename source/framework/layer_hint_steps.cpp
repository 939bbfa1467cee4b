/*
 * Lays out row nodes built by the caller as a vertical list inside a fixed panel and scrolls it.
 * mostrar leads through initLayer to dibujarContent, which stacks the rows into contenedor_, makes
 * that the scroll view's content and registers the popup as delegate. Each reported offset then
 * moves the bullet through the helpers shared with LayerHint. close removes the popup before
 * calling HintStop, the reverse of the order in LayerHint::ocultar.
 */
#include "source/framework/layer_hint_steps.h"

#include "source/framework/layer_hint.h"
#include "source/framework/puzzle_hooks.h"

LayerHintSteps* LayerHintSteps::create() { return createPopup<LayerHintSteps>(); }

LayerHintSteps::~LayerHintSteps() {
    if (scrollView_) scrollView_->setDelegate(nullptr);
}

bool LayerHintSteps::init() { return initWithColor(engine::Color4B{0, 0, 0, 180}); }

LayerHintSteps* LayerHintSteps::initLayer(const std::vector<engine::Node*>& rows) {
    return buildPopup<LayerHintSteps>([&](LayerHintSteps* popup) {
        popup->dibujarContent(rows);
        popup->setSwallow(true);
    });
}

LayerHintSteps* LayerHintSteps::mostrar(const std::vector<engine::Node*>& rows) {
    return showPopup<LayerHintSteps>(TAG_HINT_STEPS, Z_ORDER, [&rows] { return initLayer(rows); });
}

void LayerHintSteps::ocultar(engine::Node*) { hidePopup<LayerHintSteps>(TAG_HINT_STEPS); }

bool LayerHintSteps::EstaMostrado() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Looks only at the tag among the scene's direct children, so a popup that is closing but
    // still attached counts as shown.
    return scene && scene->getChildByTag(TAG_HINT_STEPS);
}

void LayerHintSteps::close(engine::Node*) {
    // No member is used after this call, since it may release the popup.
    ocultar(nullptr);
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintStop(nullptr);
}

void LayerHintSteps::scrollViewDidScroll(engine::ScrollView* view) {
    placeHintBullet(indicador_, bala_, hintScrollProgress(view));
}

void LayerHintSteps::scrollViewDidZoom(engine::ScrollView*) {}

void LayerHintSteps::dibujarContent(const std::vector<engine::Node*>& rows) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    panel_ = engine::Sprite::create("ui/hint_panel.png");
    if (!panel_) return;
    panel_->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(panel_);
    const engine::Size ps = panel_->getContentSize();

    // Built before the rows, so the early returns further down still leave the popup with its
    // button.
    botonClose_ = Boton::createBoton(this, &LayerHintSteps::close, "ui/close.png");
    if (botonClose_) {
        markDefaultButton(botonClose_);
        botonClose_->setPosition(0.95f * ps.width, 0.9f * ps.height);
        botonClose_->setScale(0.6f);
        panel_->addChild(botonClose_, 3);
    }

    indicador_ = engine::Sprite::create("ui/scroll_indicator.png");
    if (indicador_) {
        indicador_->setPosition(0.99f * ps.width, 0.5f * ps.height);
        indicador_->setScaleY(0.8f);
        panel_->addChild(indicador_, 2);
        bala_ = engine::Sprite::create("ui/scroll_indicator_bullet.png");
        if (bala_) indicador_->addChild(bala_);
        // Placed at once, since the returns below can leave no scroll view to report a first
        // offset.
        placeHintBullet(indicador_, bala_, 0.f);
    }

    // The sprite is loaded only to be measured and is never added to the scene.
    if (engine::Sprite* rowPicture = engine::Sprite::create(ROW_IMAGE)) rowHeight_ = rowPicture->getContentSize().height;
    // The rows scroll inside the panel's frame, never over it or out of it.
    const engine::Rect frame(kFrameMargin * ps.width, kFrameMargin * ps.height, (1.f - 2.f * kFrameMargin) * ps.width,
                             (1.f - 2.f * kFrameMargin) * ps.height);
    // A panel of 1000 x 600 gives a frame at (50, 30) of 900 x 540.
    const float width = frame.size.width;
    const float height = static_cast<float>(rows.size()) * rowHeight_;
    contenedor_ = engine::Layer::create();
    if (!contenedor_) return;
    contenedor_->setContentSize(engine::Size(width, height));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = rows[i];
        if (!row) continue;
        // Centred in its band (see the header comment), whatever its anchor and scale.
        const engine::Vec2 anchor =
            row->isIgnoreAnchorPointForPosition() ? engine::Vec2(0.f, 0.f) : row->getAnchorPoint();
        const engine::Size rs = row->getContentSize();
        // Three rows of 100 make a height of 300, with centres at 250, 150 and 50: the first row
        // is the highest.
        const float bandCentre = height - (static_cast<float>(i) + 0.5f) * rowHeight_;
        // A position is where the anchor lands, so the scaled distance from anchor to middle is
        // added. In a width of 900, a row 200 wide at scale 0.5 with anchor x 0 is put at 450 - 50
        // = 400 and covers 400 to 500; with anchor 0.5 the correction is zero.
        row->setPosition(0.5f * width + (anchor.x - 0.5f) * rs.width * row->getScaleX(),
                         bandCentre + (anchor.y - 0.5f) * rs.height * row->getScaleY());
        contenedor_->addChild(row);
    }
    const float viewHeight = frame.size.height;
    scrollView_ = engine::ScrollView::create(engine::Size(width, viewHeight), contenedor_);
    if (!scrollView_) return;
    scrollView_->setDirection(engine::ScrollDirection::Vertical);
    scrollView_->setPosition(frame.origin.x, frame.origin.y);
    // Registered before the animated scroll that ends this method, so its notifications can move
    // the bullet. A view of 540 and eight rows of 100 give the target 540 - 800 = -260.
    scrollView_->setDelegate(this);
    panel_->addChild(scrollView_, 1);
    // The first row at the top of the window.
    scrollView_->setContentOffset(engine::Vec2(0.f, viewHeight - height), true);
}
