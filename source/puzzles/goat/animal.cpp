// Animal: see the header.
#include "source/puzzles/goat/animal.h"

#include "source/puzzles/goat/goat_layout.h"

Animal* Animal::create(const Boton::Binding& onTap, goat::Piece piece, const engine::Vec2& izquierda,
                       const engine::Vec2& derecha, const std::string& image) {
    auto* animal = new Animal();
    // On failure the new piece is released by hand, since autorelease() has not yet taken it over;
    // the caller then gets null and must check.
    if (!animal->initCrossingPiece(piece, onTap, image, izquierda, derecha, goat_layout::zAshore(piece))) {
        animal->release();
        return nullptr;
    }
    animal->autorelease();
    return animal;
}
