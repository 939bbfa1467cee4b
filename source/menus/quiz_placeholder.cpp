/*
 * Runs a quiz scene reduced to two buttons. Building it takes the level from Variables, reads
 * whether that level was solved, counts the attempt and lays out the buttons. The first answer
 * sets respondido_ and so decides the outcome: a first solve goes to the prize wheel, the other
 * results go to the base's checkFinish. A granted hint pulses the right button and hands control
 * back through HintStop.
 */
#include "source/menus/quiz_placeholder.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/sqlite_helper.h"
#include "source/app/variables.h"
#include "source/menus/layer_ganar_item.h"

namespace {
constexpr int kSeries = 15;
constexpr int kPsico = 16;
constexpr int kFrutas = 17;
constexpr int TAG_PULSO_HINT = 7001;
}  // namespace

// The single list of valid quiz numbers: scene and initQuiz both test a number by asking for its
// name, so a new quiz needs its case here.
const char* QuizPlaceholder::nombreQuiz(int escena) {
    switch (escena) {
        case kSeries: return "SeriesScene";
        case kPsico: return "PsicoScene";
        case kFrutas: return "FrutasScene";
        default: return "";
    }
}

QuizPlaceholder* QuizPlaceholder::create(int escena) {
    auto* layer = new QuizPlaceholder();
    // initQuiz calls BaseScene::init itself, after checking the number, so no separate init call
    // belongs here.
    if (!layer->initQuiz(escena)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* QuizPlaceholder::scene(int escena) {
    if (nombreQuiz(escena)[0] == '\0') return nullptr;
    engine::Scene* s = engine::Scene::create();
    QuizPlaceholder* layer = create(escena);
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

bool QuizPlaceholder::initQuiz(int escena) {
    if (nombreQuiz(escena)[0] == '\0' || !BaseScene::init()) return false;
    escena_ = escena;
    nombreEscena = nombreQuiz(escena);
    tipoNivel = ELIXIR;
    mostrarRetry = true;
    textoHelp = "This quiz is not built yet: pick the right or the wrong answer.";
    textoGameOver = "Sorry, you chose an incorrect answer";

    idNivel_ = Variables::LEVELS_ELIXIR_CLICKADO;
    char sql[96];
    std::snprintf(sql, sizeof sql, "SELECT * from niveles where idnivel=%i", idNivel_);
    // If no row matches, the callback does not run and superadoAntes_ stays false: the level then
    // counts as unsolved.
    SQLiteHelper::execute(sql, [this](const SQLRow& row) {
        superadoAntes_ = row.integer("superado") == 1;
        tipo_ = row.integer("tiponivel");
        return 0;
    });
    LogicSQLHelper::getInstance()->sumarIntentoSQL(idNivel_);

    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B(229, 209, 170, 255), vs.width, vs.height), -1);
    const std::string titulo = std::string(nombreEscena) + " - level " + std::to_string(idNivel_) +
                               (superadoAntes_ ? " (solved)" : "");
    if (engine::Label* label = engine::Label::createWithTTF(titulo, GetFont(), 44.f)) {
        label->setTextColor(engine::Color4B(111, 74, 32, 255));
        label->setPosition(vs.width / 2.f, 0.68f * vs.height);
        addChild(label, 1);
    }
    botonAcertar_ = Boton::createBoton(this, &QuizPlaceholder::acertar, "ui/ok.png");
    botonFallar_ = Boton::createBoton(this, &QuizPlaceholder::fallar, "ui/close.png");
    const struct {
        Boton* boton;
        const char* texto;
        float x;
    } botones[] = {{botonAcertar_, "Right answer", 0.33f}, {botonFallar_, "Wrong answer", 0.67f}};
    // A missing label is tolerated, but a missing button fails the whole scene, since both answers
    // must be available.
    for (const auto& b : botones) {
        if (!b.boton) return false;
        b.boton->setPosition(b.x * vs.width, 0.4f * vs.height);
        b.boton->setSound("sounds/ui/elegirrespuesta.mp3");
        addChild(b.boton, 5);
        if (engine::Label* label = engine::Label::createWithTTF(b.texto, GetFont(), 30.f)) {
            label->setTextColor(engine::Color4B(111, 74, 32, 255));
            // The text is centred 30 units below the button's lower edge: for a button 100 high,
            // 80 below its centre.
            label->setPosition(b.x * vs.width, 0.4f * vs.height - 0.5f * b.boton->getContentSize().height - 30.f);
            addChild(label, 5);
        }
    }
    return true;
}

void QuizPlaceholder::onEnterTransitionDidFinish() { BaseScene::onEnterTransitionDidFinish(); }

void QuizPlaceholder::acertar(engine::Node* sender) {
    (void)sender;
    if (respondido_ || terminado) return;
    // Set before the branch because the first-solve path returns without calling checkFinish, and
    // a second tap must not store or show anything again.
    respondido_ = true;
    if (!superadoAntes_) {
        // The map pays once it sees the pending record; the wheel refines the elixirs won.
        LogicSQLHelper::getInstance()->setAnimacionDesbloqueoPendiente(true, idNivel_, 1);
        LayerGanarItem::mostrar(REWARD);
        return;
    }
    exito = true;
    checkFinish(nullptr);
}

void QuizPlaceholder::fallar(engine::Node* sender) {
    (void)sender;
    if (respondido_ || terminado) return;
    respondido_ = true;
    gameOver = true;
    checkFinish(nullptr);
}

void QuizPlaceholder::HintCallback(bool accepted) {
    BaseScene::HintCallback(accepted);
    if (!accepted || !pistaConcedida() || !botonAcertar_) return;
    enHint = true;
    // A hint granted during a running pulse starts afresh; stopping the old sequence also drops
    // its closing callback, which would end the new hint early.
    botonAcertar_->stopActionByTag(TAG_PULSO_HINT);
    // Three repeats of 0.25 s up and 0.25 s down fill the 1.5 s of HINT_SECONDS; the callback
    // follows the last one.
    engine::Action* pulso = engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::ScaleTo::create(HINT_SECONDS / 6.f, 1.25f),
                                                          engine::ScaleTo::create(HINT_SECONDS / 6.f, 1.f)}),
                                3),
         engine::CallFunc::create([this] {
             enHint = false;
             HintStop(nullptr);
         })});
    pulso->setTag(TAG_PULSO_HINT);
    botonAcertar_->runAction(pulso);
}

// Builds a whole new scene, so the level's row is read again, the visit counts as another attempt
// and the answer flags start out false.
void QuizPlaceholder::Retry(engine::Node* sender) {
    (void)sender;
    if (engine::Scene* s = scene(escena_)) engine::Director::getInstance()->replaceSceneWithFade(s, FADE_SECONDS);
}
