// BaseScene: the layer every puzzle scene derives from.
//
// It owns what all puzzles share: the back, help and hint buttons with the hint counter badge,
// the optional retry and share buttons, toasts, the help board opened by itself on a level's
// first visit, the reminder that a hint may help (visits 6, 10, 15 and 20 of an unsolved Logic
// level while a hint is owned), whether a hint costs a unit, and the success and game-over flow
// with its records, analytics and ads. A puzzle supplies its model and pieces, sets a few flags
// (exito, gameOver, estrellas, the texts) and calls the base at fixed points:
// - before init(): whoever builds the scene gives it the level it plays (setLevelNumber: the
//   Logic level from the level table, the quiz kind's scene number); the base keys the hint
//   ownership, the visits and the results by it;
// - init(): the puzzle's own first calls BaseScene::init(), then sets nombreEscena, tipoNivel,
//   textoHelp and, where wanted, mostrarRetry or mostrarCompartir;
// - onEnterTransitionDidFinish(): the puzzle's own calls the base's;
// - after each move: set exito or gameOver, then checkFinish(nullptr);
// - the hint: the base asks for it and pays (HintCallback, final), then calls hintGranted(); the
//   Logic levels' runner (LogicPuzzleScene) and the quiz scenes supply that hook. HintStop ends
//   any hint (its timer, its glowing piece, its popups) and then calls hintEnded(). The hint's
//   state (enHint, pasoHint, selectorHint, the glowing sprite) is private: the runners reach it
//   through beginHint(), setPasoHint(), glow() and stopHintTimer(). A level finished while a
//   hint runs ends the hint as its success panel opens (Success calls HintStop).
//
// Decisions
// - The instance is the one registry PuzzleHooks::current(), set by the scene initialised last;
//   getInstance() is a view of it. A scene clears it only when it still points at itself: a
//   Retry builds the new scene before the old one goes, with or without a cross-fade.
// - A hint is paid through LayerGastarPista::cobrarPista, which never takes the counter below
//   zero. When nothing could be paid (the counter changed while the question was open) the hint
//   is not granted: no sound, the buttons stay, and pistaConcedida() is false so the puzzle does
//   not start its script.
// - When the exit transition starts, the layer's actions and timers are both stopped, so a
//   delayed help board, hint reminder or hint step never runs on the way out.
// - On leaving the stage the music is stopped only when it is still the one that played when
//   the exit began: a screen that started its own music in the meantime keeps it.
// - The hint sprite, the hand's tint action and the in-scene tutorial's node are held with a
//   reference while stored, and forgotten when they are done with (HintStop, TutorialStop, the
//   toast's end), so nothing is ever stopped or removed twice.
// - randomInt(a, b) with b <= a returns a; otherwise a + a non-negative draw modulo (b - a), so
//   the result is always in [a, b).
#pragma once

#include <string>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/types.h"
#include "source/app/tags.h"
#include "source/app/variables.h"
#include "source/framework/boton.h"
#include "source/framework/puzzle_hooks.h"

class BaseScene : public engine::Layer, public PuzzleHooks {
public:
    static constexpr int TAG_HAND = tags::TAG_HAND;
    static constexpr float HELP_DELAY = 0.5f;
    static constexpr float REMINDER_DELAY = 0.5f;
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr float TOAST_SLIDE = 0.5f;
    static constexpr float TOAST_STAY = 2.f;
    static constexpr int Z_BUTTONS = 31;
    static constexpr int Z_RETRY = 30;
    static constexpr int Z_SHARE = 28;
    static constexpr int Z_TOAST = 20;
    static constexpr int Z_GAME_OVER = 40;
    static constexpr int PASO_HINT_CANCELADO = 100;
    static constexpr const char* SOUND_CLICK = "sounds/ui/click1.mp3";
    static constexpr const char* SOUND_HELP = "sounds/ui/popup_open.mp3";
    static constexpr const char* SOUND_HINT = "sounds/hint.mp3";
    static constexpr const char* IMAGE_HINT = "ui/hint.png";
    static constexpr const char* IMAGE_HINT_OWNED = "ui/hint_eye.png";

    /// The puzzle scene initialised last that has not gone yet, or null.
    /// A view of the one registry of the current puzzle, PuzzleHooks::current().
    static BaseScene* getInstance() { return dynamic_cast<BaseScene*>(PuzzleHooks::current()); }

    bool init() override;
    const char* typeName() const override { return "BaseScene"; }
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    /// The scene itself claims no touch (its pieces do).
    bool onTouchBegan(engine::Touch* touch) override;
    /// The back key does nothing in a puzzle: the player leaves through the back button.
    void onKeyReleased(engine::KeyCode key) override;

    // ---- the virtual operations puzzles override, in this order -------------------------------
    /// Leaves for the selector of the level's kind (0.5 s cross-fade).
    virtual void Back(engine::Node* sender);
    /// Empty here: each puzzle restarts itself.
    void Retry(engine::Node* sender) override;
    /// Shows the help board with textoHelp.
    virtual void Help(engine::Node* sender);
    /// The hint button: a free replay of an owned hint, the spend question, or nothing.
    void Hint(engine::Node* sender) override;
    /// The answer to the spend question (true also for a free replay): pays, then hintGranted()
    /// or hintDeclined().
    void HintCallback(bool accepted) final;
    /// Shows the success panel once, and records a Logic level's first result.
    virtual void Success();
    /// Runs the outcome the puzzle has set (gameOver, exito) and logs the check.
    virtual void checkFinish(engine::Node* sender);
    /// Shows the game-over panel once and asks for an interstitial.
    virtual void GameOver();
    /// Ends the hint: buttons back, timer cancelled, the glow off, hint popups hidden; then
    /// hintEnded().
    void HintStop(engine::Node* sender) final;
    /// Empty here.
    void HintNext(engine::Node* sender) override;
    /// Shows the skip button and moves the common buttons away.
    void TutorialStart(engine::Node* sender);
    /// Ends the in-scene tutorial.
    void TutorialStop(engine::Node* sender) override;
    /// Empty here.
    void TutorialNext(engine::Node* sender) override;
    /// Empty here.
    void HelpClose(engine::Node* sender) override;
    /// Shows the information box with a text.
    virtual void Info(std::string text);
    /// Slides a toast up from the bottom edge; it stays 2 s and removes itself.
    virtual void ShowToast(std::string text);

    // ---- helpers --------------------------------------------------------------------------------
    void setStars(int stars) { estrellas = stars; }
    int getEstrellas() const { return estrellas; }
    int getStars() const { return estrellas; }
    bool estaEnHint() const { return enHint; }
    /// True when the last accepted HintCallback granted a hint (owned, or paid now).
    bool pistaConcedida() const { return pistaConcedida_; }
    bool estaTerminado() const { return terminado; }
    /// A new pointing hand that jumps in place for ever; the caller adds it.
    engine::Sprite* getHand();
    /// Makes a sprite pulse between the tint (100, 50, 50) and white for ever.
    void setHand(engine::Sprite* sprite);
    engine::Action* getAccionMano() const { return accionMano.get(); }
    /// A point designed on the 960 x 640 canvas, in the visible size.
    engine::Vec2 convertirAVisible(const engine::Vec2& p) const;
    /// Level 1 always; level n > 1 once level n - 1 is solved. The kind is ignored.
    static bool getNivelJugable(int n, TipoNivel kind);
    /// The smallest Logic level (from 1) that is not solved.
    static int getPrimerNivelNoSuperadoLogica();
    /// A number in [a, b) from the game's random stream; a when b <= a.
    static int randomInt(int a, int b);
    /// a + r (b - a) with r uniform in [0, 1) from the game's random stream.
    static float getFloat(float a, float b);

    // ---- steps of the flows (public for the puzzles and their tests) ----------------------------
    void mostrarRetryEnNivel();
    void mostrarCompartirEnWhatssap();
    void gestionarNivelJugado();
    void updateHintCounter();
    /// Shows the hint reminder (a timer callback).
    void mostrarPanelUsarPista(float dt);
    /// The retry button: Retry, the RELOAD event, an interstitial.
    void ReloadWithAd(engine::Node* sender);
    /// The share button: nothing.
    void shareButton(engine::Node* sender);

    // ---- read access for the puzzles' tests --------------------------------------------------------
    Boton* getBotonBack() const { return botonBack; }
    Boton* getBotonHelp() const { return botonHelp; }
    Boton* getBotonHint() const { return botonHint; }
    Boton* getBotonRetry() const { return botonRetry; }
    Boton* getBotonCompartir() const { return botonCompartir; }
    Boton* getBotonSkip() const { return botonSkip; }
    engine::Sprite* getContadorHints() const { return contadorHints; }
    engine::Sprite* getToast() const { return toast; }
    TipoNivel getTipoNivel() const { return tipoNivel; }
    const std::string& getNombreEscena() const { return nombreEscena; }
    /// The level this scene plays (1 to 14 a Logic level, 15 to 17 a quiz kind), -1 when none
    /// was given.
    int getLevelNumber() const { return levelNumber; }
    /// Given by whoever builds the scene, before init().
    void setLevelNumber(int number) { levelNumber = number; }
    bool getJugadoAntes() const { return jugadoAntes; }
    int getPasoHint() const { return pasoHint; }
    /// The sprite glowing for the hint, or null.
    engine::Sprite* getSpriteHint() const { return spriteHint.get(); }
    bool estaEnTutorial() const { return enTutorial; }
    int getPasoTutorial() const { return pasoTutorial; }
    engine::Node* getNodoTutorial() const { return nodoTutorial.get(); }

    /// Use the puzzles' create(); public only so they can allocate.
    BaseScene() = default;

protected:
    ~BaseScene() override;

    /// Where the hint, help and back buttons stand while nothing hides them.
    void colocarBotones();
    /// The retry button's place.
    void colocarRetry();
    /// Moves a button out of sight (hint, tutorial).
    static void esconder(engine::Node* node);
    /// The help board on a first visit (a timer callback).
    void gestionarNivelJugadoProgramado(float dt);

    // ---- the hint's and the tutorial's runners ----------------------------------------------------
    /// The hint was granted and paid: run it. Empty here.
    virtual void hintGranted() {}
    /// The spend question was closed without a hint. Empty here.
    virtual void hintDeclined() {}
    /// HintStop has ended the hint. Empty here.
    virtual void hintEnded() {}
    /// The hint starts: in hint, step 1, and (when tick is set) the hint's one timer, replacing
    /// any: every `seconds`, or once after them.
    void beginHint(engine::ScheduleSelector tick, float seconds, bool once);
    void setPasoHint(int step) { pasoHint = step; }
    /// Cancels the hint's timer, if any; the hint itself goes on.
    void stopHintTimer();
    /// True while the hint's timer is scheduled.
    bool hintTimerRunning() const { return selectorHint && isScheduled(selectorHint); }
    /// Makes a sprite glow as the hint's piece (setHand), ending any glow before; null ends it.
    void glow(engine::Sprite* sprite);
    /// The in-scene tutorial starts (step 0) with its pointing node, held until TutorialStop.
    void beginTutorial(engine::Node* hand);
    void setPasoTutorial(int step) { pasoTutorial = step; }

    std::string nombreEscena = "BaseScene";
    TipoNivel tipoNivel = LOGICA;
    int levelNumber = -1;
    engine::Size winSize;
    engine::Size visibleSize;
    bool exito = false;
    bool gameOver = false;
    bool gameOverMin = false;
    bool mostrarRetry = false;
    std::string textoHelp;
    std::string imagenHelp;  // a picture under the help text ("" for none)
    std::string textoGameOver;
    std::string textoExito;
    int estrellas = 3;
    bool terminado = false;
    bool jugadoAntes = false;
    bool mostrarCompartir = false;
    Boton* botonCompartir = nullptr;  // the buttons are children of the scene
    Boton* botonHint = nullptr;
    Boton* botonHelp = nullptr;
    Boton* botonBack = nullptr;
    Boton* botonSkip = nullptr;
    Boton* botonRetry = nullptr;
    engine::Sprite* toast = nullptr;          // the newest toast panel while it is shown
    engine::Sprite* contadorHints = nullptr;  // a child of the hint button

private:
    bool enHint = false;
    int pasoHint = 0;
    engine::RefPtr<engine::Sprite> spriteHint;
    engine::RefPtr<engine::Action> accionMano;
    engine::ScheduleSelector selectorHint = nullptr;
    int pasoTutorial = 0;
    engine::RefPtr<engine::Node> nodoTutorial;
    bool enTutorial = false;
    bool pistaConcedida_ = false;
    std::string musicaAlSalir_;
    bool salidaEmpezada_ = false;
};
