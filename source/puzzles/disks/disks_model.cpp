// DisksModel: see the header for the rules and the decisions.
#include "source/puzzles/disks/disks_model.h"

#include <algorithm>
#include <cstddef>

namespace disks {

namespace {

// Keeps the tower as three stacks, bottom first, with a move counter and at most one held disk.
// Lifting takes a disk off its stack and remembers its home; dropping or cancelling puts it back
// on a stack, and only a landing on another stick costs a move. The whole state can be copied out
// and put back for undo and for searching, and searched moves pass through the same lift and drop
// as the player's.
std::size_t idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// Both values are raised to at least 1: with no disks the tower would count as complete at once,
// and with no moves the level would start lost.
DisksModel::DisksModel(int disks, int moves) : disks_(std::max(1, disks)), moves_(std::max(1, moves)) {
    reset();
}

void DisksModel::reset() {
    for (auto& s : sticks_) s.clear();
    for (int d = 0; d < disks_; ++d) sticks_[LEFT].push_back(d);
    left_ = moves_;
    held_ = NONE;
    heldFrom_ = NONE;
}

const std::vector<int>& DisksModel::disksOn(int stick) const {
    // A bad stick index gets this shared empty list, so topOf() answers NONE for it.
    static const std::vector<int> none;
    return validStick(stick) ? sticks_[idx(stick)] : none;
}

int DisksModel::topOf(int stick) const {
    const std::vector<int>& s = disksOn(stick);
    return s.empty() ? NONE : s.back();
}

int DisksModel::stickOf(int disk) const {
    for (int s = 0; s < STICKS; ++s) {
        const auto& v = sticks_[idx(s)];
        if (std::find(v.begin(), v.end(), disk) != v.end()) return s;
    }
    return NONE;
}

bool DisksModel::mayRestOn(int disk, int stick) const {
    const int top = topOf(stick);
    // A higher number is a narrower disk; only a strictly wider disk is refused.
    return top == NONE || disk >= top;
}

LiftRefusal DisksModel::lift(int disk) {
    if (!validDisk(disk)) return LiftRefusal::NoDisk;
    if (!outcome().isPlaying()) return LiftRefusal::GameOver;
    if (held_ != NONE) return LiftRefusal::AlreadyHeld;
    const int s = stickOf(disk);
    if (s == NONE || topOf(s) != disk) return LiftRefusal::NotOnTop;
    sticks_[idx(s)].pop_back();
    held_ = disk;
    heldFrom_ = s;
    return LiftRefusal::None;
}

Drop DisksModel::drop(int stick) {
    Drop d;
    if (held_ == NONE) return d;
    d.disk = held_;
    d.from = heldFrom_;
    // Must come before mayRestOn(), which sees a bad index as an empty stick and would accept it.
    if (!validStick(stick)) stick = heldFrom_;
    if (mayRestOn(held_, stick)) {
        d.to = stick;
    } else {
        d.to = heldFrom_;
        d.refused = true;
    }
    sticks_[idx(d.to)].push_back(held_);
    d.counted = d.to != d.from;
    if (d.counted) --left_;
    held_ = NONE;
    heldFrom_ = NONE;
    return d;
}

Drop DisksModel::cancel() { return drop(heldFrom_); }

puzzle::Outcome DisksModel::outcome() const {
    // Tested before the win, so a tower completed with the last move is still lost.
    if (left_ <= 0) return puzzle::Outcome::lost("HANOI_GAMEOVER");
    if (static_cast<int>(sticks_[RIGHT].size()) == disks_) return puzzle::Outcome::won(3);
    return puzzle::Outcome::playing();
}

int DisksModel::stickAt(float x, float width) {
    // On a width of 960, x below 316.8 is left, up to 633.6 is middle, and 700 is right.
    if (x < 0.33f * width) return LEFT;
    if (x <= 0.66f * width) return MIDDLE;
    return RIGHT;
}

const puzzle::HintScript& DisksModel::hintScript() {
    using puzzle::HintStep;
    // Disks 1 (largest) to 5 (smallest) → stick, as the player reads them.
    static const int moves[][2] = {
        {5, RIGHT}, {4, MIDDLE}, {5, MIDDLE}, {3, RIGHT}, {5, LEFT},   {4, RIGHT}, {5, RIGHT}, {2, MIDDLE},
        {5, MIDDLE}, {4, LEFT},  {5, LEFT},   {3, MIDDLE}, {5, RIGHT}, {4, MIDDLE}, {5, MIDDLE}, {1, RIGHT},
        {5, LEFT},  {4, RIGHT},  {5, RIGHT},  {3, LEFT},  {5, MIDDLE}, {4, LEFT},  {5, LEFT},  {2, RIGHT},
        {5, RIGHT}, {4, MIDDLE}, {5, MIDDLE}, {3, RIGHT}, {5, LEFT},   {4, RIGHT}, {5, RIGHT},
    };
    static const puzzle::HintScript script = [] {
        puzzle::HintScript s;
        // The table counts disks from 1 and the model from 0, so {5, RIGHT} becomes tap(4, 2).
        for (const auto& m : moves) s.push_back(HintStep::tap(m[0] - 1, m[1]));
        s.push_back(HintStep::pause(4));
        return s;
    }();
    return script;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

TowerPosition DisksModel::position() const {
    TowerPosition p{sticks_, left_};
    // A held disk is still at home as far as the game goes: its drag may be cancelled.
    if (held_ != NONE && validStick(heldFrom_)) p.sticks[static_cast<std::size_t>(heldFrom_)].push_back(held_);
    return p;
}

void DisksModel::restore(const Position& position) {
    std::vector<int> all;
    for (const auto& s : position.sticks) all.insert(all.end(), s.begin(), s.end());
    std::sort(all.begin(), all.end());
    // Once sorted, a full set reads 0, 1, 2 and so on. With five disks, 0, 1, 2, 2, 4 fails at d =
    // 3 and the model stays unchanged. The size is compared first, so a short list is not read
    // past its end.
    for (int d = 0; d < disks_; ++d)
        if (static_cast<int>(all.size()) != disks_ || all[static_cast<std::size_t>(d)] != d) return;
    sticks_ = position.sticks;
    left_ = position.movesLeft;
    held_ = NONE;
    heldFrom_ = NONE;
}

std::vector<TowerMove> DisksModel::legalMoves() const {
    std::vector<TowerMove> out;
    if (!outcome().isPlaying() || held_ != NONE) return out;
    for (int from = 0; from < STICKS; ++from) {
        const int d = topOf(from);
        if (d == NONE) continue;
        for (int to = 0; to < STICKS; ++to)
            if (to != from && mayRestOn(d, to)) out.emplace_back(d, to);
    }
    return out;
}

void DisksModel::playMove(const Move& move) {
    if (lift(move.first) == LiftRefusal::None) drop(move.second);
}

}  // namespace disks
