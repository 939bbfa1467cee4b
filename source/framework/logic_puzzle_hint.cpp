// LogicPuzzleScene's hint runner and in-scene tutorial: see the header and puzzle_hint.h.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_hint.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_hint_steps.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_tutorial.h"
#include "source/framework/logic_puzzle_scene.h"

namespace {

std::string localised(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key, key); }

PuzzlePiece* findPiece(engine::Node* under, int piece) {
    for (engine::Node* child : under->getChildren()) {
        if (auto* p = dynamic_cast<PuzzlePiece*>(child); p && p->getPieceId() == piece) return p;
        if (PuzzlePiece* deeper = findPiece(child, piece)) return deeper;
    }
    return nullptr;
}

}  // namespace

const puzzle::HintScript& LogicPuzzleScene::hintScript() const {
    static const puzzle::HintScript none;
    return none;
}

engine::Sprite* LogicPuzzleScene::pieceSprite(int piece) const {
    return findPiece(const_cast<LogicPuzzleScene*>(this), piece);
}

// ---- starting and ending ------------------------------------------------------------------------

void LogicPuzzleScene::hintGranted() {
    using Kind = puzzle::Hint::Kind;
    puzzle::Hint asked = hint();
    if (asked.kind == Kind::Panels) {
        plan_ = std::move(asked);
        beginHint(nullptr, 0.f, true);
        if (plan_.drawnPanels > 0) {
            std::vector<engine::Node*> rows;
            for (int i = 0; i < plan_.drawnPanels; ++i)
                if (engine::Node* row = drawHintPanel(i)) rows.push_back(row);
            LayerHintSteps::mostrar(rows);
        } else if (!plan_.panels.empty()) {
            LayerHint::mostrar(localised(plan_.panels.front()));
        }
        return;
    }
    if (asked.kind == Kind::None) return;
    stopHintTimer();
    glow(nullptr);
    buildPuzzle();
    // Back at the start: the moves logged before lead nowhere from here.
    log_.clear();
    hideDeadEnd();
    // The hint plays the level again from its start, also after a game over (the panel's hint
    // button): its outcome must count like any other.
    terminado = false;
    exito = false;
    gameOver = false;
    pauseTicks_ = 0;
    textShown_ = false;
    // Asked again on the rebuilt puzzle: what it says may depend on the position.
    plan_ = hint();
    if (plan_.kind == Kind::Script) {
        LayerHintOk::mostrar(true);
        beginHint(ENGINE_SELECTOR(LogicPuzzleScene::hintTick), hintStepSeconds(), false);
        return;
    }
    // A guide: the player plays, so the notice lets touches through. A first move glows after a
    // moment, so the player sees the puzzle start again; a first text shows at once.
    LayerHintOk::mostrar(false);
    const bool textFirst = !plan_.steps.empty() && plan_.steps.front().move.isPause();
    beginHint(textFirst ? nullptr : ENGINE_SELECTOR(LogicPuzzleScene::guideStart), plan_.firstStepSeconds, true);
    if (!plan_.notice.empty()) {
        LayerInfo* info = LayerInfo::mostrar(localised(plan_.notice));
        if (info && !plan_.noticePicture.empty()) {
            if (engine::Sprite* picture = engine::Sprite::create(plan_.noticePicture)) {
                picture->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::ScaleBy::create(0.5f, 0.9f), engine::ScaleBy::create(0.5f, 1.f / 0.9f)})));
                info->setSprite(picture);
            }
        }
    }
    if (textFirst) showGuideStep();
}

void LogicPuzzleScene::hintEnded() {
    pauseTicks_ = 0;
    textShown_ = false;
    plan_ = puzzle::Hint();
}

// ---- a script ------------------------------------------------------------------------------------

void LogicPuzzleScene::hintTick(float dt) {
    (void)dt;
    if (moving()) return;  // the step waits for the pieces; it is not used up
    const int count = static_cast<int>(plan_.steps.size());
    const int paso = getPasoHint();
    if (textShown_) {
        LayerInfo::ocultar(nullptr);
        textShown_ = false;
    }
    if (paso < 1 || paso > count) {
        // Past the last step, or stopped: the script is over. The notice stays until the player
        // closes it, unless the script finished the level (the success ended the hint).
        stopHintTimer();
        return;
    }
    const puzzle::Hint::Step& step = plan_.steps[static_cast<std::size_t>(paso - 1)];
    if (!step.text.empty() && pauseTicks_ == 0) {
        Info(localised(step.text));
        textShown_ = true;
    }
    if (step.move.isPause()) {
        if (++pauseTicks_ < step.move.ticks) return;
        pauseTicks_ = 0;
        setPasoHint(paso + 1);
        return;
    }
    setPasoHint(paso + 1);
    play(step.move);
}

// ---- a guide -------------------------------------------------------------------------------------

void LogicPuzzleScene::guideStart(float dt) {
    (void)dt;
    showGuideStep();
}

int LogicPuzzleScene::guideTapIndex() const {
    if (plan_.kind != puzzle::Hint::Kind::Guide || !estaEnHint()) return -1;
    for (int i = std::max(0, getPasoHint() - 1); i < static_cast<int>(plan_.steps.size()); ++i)
        if (!plan_.steps[static_cast<std::size_t>(i)].move.isPause()) return i;
    return -1;
}

int LogicPuzzleScene::guidedPiece() const {
    const int i = guideTapIndex();
    return i < 0 ? -1 : plan_.steps[static_cast<std::size_t>(i)].move.piece;
}

void LogicPuzzleScene::showGuideStep() {
    if (plan_.kind != puzzle::Hint::Kind::Guide || !estaEnHint()) return;
    plan_ = hint();
    const int paso = getPasoHint();
    if (paso < 1 || paso > static_cast<int>(plan_.steps.size())) {
        HintStop(nullptr);
        return;
    }
    const puzzle::Hint::Step& step = plan_.steps[static_cast<std::size_t>(paso - 1)];
    LayerHintWithButton::ocultar(nullptr);
    if (!step.text.empty()) LayerHintWithButton::mostrar(localised(step.text));
    glow(step.move.isPause() ? nullptr : pieceSprite(step.move.piece));
}

bool LogicPuzzleScene::guideTakes(const puzzle::HintStep& step) {
    const int asked = guideTapIndex();
    if (asked < 0) return false;
    const bool follows = puzzle::Hint::follows(plan_.steps[static_cast<std::size_t>(asked)].move, step);
    if (!follows && plan_.offGuide == puzzle::Hint::OffGuide::Ignore) return true;
    const std::string leave = plan_.leaveText;
    perform(step);
    // A move the level refused changes nothing: the guide still waits for its move.
    if (!moveTaken() || !estaEnHint()) return true;
    if (!follows) {
        HintStop(nullptr);
        if (!leave.empty()) Info(localised(leave));
        return true;
    }
    setPasoHint(asked + 2);
    glow(nullptr);
    // The first glow may not have come yet: the step after this one shows now.
    stopHintTimer();
    showGuideStep();
    return true;
}

void LogicPuzzleScene::HintNext(engine::Node* sender) {
    (void)sender;
    if (plan_.kind != puzzle::Hint::Kind::Guide || !estaEnHint()) return;
    const int paso = getPasoHint();
    if (paso < 1 || paso > static_cast<int>(plan_.steps.size())) return;
    if (!plan_.steps[static_cast<std::size_t>(paso - 1)].move.isPause()) {
        // A move's text was read: the move is still awaited.
        LayerHintWithButton::ocultar(nullptr);
        return;
    }
    setPasoHint(paso + 1);
    showGuideStep();
}

// ---- the tutorial ---------------------------------------------------------------------------------

const std::vector<LogicPuzzleScene::TutorialStep>& LogicPuzzleScene::tutorialSteps() const {
    static const std::vector<TutorialStep> none;
    return none;
}

void LogicPuzzleScene::HelpClose(engine::Node* sender) {
    (void)sender;
    // A first visit opens the help board by itself; once it is closed the tutorial shows the
    // level's pieces. Later visits, and help asked for later, leave it alone.
    if (getJugadoAntes() || tutorialShown_ || estaEnHint() || terminado) return;
    startTutorial();
}

void LogicPuzzleScene::startTutorial() {
    if (tutorialSteps().empty() || estaEnTutorial()) return;
    tutorialShown_ = true;
    TutorialStart(nullptr);
    // The tutorial box brings its own "next" beside it: the base's one would stand where the
    // hint button comes back, and a tap too many there would ask for a hint.
    esconder(getBotonSkip());
    engine::Sprite* hand = engine::Sprite::create("ui/hand.png");
    if (hand) addChild(hand, Z_TUTORIAL_HAND);
    beginTutorial(hand);
    showTutorialStep();
}

void LogicPuzzleScene::TutorialNext(engine::Node* sender) {
    (void)sender;
    if (!estaEnTutorial()) return;
    setPasoTutorial(getPasoTutorial() + 1);
    showTutorialStep();
}

void LogicPuzzleScene::showTutorialStep() {
    const std::vector<TutorialStep>& steps = tutorialSteps();
    const int paso = getPasoTutorial();
    if (paso < 0 || paso >= static_cast<int>(steps.size())) {
        TutorialStop(nullptr);
        return;
    }
    const TutorialStep& st = steps[static_cast<std::size_t>(paso)];
    LayerTutorial::ocultar();
    LayerTutorial* box = LayerTutorial::mostrar(LanguageManager::getInstance()->getStringForKey(st.key, st.fallback));
    if (box && st.picture && *st.picture && box->getCanvas()) {
        if (engine::Sprite* picture = engine::Sprite::create(st.picture)) {
            box->setSprite(picture);
            // A piece is drawn at its size in the level, far smaller than the box: shown at the
            // box's own rule it would be a speck, so it fills the space under the text.
            const engine::Size cs = box->getCanvas()->getContentSize();
            const engine::Size ps = picture->getContentSize();
            if (ps.width > 0.f && ps.height > 0.f)
                picture->setScale(std::min(0.35f * cs.width / ps.width, 0.4f * cs.height / ps.height));
        }
    }
    engine::Node* hand = getNodoTutorial();
    engine::Node* target = st.handOn >= 0 ? pieceSprite(st.handOn) : nullptr;
    if (hand && target) {
        hand->stopAllActions();
        hand->runAction(engine::MoveTo::create(tutorialHandSeconds(), target->getPosition()));
    }
}
