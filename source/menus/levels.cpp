/*
 * Shows the Logic levels as cells on a scrolling map and decides what a tap on one does. init()
 * builds in a fixed order: the shared button and counter, the sliding layer, the map picture, the
 * cells on it, and last the counter's shift away from them, since each step uses what earlier ones
 * made. A tap ends in onClickNivel, which shows a notice layer or opens the scene found through
 * the level table. Once the exit transition starts, saliendo holds back both the Back action and
 * the daily bonus.
 */
#include "source/menus/levels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "source/app/ad_helper.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/tags.h"
#include "source/app/variables.h"
#include "source/framework/base_scene.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_info.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/layer_necesitas_items.h"
#include "source/menus/layer_necesitas_superar.h"
#include "source/menus/layer_explicar_items.h"
#include "source/menus/layer_daily_bonus.h"
#include "source/menus/level_table.h"

engine::Scene* Levels::createScene() {
    engine::Scene* scene = engine::Scene::create();
    Levels* layer = create();
    if (!scene || !layer) return nullptr;
    scene->setName("Levels");
    scene->addChild(layer);
    return scene;
}

Levels* Levels::create() {
    auto* layer = new Levels();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Levels::init() {
    if (!LevelsBase::init()) return false;
    botonBack = botonBackBase;
    engine::Director* director = engine::Director::getInstance();
    // This class declares its own visibleSize, which hides the one LevelsBase::init() filled, so
    // it must be set here as well.
    visibleSize = director->getVisibleSize();
    // A visible width of 480 gives a factor of 2. It is set before the map picture is created and
    // measured.
    director->setContentScaleFactor(960.f / visibleSize.width);

    capaDeslizante = SlidingLayer::create(SlideDirection::Vertical, engine::Size(visibleSize.width, 1.f),
                                          engine::Rect(0.f, 0.f, visibleSize.width, visibleSize.height),
                                          engine::Color4B(0, 0, 0, 0));
    if (!capaDeslizante) return false;
    addChild(capaDeslizante);
    // The map runs edge to edge: its top meets the screen's top (no band above it when scrolled
    // to the top) and its left side the screen's left.
    capaDeslizante->setMargins(0.f, 0.f);
    mapa = engine::Sprite::create("level_selector.png");
    if (!mapa) return false;
    capaDeslizante->addChildWithSize(mapa, mapa->getContentSize(), Alignment::Left);

    pintarNiveles();
    apartarContador();
    setKeypadEnabled(true);
    return true;
}

NivelItem* Levels::getNivelItem(int n) const {
    // Cells are found by their level number as tag. pintarNiveles passes no tag to addChild, so
    // the cell has to carry it already.
    return mapa ? dynamic_cast<NivelItem*>(mapa->getChildByTag(n)) : nullptr;
}

void Levels::pintarNiveles() {
    const engine::Size m = mapa->getContentSize();
    for (int n = 1; n <= NivelItem::NUM_NIVELES; ++n) {
        NivelItem* item = NivelItem::create(this, &Levels::onClickNivel, n, LOGICA);
        if (!item) continue;
        // The position is a fraction of the map's size, so (0.5, 0.25) on a 960 by 2000 map is
        // (480, 500).
        const engine::Vec2 f = NivelItem::getPositionNivel(n);
        item->setPosition(f.x * m.width, f.y * m.height);
        mapa->addChild(item);
        // The newest cell is a playable one whose successor is not: with 1 to 5 open, only cell 5
        // pulses. The last level is tested first because it has no successor to ask about.
        const bool nuevo = item->isJugable() &&
                           (n == NivelItem::NUM_NIVELES || !BaseScene::getNivelJugable(n + 1, LOGICA));
        if (!nuevo) continue;
        item->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.1f), engine::ScaleTo::create(0.5f, 1.f)})));
        // The cell's height in the sliding layer: the map is placed by its centre.
        const float yEnCapa = mapa->getPosition().y - mapa->getAnchorPoint().y * m.height + item->getPosition().y;
        // Moves the layer so that the cell lands at mid-height: on a 640-high view, a cell at 900
        // asks for 320 - 900 = -580. The clamp then keeps the map's ends from showing, and needs
        // lowerLimit() to be no greater than upperLimit().
        const float y = std::clamp(0.5f * visibleSize.height - yEnCapa, capaDeslizante->lowerLimit(),
                                   capaDeslizante->upperLimit());
        capaDeslizante->setPosition(capaDeslizante->getPosition().x, y);
    }
}

namespace {

/// The world rectangle of what a node shows: a label's ink, else its bounding box.
engine::Rect lectura(engine::Node* n) {
    // A label's box can be larger than its letters, so only the text's own rectangle counts.
    // Taking the minimum and the absolute difference keeps the size positive even if the
    // conversion swaps the corners.
    if (auto* label = dynamic_cast<engine::Label*>(n)) {
        const engine::Rect t = label->getTextRect();
        const engine::Vec2 a = label->convertToWorldSpace(engine::Vec2(t.minX(), t.minY()));
        const engine::Vec2 b = label->convertToWorldSpace(engine::Vec2(t.maxX(), t.maxY()));
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }
    return n->getWorldBoundingBox();
}

}  // namespace

// Gathers the world rectangles of the cells' numbers, icons and requirements, then tries the
// counter further and further left until it touches none of them. It must run after pintarNiveles,
// because the first scroll decides where those rectangles are.
void Levels::apartarContador() {
    if (!contadorElixires || !mapa) return;
    std::vector<engine::Rect> letreros;
    for (int n = 1; n <= NivelItem::NUM_NIVELES; ++n) {
        NivelItem* cell = getNivelItem(n);
        if (!cell) continue;
        if (engine::Node* numero = cell->getChildByTag(NivelItem::TAG_NUMERO)) letreros.push_back(lectura(numero));
        if (engine::Node* icono = cell->getChildByTag(NivelItem::TAG_ELIXIR_ICON)) {
            letreros.push_back(lectura(icono));
            if (engine::Node* requisito = icono->getChildByTag(NivelItem::TAG_REQUISITO))
                letreros.push_back(lectura(requisito));
        }
    }
    const float inicio = contadorElixires->getPositionX();
    // From a start at 0.9 of the width the tries are 0.9, 0.85, 0.8 and so on, going no further
    // left than 0.6.
    for (float x = inicio; x >= 0.6f * visibleSize.width; x -= 0.05f * visibleSize.width) {
        // The counter is really moved before it is measured, since its world box follows its
        // current position; returning leaves it at the first clear spot.
        contadorElixires->setPositionX(x);
        const engine::Rect c = contadorElixires->getWorldBoundingBox();
        if (std::none_of(letreros.begin(), letreros.end(), [&c](const engine::Rect& r) { return r.intersectsRect(c); }))
            return;
    }
    contadorElixires->setPositionX(inicio);  // nowhere clear: where it stands on every other screen
}

void Levels::onClickNivel(engine::Node* sender) {
    (void)sender;
    // The level comes from this variable and not from the sender, so it must be written before the
    // callback runs.
    const int n = Variables::LEVELS_NIVEL_CLICKADO;
    ultimoNivelPulsado = n;
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    // Elixirs are checked before playability, so a level that fails both tests shows the items
    // notice. Owning exactly the required number is enough.
    if (store->getElixiresGanados() < LogicSQLHelper::getElixiresRequeridosNivelLogica(n)) {
        LayerNecesitasItems::mostrar(n);
        return;
    }
    if (BaseScene::getNivelJugable(n, LOGICA)) {
        GoToScene(n);
        return;
    }
    LayerNecesitasSuperar::mostrar();
}

const char* Levels::nombreEscena(int n) {
    const LevelEntry* level = level_table::logicLevel(n);
    return level ? level->sceneName : "";
}

engine::Scene* Levels::escenaNivel(int n) {
    const LevelEntry* level = level_table::logicLevel(n);
    return level ? level->create(*level) : nullptr;  // no such level: nothing
}

bool Levels::GoToScene(int n) {
    // Written before the scene is built, so set-up code that reads it finds the new level. A
    // number without a Logic row gives a null scene, and the running one stays.
    Variables::CURRENT_SCENE = n;
    if (engine::Scene* next = escenaNivel(n)) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
    return true;
}

void Levels::mostrarDailyPremios(float dt) {
    (void)dt;
    // Covers a direct call too, which stopping the timers on exit would not prevent.
    if (saliendo) return;
    LayerDailyBonus::mostrar(this);
}

void Levels::onSumarElixir(int n) {
    LogicSQLHelper::getInstance()->addElixiresUsuario(n);
    // Comes after the store has the new elixirs, because the counter is reread from there.
    refrescarElixires();
}

void Levels::onSumarHint(int n) { LogicSQLHelper::getInstance()->addHintsUsuario(n); }

void Levels::onEnterTransitionDidFinish() {
    LevelsBase::onEnterTransitionDidFinish();
    engine::Audio& audio = engine::Audio::instance();
    // Music that is already playing is left alone, so entering this screen does not restart it.
    if (!audio.isBackgroundMusicPlaying()) {
        audio.setBackgroundMusicVolume(0.2f);
        audio.playBackgroundMusic("sounds/hawaii.mp3", true);
    }
    scheduleOnce(ENGINE_SELECTOR(Levels::mostrarDailyPremios), DAILY_BONUS_DELAY);
    AdHelper::getInstance()->showBanner();
}

void Levels::onExitTransitionDidStart() {
    // Raised before the base class handles the exit, so a Back from here on cannot start a second
    // scene replacement.
    saliendo = true;
    unscheduleAllCallbacks();
    LevelsBase::onExitTransitionDidStart();
}

void Levels::Back(engine::Node* sender) {
    if (saliendo) return;
    LevelsBase::Back(sender);
}

// One press closes one thing: the help layer if present, else the info layer, else the item
// explanation. Only with none of them on the running scene does the key leave the selector.
void Levels::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && scene->getChildByTag(tags::TAG_HELP)) {
        LayerHelp::ocultar();
    } else if (scene && dynamic_cast<LayerInfo*>(scene->getChildByTag(tags::TAG_INFO))) {
        LayerInfo::ocultar();
    } else if (scene && scene->getChildByTag(tags::TAG_EXPLICACION_ITEM)) {
        LayerExplicarItems::ocultar();
    } else {
        Back(nullptr);
    }
}

// Stores only a function; each call to it builds a new selector scene.
void installLogicSelector() { LevelSelectors::setLogicSelector([] { return Levels::createScene(); }); }
