// PuzzlePiece: a tappable piece of a Logic puzzle (a frog, an animal, a boat).
//
// A piece is a picture with a number: the number its rules model gives it. It holds no copy of
// the puzzle's state (where it stands, whether it moves: the model knows). A tap calls the
// Binding the scene handed over when the piece was made, with the piece as sender, so a piece
// works wherever it is placed in the scene's tree and never has to look for its scene.
#pragma once

#include <string>

#include "source/framework/boton.h"

class PuzzlePiece : public Boton {
public:
    const char* typeName() const override { return "PuzzlePiece"; }
    /// The model's number for this piece.
    int getPieceId() const { return pieceId_; }

    PuzzlePiece() = default;

protected:
    ~PuzzlePiece() override = default;
    bool initPiece(int pieceId, const Boton::Binding& onTap, const std::string& image) {
        pieceId_ = pieceId;
        return initBoton(onTap, image);
    }

private:
    int pieceId_ = -1;
};
