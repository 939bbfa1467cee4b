/*
 * Runs the answer panel shared by the picture and fruit quizzes, from the solve button to the
 * verdict and the paid hint. showButtons builds a fresh panel with content from the subclass's
 * virtual methods, opcionClickada judges the single pick, and checkFinish later chooses between
 * the first-win path and the base's ending. respondido_ and cerrando_ decide whether a pick still
 * counts. The subclass must set correcta_ before a pick, with 0 meaning that no answer is right.
 */
#include "source/puzzles/quiz/quiz_panel_scene.h"

#include <algorithm>
#include <limits>

#include "engine/actions.h"
#include "engine/director.h"

Boton* QuizPanelScene::getBotonRespuesta(int n) const {
    if (n < 1 || n > 4) return nullptr;
    return botones_[static_cast<size_t>(n - 1)];
}

// The button is returned without a parent, so the caller must add it to the scene. Its height of
// 0.25 is repeated in removePanel and in the fruit scene's zoom, which bring it back to this
// place.
Boton* QuizPanelScene::crearBotonResolver(const char* imagen, const std::string& texto) {
    Boton* b = Boton::createBoton(this, &QuizPanelScene::showButtons, imagen);
    if (!b) return nullptr;
    b->setSound(SOUND_SOLVE);
    b->setTexto(texto);
    b->setPosition(engine::Vec2(0.5f * visibleSize.width, 0.25f * visibleSize.height));
    b->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(0.75f, 2.f), engine::RotateTo::create(0.75f, -2.f)})));
    return b;
}

// With the largest float as limit, the min in showButtons settles on 0.4 of the width.
float QuizPanelScene::techoRespuestas() const { return std::numeric_limits<float>::max(); }

// ---- the answer panel -------------------------------------------------------------------------------

void QuizPanelScene::showButtons(engine::Node* sender) {
    (void)sender;
    if (panel_) {
        panel_->removeFromParentAndCleanup(true);
        panel_ = nullptr;
    }
    // The old buttons left with the old panel, so their pointers must be dropped too. Clearing
    // cerrando_ lets the new panel take picks after an earlier close.
    botones_.fill(nullptr);
    botonCerrar_ = nullptr;
    cerrando_ = false;
    sombra(true);

    using Opcion = void (QuizPanelScene::*)(engine::Node*);
    const Opcion opciones[4] = {&QuizPanelScene::opcion1, &QuizPanelScene::opcion2, &QuizPanelScene::opcion3,
                                &QuizPanelScene::opcion4};
    // The buttons are created before the panel because its height depends on the tallest of them.
    float altoBotones = 0.f;
    for (int i = 0; i < 4; ++i) {
        Boton* b = Boton::createBoton(this, opciones[i], imagenBoton(i + 1));
        botones_[static_cast<size_t>(i)] = b;
        if (b) altoBotones = std::max(altoBotones, b->getContentSize().height);
    }

    // On wide screens 0.4 of the width would lift the answers over the puzzle picture: the panel
    // stops at the picture's bottom edge, though never lower than the answers are tall.
    const float pw = visibleSize.width;
    // On a width of 2000 with the picture ending at 650, the panel is 650 high, not 800; on a
    // width of 1000 it is 400.
    const float ph = std::max(std::min(visibleSize.width * 0.4f, techoRespuestas()), altoBotones);
    panel_ = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 0), pw, ph);
    if (!panel_) {
        // Without a panel the buttons get no parent to keep them, so the array must not go on
        // pointing at them.
        botones_.fill(nullptr);
        return;
    }
    panel_->setPosition(engine::Vec2(0.f, -0.5f * ph));
    panel_->runAction(engine::MoveTo::create(SLIDE, engine::Vec2(0.f, 0.f)));
    addChild(panel_, zPanel());

    const float xs[4] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int i = 0; i < 4; ++i) {
        Boton* b = botones_[static_cast<size_t>(i)];
        if (!b) continue;
        b->setPosition(engine::Vec2(xs[i] * pw, 0.5f * ph));
        b->setOpacity(255);
        b->setSound(SOUND_ANSWER);
        decorarBoton(b, i + 1);
        panel_->addChild(b, 1);
    }
    botonCerrar_ = Boton::createBoton(this, &QuizPanelScene::closeButtons, imagenCerrar());
    if (botonCerrar_) {
        // Near the panel's top right corner, and above the answers when the panel is a low one.
        const float y = std::max(0.95f * ph, 0.5f * (ph + altoBotones + botonCerrar_->getContentSize().height));
        botonCerrar_->setPosition(engine::Vec2(0.9f * pw, y));
        botonCerrar_->setSound(SOUND_CLOSE);
        botonCerrar_->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::RotateBy::create(0.5f, 15.f), engine::RotateBy::create(0.5f, -15.f)})));
        panel_->addChild(botonCerrar_, Z_CLOSE);
    }
    if (botonResolver_) {
        // Stopping by tag ends only an earlier slide; the endless rocking has no such tag and goes
        // on.
        botonResolver_->stopActionByTag(TAG_PICK_ACTION);
        // Wholly below the screen: half its height out would leave the rocking corners showing.
        engine::Action* a = engine::MoveTo::create(
            SLIDE, engine::Vec2(botonResolver_->getPositionX(), -botonResolver_->getContentSize().height));
        a->setTag(TAG_PICK_ACTION);
        botonResolver_->runAction(a);
    }
}

void QuizPanelScene::closeButtons(engine::Node* sender) {
    (void)sender;
    if (!panel_ || cerrando_) return;
    cerrando_ = true;
    for (Boton* b : botones_)
        if (b) b->setEnabled(false);
    if (botonCerrar_) botonCerrar_->setEnabled(false);
    panel_->runAction(engine::MoveTo::create(SLIDE, engine::Vec2(panel_->getPositionX(), -visibleSize.height)));
    // The delay runs on the scene and matches the panel's slide, so the solve button returns once
    // the panel has gone down. The shade starts to fade at once, beside the slide.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(SLIDE), engine::CallFunc::create([this] { removePanel(nullptr); })}));
    sombra(false);
}

// Brings the solve button back and leaves the panel alone: panel_ stays set, with cerrando_ true,
// until the next showButtons removes it.
void QuizPanelScene::removePanel(engine::Node* sender) {
    (void)sender;
    if (!botonResolver_) return;
    botonResolver_->stopActionByTag(TAG_PICK_ACTION);
    engine::Action* a =
        engine::MoveTo::create(SLIDE, engine::Vec2(botonResolver_->getPositionX(), 0.25f * visibleSize.height));
    a->setTag(TAG_PICK_ACTION);
    botonResolver_->runAction(a);
}

// ---- the pick -------------------------------------------------------------------------------------------

void QuizPanelScene::opcionClickada(int n) {
    if (respondido_ || cerrando_) return;
    respondido_ = true;
    pararCuentaAtras();
    // The test for 0 keeps a call with n = 0 from counting as a win when there is no right answer.
    if (correcta_ != 0 && n == correcta_) {
        exito = true;
    } else {
        gameOver = true;
        textoGameOver = textoFallo();
    }
    // The flags are set now but acted on after PICK_DELAY.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(PICK_DELAY), engine::CallFunc::create([this] { checkFinish(nullptr); })}));
}

void QuizPanelScene::checkFinish(engine::Node* sender) {
    if (terminado) return;
    // The order matters: primeraVictoria has effects and must run only for a first win. If it
    // returns false, the base finishes the level as usual.
    if (exito && !superadoAntes_ && primeraVictoria()) return;
    BaseScene::checkFinish(sender);
}

// ---- the hint ---------------------------------------------------------------------------------------------

void QuizPanelScene::Hint(engine::Node* sender) {
    if (estaEnHint()) return;
    if (panel_ && !cerrando_) closeButtons(nullptr);
    BaseScene::Hint(sender);
}

// Declining after a wrong pick leaves nothing to play, so the level restarts; before a pick the
// player just carries on.
void QuizPanelScene::hintDeclined() {
    if (respondido_) Retry(nullptr);
}

void QuizPanelScene::hintGranted() {
    // Reopens the question, since a hint may follow a wrong pick and opcionClickada would
    // otherwise ignore the next tap.
    respondido_ = false;
    showButtons(nullptr);
    // Two steps on the hint's one timer: the wrong answers fade, then go; HintStop cancels it.
    beginHint(ENGINE_SELECTOR(QuizPanelScene::hintTick), HINT_STEP, false);
}

void QuizPanelScene::hintTick(float dt) {
    (void)dt;
    const int paso = getPasoHint();
    setPasoHint(paso + 1);
    hintStep(paso);
    if (paso >= 2) HintStop(nullptr);
}

void QuizPanelScene::apagarRespuesta(Boton* boton) {
    // The answer's picture is a child of the button and fades with it only when opacity cascades.
    boton->setCascadeOpacityEnabled(true);
    boton->runAction(engine::FadeOut::create(HINT_STEP));
}

void QuizPanelScene::hintStep(int paso) {
    // With no right answer there is nothing to point at: every answer stays.
    if (correcta_ == 0) return;
    for (int i = 1; i <= 4; ++i) {
        if (i == correcta_) continue;
        // A reference to the array slot, so that setting b to null below clears the stored pointer
        // and closeButtons never touches a removed button.
        Boton*& b = botones_[static_cast<size_t>(i - 1)];
        if (!b) continue;
        if (paso == 1) {
            // Disabled before it fades, so a half-faded wrong answer can't be tapped.
            b->setEnabled(false);
            apagarRespuesta(b);
        } else if (paso == 2) {
            b->removeFromParentAndCleanup(true);
            b = nullptr;
        }
    }
}
