/*
 * Asks for confirmation and carries out the answer. The question needs no parameters, so init
 * draws all of it and mostrar uses create() itself as the builder. No only hides the popup; yes
 * resets the progress and replaces the scene.
 */
#include "source/menus/layer_reset_progress.h"

#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/app/player_settings.h"
#include "source/menus/tutorial_scene.h"

LayerResetProgress* LayerResetProgress::create() { return createPopup<LayerResetProgress>(); }

bool LayerResetProgress::init() {
    if (!initWithColor(engine::Color4B{0, 0, 0, 160})) return false;
    const engine::Size win = getContentSize();
    panel_ = engine::NineSliceSprite::create("ui/levels/panel.png");
    // The layer is still kept without its panel; label_, yes_ and no_ then stay null.
    if (!panel_) return true;
    panel_->setPreferredSize(engine::Size(0.62f * win.width, 0.56f * win.height));
    panel_->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(panel_, 0);
    // Read after setPreferredSize, because the label and buttons are laid out as fractions of the
    // final size. A window 1000 wide gives a panel of 620 and a text box of about 508.
    const engine::Size ps = panel_->getContentSize();
    label_ = engine::Label::createWithTTF(LanguageManager::getInstance()->getStringForKey("SETTINGS_RESET_QUESTION"),
                                          GetFont(), 30.f, engine::Size(0.82f * ps.width, 0.56f * ps.height),
                                          engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (label_) {
        label_->setOverflow(engine::LabelOverflow::Shrink);
        label_->setTextColor(engine::Color4B(58, 42, 26, 255));
        label_->setPosition(0.5f * ps.width, 0.62f * ps.height);
        panel_->addChild(label_, 1);
    }
    yes_ = Boton::createBoton(this, &LayerResetProgress::yes, "ui/ok.png");
    if (yes_) {
        // Yes at 0.66 and No at 0.34 lie equally far from the panel's middle.
        yes_->setPosition(0.66f * ps.width, 0.18f * ps.height);
        markDefaultButton(yes_);
        panel_->addChild(yes_, 1);
    }
    no_ = Boton::createBoton(this, &LayerResetProgress::no, "ui/close.png");
    if (no_) {
        no_->setPosition(0.34f * ps.width, 0.18f * ps.height);
        panel_->addChild(no_, 1);
    }
    return true;
}

LayerResetProgress* LayerResetProgress::mostrar() {
    return showPopup<LayerResetProgress>(TAG, Z_ORDER, [] { return create(); }, SOUND_OPEN);
}

void LayerResetProgress::ocultar(engine::Node*) { hidePopup<LayerResetProgress>(TAG, SOUND_CLOSE); }

bool LayerResetProgress::abierto() { return isPopupOpen<LayerResetProgress>(TAG); }

void LayerResetProgress::yes(engine::Node*) {
    // Without an open question to close, neither the reset nor the scene change happens.
    if (!popupToClose<LayerResetProgress>(TAG)) return;
    // Comes before TutorialScene::scene() below, so the new scene is built after the reset.
    PlayerSettings::resetProgress();
    engine::Director::getInstance()->replaceSceneWithFade(TutorialScene::scene(), 0.5f);
}

void LayerResetProgress::no(engine::Node*) { ocultar(); }
