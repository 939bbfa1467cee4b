/*
 * Asks the player whether to spend a hint and holds the rules for when a hint is free, offered or
 * refused. pedirPista either answers the puzzle at once or opens the popup, whose two buttons pass
 * yes or no to HintCallback and then close it. The popup itself spends nothing: the counter is
 * touched only in cobrarPista, a separate step that checks ownership and the balance again. Both
 * rules read LogicSQLHelper and keep no state here.
 */
#include "source/framework/layer_gastar_pista.h"

#include <algorithm>

#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/base_scene.h"
#include "source/framework/puzzle_hooks.h"

LayerGastarPista* LayerGastarPista::create() { return createPopup<LayerGastarPista>(); }

// Only the veil is made here; initLayer adds the contents, so a popup from create alone has no
// buttons.
bool LayerGastarPista::init() { return initWithColor(engine::Color4B{100, 100, 100, 180}); }

LayerGastarPista* LayerGastarPista::initLayer() {
    return buildPopup<LayerGastarPista>([](LayerGastarPista* popup) {
        popup->dibujarContent();
        popup->setSwallow(true);
    });
}

LayerGastarPista* LayerGastarPista::mostrar() {
    return showPopup<LayerGastarPista>(TAG_GASTAR_PISTA, Z_ORDER, [] { return initLayer(); });
}

void LayerGastarPista::ocultar(engine::Node*) { hidePopup<LayerGastarPista>(TAG_GASTAR_PISTA); }

void LayerGastarPista::close(engine::Node*) {
    // The puzzle gets its answer while the popup is still open, so code run by HintCallback must
    // allow for it being on the scene.
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintCallback(false);
    ocultar(nullptr);
}

void LayerGastarPista::ok(engine::Node*) {
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintCallback(true);
    ocultar(nullptr);
}

LayerGastarPista::Pedido LayerGastarPista::pedirPista(int scene) {
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    // Ownership is tested before the balance, so an owned level replays even with 0 hints left. A
    // level not owned gives SinPistas at 0 and opens the question from 1 upwards.
    if (store->userOwnsHint(scene)) {
        if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->HintCallback(true);
        return Pedido::Gratis;
    }
    if (store->getHintsUsuario() >= 1) {
        mostrar();
        return Pedido::Preguntado;
    }
    return Pedido::SinPistas;
}

LayerGastarPista::Cobro LayerGastarPista::cobrarPista(int scene) {
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    if (store->userOwnsHint(scene)) return Cobro::Gratis;
    // The balance is read again because it may have changed since the question opened; gastarPista
    // is reached only with at least 1 hint in hand.
    if (store->getHintsUsuario() < 1) return Cobro::SinPistas;
    store->gastarPista(scene);
    return Cobro::Pagada;
}

void LayerGastarPista::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    canvas_ = engine::Sprite::create("ui/info_panel.png");
    // Without the panel image there are no buttons or label, and their getters return null.
    if (!canvas_) return;
    canvas_->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(canvas_);
    const engine::Size cs = canvas_->getContentSize();

    // Both buttons sit on the panel's lower edge.
    botonClose_ = Boton::createBoton(this, &LayerGastarPista::close, "ui/close.png");
    if (botonClose_) {
        botonClose_->setPosition(0.25f * cs.width, 0.f);
        canvas_->addChild(botonClose_, 1);
    }
    botonOk_ = Boton::createBoton(this, &LayerGastarPista::ok, "ui/ok.png");
    if (botonOk_) {
        markDefaultButton(botonOk_);
        botonOk_->setPosition(0.75f * cs.width, 0.f);
        canvas_->addChild(botonOk_, 1);
    }

    // The question fills the panel above the buttons' tops (a longer one shrinks to fit).
    constexpr float kHueco = 4.f;
    // The taller of the two buttons sets the lower limit of the text. On a panel 300 high with
    // button tops at 35, bottom becomes 39 and top 264, so the box is 225 high and centred at
    // 151.5.
    float bottom = 0.f;
    for (Boton* b : {botonClose_, botonOk_})
        if (b) bottom = std::max(bottom, b->getBoundingBox().maxY());
    bottom += kHueco;
    const float top = 0.88f * cs.height;  // under the frame's top edge
    // The cast gives null when there is no current puzzle or it is not a BaseScene; both cases
    // fall back to the Logic wording.
    const auto* scene = dynamic_cast<const BaseScene*>(PuzzleHooks::current());
    const char* key = scene && scene->getTipoNivel() != LOGICA ? TEXT_KEY_QUIZ : TEXT_KEY;
    const std::string text = LanguageManager::getInstance()->getStringForKey(key, key);
    // The clamp keeps the box height from going negative when the buttons reach above 88% of the
    // panel's height.
    label_ = engine::Label::createWithTTF(text, GetFont(), 30.f, engine::Size(0.8f * cs.width, std::max(0.f, top - bottom)),
                                          engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (label_) {
        label_->setOverflow(engine::LabelOverflow::Shrink);
        label_->setTextColor(engine::Color4B{255, 255, 255, 255});
        label_->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
        label_->setPosition(0.5f * cs.width, 0.5f * (top + bottom));
        canvas_->addChild(label_, 10);
    }
}
