// SandClockScene: Logic level 8, boiling eggs for exactly 15 minutes with a 7-minute and an
// 11-minute sandglass. Tap the pot to boil; the boiling pauses when a glass runs out; turn the
// glasses while it is paused and boil again.
//
// The rules live in sandclock::SandClockModel; this scene owns the pictures, the two SandClock
// pieces, the pot and the counter.
// - Taps on the glasses and the pot go through the one road of every move (play -> perform ->
//   SandClockModel::turn / boil). A run ticks once a second (one minute a second); the tick
//   that ends it stops the sand, the steam and its sound, and runs the finish step.
// - The hint is the model's script, one step every 3 s, waiting while a run goes on; its texts
//   show in the information box. Building the puzzle again stops any run under way.
// - The five-step tutorial (the framework's, with a pointing hand) starts by itself on the
//   player's first visit, once the help board that opens then is closed.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/label.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/sandclock/sand_clock.h"
#include "source/puzzles/sandclock/sandclock_model.h"

class SandClockScene : public LogicPuzzle<SandClockScene> {
public:
    static constexpr const char* NAME = "SandClockScene";
    static constexpr const char* MUSIC = "sounds/volcan/forest.mp3";
    static constexpr const char* SOUND_TURN = "sounds/sandclock/balanza.mp3";
    static constexpr const char* SOUND_BOILING = "sounds/boiling.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "sandclock/fondo.png";
    static constexpr const char* IMAGE_BOILER = "sandclock/boiler.png";
    static constexpr const char* STEAM = "sandclock/ebullicion.plist";
    static constexpr int TUTORIAL_STEPS = 5;

    const char* typeName() const override { return NAME; }

    /// Back to the start: no run, glasses full, nothing boiled.
    void iniciarScene();
    void boilingEffect(bool on);

    // ---- read access for the tests ------------------------------------------------------------
    SandClock* getGlass(int glass) const;
    PuzzlePiece* getBoiler() const { return boiler; }
    engine::Label* getCounter() const { return counter; }
    engine::ParticleSystem* getSteam() const { return steam; }
    engine::Sprite* getTable() const { return table; }
    const sandclock::SandClockModel& getModel() const { return model; }
    bool isCounting() const { return isScheduled(ENGINE_SELECTOR(SandClockScene::cuentaAtras)); }
    const std::string& getTextoHelp() const { return textoHelp; }

    SandClockScene() = default;

protected:
    ~SandClockScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { iniciarScene(); }
    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return !model.outcome().isPlaying(); }
    void perform(const puzzle::HintStep& step) override;
    puzzle::Hint hint() const override { return sandclock::SandClockModel::hint(); }
    float hintStepSeconds() const override;
    bool moving() const override { return model.running(); }
    const std::vector<TutorialStep>& tutorialSteps() const override;
    float tutorialHandSeconds() const override;
    void onExit() override;
    std::unique_ptr<Snapshot> snapshot() const override { return snapshotOf(model.position()); }
    /// The glasses made anew with the sand the position has, the counter at its minutes.
    void restore(const Snapshot& s) override;
    /// Boiled too long on every way on, or no way to make exactly 15 minutes from here.
    bool deadEnd() override;
    /// The minutes counter stands right of the middle: Undo takes the top row's left side.
    engine::Vec2 undoButtonPlace() const override;

private:
    void placeGlasses();
    void turn(int glass);
    void botonClock();
    void cuentaAtras(float dt);
    void stopRun();
    void showCounter();

    sandclock::SandClockModel model;
    std::unique_ptr<puzzle::DeadEnds<sandclock::SandClockModel>> deadEnds_;  // explored at the first question
    // children of the scene
    engine::Sprite* table = nullptr;
    std::array<SandClock*, sandclock::NUM_GLASSES> glasses{};
    PuzzlePiece* boiler = nullptr;
    engine::Label* counter = nullptr;
    engine::ParticleSystem* steam = nullptr;
};
