// Diamond: one cell of Logic level 14's board, lit or dark.
//
// The diamond is a picture with a number (row x 5 + column, its cell in LightsModel); whether it
// is lit is the model's, and the scene shows it with mostrar(lit). Its tap goes to the scene
// through the Binding it was made with. It pops when touched, pulses while the hint points at
// it, and turns once when the hint puts the board back.
#pragma once


#include "source/framework/puzzle_piece.h"

class Diamond : public PuzzlePiece {
public:
    static constexpr const char* IMAGE_LIT = "lightsout/light.png";
    static constexpr const char* IMAGE_DARK = "lightsout/light_black.png";
    static constexpr const char* SOUND_TAP = "sounds/elixircomun/select.mp3";
    static constexpr const char* SOUND_ON = "sounds/lightsout/pop.mp3";
    static constexpr const char* SOUND_OFF = "sounds/lightsout/pop2.mp3";

    /// A diamond of a cell, lit or dark, drawn at a scale. Null when the picture cannot be had.
    static Diamond* create(const Boton::Binding& onTap, int cell, bool lit, float escala);

    const char* typeName() const override { return "Diamond"; }
    int getFila() const { return getPieceId() / 5; }
    int getColumna() const { return getPieceId() % 5; }
    bool getLuzActive() const { return encendida; }

    /// Shows the diamond lit or dark; a change plays its pop.
    void mostrar(bool lit);
    /// The touch's pop: a little larger and back to its scale.
    void pop();

    Diamond() = default;

protected:
    ~Diamond() override = default;

private:
    bool encendida = false;
    float escalaDiamante = 1.f;
};
