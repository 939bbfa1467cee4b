// VolcanScene: see the header.
#include "source/puzzles/balloon/volcan_scene.h"

#include "engine/audio.h"
#include "engine/sprite.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/balloon/volcan_layout.h"

const LogicPuzzleScene::PuzzleInfo& VolcanScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, balloon::TEXT_HELP, "", false};
    return info;
}

void VolcanScene::buildScenery() {
    // The faded form of the game-over panel, so the volcano stays in view behind it.
    gameOverMin = true;
}

void VolcanScene::iniciarEscena() {
    // Removing the old pieces stops their jumps and the flight with them.
    for (int a = 0; a < balloon::ANIMALS; ++a)
        if (Bear* b = getBear(a)) b->removeFromParent();
    // The balloon goes as well as the bears, so nothing of an earlier round stays on screen when
    // the new pieces are added.
    if (globo) globo->removeFromParent();
    // Cleared before anything new is made: a piece whose create fails then stays null, and both
    // getBear and the removal loop above cope with that.
    oso1 = oso2 = oso3 = bebe1 = bebe2 = bebe3 = nullptr;
    globo = nullptr;
    resetModel();

    globo = Baloon::create(pieceTap());
    if (globo) addChild(globo, volcan_layout::Z_BALLOON);
    // The slots follow the order of the animal ids, because the loop writes through
    // fields[s.animal]. getBear must map the same ids to the same members.
    Bear** fields[balloon::ANIMALS] = {&oso1, &oso2, &oso3, &bebe1, &bebe2, &bebe3};
    for (const volcan_layout::Spots& s : volcan_layout::kAnimals) {
        Bear* b = Bear::create(pieceTap(), s.animal, layout::at(s.left), layout::at(s.right), s.image, s.zOrden);
        if (!b) continue;
        addChild(b, balloon::isBaby(s.animal) ? volcan_layout::Z_BABY : volcan_layout::Z_BEAR);
        *fields[s.animal] = b;
    }
}

Bear* VolcanScene::getBear(int animal) const {
    switch (animal) {
        case balloon::Bear1: return oso1;
        case balloon::Bear2: return oso2;
        case balloon::Bear3: return oso3;
        case balloon::Baby1: return bebe1;
        case balloon::Baby2: return bebe2;
        case balloon::Baby3: return bebe3;
        default: return nullptr;
    }
}

// Only sounds and notices are chosen here; it moves no piece. Refusals not named below stay
// silent, such as tapping the balloon while it flies.
void VolcanScene::react(int tapped, const crossing::Change& change) {
    using crossing::Refusal;
    engine::Audio& audio = engine::Audio::instance();
    const bool refused = change.kind == crossing::Change::Kind::Refused;
    if (tapped != balloon::BALLOON) {
        // A full balloon gives both the sound and the notice below, a moving one the sound alone.
        if (refused && (change.reason == Refusal::CarrierMoving || change.reason == Refusal::Full))
            audio.playEffect(SOUND_REFUSED);
        // The sound alone does not say why the bear stays put.
        if (refused && change.reason == Refusal::Full)
            LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey(balloon::TEXT_FULL, balloon::TEXT_FULL));
        return;
    }
    // For the balloon, a change that is not refused is a flight, so no further test is needed.
    if (!refused) {
        audio.playEffect(SOUND_FLIGHT);
        return;
    }
    if (change.reason == Refusal::StillBoarding) {
        audio.playEffect(SOUND_REFUSED);
    } else if (change.reason == Refusal::Empty) {
        const char* key = balloon::TEXT_EMPTY;
        if (LayerInfo* info = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey(key, key)))
            info->setSprite(engine::Sprite::create(Baloon::IMAGE));
    }
}

