/*
 * Builds the popup for a lost puzzle attempt and forwards its hint and undo buttons to the current
 * puzzle. Construction runs through initLayer: init draws the veil, panel, ribbon and reason
 * label, then the level kind, reason and faded look are applied, and setBotones comes last because
 * it reads the level kind. The raw pointers to the panel's parts are null when an image could not
 * be created, so the later steps test them first. Hint and Undo reach the puzzle through
 * PuzzleHooks::current(), looked up at the moment of the tap.
 */
#include "source/framework/layer_game_over.h"

#include <algorithm>

#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerGameOver* LayerGameOver::create() { return createPopup<LayerGameOver>(); }

bool LayerGameOver::init() {
    if (!initWithColor(engine::Color4B{100, 100, 100, 180})) return false;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    setContentRect(vs);

    panel_ = engine::NineSliceSprite::create("ui/levels/panel.png");
    // Without its image the popup still succeeds as a bare veil, which is why the methods below
    // test panel_ before they use it.
    if (!panel_) return true;
    panel_->setPreferredSize(engine::Size(0.7f * vs.width, 0.5f * vs.height));
    panel_->setPosition(0.5f * vs.width, 0.5f * vs.height);
    panel_->setColor(engine::Color3B{255, 220, 220});
    addChild(panel_, 0, TAG_PANEL);
    // Read after setPreferredSize, since the ribbon and the reason are placed as fractions of the
    // stretched panel, not of the source image.
    const engine::Size ps = panel_->getContentSize();

    const std::string title = LanguageManager::getInstance()->getStringForKey("GAMEOVER", "GAME OVER");
    ribbon_ = engine::Sprite::create("ui/levels/ribbon_red.png");
    if (ribbon_) {
        ribbon_->setPosition(0.5f * ps.width, 0.9f * ps.height);
        panel_->addChild(ribbon_, 0, TAG_RIBBON);
        const engine::Size rs = ribbon_->getContentSize();
        engine::Label* label = engine::Label::createWithTTF(title, GetFont(), 40.f, rs, engine::TextHAlign::Center,
                                                            engine::TextVAlign::Center);
        if (label) {
            label->setTextColor(engine::Color4B{255, 255, 255, 255});
            label->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
            label->setPosition(0.5f * rs.width, 0.67f * rs.height);
            ribbon_->addChild(label, 4);
        }
    }

    // This box and the position below are provisional; encajarRazon replaces both whenever it
    // finds enough free height.
    reason_ = engine::Label::createWithTTF(title, GetFont(), REASON_SIZE,
                                           engine::Size(0.8f * ps.width, 0.7f * ps.height), engine::TextHAlign::Center,
                                           engine::TextVAlign::Center);
    if (reason_) {
        reason_->setOverflow(engine::LabelOverflow::Shrink);
        reason_->setTextColor(engine::Color4B{255, 255, 255, 255});
        reason_->enableOutline(engine::Color4B{0, 0, 0, 255}, 3);
        reason_->setPosition(0.5f * ps.width, 0.51f * ps.height);
        panel_->addChild(reason_, 4, TAG_REASON);
    }
    // No button exists yet, so this fit runs from the panel's lower edge up to the ribbon.
    encajarRazon();
    return true;
}

// Works in the panel's own coordinates, where the ribbon and the buttons are direct children, so
// their bounding boxes compare directly. With the ribbon's lower edge at 400 and the highest
// button top at 150, the box becomes 400 - 150 - 12 = 238 high and is centred at 275. A missing
// ribbon counts as the panel's top edge, and missing buttons as its bottom.
void LayerGameOver::encajarRazon() {
    if (!panel_ || !reason_) return;
    constexpr float kHueco = 6.f;
    const engine::Size ps = panel_->getContentSize();
    float top = ps.height;
    if (ribbon_) top = ribbon_->getBoundingBox().minY();
    float bottom = 0.f;
    for (Boton* b : {botonMenu_, botonHint_, botonReload_})
        if (b) bottom = std::max(bottom, b->getBoundingBox().maxY());
    // With no height left after both gaps, the previous box stays, so a zero or negative height is
    // never set.
    if (top - bottom <= 2.f * kHueco) return;
    reason_->setDimensions(0.8f * ps.width, top - bottom - 2.f * kHueco);
    reason_->setPosition(0.5f * ps.width, 0.5f * (top + bottom));
}

LayerGameOver* LayerGameOver::initLayer(std::string texto, bool minVersion, TipoNivel tipo) {
    return buildPopup<LayerGameOver>([&](LayerGameOver* popup) {
        popup->setTipoNivel(tipo);
        // An empty reason also leaves texto_ empty, so getTexto returns nothing while the label
        // shows the title.
        if (!texto.empty()) popup->setGameOverText(std::move(texto));
        if (minVersion) popup->setMinVersion();
        popup->setBotones();
    });
}

void LayerGameOver::onEnter() {
    LayerBase::onEnter();
    engine::Audio::instance().playEffect(SOUND_OPEN);
}

// The string is stored even when there is no panel to show it on.
void LayerGameOver::setGameOverText(std::string texto) {
    texto_ = std::move(texto);
    if (!panel_) return;
    if (auto* label = dynamic_cast<engine::Label*>(panel_->getChildByTag(TAG_REASON))) label->setString(texto_);
}

void LayerGameOver::setMinVersion() {
    if (panel_) panel_->setOpacity(50);
    if (ribbon_) ribbon_->setOpacity(50);
    setOpacity(100);
}

// The caller must make sure that panel_ exists, since its size is read unchecked; setBotones does.
// The x argument is a fraction of the panel's width: 0.25 on a panel 400 wide gives 100. The
// result is null when the button could not be created.
Boton* LayerGameOver::boton(void (LayerGameOver::*action)(engine::Node*), const char* image, float x) {
    Boton* b = Boton::createBotonWithPriority(this, action, image, BUTTON_PRIORITY);
    if (!b) return nullptr;
    const engine::Size ps = panel_->getContentSize();
    b->setSound(SOUND_CLICK);
    b->setPosition(x * ps.width, 0.22f * ps.height);
    panel_->addChild(b);
    return b;
}

void LayerGameOver::setBotones() {
    // The retry button belongs to both layouts, so its pointer marks the buttons as built and a
    // second call adds no duplicates.
    if (!panel_ || botonReload_) return;  // once
    const bool logic = getTipoNivel() == LOGICA;
    const PuzzleHooks* puzzle = PuzzleHooks::current();
    if (logic && puzzle && puzzle->hasUndo()) {
        botonMenu_ = boton(&LayerGameOver::Menu, "ui/levels/menu.png", 0.2f);
        botonHint_ = boton(&LayerGameOver::Hint, "ui/hint.png", 0.4f);
        botonUndo_ = boton(&LayerGameOver::Undo, IMAGE_UNDO, 0.6f);
        botonReload_ = boton(&LayerGameOver::Reload, "ui/reload.png", 0.8f);
        return;
    }
    botonMenu_ = boton(&LayerGameOver::Menu, "ui/levels/menu.png", logic ? 0.25f : 0.33f);
    if (logic) botonHint_ = boton(&LayerGameOver::Hint, "ui/hint.png", 0.5f);
    botonReload_ = boton(&LayerGameOver::Reload, "ui/reload.png", logic ? 0.75f : 0.66f);
    encajarRazon();
}

void LayerGameOver::close(engine::Node*) { removeFromParentAndCleanup(true); }

void LayerGameOver::Hint(engine::Node*) {
    // The panel goes first, so whatever the puzzle opens in its Hint does not meet this popup
    // still attached.
    close(nullptr);
    // From here on the panel may be gone: only the seam is used.
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->Hint(nullptr);
}

void LayerGameOver::Undo(engine::Node*) {
    close(nullptr);
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->Undo(nullptr);
}
