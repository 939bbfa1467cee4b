/*
 * Opens the unlock popup and lays out its contents. mostrar passes initLayer to showPopup, and
 * initLayer has dibujarItems draw everything while the popup is being built. There are two ways
 * out: close and ocultar remove only the popup, while irALogicMode replaces the whole scene.
 */
#include "source/menus/layer_desbloqueado_nivel.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

LayerDesbloqueadoNivel* LayerDesbloqueadoNivel::create() { return createPopup<LayerDesbloqueadoNivel>(); }

bool LayerDesbloqueadoNivel::init() { return initWithColor(engine::Color4B{0, 0, 0, 200}); }

LayerDesbloqueadoNivel* LayerDesbloqueadoNivel::initLayer() {
    return buildPopup<LayerDesbloqueadoNivel>([](LayerDesbloqueadoNivel* layer) {
        layer->dibujarItems();
    });
}

LayerDesbloqueadoNivel* LayerDesbloqueadoNivel::mostrar() {
    // The tag is shared with LayerInfo: only a popup of this class counts as "already open",
    // and another class's popup under the tag is left alone.
    return showPopup<LayerDesbloqueadoNivel>(TAG_DESBLOQUEADO, Z_ORDER, [] { return initLayer(); });
}

void LayerDesbloqueadoNivel::ocultar(engine::Node*) { hidePopup<LayerDesbloqueadoNivel>(TAG_DESBLOQUEADO); }

// Differs from ocultar only in passing the closing sound.
void LayerDesbloqueadoNivel::close(engine::Node*) { hidePopup<LayerDesbloqueadoNivel>(TAG_DESBLOQUEADO, SOUND_CLOSE); }

void LayerDesbloqueadoNivel::irALogicMode(engine::Node*) {
    engine::Scene* next = LevelSelectors::sceneFor(LOGICA);
    // The popup is not hidden first, as it goes away with the scene being replaced. If no scene
    // could be built, it stays open.
    if (next) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}

void LayerDesbloqueadoNivel::dibujarItems() {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    setContentRect(vs);

    closeButton_ = Boton::createBoton(this, &LayerDesbloqueadoNivel::close, "ui/close.png");
    if (closeButton_) {
        closeButton_->setPosition(0.9f * vs.width, 0.9f * vs.height);
        addChild(closeButton_);
    }

    if (engine::Sprite* explorer = engine::Sprite::create("levelunlocked/explorer_xxl_without_bulb.png")) {
        // Anchored at its lower left corner, so that position 0, 0 puts the whole picture inside
        // the screen's corner.
        explorer->setAnchorPoint(engine::Vec2(0.f, 0.f));
        explorer->setPosition(0.f, 0.f);
        addChild(explorer);
        const engine::Size es = explorer->getContentSize();
        if (engine::Sprite* yeah = engine::Sprite::create("levelunlocked/yeah.png")) {
            // Placed in the explorer's own coordinates, centred on his right edge.
            yeah->setPosition(es.width, 0.3f * es.height);
            explorer->addChild(yeah);
        }
    }

    bulb_ = engine::Sprite::create("levelunlocked/bombilla.png");
    if (bulb_) {
        const engine::Size bs = bulb_->getContentSize();
        // The centre is 0.4 of the width from the right edge, so a tenth of the bulb runs off the
        // screen: 50 of 500.
        bulb_->setPosition(vs.width - 0.4f * bs.width, 0.3f * bs.height);
        addChild(bulb_);
        bulb_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 1.02f), 3.f),
                                      engine::ScaleTo::create(0.5f, 1.f)})));
        // Created only when the bulb exists and added as its child, so it swells and shrinks with
        // it.
        play_ = Boton::createBoton(this, &LayerDesbloqueadoNivel::irALogicMode, "levelunlocked/play.png");
        if (play_) {
            markDefaultButton(play_);
            play_->setSound(SOUND_PLAY);
            play_->setPosition(0.5f * bs.width, 0.5f * bs.height);
            bulb_->addChild(play_);
        }
    }

    // The width is fixed and the height is 0, so long translations wrap onto as many lines as they
    // need.
    if (engine::Label* text = engine::Label::createWithTTF(
            LanguageManager::getInstance()->getStringForKey("UNLOCKED_ELIXIR", "UNLOCKED_ELIXIR"), GetFont(), 40.f,
            engine::Size(0.4f * vs.width, 0.f), engine::TextHAlign::Center, engine::TextVAlign::Top)) {
        text->setTextColor(engine::Color4B{255, 255, 255, 255});
        text->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
        text->setTag(TAG_TEXT);
        const engine::Size cs = getContentSize();
        text->setPosition(0.5f * cs.width, 0.7f * cs.height);
        addChild(text, 3);
    }

    // No missing picture returns early above, so this sound plays in any case.
    engine::Audio::instance().playEffect(SOUND_UNLOCK);
}
