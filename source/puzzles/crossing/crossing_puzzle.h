// CrossingPuzzle<Self>: the scene side every two-bank crossing shares, on the Logic puzzle base.
//
// The rules are a crossing::CrossingModel built from the level's Rules; a level supplies its
// pieces (CrossingPiece), its carrier (Carrier), the jump heights and what each tap sounds like
// (react()). This class turns the model's changes into animations:
// - Board: the piece jumps into its seat (the seat the model gave it).
// - Land: the piece jumps from its seat to its own spot on the bank it was sent to, growing
//   back to its full size, and is drawn at its order ashore.
// - Cross: the carrier sails to the other berth with its riders; on arrival the model sets
//   every passenger ashore, seat by seat, and the finish step runs.
// The finish step also runs when a jump ends; the model's verdict waits while the carrier is
// under way unless the level judges it then too. A level adds its own touches to each jump and
// crossing through the hooks below (a pulse, a passenger moved into the carrier's picture).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/crossing/crossing_model.h"
#include "source/puzzles/crossing/crossing_pieces.h"

template <class Self>
class CrossingPuzzle : public LogicPuzzle<Self> {
public:
    const crossing::CrossingModel& getModel() const { return model; }

protected:
    explicit CrossingPuzzle(crossing::Rules rules) : rules_(rules), model(std::move(rules)) {}
    ~CrossingPuzzle() override = default;

    // ---- what a level supplies ------------------------------------------------------------------
    /// The piece the model numbers `piece`, or null.
    virtual CrossingPiece* pieceNode(int piece) const = 0;
    virtual Carrier* carrierNode() const = 0;
    /// The number hint steps and taps use for the carrier.
    virtual int carrierId() const = 0;
    /// Sounds and notices of a tap, once the model has answered it.
    virtual void react(int tapped, const crossing::Change& change) = 0;
    /// How high a boarding jump rises, in points (a landing rises 0.1 of the window's height).
    virtual float boardingHeight() const { return 100.f; }
    /// The size a piece has in its seat.
    virtual float seatedScale() const { return 1.f; }
    /// What a level adds to a jump as it starts: into the carrier, or ashore (before the jump,
    /// so a level may move the piece back onto the scene first).
    virtual void boarding(int piece) { (void)piece; }
    virtual void landing(int piece) { (void)piece; }
    /// What a level adds when a jump has ended: in its seat (still aboard), or ashore.
    virtual void seated(int piece) { (void)piece; }
    virtual void landed(int piece) { (void)piece; }
    /// Does the carrier keep its passengers aboard on arrival (they are tapped ashore one by one)?
    virtual bool keepsPassengersAboard() const { return false; }

    /// Back to the start (the level rebuilds its pieces around this).
    void resetModel() { model = crossing::CrossingModel(rules_); }

    // ---- LogicPuzzleScene ---------------------------------------------------------------------
    puzzle::Outcome outcome() const override { return model.outcome(); }
    void perform(const puzzle::HintStep& step) override {
        const crossing::Change change =
            step.piece == carrierId() ? model.tapCarrier() : model.tapPiece(step.piece);
        react(step.piece, change);
        show(change);
    }

    // ---- undo and dead ends ---------------------------------------------------------------------------
    /// The position, and who sits in which seat (the position alone seats them in piece order).
    using Seated = std::pair<crossing::Position, std::vector<int>>;
    std::unique_ptr<LogicPuzzleScene::Snapshot> snapshot() const override {
        return this->snapshotOf(Seated{model.position(), model.aboard()});
    }
    /// The model at the position; every piece and the carrier stop and stand where it says. A
    /// piece that changes sides goes through the level's hooks as a jump would (boarding and
    /// seated, or landing and landed), so a level that keeps its passengers in the carrier's
    /// picture, or mounts them on it, finds them where it expects; only the jump is left out.
    void restore(const LogicPuzzleScene::Snapshot& s) override {
        const crossing::Position before = model.position();
        const Seated& snap = this->template valueOf<Seated>(s);
        model.restore(snap.first);
        model.seatInOrder(snap.second);
        Carrier* carrier = carrierNode();
        if (carrier) {
            carrier->stopAllActions();
            carrier->setPosition(carrier->berth(model.carrierOnLeft()));
        }
        for (int piece = 0; piece < model.pieceCount(); ++piece) {
            CrossingPiece* p = pieceNode(piece);
            if (!p) continue;
            p->stopAllActions();
            const crossing::Place was = before.places[static_cast<std::size_t>(piece)];
            const crossing::Place now = model.place(piece);
            if (now == crossing::Place::Aboard && carrier) {
                if (was == crossing::Place::Aboard) continue;  // it sits where it sat
                boarding(piece);
                p->setPosition(carrier->seatPosition(model.seatOf(piece)));
                p->setScale(seatedScale());
                seated(piece);
                continue;
            }
            if (was == crossing::Place::Aboard) landing(piece);
            p->setPosition(p->spot(now));
            p->setScale(1.f);
            // Drawn at its order ashore as a landing leaves it; one that never moved keeps its depth.
            engine::Node* parent = p->getParent();
            if (parent && was != now) parent->reorderChild(p, p->getZOrden());
            if (was != now) landed(piece);
        }
    }
    bool animating() const override { return !model.still(); }
    bool deadEnd() override {
        if (!deadEnds_) deadEnds_ = std::make_unique<puzzle::DeadEnds<crossing::CrossingModel>>(crossing::CrossingModel(rules_));
        return deadEnds_->isDeadEnd(model.position());
    }

    crossing::Rules rules_;  // before the model, which is built from it
    crossing::CrossingModel model;

private:
    std::unique_ptr<puzzle::DeadEnds<crossing::CrossingModel>> deadEnds_;  // explored at the first question

    void show(const crossing::Change& change) {
        using Kind = crossing::Change::Kind;
        Carrier* carrier = carrierNode();
        switch (change.kind) {
            case Kind::Nothing:
            case Kind::Refused: return;
            case Kind::Board: {
                CrossingPiece* p = pieceNode(change.piece);
                if (!p || !carrier) return;
                const int piece = change.piece;
                boarding(piece);
                p->jumpTo(carrier->seatPosition(change.seat), boardingHeight(), seatedScale(),
                          [this, piece] { jumpEnded(piece, false); });
                return;
            }
            case Kind::Land: {
                CrossingPiece* p = pieceNode(change.piece);
                if (!p) return;
                const int piece = change.piece;
                landing(piece);
                if (engine::Node* parent = p->getParent()) parent->reorderChild(p, p->getZOrden());
                const float height = 0.1f * engine::Director::getInstance()->getWinSize().height;
                p->jumpTo(p->spot(change.bank), height, 1.f, [this, piece] { jumpEnded(piece, true); });
                return;
            }
            case Kind::Cross: {
                if (!carrier) return;
                std::vector<Carrier::Rider> riders;
                for (int piece : change.passengers) riders.push_back({pieceNode(piece), model.seatOf(piece)});
                carrier->sail(change.bank == crossing::Place::Left, riders, [this] { arrived(); });
                return;
            }
        }
    }
    void jumpEnded(int piece, bool ashore) {
        model.jumpEnded(piece);
        if (ashore) {
            landed(piece);
        } else if (model.place(piece) == crossing::Place::Aboard) {
            seated(piece);
        }
        // Every finished jump is judged: a level that lets the carrier leave while a passenger
        // still jumps in judges the banks while it is under way.
        this->checkFinish();
    }
    void arrived() {
        for (const crossing::Change& ashore : model.arrive(!keepsPassengersAboard())) show(ashore);
        this->checkFinish();
    }
};
