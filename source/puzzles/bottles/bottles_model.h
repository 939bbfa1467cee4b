// BottlesModel: the rules of Logic level 6, the three milk bottles, with no engine in sight.
//
// Bottles of 3, 5 and 8 litres; only the 8 starts full. Dropping one bottle onto another pours
// until the source is empty or the receiver full. Each bottle also stands in the blue box, the
// pink box or in no box: the box it was last dragged over. The check weighs the boxes: 4 litres in
// each wins (3 stars), anything else loses; with a bottle in no box the check asks the player to
// box every bottle first and nothing else happens.
//
// How the scene uses it
// - A drop asks pourFor() (or applies pour()) and turns the Pour record into the milk bars and
//   the pouring sound: the sound plays whenever the source held milk, even when the receiver was
//   full and nothing moved, so the player hears that the drop was understood.
// - Every drag move reports the box under the bottle with setBox().
// - The check button calls startCheck(). NeedsBoxes means: show the "box every bottle" tip,
//   nothing changed. Weighing means the two totals are on show and the weighing is under way
//   (weighing() is true); when the scene's weighing pause has passed it calls finishCheck(), which
//   fixes outcome().
//
// Decisions
// - Bottles are named by their index in the order the game always consults them: 3, 5, 8 litres.
// - The pours of the hint (hintScript) are taps with a target: piece = the source bottle, target =
//   the receiver. The hint shows them as six panels; it says nothing about the boxes.
#pragma once

#include <array>
#include <tuple>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace bottles {

/// The bottles, in the order the game consults them.
enum BottleIndex { B3 = 0, B5 = 1, B8 = 2 };
constexpr int NUM_BOTTLES = 3;
constexpr std::array<int, NUM_BOTTLES> CAPACITIES = {3, 5, 8};
/// What each box must hold to win.
constexpr int TARGET_PER_BOX = 4;

/// Where a bottle stands.
enum class Box { Blue = 0, Pink = 1, None = 2 };

/// Why a pour cannot happen at all.
enum class PourRefusal { None, NoSuchBottle, SameBottle, Weighing };

/// One pour as the model decided it.
struct Pour {
    int from = -1;
    int to = -1;
    int amount = 0;       ///< litres that moved
    bool sound = false;   ///< the source held milk, so the pouring sound plays
    PourRefusal refusal = PourRefusal::NoSuchBottle;

    bool allowed() const { return refusal == PourRefusal::None; }
};

/// What a press of the check button found.
struct Check {
    enum class Kind { NeedsBoxes, Weighing, Ignored };
    Kind kind = Kind::Ignored;
    int blue = 0;              ///< litres in the blue box (Weighing)
    int pink = 0;              ///< litres in the pink box (Weighing)
    int firstUnboxed = -1;     ///< the first bottle in no box (NeedsBoxes)
};

/// One of the six hint panels: which bottle pours into which (every row says it the same way).
struct HintPanel {
    int from = -1;
    int to = -1;
};

/// The bottles as puzzle::LevelRules sees them: the milk, the boxes and the verdict of the check.
struct BottlesPosition {
    std::array<int, NUM_BOTTLES> contents{};
    std::array<Box, NUM_BOTTLES> boxes{};
    puzzle::Outcome::State verdict = puzzle::Outcome::State::Playing;
    auto tied() const { return std::tie(contents, boxes, verdict); }
    bool operator==(const BottlesPosition& o) const { return tied() == o.tied(); }
    bool operator<(const BottlesPosition& o) const { return tied() < o.tied(); }
};
/// A move: pour (from, to), put a bottle in a box (bottle, Box), or press the check.
struct BottlesMove {
    enum class Kind { Pour, Box, Check };
    Kind kind = Kind::Check;
    int a = -1;
    int b = -1;
};

class BottlesModel : public puzzle::LevelRules<BottlesPosition, BottlesMove> {
public:
    /// The start: 8 litres in the 8-litre bottle, every bottle in no box, nothing weighing.
    BottlesModel() = default;
    /// A position for tests and tools: litres per bottle (clamped to 0..capacity) and boxes.
    static BottlesModel with(const std::array<int, NUM_BOTTLES>& contents,
                             const std::array<Box, NUM_BOTTLES>& boxes = {Box::None, Box::None, Box::None});

    static int capacity(int bottle) { return valid(bottle) ? CAPACITIES[idx(bottle)] : 0; }
    int contents(int bottle) const { return valid(bottle) ? contents_[idx(bottle)] : 0; }
    Box box(int bottle) const { return valid(bottle) ? boxes_[idx(bottle)] : Box::None; }
    const std::array<int, NUM_BOTTLES>& allContents() const { return contents_; }
    bool weighing() const { return weighing_; }

    /// What dropping `from` onto `to` would do.
    Pour pourFor(int from, int to) const;
    /// Makes that pour and returns it; a refusal changes nothing.
    Pour pour(int from, int to);

    /// The bottle now belongs to this box (the last one it was dragged over).
    void setBox(int bottle, Box box);
    /// Litres in a box.
    int total(Box box) const;

    /// The check button. Ignored while a weighing is on show or once decided.
    Check startCheck();
    /// The weighing pause is over: judge it and return the verdict (also kept in outcome()).
    puzzle::Outcome finishCheck();
    /// Playing until a check has been judged; then won (3 stars) or lost ("GAME_OVER_BOTELLAS").
    puzzle::Outcome outcome() const override { return outcome_; }

    // ---- puzzle::LevelRules --------------------------------------------------------------------------------
    Position position() const override { return {contents_, boxes_, outcome_.state}; }
    /// The milk, the boxes and the verdict as given, no weighing on show.
    void restore(const Position& position) override;
    /// Every pour between two bottles, every bottle into each other box, and the check once
    /// every bottle is boxed.
    std::vector<Move> legalMoves() const override;
    /// The pour, the box, or the check with its weighing finished.
    void playMove(const Move& move) override;

    /// The six pours of the hint: 8→5, 5→3, 3→8, 5→3, 8→5, 5→3 (leaving 1, 4 and 3 litres in the
    /// 8, the 5 and the 3).
    static const puzzle::HintScript& hintScript();
    /// The six panels of the hint, in order: the same pours.
    static const std::array<HintPanel, 6>& hintPanels();

private:
    static bool valid(int bottle) { return bottle >= 0 && bottle < NUM_BOTTLES; }
    static std::size_t idx(int bottle) { return static_cast<std::size_t>(bottle); }

    std::array<int, NUM_BOTTLES> contents_{0, 0, 8};
    std::array<Box, NUM_BOTTLES> boxes_{Box::None, Box::None, Box::None};
    bool weighing_ = false;
    puzzle::Outcome outcome_;
};

}  // namespace bottles
