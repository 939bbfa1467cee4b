// HardBridgeScene: see the header.
#include "source/puzzles/farmer/hard_bridge_scene.h"

#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_situacion_no_ok.h"
#include "source/puzzles/farmer/farmer_layout.h"

using farmer::TipoProtagonista;

const LogicPuzzleScene::PuzzleInfo& HardBridgeScene::puzzleInfo() const {
    static const PuzzleInfo info{NAME, MUSIC, IMAGE_BACKGROUND, "HELP_HARDBRIDGE", "", false};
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
    const bool hold = model.holdsPassengers();
    model = farmer::FarmerModel();
    model.setHoldPassengers(hold);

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

void HardBridgeScene::perform(const puzzle::HintStep& step) {
    if (step.piece == farmer::BOAT_PIECE) {
        show(model.tapBoat());
    } else if (step.piece >= 0 && step.piece < farmer::NUM_CHARACTERS) {
        show(model.tapCharacter(static_cast<TipoProtagonista>(step.piece)));
    }
}

void HardBridgeScene::show(const farmer::Change& change) {
    using Kind = farmer::Change::Kind;
    const int piece = static_cast<int>(change.who);
    Protagonista* p = getCharacter(change.who);
    switch (change.kind) {
        case Kind::None: return;
        case Kind::Refused:
            engine::Audio::instance().playEffect(SOUND_REFUSED);
            if (change.reachesHint) hintFollowed(piece);
            return;
        case Kind::Board:
            if (p && barco) {
                const engine::Vec2 seat = barco->convertToWorldSpace(barco->seatPoint(change.seat));
                const TipoProtagonista who = change.who;
                p->jumpTo(convertToNodeSpace(seat), [this, who] { finMove(who); });
            }
            hintFollowed(piece);
            return;
        case Kind::Unload:
            if (p && barco) {
                if (p->getParent() == barco) {
                    // Back from the boat's space into the scene's, at its drawing order ashore.
                    const engine::Vec2 at = convertToNodeSpace(barco->convertToWorldSpace(p->getPosition()));
                    engine::RefPtr<Protagonista> keep(p);
                    p->removeFromParentAndCleanup(false);
                    p->setPosition(at);
                    addChild(p, p->getZOrden());
                }
                const TipoProtagonista who = change.who;
                p->jumpTo(p->spot(change.bank), [this, who] { finUnMount(who); });
            }
            hintFollowed(piece);
            return;
        case Kind::EmptyBoat:
            if (LayerInfo* box = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("HARDBRIDGE_BOAT_EMPTY")))
                box->setSprite(engine::Sprite::create(Barca::IMAGE_HULL));
            return;
        case Kind::Incident:
            LayerSituacionNoOk::mostrar(static_cast<TipoSituacionProblema>(static_cast<int>(change.incident)));
            return;
        case Kind::Cross:
            if (barco) barco->cruzar(change.bank == farmer::Lugar::Izquierda, [this] { finMoveBarca(); });
            hintFollowed(farmer::BOAT_PIECE);
            return;
    }
}

void HardBridgeScene::finMove(TipoProtagonista who) {
    Protagonista* p = getCharacter(who);
    if (p && barco && model.lugar(who) == farmer::Lugar::Barca && p->getParent() == this) {
        // Into the boat, between the hull and the front: it travels with the boat from now on.
        const engine::Vec2 at = barco->convertToNodeSpace(convertToWorldSpace(p->getPosition()));
        engine::RefPtr<Protagonista> keep(p);
        p->removeFromParentAndCleanup(false);
        p->setPosition(at);
        barco->addChild(p, farmer_layout::Z_PASSENGER);
    }
    model.jumpEnded(who);
    checkAlertaMover();
}

void HardBridgeScene::finUnMount(TipoProtagonista who) {
    model.jumpEnded(who);
    checkAlertaMover();
    checkFinish();
}

void HardBridgeScene::finMoveBarca() {
    for (TipoProtagonista who : model.arrival()) play(puzzle::HintStep::tap(static_cast<int>(who)));
}

void HardBridgeScene::checkAlertaMover() {
    if (barco) barco->checkAlertaMover(model.getHumanosMontados() > 0);
}

// ---- the hint -----------------------------------------------------------------------------------

engine::Node* HardBridgeScene::pieceNode(int piece) const {
    if (piece == farmer::BOAT_PIECE) return barco;
    if (piece >= 0 && piece < farmer::NUM_CHARACTERS) return characters[static_cast<std::size_t>(piece)];
    return nullptr;
}

void HardBridgeScene::highlight(int piece) {
    unhighlight();
    auto* sprite = dynamic_cast<engine::Sprite*>(pieceNode(piece));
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
    model.setHoldPassengers(true);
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
            model.setHoldPassengers(false);
            return;
        case farmer::HintGuide::Report::Left: break;
    }
    unhighlight();
    if (selectorHint) unschedule(selectorHint);
    selectorHint = nullptr;
    LayerHintOk::ocultar(nullptr);
    enHint = false;
    model.setHoldPassengers(false);
    Boton* close = Boton::createBoton(this, &HardBridgeScene::HintStop, IMAGE_CLOSE);
    if (LayerInfo* box = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey(
            "HARDBRIDGE_DONT_FOLLOW_HINT", "You didn't follow the hint. Please restart the hint process")))
        box->setBoton(close);
}

void HardBridgeScene::HintStop(engine::Node* sender) {
    unhighlight();
    guide.stop();
    model.setHoldPassengers(false);
    BaseScene::HintStop(sender);
}

void HardBridgeScene::TutorialStart(engine::Node* sender) { (void)sender; }
