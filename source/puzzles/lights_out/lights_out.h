// LightsOut: Logic level 14, the last level. A five-by-five board of diamonds; touching one
// switches it and its four neighbours; light all 25 within 15 touches. Solving it ends the game:
// the end-of-game screen opens over the success panel.
//
// The rules live in LightsModel; this scene owns the temple wall, the 25 Diamond pieces and the
// touches-left counter, and turns each touch into the diamonds' pictures and pops. Set-up order,
// music, Retry and the finish step are LogicPuzzle's.
//
// - The board is one of five, drawn from the game's random stream once per scene (a Retry draws
//   again; the hint plays the same board).
// - The win is judged a second after a touch, the loss at once; once an outcome is shown nothing
//   else is judged, so a loss right after the board lit up never opens the end-of-game screen.
// - The hint is a guide (the framework's): the board and the counter back, the box saying to touch
//   the blinking diamonds, and a second later the first diamond of the stored solution glows;
//   each touch on it makes the next one glow. Touches elsewhere are ignored and cost nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/puzzles/lights_out/diamond.h"
#include "source/puzzles/lights_out/lights_model.h"

class LightsOut : public LogicPuzzle<LightsOut> {
public:
    static constexpr const char* NAME = "LightsOut";
    static constexpr const char* IMAGE_BACKGROUND = "lightsout/background.png";
    static constexpr const char* IMAGE_COUNTER = "lightsout/counter.png";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";
    static constexpr int COUNTER_SIZE = 70;
    static constexpr float WIN_CHECK_SECONDS = 1.f;

    const char* typeName() const override { return NAME; }

    /// Touches a diamond, as the player's finger would (the button's sound aside).
    void clickDiamond(int row, int column) { play(puzzle::HintStep::tap(lights::LightsModel::cell(row, column))); }
    /// The counter's text.
    void updateCounter();

    // ---- read access for the tests ------------------------------------------------------------
    const lights::LightsModel& getModel() const { return model; }
    Diamond* getDiamond(int row, int column) const;
    engine::Label* getEtiquetaMovimientos() const { return etiquetaMovimientos; }
    engine::Sprite* getCounter() const { return counter; }
    float getEscalaDiamante() const { return escalaDiamante; }

    LightsOut() = default;

protected:
    ~LightsOut() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override;
    puzzle::Outcome outcome() const override { return model.outcome(); }
    void perform(const puzzle::HintStep& step) override;
    puzzle::Hint hint() const override;
    std::unique_ptr<Snapshot> snapshot() const override { return snapshotOf(model.position()); }
    /// The lights and the counter back.
    void restore(const Snapshot& s) override;
    /// The board's top row reaches the buttons' row: Undo stands on the right wall, level with
    /// the counter on the left one.
    engine::Vec2 undoButtonPlace() const override;
    /// A diamond turning over or popping.
    bool animating() const override;
    /// Fewer touches left than the fewest that light the board.
    bool deadEnd() override { return model.deadEnd(); }

private:
    /// Each diamond whose state differs from the model's shows the model's.
    void resetNivel();
    /// The finish step, unless an outcome has been shown already; the end-of-game screen first
    /// when the board is lit.
    void judge();

    int board_ = 0;  // drawn once per scene
    lights::LightsModel model;
    engine::Sprite* counter = nullptr;
    engine::Label* etiquetaMovimientos = nullptr;  // a child of the counter
    std::vector<Diamond*> diamantes;               // by cell; children of the scene
    float escalaDiamante = 1.f;
};
