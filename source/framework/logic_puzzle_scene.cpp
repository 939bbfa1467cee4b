// LogicPuzzleScene: see the header.
#include "source/framework/logic_puzzle_scene.h"

#include <cstddef>

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_layout.h"
#include "source/framework/puzzle_piece.h"

bool LogicPuzzleScene::init() {
    // Before the base builds its buttons, so they and the pieces share one scale.
    layout::applyContentScale();
    if (!BaseScene::init()) return false;
    const PuzzleInfo& info = puzzleInfo();
    nombreEscena = level_ ? level_->sceneName : typeName();
    tipoNivel = LOGICA;
    LanguageManager* texts = LanguageManager::getInstance();
    textoHelp = texts->getStringForKey(info.helpKey, info.helpKey);
    imagenHelp = info.helpPicture ? info.helpPicture : "";
    if (info.successKey && *info.successKey) textoExito = texts->getStringForKey(info.successKey, info.successKey);
    mostrarRetry = info.retryButton;
    if (info.background && *info.background) {
        background_ = engine::Sprite::create(info.background);
        layout::coverScreen(background_);
        if (background_) addChild(background_, BACKGROUND_Z);
    }
    buildScenery();
    buildPuzzle();
    return true;
}

void LogicPuzzleScene::onEnterTransitionDidFinish() {
    const char* music = puzzleInfo().music;
    if (music && *music) engine::Audio::instance().playBackgroundMusic(music, true);
    BaseScene::onEnterTransitionDidFinish();
}

void LogicPuzzleScene::Retry(engine::Node* sender) {
    (void)sender;
    if (engine::Scene* next = freshScene())
        engine::Director::getInstance()->replaceSceneWithFade(next, RETRY_FADE_SECONDS);
}

// ---- the road of every tap ----------------------------------------------------------------------

void LogicPuzzleScene::pieceTapped(engine::Node* sender) {
    if (auto* piece = dynamic_cast<PuzzlePiece*>(sender)) play(puzzle::HintStep::tap(piece->getPieceId()));
}

void LogicPuzzleScene::play(const puzzle::HintStep& step) {
    if (step.isPause() || holdsInput(step.piece)) return;
    if (guideTakes(step)) return;
    perform(step);
}

// ---- the finish step -----------------------------------------------------------------------------

void LogicPuzzleScene::checkFinish() {
    if (!settled()) return;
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
