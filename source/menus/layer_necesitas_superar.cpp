/*
 * Shows a fixed message on a sliding panel, with a picture and a close control. mostrar passes on
 * a builder that runs init for the dimmed layer and panel, then dibujarItems to fill the panel.
 * There is no level or other input, so each gate built has the same layout.
 */
#include "source/menus/layer_necesitas_superar.h"

#include "engine/sprite.h"
#include "source/app/language_manager.h"

LayerNecesitasSuperar* LayerNecesitasSuperar::create() { return createPopup<LayerNecesitasSuperar>(); }

bool LayerNecesitasSuperar::init() {
    if (!initAllowed()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The qualified call goes straight to the plain colour layer. The unqualified initWithColor,
    // as LayerNecesitasItems uses it, gives a layer that blocks the scene below.
    if (!engine::ColorLayer::initWithColor(engine::Color4B{0, 0, 0, 200}, win.width, win.height)) return false;
    winWidth_ = win.width;
    winHeight_ = win.height;
    setContentRect(win);
    panel_ = addSlidingPanel(win, TAG_PANEL);
    return true;
}

LayerNecesitasSuperar* LayerNecesitasSuperar::initLayer() {
    return buildPopup<LayerNecesitasSuperar>([](LayerNecesitasSuperar* gate) {
        gate->dibujarItems();
    });
}

LayerNecesitasSuperar* LayerNecesitasSuperar::mostrar() {
    return showPopup<LayerNecesitasSuperar>(TAG, Z_ORDER, [] { return initLayer(); }, SOUND_OPEN);
}

// Finds the gate by tag, which lets the close button's lambda work without capturing a pointer to
// it.
void LayerNecesitasSuperar::ocultar(engine::Node*) { hidePopup<LayerNecesitasSuperar>(TAG, SOUND_CLOSE); }

void LayerNecesitasSuperar::close() { ocultar(nullptr); }

void LayerNecesitasSuperar::dibujarItems() {
    if (!panel_) return;
    const engine::Size ps = panel_->getContentSize();

    if (engine::Sprite* picture = engine::Sprite::create("ui/necesitas_superar.png")) {
        // Anchored by its bottom-left corner, so the picture starts exactly at the panel's origin.
        picture->setAnchorPoint(engine::Vec2(0.f, 0.f));
        picture->setPosition(0.f, 0.f);
        panel_->addChild(picture);
    }

    label_ = engine::Label::createWithTTF(
        LanguageManager::getInstance()->getStringForKey("NEED_TO_PASS_PREVIOUS", "NEED_TO_PASS_PREVIOUS"), GetFont(),
        40.f, engine::Size(0.5f * ps.width, 0.f), engine::TextHAlign::Center);
    if (label_) {
        label_->setTextColor(engine::Color4B{217, 38, 92, 255});
        label_->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
        // The text box is half the panel wide and centred at 0.65, so it spans 0.4 to 0.9 of the
        // width.
        label_->setPosition(0.65f * ps.width, 0.5f * ps.height);
        panel_->addChild(label_, 3);
    }

    // The close control is an image button, which runs its action when the touch on it ends.
    closeButton_ = engine::ImageButton::create("ui/close.png", "ui/close.png", "ui/close.png",
                                               [](engine::ImageButton*) { LayerNecesitasSuperar::ocultar(nullptr); });
    if (closeButton_) {
        closeButton_->setPosition(0.95f * ps.width, 0.95f * ps.height);
        panel_->addChild(closeButton_);
    }
}
