// GoatLettuceWolf: see the header.
#include "source/puzzles/goat/goat_lettuce_wolf.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/goat/goat_layout.h"

const LogicPuzzleScene::PuzzleInfo& GoatLettuceWolf::puzzleInfo() const {
    // Static because callers receive a reference to it.
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, goat::TEXT_HELP, "", false};
    return info;
}

void GoatLettuceWolf::buildScenery() {
    islands = engine::Sprite::create(IMAGE_ISLANDS);
    if (islands) {
        islands->setPosition(layout::at(goat_layout::kIslands));
        addChild(islands, goat_layout::Z_ISLANDS);
    }
}

// Rebuilds the whole cast, for the first set-up as for a reset. The order matters: old nodes go
// first, then the pointers and the model are cleared, and only then are new pieces made to match
// the fresh model.
void GoatLettuceWolf::crearPersonajes() {
    // Removing the old pieces stops their jumps and the crossing with them (and its sound).
    for (engine::Node* n : {static_cast<engine::Node*>(barco), static_cast<engine::Node*>(cabra),
                            static_cast<engine::Node*>(lobo), static_cast<engine::Node*>(lechuga)})
        if (n) n->removeFromParent();
    // The scene's reference is gone, so these may dangle; null also stays as the mark of a piece
    // whose picture fails to load below.
    barco = nullptr;
    cabra = lobo = lechuga = nullptr;
    resetModel();

    barco = Boat::create(pieceTap());
    if (barco) addChild(barco, goat_layout::Z_BOAT);
    for (const goat_layout::Spots& s : goat_layout::kAnimals) {
        Animal* a = Animal::create(pieceTap(), s.piece, layout::at(s.left), layout::at(s.right), s.image);
        if (!a) continue;
        addChild(a, goat_layout::zAshore(s.piece));
        switch (s.piece) {
            case goat::Goat: cabra = a; break;
            case goat::Wolf: lobo = a; break;
            case goat::Lettuce: lechuga = a; break;
        }
    }
}

// Any other number, the boat's 3 included, gives null, so callers have to allow for it.
Animal* GoatLettuceWolf::getAnimal(int piece) const {
    switch (piece) {
        case goat::Goat: return cabra;
        case goat::Wolf: return lobo;
        case goat::Lettuce: return lechuga;
        default: return nullptr;
    }
}

// The two tests are independent: an animal refused because the boat is full gets both the sound
// and the message, while one refused for another reason gets the sound alone.
void GoatLettuceWolf::react(int tapped, const crossing::Change& change) {
    // The boat's sound and smoke are its own; a tap on the crossing boat is not a refusal.
    if (tapped != goat::BOAT_PIECE && change.kind == crossing::Change::Kind::Refused)
        engine::Audio::instance().playEffect(SOUND_REFUSED);
    // The sound alone does not say why the animal stays put.
    if (change.kind == crossing::Change::Kind::Refused && change.reason == crossing::Refusal::Full)
        LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey(goat::TEXT_BOAT_FULL, goat::TEXT_BOAT_FULL));
}

float GoatLettuceWolf::boardingHeight() const {
    // A share of the window, so the jump keeps its proportion: 0.1 of a window 640 points high is
    // 64.
    return goat_layout::kJumpHeight * engine::Director::getInstance()->getWinSize().height;
}

void GoatLettuceWolf::boarding(int piece) {
    // Only the pulse starts here. The animal keeps its drawing order until seated() moves it under
    // the hull.
    if (barco) barco->mountAnimal(getAnimal(piece));
    engine::Audio::instance().playEffect(Animal::SOUND_JUMP);
}

void GoatLettuceWolf::landing(int piece) {
    // Stops the pulse and resets the boat's scale, whichever bank the passenger is leaving for.
    if (barco) barco->unMountAnimal(getAnimal(piece));
    engine::Audio::instance().playEffect(Animal::SOUND_JUMP);
}

void GoatLettuceWolf::seated(int piece) {
    if (barco) barco->sentarAnimal(getAnimal(piece));
}
