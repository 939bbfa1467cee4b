// ElevatorsScene: Logic level 5, the paired elevators. Five cars in a building of floors 0 to 49;
// the player picks two and presses up (+8 floors each) or down (-13 each) on the left panel, until
// all five stand between floors 21 and 25.
//
// The rules live in ElevatorsModel; this scene owns the façade, the five Elevator pieces, the
// two arrows and the prompt, and turns each pick and move into its tint, sounds and journey.
// Everything else (set-up order, music, Retry, the hint runner, the finish step) is LogicPuzzle's.
//
// - A tap on a car, a press on an arrow and a hint step take the same road: play -> perform ->
//   the model. The arrows are numbered for it (ElevatorsModel::UP_BUTTON, DOWN_BUTTON); they stay
//   tappable when faded.
// - A move that would leave the building plays the refusal and opens one information box: the
//   reason and, for each car that would leave, its floor, the step and where it would end. Nothing
//   moves; the selection stays.
// - The position is judged when the last car of a move has arrived, never while its partner is
//   still on the way.
// - The hint restores the start and taps its way through ElevatorsModel::hintScript(), one step
//   a second; a tick that finds a car travelling waits without using up a step. Stopping the
//   hint stops the script.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/puzzles/elevators/elevator.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/elevators/elevators_model.h"

class ElevatorsScene : public LogicPuzzle<ElevatorsScene> {
public:
    static constexpr const char* NAME = "ElevatorsScene";
    static constexpr const char* IMAGE_BACKGROUND = "elevators/background.png";
    static constexpr const char* IMAGE_FLOOR = "elevators/suelo.png";
    static constexpr const char* IMAGE_PROMPT = "elevators/fondo_texto.png";
    static constexpr const char* IMAGE_PANEL = "elevators/panel_botones.png";
    static constexpr const char* IMAGE_UP = "elevators/button_up.png";
    static constexpr const char* IMAGE_DOWN = "elevators/button_down.png";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";
    static constexpr const char* SOUND_ARROW = "sounds/elevators/elevatorup.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr int TAG_PROMPT = 999;
    static constexpr float HINT_STEP_SECONDS = 1.f;

    const char* typeName() const override { return NAME; }

    /// The arrows' callbacks.
    void clickUp(engine::Node* sender);
    void clickDown(engine::Node* sender);
    /// The five cars back on their starting floors, nothing picked, nothing moving.
    void pintarElevators();
    /// The prompt for the current selection (or the wait while a move runs).
    void pintarAvisoSeleccionarElevator();
    /// The two arrows, made again on the panel, faded.
    void pinarBotonesLateral();
    void activarBotones();
    void desactivarBotones();

    // ---- read access for the tests ------------------------------------------------------------
    const elevators::ElevatorsModel& getModel() const { return model; }
    Elevator* getElevator(int n) const;
    Boton* getBotonSubir() const { return botonSubir; }
    Boton* getBotonBajar() const { return botonBajar; }
    engine::Sprite* getPanelBotones() const { return panelBotones; }
    engine::Sprite* getPanelTexto() const { return panelTexto; }
    engine::Sprite* getSuelo() const { return suelo; }
    /// The façade, hung from the top edge.
    engine::Sprite* getFachada() const { return fachada; }
    /// The prompt's text.
    std::string getAviso() const;
    /// The information box's text for a move refused because these cars would leave the building.
    std::string refusalText(bool up, const std::vector<int>& failing) const;

    ElevatorsScene() = default;

protected:
    ~ElevatorsScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override;
    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return !model.busy(); }
    void perform(const puzzle::HintStep& step) override;
    const puzzle::HintScript& hintScript() const override { return elevators::ElevatorsModel::hintScript(); }
    float hintStepSeconds() const override { return HINT_STEP_SECONDS; }
    std::unique_ptr<Snapshot> snapshot() const override { return snapshotOf(model.position()); }
    /// The cars at the floors the position has, nothing selected.
    void restore(const Snapshot& s) override;
    bool moving() const override { return model.busy(); }
    /// Far too many positions to explore: a bounded search, and no notice unless it decides.
    bool deadEnd() override;
    /// The prompt fills the top row's middle and the floor plates lie just under it: Undo stands in
    /// the bottom right corner, on the building's front below the cars.
    engine::Vec2 undoButtonPlace() const override;

private:
    void pick(int car);
    void press(bool up);
    void arrived(int car);

    elevators::ElevatorsModel model;
    std::unique_ptr<puzzle::DeadEnds<elevators::ElevatorsModel>> deadEnds_;  // made at the first question
    std::vector<Elevator*> ascensores;  // left to right; children of the scene
    engine::Sprite* fachada = nullptr;
    engine::Sprite* suelo = nullptr;
    engine::Sprite* panelBotones = nullptr;
    engine::Sprite* panelTexto = nullptr;
    Boton* botonSubir = nullptr;  // children of the panel
    Boton* botonBajar = nullptr;
};
