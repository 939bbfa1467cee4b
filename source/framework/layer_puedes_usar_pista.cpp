#include "source/framework/layer_puedes_usar_pista.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerPuedesUsarPista* LayerPuedesUsarPista::create() { return createPopup<LayerPuedesUsarPista>(); }

bool LayerPuedesUsarPista::init() { return initWithColor(engine::Color4B{0, 0, 0, 200}); }

LayerPuedesUsarPista* LayerPuedesUsarPista::initLayer() {
    LayerPuedesUsarPista* popup = create();
    if (!popup) return nullptr;
    popup->dibujarContent();
    popup->setSwallow(true);
    return popup;
}

void LayerPuedesUsarPista::mostrar(engine::Node*) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByTag(TAG_PUEDES_USAR_PISTA)) return;
    LayerPuedesUsarPista* popup = initLayer();
    if (!popup) return;
    present(popup, TAG_PUEDES_USAR_PISTA, Z_ORDER);
    engine::Audio::instance().playEffect(SOUND_OPEN);
}

void LayerPuedesUsarPista::ocultar(engine::Node*) {
    LayerPuedesUsarPista* popup = openPopup<LayerPuedesUsarPista>(TAG_PUEDES_USAR_PISTA);
    if (!popup) return;
    engine::Audio::instance().playEffect(SOUND_CLOSE);
    popup->removeFromParentAndCleanup(true);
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

    panel_ = engine::NineSliceSprite::create("ui/levels/panel.png");
    if (!panel_) return;
    panel_->setPreferredSize(engine::Size(0.7f * vs.width, 0.7f * vs.height));
    panel_->setPosition(-0.5f * vs.width, 0.5f * vs.height);
    addChild(panel_, 0, TAG_PANEL);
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
        botonHint_->setPosition(0.5f * ps.width, 0.65f * ps.height - 0.9f * labelHeight);
        panel_->addChild(botonHint_);
    }
    botonClose_ = Boton::createBoton(this, &LayerPuedesUsarPista::close, "ui/close.png");
    if (botonClose_) {
        botonClose_->setPosition(0.95f * ps.width, 0.95f * ps.height);
        panel_->addChild(botonClose_);
    }

    panel_->runAction(engine::EaseInOut::create(
        engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(0.5f * vs.width, 0.5f * vs.height)), 3.f));
}
