// HardBridgeScene: see the header.
#include "source/puzzles/farmer/hard_bridge_scene.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_situacion_no_ok.h"
#include "source/puzzles/farmer/farmer_layout.h"

const LogicPuzzleScene::PuzzleInfo& HardBridgeScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_HARDBRIDGE", "", false};
    return info;
}

void HardBridgeScene::iniciarScene() {
    unhighlight();
    // The passengers are the boat's children: they go with it. Removing stops every jump and the
    // crossing.
    for (Protagonista*& p : characters) {
        if (p) p->removeFromParent();
        p = nullptr;
    }
    if (barco) barco->removeFromParent();
    barco = nullptr;
    resetModel();

    for (const farmer_layout::CharacterFacts& f : farmer_layout::kCharacters) {
        Protagonista* p =
            Protagonista::create(pieceTap(), f.who, layout::at(f.left), layout::at(f.right), f.image, f.zOrden);
        if (!p) continue;
        addChild(p, f.zOrden);
        characters[static_cast<std::size_t>(f.who)] = p;
    }
    barco = Barca::create(pieceTap());
    if (barco) addChild(barco, farmer_layout::Z_BOAT);
}

CrossingPiece* HardBridgeScene::pieceNode(int piece) const {
    if (piece < 0 || piece >= farmer::NUM_CHARACTERS) return nullptr;
    return characters[static_cast<std::size_t>(piece)];
}

void HardBridgeScene::react(int tapped, const crossing::Change& change) {
    using crossing::Refusal;
    const bool refused = change.kind == crossing::Change::Kind::Refused;
    if (tapped != farmer::BOAT_PIECE) {
        if (refused) engine::Audio::instance().playEffect(SOUND_REFUSED);
    } else if (refused && change.reason == Refusal::Empty) {
        if (LayerInfo* box = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("HARDBRIDGE_BOAT_EMPTY")))
            box->setSprite(engine::Sprite::create(Barca::IMAGE_HULL));
    } else if (refused && change.reason == Refusal::Forbidden) {
        LayerSituacionNoOk::mostrar(static_cast<TipoSituacionProblema>(change.code));
    }
    if (farmer::reachesGuide(tapped, change)) hintFollowed(tapped);
}

float HardBridgeScene::boardingHeight() const {
    return farmer_layout::kJumpHeight * engine::Director::getInstance()->getWinSize().height;
}

void HardBridgeScene::boarding(int piece) {
    (void)piece;
    engine::Audio::instance().playEffect(Protagonista::SOUND_JUMP);
}

void HardBridgeScene::landing(int piece) {
    Protagonista* p = characters[static_cast<std::size_t>(piece)];
    if (p && barco && p->getParent() == barco) {
        // Back from the boat's space into the scene's, at its drawing order ashore.
        const engine::Vec2 at = convertToNodeSpace(barco->convertToWorldSpace(p->getPosition()));
        engine::RefPtr<Protagonista> keep(p);
        p->removeFromParentAndCleanup(false);
        p->setPosition(at);
        addChild(p, p->getZOrden());
    }
    engine::Audio::instance().playEffect(Protagonista::SOUND_JUMP);
}

void HardBridgeScene::seated(int piece) {
    Protagonista* p = characters[static_cast<std::size_t>(piece)];
    if (p && barco && p->getParent() == this) {
        // Into the boat, between the hull and the front: it travels with the boat from now on.
        const engine::Vec2 at = barco->convertToNodeSpace(convertToWorldSpace(p->getPosition()));
        engine::RefPtr<Protagonista> keep(p);
        p->removeFromParentAndCleanup(false);
        p->setPosition(at);
        barco->addChild(p, farmer_layout::Z_PASSENGER);
    }
    checkAlertaMover();
}

void HardBridgeScene::landed(int piece) {
    (void)piece;
    checkAlertaMover();
}

void HardBridgeScene::checkAlertaMover() {
    if (barco) barco->checkAlertaMover(getHumanosMontados() > 0);
}

// ---- the hint -----------------------------------------------------------------------------------

void HardBridgeScene::highlight(int piece) {
    unhighlight();
    engine::Sprite* sprite = piece == farmer::BOAT_PIECE ? static_cast<engine::Sprite*>(barco) : pieceNode(piece);
    if (!sprite) return;
    setHand(sprite);
    spriteHint = sprite;
}

void HardBridgeScene::unhighlight() {
    if (spriteHint) {
        if (accionMano) spriteHint->stopAction(accionMano.get());
        spriteHint->setColor(engine::Color3B(255, 255, 255));
    }
    spriteHint = nullptr;
    accionMano = nullptr;
}

void HardBridgeScene::HintCallback(bool accepted) {
    // The base pays for the hint; the script is this scene's own, not the step runner's.
    BaseScene::HintCallback(accepted);
    if (!accepted || !pistaConcedida()) return;
    if (selectorHint) unschedule(selectorHint);
    holdPassengers = true;
    iniciarScene();
    enHint = true;
    guide.start();
    pasoHint = 0;
    LayerHintOk::mostrar(false);
    selectorHint = ENGINE_SELECTOR(HardBridgeScene::HintStartTemp);
    scheduleOnce(selectorHint, HINT_FIRST_STEP_SECONDS);
}

void HardBridgeScene::HintStartTemp(float dt) {
    (void)dt;
    HintStart(nullptr);
}

void HardBridgeScene::HintStart(engine::Node* sender) {
    (void)sender;
    if (!enHint) return;
    LayerInfo::ocultar(nullptr);
    if (const std::optional<int> piece = guide.advance()) highlight(*piece);
    pasoHint = guide.nextStep();
}

void HardBridgeScene::hintFollowed(int piece) {
    if (!enHint) return;
    switch (guide.report(piece)) {
        case farmer::HintGuide::Report::Ignored: return;
        case farmer::HintGuide::Report::Next:
            highlight(*guide.highlighted());
            pasoHint = guide.nextStep();
            return;
        case farmer::HintGuide::Report::Finished:
            // The last step: the level is solved when this jump ends.
            unhighlight();
            holdPassengers = false;
            return;
        case farmer::HintGuide::Report::Left: break;
    }
    unhighlight();
    if (selectorHint) unschedule(selectorHint);
    selectorHint = nullptr;
    LayerHintOk::ocultar(nullptr);
    enHint = false;
    holdPassengers = false;
    Boton* close = Boton::createBoton(this, &HardBridgeScene::HintStop, IMAGE_CLOSE);
    if (LayerInfo* box = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey(
            "HARDBRIDGE_DONT_FOLLOW_HINT", "You didn't follow the hint. Please restart the hint process")))
        box->setBoton(close);
}

void HardBridgeScene::HintStop(engine::Node* sender) {
    unhighlight();
    guide.stop();
    holdPassengers = false;
    BaseScene::HintStop(sender);
}

void HardBridgeScene::TutorialStart(engine::Node* sender) { (void)sender; }
