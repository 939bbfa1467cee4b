/*
 * Builds the title screen and leads from it to the other menus. init loads every picture but parks
 * the logo and the two mode buttons just outside the visible area; onEnterTransitionDidFinish then
 * starts the moves that bring them in, so it relies on init having placed them. Each button
 * handler builds its target scene first and passes it to irA, the shared exit. A picture that
 * fails to load leaves its pointer null, and the later steps check for that.
 */
#include "source/menus/inicio.h"

#include <algorithm>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/picture_preloader.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/settings_scene.h"

engine::Scene* Inicio::scene() {
    engine::Scene* s = engine::Scene::create();
    Inicio* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

Inicio* Inicio::create() {
    auto* p = new Inicio();
    // new leaves one reference held here. A failed init drops it at once; on success autorelease
    // takes it over, so the caller must add the layer to a parent or retain it.
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

const char* Inicio::logoFor(engine::Language language) {
    switch (language) {
        case engine::Language::Russian: return "inicio/logo_ru.png";
        case engine::Language::Korean: return "inicio/logo_ko.png";
        case engine::Language::German: return "inicio/logo_de.png";
        // Every language without a case above shares this logo.
        default: return "inicio/logo.png";
    }
}

bool Inicio::init() {
    if (!engine::Layer::init()) return false;
    engine::Director* director = engine::Director::getInstance();
    // Done before the first sprite is created, so pictures nothing holds any more are dropped
    // before this screen loads its own.
    director->getTextureCache().removeUnusedTextures();

    visibleSize = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // The menus share one music: it keeps playing from one menu into the next.
    engine::Audio& audio = engine::Audio::instance();
    if (!audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic(MUSIC, true);
        // Set only when the music is started here; music already playing keeps its volume.
        audio.setBackgroundMusicVolume(MUSIC_VOLUME);
    }

    engine::Sprite* background = engine::Sprite::create("inicio/background.png");
    if (background) {
        background->setPosition(
            engine::Vec2(visibleSize.width / 2.f + origin.x, visibleSize.height / 2.f + origin.y));
        const engine::Size bs = background->getContentSize();
        // The larger ratio makes the picture cover both axes and lets the surplus run off the
        // edges: 1200x640 on a 960x640 view gives max(0.8, 1) = 1 and loses 120 at each side. The
        // check avoids a division by zero.
        if (bs.width > 0.f && bs.height > 0.f)
            background->setScale(std::max(visibleSize.width / bs.width, visibleSize.height / bs.height));
        addChild(background, 0);
    }

    director->setContentScaleFactor(960.f / visibleSize.width);

    botonIzquierda = Boton::createBoton(this, &Inicio::irALevelsV2, "inicio/izquierda.png");
    if (botonIzquierda) {
        // A button 200 wide is centred at x = -100, so its right edge just touches the screen. The
        // height equals that of the later slide, which is therefore purely horizontal.
        botonIzquierda->setPosition(
            engine::Vec2(-botonIzquierda->getContentSize().width / 2.f, 0.4f * visibleSize.height));
        addChild(botonIzquierda, 1);
    }
    botonDerecha = Boton::createBoton(this, &Inicio::irALogic, "inicio/derecha.png");
    if (botonDerecha) {
        botonDerecha->setPosition(engine::Vec2(visibleSize.width + botonDerecha->getContentSize().width / 2.f,
                                               0.4f * visibleSize.height));
        addChild(botonDerecha, 1);
    }

    botonAjustes = Boton::createBoton(this, &Inicio::irAAjustes, "ui/settings.png");
    if (botonAjustes) {
        const engine::Size gs = botonAjustes->getContentSize();
        // The centre lies 0.8 of the size from both edges, which leaves a margin of 0.3: 30 for a
        // picture 100 wide.
        botonAjustes->setPosition(engine::Vec2(visibleSize.width - 0.8f * gs.width, visibleSize.height - 0.8f * gs.height));
        addChild(botonAjustes, 3);
    }

    logo = engine::Sprite::create(logoFor(engine::Device::language()));
    if (logo) {
        logo->setPosition(
            engine::Vec2(0.5f * visibleSize.width, visibleSize.height + logo->getContentSize().height / 2.f));
        addChild(logo, 2);
    }

    setKeypadEnabled(true);
    // The title's two roads lead to the Elixir map and the Logic selector: their pictures are
    // decoded while the player looks at the title, not in the frame of the tap.
    engine::PicturePreloader::instance().preload(
        {"levelsv2/", "ui/levels/items/", "level_selector.png", "elixircomun/"});
    return true;
}

void Inicio::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (botonIzquierda)
        botonIzquierda->runAction(engine::EaseInOut::create(
            engine::MoveTo::create(0.6f, engine::Vec2(0.25f * visibleSize.width, 0.4f * visibleSize.height)), 3.f));
    if (botonDerecha)
        botonDerecha->runAction(engine::EaseInOut::create(
            engine::MoveTo::create(0.6f, engine::Vec2(0.75f * visibleSize.width, 0.4f * visibleSize.height)), 3.f));
    // The slides above take 0.6 s, so the logo starts 0.1 s after the buttons have come to rest.
    scheduleOnce(ENGINE_SELECTOR(Inicio::animarLogo), 0.7f);
    scheduleOnce(ENGINE_SELECTOR(Inicio::cobrarRegalos), 0.f);
    cobrarRegaloVoto();
}

void Inicio::cobrarRegaloVoto() {
    // The same grant as on coming back to the foreground, but the player stays on this screen.
    LogicSQLHelper* logic = LogicSQLHelper::getInstance();
    // Runs at each finished entry, so both flags must agree: a gift is pending and it has not been
    // spent.
    if (!logic->getRegaloVoto() || logic->getRegaloGastado()) return;
    {
        // Marked spent and credited in one save: never granted twice, never lost.
        engine::Settings::Batch batch;
        logic->setRegaloGastado(true);
        logic->addElixiresUsuario(logic->getRegaloNumero());
        logic->setRegaloVoto(false, -1);
    }
    // The batch ended with the block above, so the message appears only once the grant is saved.
    LanguageManager* texts = LanguageManager::getInstance();
    engine::Device::showMessageBox(texts->getStringForKey("RATE_PREMIO_CONGRATS_CONTENT", "RATE_PREMIO_CONGRATS_CONTENT"),
                                   texts->getStringForKey("RATE_PREMIO_CONGRATS_TITLE", "RATE_PREMIO_CONGRATS_TITLE"));
}

void Inicio::animarLogo(float /*dt*/) {
    if (!logo) return;
    // The negative jump height bends the path downwards. With a view 640 high and a logo 100 high,
    // it starts at 690, dips to about 481 and rises to rest at 512.
    logo->runAction(engine::EaseInOut::create(
        engine::JumpTo::create(0.5f, engine::Vec2(0.5f * visibleSize.width, 0.8f * visibleSize.height),
                               -logo->getContentSize().height, 1),
        3.f));
}

void Inicio::cobrarRegalos(float /*dt*/) {}

void Inicio::irALogic(engine::Node* /*sender*/) { irA(LevelSelectors::sceneFor(LOGICA)); }

void Inicio::irALevelsV2(engine::Node* /*sender*/) { irA(LevelSelectors::sceneFor(ELIXIR)); }

void Inicio::irAAjustes(engine::Node* /*sender*/) { irA(SettingsScene::scene()); }

void Inicio::irA(engine::Scene* next) {
    engine::Audio::instance().playEffect(SOUND_CHOOSE);
    // The sound has already played, but without a scene the title simply stays.
    if (!next) return;
    engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}

void Inicio::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) engine::Director::getInstance()->end();
}
