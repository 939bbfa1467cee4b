// GoatLettuceWolf: see the header.
#include "source/puzzles/goat/goat_lettuce_wolf.h"

#include "engine/audio.h"
#include "source/puzzles/goat/goat_layout.h"

const LogicPuzzleScene::PuzzleInfo& GoatLettuceWolf::puzzleInfo() const {
    static const PuzzleInfo info{NAME, MUSIC, IMAGE_BACKGROUND, "HELP_GOAT", "", false};
    return info;
}

void GoatLettuceWolf::buildScenery() {
    islands = engine::Sprite::create(IMAGE_ISLANDS);
    if (islands) {
        islands->setPosition(layout::at(goat_layout::kIslands));
        addChild(islands, goat_layout::Z_ISLANDS);
    }
}

void GoatLettuceWolf::crearPersonajes() {
    // Removing the old pieces stops their jumps and the crossing with them (and its sound).
    for (engine::Node* n : {static_cast<engine::Node*>(barco), static_cast<engine::Node*>(cabra),
                            static_cast<engine::Node*>(lobo), static_cast<engine::Node*>(lechuga)})
        if (n) n->removeFromParent();
    barco = nullptr;
    cabra = lobo = lechuga = nullptr;
    model = goat::RiverModel();

    barco = Boat::create(pieceTap());
    if (barco) addChild(barco, goat_layout::Z_BOAT);
    for (const goat_layout::Spots& s : goat_layout::kAnimals) {
        Animal* a = Animal::create(pieceTap(), s.piece, layout::at(s.left), layout::at(s.right), s.image);
        if (!a) continue;
        addChild(a, goat_layout::zAshore(s.piece));
        switch (s.piece) {
            case goat::Piece::Goat: cabra = a; break;
            case goat::Piece::Wolf: lobo = a; break;
            case goat::Piece::Lettuce: lechuga = a; break;
        }
    }
}

Animal* GoatLettuceWolf::getAnimal(goat::Piece piece) const {
    switch (piece) {
        case goat::Piece::Goat: return cabra;
        case goat::Piece::Wolf: return lobo;
        case goat::Piece::Lettuce: return lechuga;
    }
    return nullptr;
}

void GoatLettuceWolf::show(const goat::Change& change) {
    using Kind = goat::Change::Kind;
    switch (change.kind) {
        case Kind::Nothing: return;
        case Kind::Refused: engine::Audio::instance().playEffect(SOUND_REFUSED); return;
        case Kind::Board: {
            Animal* a = getAnimal(change.piece);
            if (!a || !barco) return;
            barco->mountAnimal(a);
            const goat::Piece piece = change.piece;
            a->subir(barco->getLastSeat(), [this, piece] { jumpEnded(piece, true); });
            return;
        }
        case Kind::Land: {
            Animal* a = getAnimal(change.piece);
            if (!a) return;
            if (barco) barco->unMountAnimal(a);
            const goat::Piece piece = change.piece;
            a->bajar(change.bank, [this, piece] { jumpEnded(piece, false); });
            return;
        }
        case Kind::Cross: {
            Animal* pasajero = change.pasajero ? getAnimal(*change.pasajero) : nullptr;
            if (barco) barco->move(change.bank == goat::Place::Left, pasajero, [this] { crossingEnded(); });
            return;
        }
    }
}

void GoatLettuceWolf::jumpEnded(goat::Piece piece, bool intoBoat) {
    model.jumpEnded(piece);
    Animal* animal = getAnimal(piece);
    if (intoBoat && barco && animal && model.place(piece) == goat::Place::Boat) barco->sentarAnimal(animal);
    checkFinish();
}

void GoatLettuceWolf::crossingEnded() {
    checkFinish();  // the passenger is still aboard
    show(model.arrival());
    checkFinish();
}

void GoatLettuceWolf::TutorialStart(engine::Node* sender) { (void)sender; }
