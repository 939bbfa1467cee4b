// CanibalsScene: see the header.
#include "source/puzzles/cannibals/canibals_scene.h"

#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/cannibals/canibals_layout.h"

const LogicPuzzleScene::PuzzleInfo& CanibalsScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, cannibals::TEXT_HELP, cannibals::TEXT_SUCCESS, false};
    return info;
}

void CanibalsScene::buildScenery() {
    // The faded form of the game-over panel, so the river stays in view behind it.
    gameOverMin = true;
}

// The order matters: the old nodes leave the scene before the fields are cleared, since those
// fields are the only way this method finds them, and resetModel() runs before the new nodes are
// created.
void CanibalsScene::crearHumanos() {
    // Removing the old pieces stops their jumps and the crossing with them.
    for (int p = 0; p < cannibals::PEOPLE; ++p)
        if (Human* h = getHuman(p)) h->removeFromParent();
    if (canoa) canoa->removeFromParent();
    // Cleared first so that a person whose create() fails below leaves a null field, not a pointer
    // to a removed node.
    explorador1 = explorador2 = explorador3 = nullptr;
    canibal1 = canibal2 = canibal3 = nullptr;
    canoa = nullptr;
    resetModel();

    // Indexed by person number, so the order must follow the Person enum: entry 3 is Cannibal1's
    // field. A kPeople row may then come in any order, but its person must lie in 0 to 5.
    Human** fields[cannibals::PEOPLE] = {&explorador1, &explorador2, &explorador3, &canibal1, &canibal2, &canibal3};
    for (const canibals_layout::Spots& s : canibals_layout::kPeople) {
        Human* h = Human::create(pieceTap(), s.person, layout::at(s.left), layout::at(s.right), s.zOrden);
        if (!h) continue;
        addChild(h, s.zCreated);
        *fields[s.person] = h;
    }
    canoa = Canoe::create(pieceTap());
    if (canoa) addChild(canoa, canibals_layout::Z_CANOE);
}

// Null both for a number outside 0 to 5, the canoe's 6 included, and for a person that could not
// be created, so callers check the result.
Human* CanibalsScene::getHuman(int person) const {
    switch (person) {
        case cannibals::Explorer1: return explorador1;
        case cannibals::Explorer2: return explorador2;
        case cannibals::Explorer3: return explorador3;
        case cannibals::Cannibal1: return canibal1;
        case cannibals::Cannibal2: return canibal2;
        case cannibals::Cannibal3: return canibal3;
        default: return nullptr;
    }
}

// Plays the sounds for a change the model has already decided on; nothing here alters the rules'
// state.
void CanibalsScene::react(int tapped, const crossing::Change& change) {
    using crossing::Refusal;
    engine::Audio& audio = engine::Audio::instance();
    const bool refused = change.kind == crossing::Change::Kind::Refused;
    if (tapped != cannibals::CANOE) {
        if (refused && (change.reason == Refusal::PieceMoving || change.reason == Refusal::CarrierMoving)) {
            audio.playEffect(SOUND_REFUSED);
            return;
        }
        // Reached by accepted taps and by the refusals Full and FarBank. The model tests for a
        // free seat before it tests the bank, so a person on the far bank is refused as Full while
        // both seats are held and then makes both sounds.
        audio.playEffect(SOUND_JUMP);
        if (refused && change.reason == Refusal::Full) audio.playEffect(SOUND_REFUSED);
        return;
    }
    if (!refused) {
        audio.playEffect(SOUND_CANOE);
        return;
    }
    audio.playEffect(SOUND_REFUSED);
    if (change.reason == Refusal::Empty) {
        const char* key = cannibals::TEXT_EMPTY;
        if (LayerInfo* info = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey(key, key)))
            info->setSprite(engine::Sprite::create(Canoe::IMAGE));
    }
}

