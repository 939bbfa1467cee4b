// HardBridgeScene: see the header.
#include "source/puzzles/farmer/hard_bridge_scene.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/framework/layer_situacion_no_ok.h"
#include "source/puzzles/farmer/farmer_layout.h"

const LogicPuzzleScene::PuzzleInfo& HardBridgeScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_HARDBRIDGE", "", false};
    return info;
}

void HardBridgeScene::iniciarScene() {
    // The passengers are the boat's children: they go with it. Removing stops every jump and the
    // crossing.
    for (Protagonista*& p : characters) {
        if (p) p->removeFromParent();
        p = nullptr;
    }
    // The boat goes after the characters because it may hold some of them as children; removing it
    // first could destroy passengers that the array still points to.
    if (barco) barco->removeFromParent();
    barco = nullptr;
    resetModel();

    for (const farmer_layout::CharacterFacts& f : farmer_layout::kCharacters) {
        Protagonista* p =
            Protagonista::create(pieceTap(), f.who, layout::at(f.left), layout::at(f.right), f.image, f.zOrden);
        // A character that could not be created leaves its slot null, which is why the methods
        // below test the pointer before using it.
        if (!p) continue;
        addChild(p, f.zOrden);
        characters[static_cast<std::size_t>(f.who)] = p;
    }
    barco = Barca::create(pieceTap());
    if (barco) addChild(barco, farmer_layout::Z_BOAT);
}

CrossingPiece* HardBridgeScene::pieceNode(int piece) const {
    // The boat's number, 8, falls outside this range and gives null; carrierNode() supplies the
    // boat instead.
    if (piece < 0 || piece >= farmer::NUM_CHARACTERS) return nullptr;
    return characters[static_cast<std::size_t>(piece)];
}

void HardBridgeScene::react(int tapped, const crossing::Change& change) {
    using crossing::Refusal;
    const bool refused = change.kind == crossing::Change::Kind::Refused;
    if (tapped != farmer::BOAT_PIECE) {
        // Any refused character tap sounds, even one refused because something is moving. For the
        // boat, only the Empty and Forbidden refusals show anything.
        if (refused) engine::Audio::instance().playEffect(SOUND_REFUSED);
    } else if (refused && change.reason == Refusal::Empty) {
        if (LayerInfo* box = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("HARDBRIDGE_BOAT_EMPTY")))
            box->setSprite(engine::Sprite::create(Barca::IMAGE_HULL));
    } else if (refused && change.reason == Refusal::Forbidden) {
        // The code is the Incident number returned by the forbids callback, so both enums must
        // keep the same numbering: 4 has to mean the boy with a beaver in each.
        LayerSituacionNoOk::mostrar(static_cast<TipoSituacionProblema>(change.code));
    }
    // Stored on every tap, refused or not, so that moveTaken() answers for the latest one and not
    // for an earlier move.
    lastTaken_ = farmer::reachesGuide(tapped, change);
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
        // The parent's reference may be the only one, so this one keeps the character alive
        // between leaving the boat and joining the scene.
        engine::RefPtr<Protagonista> keep(p);
        p->removeFromParentAndCleanup(false);
        p->setPosition(at);
        addChild(p, p->getZOrden());
    }
    engine::Audio::instance().playEffect(Protagonista::SOUND_JUMP);
}

void HardBridgeScene::seated(int piece) {
    Protagonista* p = characters[static_cast<std::size_t>(piece)];
    // The parent test makes this a no-op for a character already in the boat. The position goes
    // through world space while the old parent still applies, so the picture does not shift when
    // it changes parent.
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
    // Runs after each finished jump, in or out, since either can change whether somebody who can
    // steer is aboard.
    if (barco) barco->checkAlertaMover(getHumanosMontados() > 0);
}

// ---- the hint -----------------------------------------------------------------------------------

puzzle::Hint HardBridgeScene::hint() const {
    puzzle::Hint h = puzzle::Hint::guide(farmer::hintScript());
    h.firstStepSeconds = HINT_FIRST_STEP_SECONDS;
    h.leavingWith("HARDBRIDGE_DONT_FOLLOW_HINT");
    return h;
}

engine::Sprite* HardBridgeScene::pieceSprite(int piece) const {
    // The hint's numbers cover the characters and the boat, so the boat must be picked out before
    // pieceNode(), which would return null for it.
    if (piece == farmer::BOAT_PIECE) return barco;
    return pieceNode(piece);
}
