// Elevator: one car of Logic level 5, with its floor plate and number.
//
// The car is a picture with a number (0..4 from the left, its number in ElevatorsModel); its floor
// and whether it moves are the model's. Its tap goes to the scene through the Binding it was made
// with. The scene shows a pick (a pink pulse and a pop), a drop, and a journey: one floor every
// 0.5 s with a tick, the plate green going up and red going down, then white again. A journey
// still under way when the scene starts to leave stops there and reports nothing.
#pragma once

#include <functional>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/puzzle_piece.h"

class Elevator : public PuzzlePiece {
public:
    static constexpr const char* IMAGE = "elevators/elevator_closed.png";
    static constexpr const char* IMAGE_PLATE = "elevators/panel_contador.png";
    static constexpr const char* SOUND_SELECT = "sounds/elevators/elavator_select.mp3";
    static constexpr const char* SOUND_FLOOR = "sounds/elevators/elevatormove.mp3";
    static constexpr float FLOOR_SECONDS = 0.5f;
    static constexpr int LABEL_SIZE = 30;

    /// A car showing a floor. Null when the picture cannot be had.
    static Elevator* create(const Boton::Binding& onTap, int number, int piso);

    const char* typeName() const override { return "Elevator"; }

    /// Shows a floor number.
    void setPiso(int piso);
    int getPiso() const { return planta; }

    /// The pick: a pink pulse for ever and a pop, with the select sound.
    void seleccionar();
    /// The pick undone: back to white.
    void deseleccionar();
    /// Travels from the floor shown to `to`, a floor each tick; `arrived` runs after the last.
    void viajar(int to, std::function<void()> arrived);
    bool isTravelling() const { return pasosRestantes > 0; }

    /// Leaving the scene ends a journey where it is: it never arrives on the next screen.
    void onExitTransitionDidStart() override;

    engine::Sprite* getPanelContador() const { return panelContador; }
    engine::Label* getEtiquetaPiso() const { return etiquetaPiso; }

    Elevator() = default;

protected:
    ~Elevator() override = default;

private:
    void pisoIteration(float dt);

    int planta = 0;
    int pasosRestantes = 0;
    int paso = 0;  // +1 or -1
    std::function<void()> alLlegar;
    engine::Sprite* panelContador = nullptr;  // a child
    engine::Label* etiquetaPiso = nullptr;    // a child of the plate
};
