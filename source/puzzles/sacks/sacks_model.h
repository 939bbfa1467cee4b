// SacksModel: the rules of Logic level 12, the mislabelled sacks, with no engine in sight.
//
// Three posts stand over three pairs of sacks (post 1 over sacks 1 and 2, post 2 over 3 and 4,
// post 3 over 5 and 6). Each post carries a sign with two items, the left item for the left sack
// of a pair and the right item for the right one, and every sign starts on the wrong post: the
// true arrangement is one of the two rotations of the signs,
//   A: sign 1 belongs to post 3, sign 2 to post 1, sign 3 to post 2;
//   B: sign 1 belongs to post 2, sign 2 to post 3, sign 3 to post 1.
// The player opens one sack, then drops each sign on the post it belongs to. A right drop opens
// the pair under the post; six open sacks win the stage; a wrong drop loses it.
//
// The game plays the adversary. The opened sack shows one of the two items the labels allow for
// it (drawn), and that fixes the rotation. When both items are the same (the opening is
// ambiguous) both rotations still fit what the player has seen, and the game takes the one that
// makes the player's next drop wrong: the drop is judged against the other rotation, which then
// becomes the arrangement shown.
//
// Slots name the items on the signs: slot 1 = sign 1's left item, 2 = sign 1's right item,
// 3 and 4 = sign 2's, 5 and 6 = sign 3's.
//
// How the scene uses it
// - open() on the first sack tap; drop() when a free sign is let go over a post (0 when over
//   none). A Drop that is Refused flies home; Right and Wrong stay fixed where they were dropped
//   and fill the pair under the post from `filledFrom`.
// - outcome() after the last drop: won (3 stars) with all six sacks open, lost with its text.
// - SackStages keeps the four stage badges as the settings store holds them.
//
// Decisions
// - Once a drop has been judged wrong the stage is lost and every later drop is refused (the sign
//   flies home), so a stage that is lost can never go on to open all six sacks and earn a badge.
// - After an ambiguous opening the declared right sign for the post is the one the other rotation
//   puts there, whichever post the player chose; the pair then shows contents that fit both the
//   opened sack and every sign still to place.
#pragma once

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace sacks {

constexpr int NUM_SACKS = 6;
constexpr int NUM_SIGNS = 3;
constexpr int NUM_POSTS = 3;
constexpr int NUM_STAGES = 4;

/// What a sack holds; 0 while it is closed.
enum Item { Closed = 0, Tomatoes = 1, Bananas = 2, Coins = 3, Watermelons = 4, TennisBalls = 5 };

struct Sign {
    int type1 = 0;  ///< the left item
    int type2 = 0;  ///< the right item
};
using SignSet = std::array<Sign, NUM_SIGNS>;

enum class Rotation { A, B };
enum class SignState { Resting = 0, Free = 1, Fixed = 2 };

/// The first sack tap.
struct Opening {
    bool done = false;  ///< false when a sack was already open
    int sack = 0;
    int item = 0;
    int shownSlot = 0;
    int spareSlot = 0;
    bool ambiguous = false;
    Rotation rotation = Rotation::A;
};

/// A sign let go over a post.
struct Drop {
    enum class Kind { Refused, Right, Wrong };
    enum class Refusal { None, NotFree, NoPost, Occupied, StageOver };
    Kind kind = Kind::Refused;
    Refusal refusal = Refusal::None;
    int sign = 0;
    int post = 0;
    int filledFrom = 0;       ///< Right/Wrong: the sign whose items fill the pair under the post
    std::string lossText;     ///< Wrong: "SACKS_NO_OF_THESIGNALS" or "SACKS_NOT_CORRECT_SIGNAL"
    bool stageWon = false;    ///< Right, and all six sacks are now open
};

/// The stage as puzzle::LevelRules sees it: everything the model holds (a deduction level has
/// no moving flags in its model), the verdict's text included.
struct SacksPosition {
    std::array<int, NUM_SACKS> items{};
    std::array<bool, NUM_SACKS> locked{};
    std::array<SignState, NUM_SIGNS> signStates{};
    std::array<int, NUM_SIGNS> fixedOn{};
    std::array<bool, NUM_POSTS> occupied{};
    int turn = 0, opened = 0, spare = 0;
    bool ambiguous = false;
    Rotation rotation = Rotation::A;
    puzzle::Outcome::State verdict = puzzle::Outcome::State::Playing;
    std::string lossText;
    auto tied() const {
        return std::tie(items, locked, signStates, fixedOn, occupied, turn, opened, spare, ambiguous, rotation, verdict,
                        lossText);
    }
    bool operator==(const SacksPosition& o) const { return tied() == o.tied(); }
    bool operator<(const SacksPosition& o) const { return tied() < o.tied(); }
};
/// A move: open sack `a` with the game's draw `b` (its parity is what counts), or drop sign `a`
/// on post `b`. The draw is part of the move: the game's choice, played like the player's.
struct SacksMove {
    enum class Kind { Open, Drop };
    Kind kind = Kind::Open;
    int a = 0;
    int b = 0;
};

class SacksModel : public puzzle::LevelRules<SacksPosition, SacksMove> {
public:
    /// A fresh stage with the signs of stage set `signSet` (0..3; more uses the last set):
    /// every sack closed, sign i resting on post i, every post free.
    explicit SacksModel(int signSet = 0);

    static const SignSet& signsOfSet(int signSet);
    /// The post a sack stands under (1..3).
    static int postOfSack(int sack) { return (sack + 1) / 2; }
    /// The two slots whose items a sack may hold: those of the other two signs, on its side.
    static std::array<int, 2> candidateSlots(int sack);
    /// The sign a slot belongs to.
    static int signOfSlot(int slot) { return (slot + 1) / 2; }
    /// The sign that belongs to a post under a rotation.
    static int signFor(Rotation rotation, int post);
    static Rotation other(Rotation r) { return r == Rotation::A ? Rotation::B : Rotation::A; }

    // ---- questions --------------------------------------------------------------------------
    int signSet() const { return set_; }
    const SignSet& signs() const { return signsOfSet(set_); }
    int itemOfSlot(int slot) const;
    int item(int sack) const { return validSack(sack) ? items_[sidx(sack)] : 0; }
    bool sackLocked(int sack) const { return validSack(sack) && locked_[sidx(sack)]; }
    SignState signState(int sign) const { return validSign(sign) ? signStates_[sidx(sign)] : SignState::Resting; }
    /// The post a sign is fixed on, 0 while it is not fixed.
    int fixedOn(int sign) const { return validSign(sign) ? fixedOn_[sidx(sign)] : 0; }
    bool postOccupied(int post) const { return validSign(post) && occupied_[sidx(post)]; }
    int openSacks() const;
    int turn() const { return turn_; }
    int openedSack() const { return opened_; }
    bool ambiguous() const { return ambiguous_; }
    int spareSlot() const { return spare_; }
    /// The arrangement the game holds to (meaningful once a sack is open).
    Rotation rotation() const { return rotation_; }
    puzzle::Outcome outcome() const override { return outcome_; }

    // ---- puzzle::LevelRules ---------------------------------------------------------------------
    Position position() const override;
    void restore(const Position& position) override;
    /// Before the opening: every sack with either draw; after it: every free sign on every post.
    std::vector<Move> legalMoves() const override;
    void playMove(const Move& move) override;

    // ---- moves ------------------------------------------------------------------------------
    /// Opens a sack on the first tap; `draw` decides which allowed item it shows (even: the
    /// first candidate slot). A later tap does nothing.
    Opening open(int sack, unsigned int draw);
    /// A free sign let go over `post` (0 when over no post).
    Drop drop(int sign, int post);

    // ---- hint -------------------------------------------------------------------------------
    /// The sack the hint has opened: one whose two candidate items differ.
    static int hintSackToOpen(int signSet) { return signSet >= 3 ? 1 : 2; }
    /// After that sack is open: the sign that belongs over it, the one to place first.
    int hintFirstSign() const;

private:
    static bool validSack(int sack) { return sack >= 1 && sack <= NUM_SACKS; }
    static bool validSign(int sign) { return sign >= 1 && sign <= NUM_SIGNS; }
    static std::size_t sidx(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }
    void fill(int post, int fromSign);

    int set_ = 0;
    std::array<int, NUM_SACKS> items_{};
    std::array<bool, NUM_SACKS> locked_{};
    std::array<SignState, NUM_SIGNS> signStates_{SignState::Resting, SignState::Resting, SignState::Resting};
    std::array<int, NUM_SIGNS> fixedOn_{};
    std::array<bool, NUM_POSTS> occupied_{};
    int turn_ = 0;
    int opened_ = 0;
    int spare_ = 0;
    bool ambiguous_ = false;
    Rotation rotation_ = Rotation::A;
    puzzle::Outcome outcome_;
};

/// The four stage badges as stored: true = locked (stage not yet won), false or missing = earned.
struct SackStages {
    std::array<bool, NUM_STAGES> locked{};  ///< index 0 is badge 1

    /// The badges that read earned.
    int numSuccess() const;
    /// With every badge earned (also: none stored yet) the cycle starts again.
    bool needsReset() const { return numSuccess() >= NUM_STAGES; }
    /// The sign set of the stage about to be played, read before any reset.
    int signSet() const;
    void lockAll() { locked.fill(true); }
    /// Earns the lowest locked badge and returns its number 1..4 (0 when none is locked).
    int earnNext();
    /// Stages still to win once the badges now stored are counted.
    int stillToWin() const { return NUM_STAGES - numSuccess(); }
};

/// The success text: the first "%d" or "%i" of `format` becomes `number`; "%%" reads as "%"; any
/// other "%" is kept as written, so a translation can never make the formatting misbehave.
std::string formatCount(const std::string& format, int number);

}  // namespace sacks
