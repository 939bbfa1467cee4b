// FrogsPuzzle<Self, Piece>: what the two frog levels (TwoFrogs, FiveFrogs) share. Stones played by
// FrogsModel, one Piece a frog, each named by the stone it started on: the frogs placed anew, a
// tap applied to the rules and turned into the frog's jump, the position judged on each landing.
//
// Self supplies IMAGE_GREEN and IMAGE_BROWN and places its frogs (clearFrogs, then placeFrog for
// each in the order and at the depth it wants); Piece has create(binding, image, green, stone)
// and saltarA(stone, landed).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/frogs/frogs_model.h"

template <class Self, class Piece>
class FrogsPuzzle : public LogicPuzzle<Self> {
public:
    /// Taps the frog named by its starting stone, as the player's finger would (the button's
    /// sound aside).
    void tapFrog(int frog) { this->play(puzzle::HintStep::tap(frog)); }

    // ---- read access for the tests ------------------------------------------------------------
    const FrogsModel& getModel() const { return model; }
    /// The frog named by its starting stone, or null (the free stone, or none of the row's).
    Piece* getFrog(int frog) const {
        if (frog < 0 || frog >= static_cast<int>(ranas.size())) return nullptr;
        return ranas[static_cast<std::size_t>(frog)];
    }

protected:
    explicit FrogsPuzzle(FrogsModel start) : model(std::move(start)) {}
    ~FrogsPuzzle() override = default;

    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return model.isSettled(); }
    bool holdsInput(int frog) const override { return model.isMoving(frog); }
    /// The move the rules allow, as the frog's jump; the finish step runs when it lands.
    void perform(const puzzle::HintStep& step) override {
        Piece* frog = getFrog(step.piece);
        if (!frog) return;
        const FrogMove m = model.apply(step.piece);
        if (!m.allowed()) return;  // refused silently: the button's own sound was all
        takingOff(m, frog);
        const int name = step.piece;
        frog->saltarA(m.to, [this, name] {
            model.landed(name);
            this->checkFinish();
        });
    }
    // ---- undo and dead ends ----------------------------------------------------------------------
    using Snapshot = LogicPuzzleScene::Snapshot;
    std::unique_ptr<Snapshot> snapshot() const override { return this->snapshotOf(model.position()); }
    /// The frogs placed anew where the position has them (the level's own placement, from it).
    void restore(const Snapshot& s) override {
        restoring_ = this->template valueOf<FrogsModel::Position>(s);
        this->buildPuzzle();
    }
    bool animating() const override {
        for (int f = 0; f < model.stoneCount(); ++f)
            if (model.isMoving(f)) return true;
        return false;
    }
    bool deadEnd() override {
        if (!deadEnds_) deadEnds_ = std::make_unique<puzzle::DeadEnds<FrogsModel>>(FrogsModel(model.perSide()));
        return deadEnds_->isDeadEnd(model.position());
    }

    /// Just before a frog the rules let move jumps (default: nothing).
    virtual void takingOff(const FrogMove& m, Piece* frog) {
        (void)m;
        (void)frog;
    }

    /// The frogs there are removed and the rules back at the start (or at the position an undo
    /// restores); no frog is placed yet.
    void clearFrogs() {
        for (Piece*& frog : ranas) {
            if (frog) frog->removeFromParent();
            frog = nullptr;
        }
        model.reset();
        if (restoring_) model.restore(*restoring_);
        restoring_.reset();
        ranas.assign(static_cast<std::size_t>(model.stoneCount()), nullptr);
    }
    /// A new piece for the frog on `stone`, a child of the scene at depth z.
    void placeFrog(int stone, int z) {
        const int name = model.frogAt(stone);
        const bool green = model.isGreen(name);
        // Named by its starting stone wherever it stands now (after an undo, not on that stone).
        Piece* frog = Piece::create(this->pieceTap(), green ? Self::IMAGE_GREEN : Self::IMAGE_BROWN, green, name);
        if (!frog) return;
        frog->setPosition(Piece::posicionPiedra(stone));
        this->addChild(frog, z);
        ranas[static_cast<std::size_t>(name)] = frog;
        placed(frog, stone);
    }
    /// A frog has been placed on a stone outside a jump (at the start, or by an undo).
    virtual void placed(Piece* frog, int stone) {
        (void)frog;
        (void)stone;
    }

    FrogsModel model;
    std::vector<Piece*> ranas;  // by starting stone; children of the scene, null on the free stone

private:
    std::optional<FrogsModel::Position> restoring_;              // set by restore() for clearFrogs
    std::unique_ptr<puzzle::DeadEnds<FrogsModel>> deadEnds_;  // explored at the first question
};
