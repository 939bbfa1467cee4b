// DisksScene: Logic level 10, the tower of disks. Five disks on the left of three sticks; the
// player drags the top disk of a stick onto another, never onto a smaller disk, and has 44 moves
// to bring the whole tower to the right stick.
//
// The rules live in DisksModel; this scene owns the meadow, the sticks, the five Disk pieces and
// the moves-left counter, and turns each lift and drop into the disk's picture, place and sound.
// Everything else (set-up order, music, Retry, the hint runner, the finish step) is LogicPuzzle's.
//
// - A drag and a hint step take the same road: lift (the model's lift: only a top disk, one at a
//   time; a refusal plays the refusal sound), then drop on the stick under the finger's x (the
//   model's drop: onto a smaller disk, or off the sticks, it goes home at no cost).
// - A drag that does not end with a drop still ends on a stick: the system cancelling the touch
//   or the back key puts the disk home, and a hint granted mid-drag rebuilds the tower with
//   nothing held.
// - The position is judged after each move that counted: the 44th loses even when it completes
//   the tower.
// - The counter shows the moves left, orange from 9 and red from 4; the hint's restart shows 44
//   again in its first colour.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/disks/disk.h"
#include "source/puzzles/disks/disks_model.h"

class DisksScene : public LogicPuzzle<DisksScene> {
public:
    static constexpr const char* NAME = "DisksScene";
    static constexpr const char* IMAGE_BACKGROUND = "hanoi/background.png";
    static constexpr const char* IMAGE_GROUND = "hanoi/background_down.png";
    static constexpr const char* IMAGE_STICK = "hanoi/wood_stick.png";
    static constexpr const char* MUSIC = "sounds/hanoi/grillos.mp3";
    static constexpr const char* SOUND_LIFT = "sounds/pop.mp3";
    static constexpr const char* SOUND_DROP = "sounds/pop_grave.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr int COUNTER_SIZE = 60;

    const char* typeName() const override { return NAME; }

    /// The tower back on the left stick, new disks, the counter full, nothing held.
    void colocarDisks();
    /// The counter's text and colour for the moves left.
    void updateCounter();

    /// May this disk be lifted now? (It is then lifted.)
    bool liftDisk(int disk);
    /// The finger let go of the disk at a point of the screen: the stick under it.
    void dropDisk(int disk, const engine::Vec2& at);
    /// The drag ended without a drop (the system took the touch): the disk goes home.
    void cancelDrag(int disk);

    /// The back key puts a dragged disk home; otherwise it does what it does in every puzzle.
    void onKeyReleased(engine::KeyCode key) override;

    // ---- read access for the tests ------------------------------------------------------------
    const disks::DisksModel& getModel() const { return model; }
    Disk* getDisk(int n) const;
    engine::Sprite* getStick(int n) const;
    engine::Label* getEtiquetaMovimientos() const { return etiquetaMovimientos; }
    engine::Sprite* getGround() const { return ground; }
    /// Where the k-th disk from the bottom of a stick rests.
    engine::Vec2 restingPlace(int stick, int k) const;

    DisksScene() = default;

protected:
    ~DisksScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { colocarDisks(); }
    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return model.held() == disks::DisksModel::NONE; }
    void perform(const puzzle::HintStep& step) override;
    const puzzle::HintScript& hintScript() const override { return disks::DisksModel::hintScript(); }
    std::unique_ptr<Snapshot> snapshot() const override { return snapshotOf(model.position()); }
    /// The disks on their sticks and the counter as the position has them.
    void restore(const Snapshot& s) override;
    bool animating() const override { return model.held() != disks::DisksModel::NONE; }
    /// Too few moves left for the tower, among others.
    bool deadEnd() override;
    /// The moves counter fills the top row's middle: Undo stands under Back, above the left stick.
    engine::Vec2 undoButtonPlace() const override;

private:
    /// Puts a disk down on a stick (or home) and shows it; a counted move is judged.
    void putDown(const disks::Drop& drop);
    void place(int disk);

    disks::DisksModel model;
    std::unique_ptr<puzzle::DeadEnds<disks::DisksModel>> deadEnds_;  // explored at the first question
    engine::Sprite* ground = nullptr;
    std::array<engine::Sprite*, disks::STICKS> varillas{};  // children of the scene
    std::vector<Disk*> discos;                                // largest first; children of the scene
    engine::Label* etiquetaMovimientos = nullptr;
};
