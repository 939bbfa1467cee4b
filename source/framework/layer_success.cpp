#include "source/framework/layer_success.h"

#include <algorithm>

#include "engine/audio.h"
#include "source/app/language_manager.h"

LayerSuccess* LayerSuccess::create() { return createPopup<LayerSuccess>(); }

bool LayerSuccess::init() {
    // The veil is a plain colour layer: no listener, so the panel lets touches through.
    if (!initAllowed()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    winWidth_ = win.width;
    winHeight_ = win.height;
    if (!engine::ColorLayer::initWithColor(engine::Color4B{0, 0, 0, 200}, win.width, win.height)) return false;
    setContentRect(win);
    // The finished puzzle under the veil stays as it is: one picture of both, not both every frame.
    setFlattensWhatIsBehind(true);
    return true;
}

LayerSuccess* LayerSuccess::initLayer(PuzzleHooks* escena, int cantidad, TipoNivel tipo) {
    return buildPopup<LayerSuccess>([&](LayerSuccess* popup) {
        popup->escena_ = escena;
        popup->setTipoNivel(tipo);
        popup->dibujarContent(cantidad);
    });
}

LayerSuccess* LayerSuccess::mostrar(PuzzleHooks* escena, int cantidad, TipoNivel tipo) {
    return showPopup<LayerSuccess>(TAG_SUCCESS, Z_ORDER, [=] { return initLayer(escena, cantidad, tipo); });
}

void LayerSuccess::onEnter() {
    LayerBase::onEnter();
    engine::Audio::instance().playEffect(SOUND_OPEN);
}

Boton* LayerSuccess::boton(void (LayerSuccess::*action)(engine::Node*), const char* image, float x) {
    Boton* b = Boton::createBotonWithPriority(this, action, image, BUTTON_PRIORITY);
    if (!b) return nullptr;
    const engine::Size ps = panel_->getContentSize();
    b->setSound(SOUND_CLICK);
    // On the panel's lower edge, only its rim past it. The pictures grow with the window's width
    // while the panel follows its height, so on a wide window the buttons are held to the share
    // of the panel they have on a 3:2 one, or they would hang below it and into the stars.
    constexpr float kMostOfPanel = 0.2625f;  // 84 points of a 320-point panel
    const float h = b->getContentSize().height;
    if (h > kMostOfPanel * ps.height) b->setScale(kMostOfPanel * ps.height / h);
    b->setPosition(x * ps.width, 0.1f * ps.height);
    panel_->addChild(b);
    return b;
}

void LayerSuccess::dibujarContent(int cantidad) {
    panel_ = engine::NineSliceSprite::create("ui/levels/panel.png");
    if (!panel_) return;
    panel_->setPreferredSize(engine::Size(0.7f * winWidth_, 0.5f * winHeight_));
    panel_->setPosition(0.5f * winWidth_, 0.5f * winHeight_);
    addChild(panel_, 0, TAG_PANEL);
    const engine::Size ps = panel_->getContentSize();

    if (engine::Sprite* ribbon = engine::Sprite::create("ui/levels/ribbon.png")) {
        ribbon->setColor(engine::Color3B{32, 180, 81});
        ribbon->setPosition(0.5f * ps.width, 0.9f * ps.height);
        panel_->addChild(ribbon);
        const engine::Size rs = ribbon->getContentSize();
        engine::Label* title = engine::Label::createWithTTF(
            LanguageManager::getInstance()->getStringForKey("LAYER_SUCCESS_LEVEL_CLEARED"), GetFont(), 40.f,
            engine::Size(rs.width, 0.f), engine::TextHAlign::Center, engine::TextVAlign::Center);
        if (title) {
            title->setOverflow(engine::LabelOverflow::ResizeHeight);
            // White reads on the green ribbon through a dark rim at least 3 points wide.
            title->enableOutline(engine::Color4B{0, 0, 0, 255}, 3);
            title->setPosition(0.5f * rs.width, 0.67f * rs.height);
            ribbon->addChild(title, 4);
        }
    }

    botonMenu_ = boton(&LayerSuccess::Menu, "ui/levels/menu.png", 0.25f);
    botonReload_ = boton(&LayerSuccess::Reload, "ui/levels/reload.png", 0.5f);
    botonNext_ = boton(&LayerSuccess::Next, "ui/levels/forward.png", 0.75f);
    markDefaultButton(botonNext_);

    if (getTipoNivel() == LOGICA) {
        dibujarEstrellas(cantidad);
        if (botonNext_) botonNext_->removeFromParentAndCleanup(true);
        botonNext_ = nullptr;
        if (botonMenu_) botonMenu_->setPositionX(0.66f * ps.width);
        if (botonReload_) botonReload_->setPositionX(0.33f * ps.width);
    } else {
        dibujarElixires(cantidad);
        if (botonMenu_) botonMenu_->removeFromParentAndCleanup(true);
        botonMenu_ = nullptr;
        if (botonNext_) botonNext_->setPositionX(0.66f * ps.width);
        if (botonReload_) botonReload_->setPositionX(0.33f * ps.width);
    }
}

void LayerSuccess::dibujarEstrellas(int estrellas) {
    const int lit = std::clamp(estrellas, 0, 3);
    const int tags[3] = {TAG_STAR_LEFT, TAG_STAR_MIDDLE, TAG_STAR_RIGHT};
    const float xs[3] = {0.4f, 0.5f, 0.6f};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* star = engine::Sprite::create(i < lit ? "ui/levels/star_on.png" : "ui/levels/star_off.png");
        if (!star) continue;
        star->setPosition(xs[i] * winWidth_, 0.55f * winHeight_);
        if (i == 1) star->setScale(1.2f);
        addChild(star, 0, tags[i]);
    }
}

void LayerSuccess::dibujarElixires(int elixires) {
    const float xs[3] = {0.4f, 0.5f, 0.6f};
    const float rotations[3] = {10.f, 0.f, -10.f};  // positive is clockwise
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* flask = engine::Sprite::create("elixircomun/elixir_m_relieve.png");
        if (!flask) continue;
        flask->setPosition(xs[i] * winWidth_, 0.48f * winHeight_);
        flask->setScale(0.6f);
        flask->setRotation(rotations[i]);
        const bool faded = (elixires == 1 && i >= 1) || (elixires == 2 && i == 2);
        if (faded) flask->setOpacity(100);
        addChild(flask);
    }
}

void LayerSuccess::setTexto(std::string texto) {
    if (panel_) {
        const engine::Size ps = panel_->getContentSize();
        if (textoLabel_) textoLabel_->removeFromParentAndCleanup(true);
        textoLabel_ = engine::Label::createWithTTF(texto, GetFont(), 25.f, engine::Size(0.7f * ps.width, 0.f),
                                                   engine::TextHAlign::Center, engine::TextVAlign::Center);
        if (textoLabel_) {
            textoLabel_->setOverflow(engine::LabelOverflow::ResizeHeight);
            // Dark ink on the cream board (about 12:1), with a white rim.
            textoLabel_->setTextColor(engine::Color4B{74, 46, 20, 255});
            textoLabel_->enableOutline(engine::Color4B{255, 255, 255, 255}, 2);
            textoLabel_->setPosition(0.5f * ps.width, 0.5f * ps.height);
            panel_->addChild(textoLabel_, 4);
        }
    }
    // The text takes the middle, so the three stars there vanish; the stars won stay in view as
    // a smaller row of the same pictures between the text and the buttons, touching neither:
    // halfway between them when there is room, else just above the buttons with the text
    // moved up to make room.
    if (!panel_) return;
    const engine::Size ps = panel_->getContentSize();
    const float smallXs[3] = {0.43f, 0.5f, 0.57f};
    const float smallScales[3] = {0.5f, 0.6f, 0.5f};
    constexpr float kGap = 6.f;
    float buttonsTop = 0.f;
    for (Boton* b : {botonMenu_, botonReload_, botonNext_})
        if (b) buttonsTop = std::max(buttonsTop, b->getBoundingBox().maxY());
    float rowHeight = 0.f;
    for (int tag : {TAG_STAR_LEFT, TAG_STAR_MIDDLE, TAG_STAR_RIGHT})
        if (engine::Node* star = getChildByTag(tag))
            rowHeight = std::max(rowHeight, smallScales[1] * star->getContentSize().height);
    float rowY = 0.3f * ps.height;
    if (textoLabel_ && buttonsTop > 0.f) {
        const float textBottom = textoLabel_->getBoundingBox().minY();
        if (textBottom - buttonsTop >= rowHeight + 2.f * kGap) {
            rowY = 0.5f * (textBottom + buttonsTop);
        } else {
            rowY = buttonsTop + kGap + 0.5f * rowHeight;
            textoLabel_->setPositionY(textoLabel_->getPositionY() + (rowY + 0.5f * rowHeight + kGap - textBottom));
        }
    }
    for (int i = 0; i < 3; ++i) {
        // A second text keeps one row.
        if (engine::Node* old = panel_->getChildByTag(TAG_SMALL_STAR + i)) old->removeFromParentAndCleanup(true);
    }
    int i = 0;
    for (int tag : {TAG_STAR_LEFT, TAG_STAR_MIDDLE, TAG_STAR_RIGHT}) {
        engine::Node* star = getChildByTag(tag);
        if (star) star->setOpacity(0);
        auto* picture = dynamic_cast<engine::Sprite*>(star);
        if (picture && picture->getTexture()) {
            if (engine::Sprite* small = engine::Sprite::createWithTexture(picture->getTexture())) {
                small->setScale(smallScales[i]);
                small->setPosition(smallXs[i] * ps.width, rowY);
                panel_->addChild(small, 4, TAG_SMALL_STAR + i);
            }
        }
        ++i;
    }
}

void LayerSuccess::Next(engine::Node*) {
    engine::Scene* next = LevelSelectors::sceneFor(ELIXIR);
    if (next) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}
