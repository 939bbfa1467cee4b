// LogicPuzzleScene: see the header.
#include "source/framework/logic_puzzle_scene.h"

#include <cstddef>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/nine_slice.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_game_over.h"
#include "source/framework/puzzle_layout.h"
#include "source/framework/puzzle_piece.h"

// A failed base set-up stops here with false, and LogicPuzzle::create then releases the puzzle and
// returns null.
bool LogicPuzzleScene::init() {
    // Before the base builds its buttons, so they and the pieces share one scale.
    layout::applyContentScale();
    if (!BaseScene::init()) return false;
    const PuzzleInfo& info = puzzleInfo();
    // A scene created without a table row goes by its own type name.
    nombreEscena = level_ ? level_->sceneName : typeName();
    tipoNivel = LOGICA;
    LanguageManager* texts = LanguageManager::getInstance();
    textoHelp = texts->getStringForKey(info.helpKey, info.helpKey);
    imagenHelp = info.helpPicture ? info.helpPicture : "";
    // With no success key, textoExito keeps whatever the base gave it.
    if (info.successKey && *info.successKey) textoExito = texts->getStringForKey(info.successKey, info.successKey);
    // Set before showUndoButton() below, because undoButtonPlace() reads it to choose the button's
    // column.
    mostrarRetry = info.retryButton;
    if (info.background && *info.background) {
        background_ = engine::Sprite::create(info.background);
        layout::coverScreen(background_);
        if (background_) addChild(background_, BACKGROUND_Z);
    }
    buildScenery();
    buildPuzzle();
    // Asked once, after buildPuzzle() has given the model a position to copy; a null answer turns
    // off the button, the move log and the dead-end check for the scene's life.
    undoable_ = snapshot() != nullptr;
    if (undoable_) showUndoButton();
    return true;
}

void LogicPuzzleScene::onEnterTransitionDidFinish() {
    const char* music = puzzleInfo().music;
    if (music && *music) engine::Audio::instance().playBackgroundMusic(music, true);
    BaseScene::onEnterTransitionDidFinish();
}

void LogicPuzzleScene::Retry(engine::Node* sender) {
    (void)sender;
    // When no new scene can be built, the present one simply stays.
    if (engine::Scene* next = freshScene())
        engine::Director::getInstance()->replaceSceneWithFade(next, RETRY_FADE_SECONDS);
}

// ---- the road of every tap ----------------------------------------------------------------------

void LogicPuzzleScene::pieceTapped(engine::Node* sender) {
    if (auto* piece = dynamic_cast<PuzzlePiece*>(sender)) play(puzzle::HintStep::tap(piece->getPieceId()));
}

// Held pieces are filtered first, so a running guide never sees their taps. When guideTakes()
// answers true it has already performed or dropped the step, and performing it here too would move
// twice.
void LogicPuzzleScene::play(const puzzle::HintStep& step) {
    if (step.isPause() || holdsInput(step.piece)) return;
    if (guideTakes(step)) return;
    // The hint's own moves are not logged: it plays from the start and undo is off meanwhile.
    std::unique_ptr<Snapshot> before = undoable_ && !estaEnHint() ? snapshot() : nullptr;
    perform(step);
    recordMove(std::move(before));
}

// The position is compared right after the move, so perform() must change the model at once and
// not when its animation ends. Moves A to B to C leave A and B in the log, and Undo at C restores
// B; a refused tap leaves the position equal and adds nothing.
void LogicPuzzleScene::recordMove(std::unique_ptr<Snapshot> before) {
    if (!before || !undoable_ || estaEnHint()) return;
    const std::unique_ptr<Snapshot> after = snapshot();
    if (after && !after->same(*before)) log_.push_back(std::move(before));
}

// ---- the finish step -----------------------------------------------------------------------------

void LogicPuzzleScene::checkFinish() {
    // The flags must be set before the base's flow runs, since it acts on them. A position neither
    // won nor lost reaches the base with the flags untouched.
    if (settled()) {
        const puzzle::Outcome o = outcome();
        if (o.isWon()) {
            estrellas = o.stars;
            exito = true;
        } else if (o.isLost()) {
            textoGameOver = LanguageManager::getInstance()->getStringForKey(o.lossText);
            gameOver = true;
        }
        BaseScene::checkFinish(nullptr);
    }
    // Also on a position not worth judging (five frogs with the middle stone taken): a dead end
    // needs no verdict.
    if (undoable_ && !estaEnHint() && !deadEndNotice_ && !animating() && outcome().isPlaying() && deadEnd()) showDeadEnd();
}

// ---- the move log and Undo -------------------------------------------------------------------------

bool LogicPuzzleScene::canUndo() const {
    // A loss does not bar undo, only a win does.
    return undoable_ && !log_.empty() && !animating() && !estaEnHint() && !exito && !hintScriptRunning();
}

void LogicPuzzleScene::Undo(engine::Node* sender) {
    (void)sender;
    if (!canUndo()) return;
    // Moved out of the log before the pop, so the snapshot stays alive until restore() has used
    // it.
    const std::unique_ptr<Snapshot> last = std::move(log_.back());
    log_.pop_back();
    // The old notice has to go first: showDeadEnd() does nothing while one is up, so the check at
    // the end could not show a new one.
    hideDeadEnd();
    // Undo after a loss: the panel goes (Ctrl+Z behind it, or its own button after closing it).
    for (engine::Node* child : std::vector<engine::Node*>(getChildren()))
        if (auto* panel = dynamic_cast<LayerGameOver*>(child)) panel->close(nullptr);
    // exito needs no reset, as canUndo() has already turned away a won level.
    terminado = false;
    gameOver = false;
    restore(*last);
    // Two moves into a dead end: the position one back may be one too.
    if (outcome().isPlaying() && deadEnd()) showDeadEnd();
}

void LogicPuzzleScene::onKeyPressed(engine::KeyCode key) {
    if (key == engine::KeyCode::Undo) Undo(nullptr);
}

void LogicPuzzleScene::showUndoButton() {
    if (botonUndo_) return;
    botonUndo_ = Boton::createBoton(this, &LogicPuzzleScene::Undo, IMAGE_UNDO);
    if (!botonUndo_) return;
    botonUndo_->setSound(SOUND_CLICK);
    botonUndo_->setPosition(undoButtonPlace());
    addChild(botonUndo_, Z_UNDO);
}

engine::Vec2 LogicPuzzleScene::undoButtonPlace() const {
    // On a view 1000 wide and 600 high this gives (700, 540) beside Retry, or (800, 540) without
    // it.
    return engine::Vec2((mostrarRetry ? 0.7f : 0.8f) * visibleSize.width, 0.9f * visibleSize.height);
}

void LogicPuzzleScene::showDeadEnd() {
    if (deadEndNotice_) return;
    engine::NineSliceSprite* panel = engine::NineSliceSprite::create("ui/levels/panel.png");
    if (!panel) return;
    panel->setPreferredSize(engine::Size(0.62f * visibleSize.width, 0.15f * visibleSize.height));
    panel->setPosition(engine::Vec2(0.5f * visibleSize.width, 0.1f * visibleSize.height));
    // Read after the resize, so the fractions below are shares of the stretched panel.
    const engine::Size ps = panel->getContentSize();
    const std::string text = LanguageManager::getInstance()->getStringForKey(TEXT_DEAD_END, TEXT_DEAD_END);
    // Centred at 0.37 with a width of 0.66, the text spans 0.04 to 0.70 of the panel, which leaves
    // the right end for the buttons at 0.77 and 0.9.
    if (engine::Label* label = engine::Label::createWithTTF(text, GetFont(), 20.f,
                                                            engine::Size(0.66f * ps.width, 0.85f * ps.height),
                                                            engine::TextHAlign::Center, engine::TextVAlign::Center)) {
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        label->setPosition(engine::Vec2(0.37f * ps.width, 0.5f * ps.height));
        panel->addChild(label, 1);
    }
    auto button = [&](Boton* b, float x) {
        if (!b) return;
        b->setSound(SOUND_CLICK);
        b->setScale(0.8f);
        b->setPosition(engine::Vec2(x * ps.width, 0.5f * ps.height));
        panel->addChild(b, 1);
    };
    button(Boton::createBoton(this, &LogicPuzzleScene::Undo, IMAGE_UNDO), 0.77f);
    button(Boton::createBoton(this, &BaseScene::ReloadWithAd, "ui/reload2.png"), 0.9f);
    addChild(panel, Z_DEAD_END);
    deadEndNotice_ = panel;
}

void LogicPuzzleScene::hideDeadEnd() {
    if (!deadEndNotice_) return;
    // Removal ends the scene's hold on the panel, so the pointer is cleared with it; left set, it
    // would dangle and keep later notices from showing.
    deadEndNotice_->removeFromParentAndCleanup(true);
    deadEndNotice_ = nullptr;
}
