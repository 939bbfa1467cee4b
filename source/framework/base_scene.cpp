/*
 * Runs what the puzzle screens have in common, from the corner buttons and the paid hint to the
 * help, tutorial, toasts and closing panels. init builds the buttons and resets the state; once
 * the entering transition ends, a Logic level counts the visit and schedules its first help and
 * its reminder, and leaving cancels whatever is still pending. A hint runs from Hint through
 * HintCallback to hintGranted, and HintStop closes it. Two flags steer the flow: terminado lets a
 * single outcome through, and enHint blocks a second hint. Buttons are mostly hidden by moving
 * them away, so placing them again is what restores them.
 */
#include "source/framework/base_scene.h"

#include <cstdint>

#include "engine/actions.h"
#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/random.h"
#include "source/app/ad_helper.h"
#include "source/app/java_bridge.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/layer_gastar_pista.h"
#include "source/framework/layer_help.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_puedes_usar_pista.h"
#include "source/framework/layer_success.h"
#include "source/framework/layer_tutorial.h"

namespace {

// Hiding is done by position alone, so colocarBotones and colocarRetry bring a button back simply
// by placing it again.
const engine::Vec2 kFueraDePantalla(-500.f, -500.f);

LogicSQLHelper* store() { return LogicSQLHelper::getInstance(); }

// Matches exact counts, not thresholds: 6 qualifies, 7 does not, and after 20 the reminder stays
// away for good.
bool esRecordatorio(int intentos) { return intentos == 6 || intentos == 10 || intentos == 15 || intentos == 20; }

}  // namespace

BaseScene::~BaseScene() {
    // init handed this pointer to PuzzleHooks; it is withdrawn here so that the hooks are not left
    // with a destroyed scene.
    PuzzleHooks::clearCurrent(this);
}

bool BaseScene::init() {
    if (!engine::Layer::init()) return false;

    // These defaults are written on each init, so a scene with its own name or game-over text has
    // to set them after this call, or they are lost.
    nombreEscena = "BaseScene";
    textoGameOver.clear();
    gameOverMin = false;

    engine::Director* director = engine::Director::getInstance();
    winSize = director->getWinSize();
    visibleSize = director->getVisibleSize();

    botonBack = Boton::createBoton(this, &BaseScene::Back, "ui/back.png");
    if (botonBack) {
        botonBack->setSound(SOUND_CLICK);
        addChild(botonBack, Z_BUTTONS);
    }
    botonHelp = Boton::createBoton(this, &BaseScene::Help, "ui/help.png");
    if (botonHelp) {
        botonHelp->setSound(SOUND_HELP);
        addChild(botonHelp, Z_BUTTONS);
    }
    // levelNumber is already needed here and must be set before init runs; otherwise the button
    // shows whether some other level's hint is owned.
    const bool owned = store()->userOwnsHint(levelNumber);
    botonHint = Boton::createBoton(this, &BaseScene::Hint, owned ? IMAGE_HINT_OWNED : IMAGE_HINT);
    if (botonHint) {
        addChild(botonHint, Z_BUTTONS);
        contadorHints = engine::Sprite::create("ui/shop/hints_counter.png");
        if (contadorHints) {
            const float bw = contadorHints->getContentSize().width;
            // Both coordinates come from the badge's width: a badge 40 wide is placed at (38, 20)
            // inside the hint button.
            contadorHints->setPosition(engine::Vec2(0.95f * bw, 0.5f * bw));
            botonHint->addChild(contadorHints, -1);
        }
    }
    colocarBotones();
    updateHintCounter();

    terminado = false;
    estrellas = 3;
    PuzzleHooks::setCurrent(this);
    enHint = false;
    enTutorial = false;
    spriteHint = nullptr;
    pasoHint = 0;
    mostrarRetry = false;
    mostrarCompartir = false;

    setKeypadEnabled(true);
    return true;
}

// Also the way back from esconder: HintStop and TutorialStop call it to return the three buttons.
// In a 960 x 640 window, back lands at (96, 576), help at (192, 576) and hint at (864, 576).
void BaseScene::colocarBotones() {
    if (botonHint) botonHint->setPosition(engine::Vec2(0.9f * winSize.width, 0.9f * winSize.height));
    if (botonHelp) botonHelp->setPosition(engine::Vec2(0.2f * winSize.width, 0.9f * winSize.height));
    if (botonBack) botonBack->setPosition(engine::Vec2(0.1f * winSize.width, 0.9f * winSize.height));
}

void BaseScene::colocarRetry() {
    if (botonRetry) botonRetry->setPosition(engine::Vec2(0.8f * visibleSize.width, 0.9f * visibleSize.height));
}

void BaseScene::esconder(engine::Node* node) {
    if (node) node->setPosition(kFueraDePantalla);
}

void BaseScene::updateHintCounter() {
    if (!contadorHints) return;
    // The label is built anew on each call, so the old one has to go first or the numbers would be
    // drawn over each other.
    contadorHints->removeAllChildrenWithCleanup(true);
    if (botonHint && store()->userOwnsHint(levelNumber)) botonHint->setTexture(IMAGE_HINT_OWNED);
    const engine::Size badge = contadorHints->getContentSize();
    // The count is centred on the badge's part right of the hint button (from 0.3 to 1.0 of its
    // width), so its box ends with the badge instead of past the screen's edge.
    engine::Label* label = engine::Label::createWithTTF(std::to_string(store()->getHintsUsuario()), GetFont(), 25.f,
                                                        engine::Size(0.7f * badge.width, badge.height),
                                                        engine::TextHAlign::Center, engine::TextVAlign::Center);
    if (!label) return;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    // 0.65 is the middle of 0.3 and 1.0: on a badge 100 wide the 70-wide box runs from 30 to 100.
    label->setPosition(engine::Vec2(0.65f * badge.width, 0.5f * badge.height));
    contadorHints->addChild(label, 5);
}

void BaseScene::onEnter() { engine::Layer::onEnter(); }

void BaseScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    const int escena = levelNumber;
    if (tipoNivel == LOGICA) {
        // Must come before getIntentos below, so that the reminder test looks at a count that
        // includes this visit.
        store()->sumarIntento(escena, LOGICA);
        scheduleOnce(ENGINE_SELECTOR(BaseScene::gestionarNivelJugadoProgramado), HELP_DELAY);
    }
    // init clears both flags, so a scene that wants the retry or share button has to raise them
    // after init and before the transition ends.
    if (mostrarRetry) mostrarRetryEnNivel();
    if (mostrarCompartir) mostrarCompartirEnWhatssap();
    if (tipoNivel == LOGICA) {
        const int intentos = store()->getIntentos(escena, LOGICA);
        const int hints = store()->getHintsUsuario();
        const bool superado = store()->getNivelSuperadoLogica(escena);
        if (esRecordatorio(intentos) && hints >= 1 && !superado)
            scheduleOnce(ENGINE_SELECTOR(BaseScene::mostrarPanelUsarPista), REMINDER_DELAY);
    }
    AdHelper::getInstance()->showBanner();
}

void BaseScene::onExitTransitionDidStart() {
    // Nothing of this scene may run on the way out: no delayed board, reminder or hint step.
    stopAllActions();
    unscheduleAllCallbacks();
    // Noted before the fade so that onExit can tell whether the music changed while the next
    // screen was coming in.
    musicaAlSalir_ = engine::Audio::instance().currentMusicPath();
    salidaEmpezada_ = true;
    engine::Layer::onExitTransitionDidStart();
}

void BaseScene::onExit() {
    engine::Audio& audio = engine::Audio::instance();
    // A screen that came in during the fade may have started its own music: leave that alone.
    const std::string ahora = audio.currentMusicPath();
    // With no recorded start of the exit there is nothing to compare, so the music is stopped.
    // Otherwise it is stopped only if the path is still the one noted; a different path means
    // another track has taken over.
    if (!salidaEmpezada_ || ahora == musicaAlSalir_) audio.stopBackgroundMusic(false);
    salidaEmpezada_ = false;
    engine::Layer::onExit();
}

bool BaseScene::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return false;
}

void BaseScene::onKeyReleased(engine::KeyCode key) { (void)key; }

void BaseScene::gestionarNivelJugadoProgramado(float dt) {
    (void)dt;
    gestionarNivelJugado();
}

void BaseScene::gestionarNivelJugado() {
    const int nivel = Variables::LEVELS_NIVEL_CLICKADO;
    // Read before the flag is set: in the other order jugadoAntes would be true each time and the
    // help would not open by itself on a first visit.
    jugadoAntes = store()->getNivelJugadoAlgunaVezLogica(nivel);
    store()->setNivelJugadoAlgunaVezLogica(nivel);
    if (!jugadoAntes) Help(nullptr);
}

void BaseScene::mostrarPanelUsarPista(float dt) {
    (void)dt;
    LayerPuedesUsarPista::mostrar(nullptr);
}

void BaseScene::mostrarRetryEnNivel() {
    if (botonRetry) return;
    botonRetry = Boton::createBoton(this, &BaseScene::ReloadWithAd, "ui/reload2.png");
    if (!botonRetry) return;
    botonRetry->setSound(SOUND_CLICK);
    addChild(botonRetry, Z_RETRY);
    colocarRetry();
    // The button can be created while a hint is running; it then waits off screen with the others
    // until HintStop places it.
    if (enHint) esconder(botonRetry);
}

void BaseScene::ReloadWithAd(engine::Node* sender) {
    (void)sender;
    // Whatever Retry does must leave this object alive until it returns, because nombreEscena is
    // read right after.
    Retry(nullptr);
    engine::Analytics::logEvent("PROGRESO", "RELOAD", nombreEscena, 1);
    AdHelper::showIntersitial();
}

void BaseScene::mostrarCompartirEnWhatssap() {
    // Sharing is the Java side's: on the desktop (its recording stand-in) the button would do
    // nothing, so it is not shown.
    if (botonCompartir || recordingJavaBridge()) return;
    botonCompartir = Boton::createBotonWithPriorityAndSwallow(this, &BaseScene::shareButton, "ui/share_android.png",
                                                              Boton::SCENE_GRAPH_PRIORITY, false);
    if (!botonCompartir) return;
    botonCompartir->setSound(SOUND_CLICK);
    botonCompartir->setPosition(engine::Vec2(0.9f * visibleSize.width, 0.75f * visibleSize.height));
    addChild(botonCompartir, Z_SHARE);
}

void BaseScene::shareButton(engine::Node* sender) { (void)sender; }

// ---- navigation and popups ------------------------------------------------------------------------

void BaseScene::Back(engine::Node* sender) {
    (void)sender;
    // When no scene can be built the player simply stays on this one.
    if (engine::Scene* next = LevelSelectors::sceneFor(tipoNivel))
        engine::Director::getInstance()->replaceSceneWithFade(next, FADE_SECONDS);
}

void BaseScene::Retry(engine::Node* sender) { (void)sender; }

void BaseScene::Help(engine::Node* sender) {
    (void)sender;
    LayerHelp::mostrar(textoHelp, botonHelp);
    if (imagenHelp.empty()) return;
    // The board is looked up by tag on the running scene to give it the picture. The cast guards
    // against another node that carries the same small tag number.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* board = scene ? dynamic_cast<LayerHelp*>(scene->getChildByTag(LayerHelp::TAG_HELP)) : nullptr)
        board->setPicture(imagenHelp);
}

void BaseScene::Info(std::string text) { LayerInfo::mostrar(std::move(text)); }

void BaseScene::HelpClose(engine::Node* sender) { (void)sender; }

// ---- hints ------------------------------------------------------------------------------------------

void BaseScene::Hint(engine::Node* sender) {
    (void)sender;
    if (enHint) return;
    const int escena = levelNumber;
    // An owned hint starts at once, without a popup. Otherwise one hint in stock is enough to open
    // the spending popup, and with none the tap is only logged.
    if (store()->userOwnsHint(escena)) {
        HintCallback(true);
    } else if (store()->getHintsUsuario() >= 1) {
        LayerGastarPista::mostrar();
    }
    engine::Analytics::logEvent("INTERACCION", "BOTONES", "HINT", 1);
}

void BaseScene::HintCallback(bool accepted) {
    pistaConcedida_ = false;
    if (!accepted) {
        hintDeclined();
        return;
    }
    const int escena = levelNumber;
    // The charge is settled before anything is hidden. SinPistas leaves with the buttons in place,
    // pistaConcedida_ false and neither hook called; Gratis skips the counter because the stock
    // has not changed.
    switch (LayerGastarPista::cobrarPista(escena)) {
        case LayerGastarPista::Cobro::Gratis: break;
        case LayerGastarPista::Cobro::Pagada: updateHintCounter(); break;
        case LayerGastarPista::Cobro::SinPistas: return;
    }
    pistaConcedida_ = true;
    engine::Audio::instance().playEffect(SOUND_HINT);
    esconder(botonHint);
    esconder(botonHelp);
    esconder(botonBack);
    esconder(botonRetry);
    // The buttons stay off screen from here until HintStop runs, so each granted hint has to end
    // there or the player is left without a way back.
    hintGranted();
}

void BaseScene::HintNext(engine::Node* sender) { (void)sender; }

void BaseScene::HintStop(engine::Node* sender) {
    (void)sender;
    LayerInfo::ocultar(nullptr);
    colocarBotones();
    colocarRetry();
    enHint = false;
    if (selectorHint) {
        unschedule(selectorHint);
        selectorHint = nullptr;
        // Set only when a tick was still registered. After stopHintTimer, selectorHint is null and
        // pasoHint keeps the step it had reached.
        pasoHint = PASO_HINT_CANCELADO;
    }
    glow(nullptr);
    LayerHintOk::ocultar(nullptr);
    LayerHintSteps::ocultar(nullptr);
    LayerHintWithButton::ocultar(nullptr);
    // Called last, so the hook finds enHint cleared, the glow gone and the buttons back.
    hintEnded();
}

// Drops an earlier timer first, so that two ticks do not advance the same pasoHint. With a null
// tick the hint still begins at step 1, but no timer moves it on.
void BaseScene::beginHint(engine::ScheduleSelector tick, float seconds, bool once) {
    stopHintTimer();
    enHint = true;
    pasoHint = 1;
    if (!tick) return;
    selectorHint = tick;
    if (once)
        scheduleOnce(selectorHint, seconds);
    else
        schedule(selectorHint, seconds);
}

void BaseScene::stopHintTimer() {
    if (selectorHint) unschedule(selectorHint);
    selectorHint = nullptr;
}

// Keeps one sprite glowing at a time; null just ends the glow. White is restored by hand because
// the tint may be stopped halfway, for example at (100, 50, 50).
void BaseScene::glow(engine::Sprite* sprite) {
    if (spriteHint) {
        if (accionMano) spriteHint->stopAction(accionMano.get());
        spriteHint->setColor(engine::Color3B(255, 255, 255));
    }
    spriteHint = nullptr;
    accionMano = nullptr;
    if (!sprite) return;
    setHand(sprite);
    spriteHint = sprite;
}

// ---- outcome ------------------------------------------------------------------------------------------

void BaseScene::checkFinish(engine::Node* sender) {
    (void)sender;
    const int intentos = tipoNivel == LOGICA ? store()->getIntentos(levelNumber, LOGICA) : 0;
    // Defeat is handled first: if both flags are set, GameOver raises terminado and Success then
    // returns without a panel.
    if (gameOver) GameOver();
    if (exito) {
        engine::Analytics::logEvent("PROGRESO", "EXITO", nombreEscena, intentos);
        Success();
    }
    engine::Analytics::logEvent("PROGRESO", "CHECK", nombreEscena, intentos);
}

void BaseScene::Success() {
    if (terminado) return;
    terminado = true;
    // A level finished by a hint ends the hint: its stop button and its last words would sit over
    // the panel.
    if (enHint) HintStop(nullptr);
    LayerSuccess* panel = LayerSuccess::mostrar(this, estrellas, tipoNivel);
    if (panel && !textoExito.empty()) panel->setTexto(textoExito);
    if (tipoNivel == LOGICA) {
        const int escena = levelNumber;
        // Only the first win is stored here: a level already solved with 1 star is not written
        // again after a replay with 3.
        if (!store()->getNivelSuperadoLogica(escena)) store()->setNivelSuperadoLogica(escena, estrellas);
    }
}

void BaseScene::GameOver() {
    if (terminado) return;
    terminado = true;
    if (LayerGameOver* panel = LayerGameOver::initLayer(textoGameOver, gameOverMin, tipoNivel))
        addChild(panel, Z_GAME_OVER);
    LayerInfo::ocultar(nullptr);
    AdHelper* ads = AdHelper::getInstance();
    ads->setIntersitialAdWhenLoaded(true);
    if (tipoNivel == ELIXIR)
        AdHelper::showIntersitial();
    else
        ads->showIntersitialWithMaxDelay(2.f);
}

// ---- toasts ---------------------------------------------------------------------------------------------

void BaseScene::ShowToast(std::string text) {
    engine::Director* director = engine::Director::getInstance();
    winSize = director->getWinSize();
    visibleSize = director->getVisibleSize();
    engine::Sprite* panel = engine::Sprite::create("ui/toast_panel.png");
    if (!panel) return;
    const engine::Size ps = panel->getContentSize();
    // Starts wholly below the screen: a panel 80 high has its centre at -80, then slides up to 40,
    // where its lower edge meets the screen's.
    panel->setPosition(engine::Vec2(0.5f * visibleSize.width, -ps.height));
    addChild(panel, Z_TOAST);
    if (engine::Label* label = engine::Label::createWithSystemFont(text, "Arial", 20.f)) {
        label->setPosition(engine::Vec2(0.5f * ps.width, 0.5f * ps.height));
        panel->addChild(label);
    }
    toast = panel;
    // A newer toast may have replaced this one, so the callback clears the pointer only if it
    // still names this panel. It has to run before RemoveSelf, or toast would point at a removed
    // node.
    panel->runAction(engine::Sequence::create(
        {engine::MoveTo::create(TOAST_SLIDE, engine::Vec2(0.5f * visibleSize.width, 0.5f * ps.height)),
         engine::DelayTime::create(TOAST_STAY), engine::CallFunc::create([this, panel] {
             if (toast == panel) toast = nullptr;
         }),
         engine::RemoveSelf::create()}));
}

// ---- in-scene tutorial ------------------------------------------------------------------------------

void BaseScene::TutorialStart(engine::Node* sender) {
    (void)sender;
    // TutorialStop only moves the skip button away, so one from an earlier run may still exist and
    // is removed here. The new one takes the hint button's corner, which is why that button is
    // hidden below.
    if (botonSkip) {
        botonSkip->removeFromParent();
        botonSkip = nullptr;
    }
    botonSkip = Boton::createBoton(this, &BaseScene::TutorialNext, "ui/skip.png");
    if (botonSkip) {
        botonSkip->setPosition(engine::Vec2(0.9f * winSize.width, 0.9f * winSize.height));
        addChild(botonSkip, 1);
    }
    esconder(botonHint);
    esconder(botonBack);
    esconder(botonHelp);
}

void BaseScene::TutorialStop(engine::Node* sender) {
    (void)sender;
    enTutorial = false;
    pasoTutorial = 0;
    colocarBotones();
    esconder(botonSkip);
    LayerTutorial::ocultar(nullptr);
    if (nodoTutorial) {
        nodoTutorial->removeFromParent();
        nodoTutorial = nullptr;
    }
}

void BaseScene::TutorialNext(engine::Node* sender) { (void)sender; }

// Only records the hand; the caller adds it to the scene. TutorialStop later removes it from its
// parent, so end a running tutorial before beginning another, or its hand is no longer reachable
// from here.
void BaseScene::beginTutorial(engine::Node* hand) {
    enTutorial = true;
    pasoTutorial = 0;
    nodoTutorial = hand;
}

// ---- small helpers ------------------------------------------------------------------------------------

engine::Sprite* BaseScene::getHand() {
    engine::Sprite* hand = engine::Sprite::create("ui/hand.png");
    if (!hand) return nullptr;
    hand->setScale(0.8f);
    hand->setTag(TAG_HAND);
    const float altura = 0.5f * hand->getContentSize().height;
    // A jump with no displacement bounces on the spot: a picture 100 high rises 50 units and falls
    // back every half second.
    hand->runAction(
        engine::RepeatForever::create(engine::JumpBy::create(0.5f, engine::Vec2(0.f, 0.f), altura, 1)));
    return hand;
}

// Tints the sprite in a one-second cycle, dark and back to white. accionMano holds just the latest
// action, so go through glow when an earlier sprite has to be stopped first.
void BaseScene::setHand(engine::Sprite* sprite) {
    if (!sprite) return;
    accionMano = sprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::TintTo::create(0.5f, 100, 50, 50), engine::TintTo::create(0.5f, 255, 255, 255)})));
}

// Maps a point of a 960 x 640 layout, each axis on its own: (480, 320) becomes (640, 360) on a
// 1280 x 720 view.
engine::Vec2 BaseScene::convertirAVisible(const engine::Vec2& p) const {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(p.x / 960.f * vs.width, p.y / 640.f * vs.height);
}

bool BaseScene::getNivelJugable(int n, TipoNivel kind) {
    (void)kind;
    if (n <= 1) return true;
    return store()->getNivelSuperadoLogica(n - 1);
}

// Stops at the first gap: with 1, 2 and 4 solved it returns 3. The search has no upper limit, so
// callers must expect a number beyond the last level.
int BaseScene::getPrimerNivelNoSuperadoLogica() {
    int n = 1;
    while (store()->getNivelSuperadoLogica(n)) ++n;
    return n;
}

// b itself is excluded: for 3 and 7 the range is 4, and a draw of 10 gives 3 + 10 % 4 = 5. An
// empty or reversed range returns a without using up a draw.
int BaseScene::randomInt(int a, int b) {
    if (b <= a) return a;
    // Widened first because the difference of two ints can overflow, as from -2000000000 to
    // 2000000000.
    const long long rango = static_cast<long long>(b) - static_cast<long long>(a);
    // Reduced as an unsigned 32-bit value, so the result never falls below a.
    const auto r = static_cast<uint32_t>(engine::Rand48::game().nextNonNegative());
    return static_cast<int>(static_cast<long long>(a) + static_cast<long long>(r % static_cast<unsigned long long>(rango)));
}

// Scales one draw between the bounds: 0.25 between 2 and 6 gives 3. Reversed bounds work too,
// unlike in randomInt.
float BaseScene::getFloat(float a, float b) {
    const float r = static_cast<float>(engine::Rand48::game().nextDouble());
    return a + r * (b - a);
}
