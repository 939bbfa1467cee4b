// LightsOut: Logic level 14, the last level. A five-by-five board of diamonds; touching one
// switches it and its four neighbours; light all 25 within 15 touches. Solving it ends the game:
// the end-of-game screen opens over the success panel.
//
// The rules live in LightsModel; this scene owns the temple wall, the 25 Diamond pieces and the
// touches-left counter, and turns each touch into the diamonds' pictures and pops. Set-up order,
// music, Retry and the finish step are LogicPuzzle's.
//
// - The board is one of five, drawn from the game's random stream each time the scene is built
//   (a Retry draws again).
// - The win is judged a second after a touch, the loss at once; once an outcome is shown nothing
//   else is judged, so a loss right after the board lit up never opens the end-of-game screen.
// - The hint is not a script that plays itself: it puts the board and the counter back, says to
//   touch the blinking diamonds, and after a second makes the first diamond of the stored
//   solution pulse; each touch on it makes the next one pulse. Touches elsewhere are ignored and
//   cost nothing. Stopping the hint stops the pointing.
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
    static constexpr float FIRST_POINTER_SECONDS = 1.f;

    const char* typeName() const override { return NAME; }

    /// Touches a diamond, as the player's finger would (the button's sound aside).
    void clickDiamond(int row, int column) { play(puzzle::HintStep::tap(lights::LightsModel::cell(row, column))); }
    /// The counter's text.
    void updateCounter();
    /// Every diamond back to the starting pattern (with a turn).
    void resetNivel();

    /// When granted: the board and the counter back, the hint's box, the first pointer in 1 s.
    void HintCallback(bool accepted) override;
    /// Points at the next diamond of the solution.
    void HintStart(engine::Node* sender) override;
    /// Ends the hint and its pointing.
    void HintStop(engine::Node* sender) override;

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
    std::unique_ptr<Snapshot> snapshot() const override { return snapshotOf(model.position()); }
    /// The lights and the counter back; each diamond that changes turns over to its state.
    void restore(const Snapshot& s) override;
    /// The board's top row reaches the buttons' row: Undo stands on the right wall, level with
    /// the counter on the left one.
    engine::Vec2 undoButtonPlace() const override;
    /// A diamond turning over or popping.
    bool moving() const override;
    /// Fewer touches left than the fewest that light the board.
    bool deadEnd() override { return model.deadEnd(); }

private:
    void HintStartTemp(float dt);
    /// The finish step, unless an outcome has been shown already; the end-of-game screen first
    /// when the board is lit.
    void judge();

    lights::LightsModel model;
    engine::Sprite* counter = nullptr;
    engine::Label* etiquetaMovimientos = nullptr;  // a child of the counter
    std::vector<Diamond*> diamantes;               // by cell; children of the scene
    float escalaDiamante = 1.f;
};
