// ScalesModel: the rules of Logic level 13, nine cakes and a balance, with no engine in sight.
//
// Nine numbered cakes; one weighs 99, the others 100. The player moves cakes onto the two pans
// (five places each), weighs three times, then picks the odd cake and says whether it is heavier
// or lighter. Before the first and the second weighing the game may move the odd weight, so that a
// lucky weighing does not give the cake away:
// - first weighing, one or two cakes a side with the odd cake on a pan: the odd weight goes to a
//   cake off the pans (drawn), and the scale balances;
// - first weighing, four a side with the odd cake off the pans: the odd weight goes to one of the
//   eight cakes on the pans (drawn), and the scale tips;
// - second weighing, one pan holding only cakes already proven good and the other holding one
//   more cake than its proven-good ones: the odd weight goes to the first cake, in number order,
//   not proven good.
// Each move keeps the odd cake consistent with every weighing already shown (a cake is proven
// good only by a balanced weighing), so the player can always deduce it; three against three,
// which the game never touches, is the start of a winning plan.
//
// How the scene uses it
// - mayLift() gates a touch on a cake (refused while the scale moves); lift() takes a cake off its
//   pan when the finger lets go; release() says what the drop does: the place on a pan, the fall
//   off a full pan, staying where it was let go, or, once the weighings are over, the pick.
// - weigh() returns the Weighing record (counts, weights after the game's move, the tilt) the
//   scene animates; weighingEnded() is called when the animation is over.
// - answer() takes the heavier/lighter choice and fixes outcome().
//
// Decisions
// - Draws come from a function the scene supplies (the game's random stream), reduced as
//   non-negative numbers, so an index is never negative.
// - A pick is judged by weight alone; the direction answer is accepted either way for a cake that
//   has been on a pan during some weighing, and refused (with the opposite direction as the
//   reason) for a cake never weighed: the player guessed it without evidence.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace scales {

constexpr int NUM_CAKES = 9;
constexpr int SLOTS_PER_PAN = 5;
constexpr int NORMAL_WEIGHT = 100;
constexpr int ODD_WEIGHT = 99;
constexpr int WEIGHINGS = 3;

enum class Pan { None = -1, Left = 0, Right = 1 };
enum class Tilt { Balanced, LeftDown, RightDown };
/// The game's move before a weighing.
enum class AdversaryMove {
    None,
    OffThePans,    ///< the odd weight moved to a cake off the pans (the scale balances)
    OntoThePans,   ///< the odd weight moved to a cake on the pans (the scale tips)
    FirstUnproven, ///< the odd weight moved to the first cake not proven good
};

/// A source of non-negative draws.
using Draw = std::function<unsigned int()>;

/// What letting go of a cake did.
struct Release {
    enum class Kind {
        Ignored,   ///< the player is choosing the direction: nothing happens
        Stays,     ///< over no pan: the cake stays where it was let go
        Placed,    ///< on `pan`, at `slot`
        Fell,      ///< over a full pan: the cake falls and belongs to no pan
        Picked,    ///< the weighings are over: the cake is the player's pick (see pick())
    };
    Kind kind = Kind::Ignored;
    Pan pan = Pan::None;
    int slot = -1;
};

/// One weighing as the scene shows it.
struct Weighing {
    bool done = false;  ///< false when the press was ignored (scale moving, no weighings left)
    int leftCount = 0, rightCount = 0;
    int leftWeight = 0, rightWeight = 0;  ///< after the game's move
    AdversaryMove move = AdversaryMove::None;
    int oddBefore = -1, oddAfter = -1;
    Tilt tilt = Tilt::Balanced;
    int weighingsLeft = 0;  ///< after this one
};

/// What picking a cake did.
enum class Pick { Ignored, Right, Wrong };

/// The balance as puzzle::LevelRules sees it: everything the model holds but the scale's swing.
struct ScalesPosition {
    std::array<int, NUM_CAKES> weights{};
    std::array<Pan, NUM_CAKES> pans{};
    std::array<int, NUM_CAKES> slots{};
    std::array<bool, NUM_CAKES> weighed{};
    std::array<bool, NUM_CAKES> provenGood{};
    std::array<std::array<bool, SLOTS_PER_PAN>, 2> taken{};
    int weighingsLeft = 0;
    bool weighingsOver = false, choosingDirection = false;
    int picked = -1;
    puzzle::Outcome::State verdict = puzzle::Outcome::State::Playing;
    std::string lossText;
    auto tied() const {
        return std::tie(weights, pans, slots, weighed, provenGood, taken, weighingsLeft, weighingsOver,
                        choosingDirection, picked, verdict, lossText);
    }
    bool operator==(const ScalesPosition& o) const { return tied() == o.tied(); }
    bool operator<(const ScalesPosition& o) const { return tied() < o.tied(); }
};
/// A move: a cake let go over a pan (a = cake, b = Pan), a weighing with the game's draw b (its
/// choice of where the odd weight goes, played like a move), the pick of cake a, or the answer
/// (b = 1 heavier).
struct ScalesMove {
    enum class Kind { Release, Weigh, Pick, Answer };
    Kind kind = Kind::Weigh;
    int a = 0;
    int b = 0;
};

class ScalesModel : public puzzle::LevelRules<ScalesPosition, ScalesMove> {
public:
    /// The odd weight on `oddCake` (0..8); every cake off the pans; three weighings to go.
    explicit ScalesModel(int oddCake = 0);
    /// The start of a level: the odd cake drawn.
    static ScalesModel drawn(const Draw& draw);

    // ---- questions --------------------------------------------------------------------------
    int weight(int cake) const { return valid(cake) ? weights_[idx(cake)] : 0; }
    int oddCake() const;
    Pan pan(int cake) const { return valid(cake) ? pans_[idx(cake)] : Pan::None; }
    int slot(int cake) const { return valid(cake) ? slots_[idx(cake)] : -1; }
    bool weighed(int cake) const { return valid(cake) && weighed_[idx(cake)]; }
    bool provenGood(int cake) const { return valid(cake) && provenGood_[idx(cake)]; }
    /// The lowest free place of a pan, -1 when all five are taken.
    int lowestFreeSlot(Pan pan) const;
    int freeSlots(Pan pan) const;
    /// The cakes on a pan, in number order.
    std::vector<int> cakesOn(Pan pan) const;
    int weighingsLeft() const { return weighingsLeft_; }
    bool scaleMoving() const { return scaleMoving_; }
    bool weighingsOver() const { return weighingsOver_; }
    bool choosingDirection() const { return choosingDirection_; }
    int pickedCake() const { return picked_; }
    puzzle::Outcome outcome() const override { return outcome_; }

    // ---- puzzle::LevelRules ---------------------------------------------------------------------
    Position position() const override;
    /// Everything as given, the scale at rest.
    void restore(const Position& position) override;
    /// Before the weighings are over: every cake onto each pan or off them, and the weighing with
    /// each draw that can matter; then every pick; then both answers.
    std::vector<Move> legalMoves() const override;
    void playMove(const Move& move) override;

    // ---- moves ------------------------------------------------------------------------------
    /// May a finger take this cake now? Not while the scale moves, nor once the level is decided.
    bool mayLift(int cake) const;
    /// Letting go of a cake over `under` (Pan::None when over neither pan). Off its pan first
    /// (unless the weighings are over or the direction is being chosen), then onto the new one.
    Release release(int cake, Pan under);
    /// The weigh button: the game's move, then the comparison. Ignored while the scale moves or
    /// once the three weighings are done.
    Weighing weigh(const Draw& draw);
    /// The weighing's animation has ended: the scale is still; after the third, picking starts.
    void weighingEnded();
    /// Picking a cake after the third weighing.
    Pick pick(int cake);
    /// The direction for the picked cake; fixes the outcome.
    puzzle::Outcome answer(bool heavier);

    /// Puts the odd weight on a cake (tests and tools).
    void setOdd(int cake);

private:
    static bool valid(int cake) { return cake >= 0 && cake < NUM_CAKES; }
    static std::size_t idx(int cake) { return static_cast<std::size_t>(cake); }
    static std::size_t pidx(Pan pan) { return static_cast<std::size_t>(pan); }
    void takeOff(int cake);
    int sum(Pan pan) const;

    std::array<int, NUM_CAKES> weights_{};
    std::array<Pan, NUM_CAKES> pans_{};
    std::array<int, NUM_CAKES> slots_{};
    std::array<bool, NUM_CAKES> weighed_{};
    std::array<bool, NUM_CAKES> provenGood_{};
    std::array<std::array<bool, SLOTS_PER_PAN>, 2> taken_{};
    int weighingsLeft_ = WEIGHINGS;
    bool scaleMoving_ = false;
    bool weighingsOver_ = false;
    bool choosingDirection_ = false;
    int picked_ = -1;
    puzzle::Outcome outcome_;
};

}  // namespace scales
