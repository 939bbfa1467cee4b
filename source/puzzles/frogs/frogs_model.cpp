// FrogsModel: see the header for the rules and the decisions.
#include "source/puzzles/frogs/frogs_model.h"

#include <algorithm>
#include <cstddef>

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace

FrogsModel::FrogsModel(int perSide) : perSide_(std::max(1, perSide)) { reset(); }

// The arrays by stone and by frog name share one length because names are starting stones: with
// two frogs a side all have 5 entries, and name 2 belongs to no frog.
void FrogsModel::clear() {
    const std::size_t n = idx(2 * perSide_ + 1);
    occupant_.assign(n, NONE);
    stoneOf_.assign(n, NONE);
    green_.assign(n, false);
    moving_.assign(n, false);
}

FrogsModel FrogsModel::fromLayout(const std::string& layout) {
    // The row always has an odd number of stones, at least three, so it has a middle.
    const int length = std::max(3, static_cast<int>(layout.size()) | 1);
    // "G.GB" has 4 characters, 4 | 1 makes 5 stones, so two a side; the loop below stops at the
    // string's end and stone 4 stays free.
    FrogsModel m((length - 1) / 2);
    // The constructor has already set out the starting frogs, which must go before the layout's
    // own are entered.
    m.clear();
    for (int s = 0; s < static_cast<int>(layout.size()); ++s) {
        const char c = layout[idx(s)];
        if (c != 'G' && c != 'B') continue;
        m.occupant_[idx(s)] = s;
        m.stoneOf_[idx(s)] = s;
        m.green_[idx(s)] = c == 'G';
    }
    return m;
}

void FrogsModel::reset() {
    clear();
    const int n = stoneCount();
    for (int s = 0; s < n; ++s) {
        const bool frog = s != middle();
        occupant_[idx(s)] = frog ? s : NONE;
        stoneOf_[idx(s)] = frog ? s : NONE;
        green_[idx(s)] = s < middle();
    }
}

int FrogsModel::frogAt(int stone) const {
    // Off the row reads as free; moveFor() relies on this when it looks one or two stones ahead.
    if (stone < 0 || stone >= stoneCount()) return NONE;
    return occupant_[idx(stone)];
}

int FrogsModel::stoneOf(int frog) const {
    if (frog < 0 || frog >= static_cast<int>(stoneOf_.size())) return NONE;
    return stoneOf_[idx(frog)];
}

bool FrogsModel::isGreen(int frog) const { return isFrog(frog) && green_[idx(frog)]; }

std::string FrogsModel::layout() const {
    std::string out;
    for (int s = 0; s < stoneCount(); ++s) {
        const int f = frogAt(s);
        out += f == NONE ? '.' : (isGreen(f) ? 'G' : 'B');
    }
    return out;
}

// The refusals are tested in order: no such frog, in the air, blocked, off the row. Each early
// return leaves `to` at NONE.
FrogMove FrogsModel::moveFor(int frog) const {
    FrogMove m;
    m.frog = frog;
    m.from = stoneOf(frog);
    if (m.from == NONE) return m;  // NoFrog
    if (isMoving(frog)) {
        m.refusal = FrogRefusal::Moving;
        return m;
    }
    const int d = isGreen(frog) ? 1 : -1;
    const int next = m.from + d;
    // Stones off the row count as free here, so a frog at the edge fails on the bound below.
    if (taken(next) && taken(next + d)) {
        m.refusal = FrogRefusal::Blocked;
        return m;
    }
    // In "GG.BB" frog 1 finds stone 2 free and slides there; frog 0 finds stone 1 taken and stone
    // 2 free, so it jumps to 2.
    m.jump = taken(next);
    m.to = m.jump ? next + d : next;
    // A green frog on the last of five stones gets here with target 5, as does one on stone 3 when
    // stone 4 is taken.
    if (m.to < 0 || m.to >= stoneCount()) {
        m.refusal = FrogRefusal::Edge;
        m.to = NONE;
        m.jump = false;
        return m;
    }
    m.refusal = FrogRefusal::None;
    return m;
}

FrogMove FrogsModel::apply(int frog) {
    const FrogMove m = moveFor(frog);
    if (!m.allowed()) return m;
    // Stays set until landed(), so a second tap in mid-air is refused, while the other frogs
    // already see the new occupancy.
    moving_[idx(frog)] = true;
    occupant_[idx(m.from)] = NONE;
    occupant_[idx(m.to)] = frog;
    stoneOf_[idx(frog)] = m.to;
    return m;
}

bool FrogsModel::isSettled() const {
    for (int s = 0; s < stoneCount(); ++s)
        if (s != middle() && !taken(s)) return false;
    return true;
}

bool FrogsModel::isSolved() const {
    // A fromLayout() row may hold a frog on every stone, so the middle is checked apart from
    // isSettled().
    if (!isSettled() || taken(middle())) return false;
    for (int s = 0; s < stoneCount(); ++s) {
        if (s == middle()) continue;
        // With two a side only "BB.GG" passes: green must be true right of the middle and false
        // left of it.
        if (isGreen(frogAt(s)) != (s > middle())) return false;
    }
    return true;
}

bool FrogsModel::isStuck() const {
    if (isSolved()) return false;
    for (int s = 0; s < stoneCount(); ++s)
        if (taken(s) && moveFor(frogAt(s)).allowed()) return false;
    return true;
}

void FrogsModel::landed(int frog) {
    if (isFrog(frog)) moving_[idx(frog)] = false;
}

bool FrogsModel::isMoving(int frog) const { return isFrog(frog) && moving_[idx(frog)]; }

puzzle::Outcome FrogsModel::outcome() const { return isSolved() ? puzzle::Outcome::won(3) : puzzle::Outcome::playing(); }

// From "GG.BB" the taps lead through G.GBB, GBG.B, GBGB., GB.BG, .BGBG, B.GBG and BBG.G to BB.GG.
const puzzle::HintScript& FrogsModel::twoFrogsHintScript() {
    using puzzle::HintStep;
    // Frogs by their starting stone: green 0 and 1, brown 3 and 4.
    static const puzzle::HintScript script = {HintStep::tap(1), HintStep::tap(3), HintStep::tap(4),
                                              HintStep::pause(),  HintStep::tap(1), HintStep::tap(0),
                                              HintStep::tap(3), HintStep::tap(4), HintStep::tap(0),
                                              HintStep::pause()};
    return script;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

void FrogsModel::restore(const Position& occupants) {
    if (occupants.size() != occupant_.size()) return;
    occupant_ = occupants;
    // Rebuilt from the stones so both arrays agree. Colours are not part of a position: green_
    // keeps what this model had, so the names must mean the same frogs.
    std::fill(stoneOf_.begin(), stoneOf_.end(), NONE);
    std::fill(moving_.begin(), moving_.end(), false);
    for (int s = 0; s < stoneCount(); ++s)
        if (const int f = occupant_[idx(s)]; f >= 0 && f < static_cast<int>(stoneOf_.size())) stoneOf_[idx(f)] = s;
}

std::vector<FrogsModel::Move> FrogsModel::legalMoves() const {
    std::vector<Move> out;
    if (isSolved()) return out;
    for (int s = 0; s < stoneCount(); ++s)
        if (const int f = occupant_[idx(s)]; f != NONE && moveFor(f).allowed()) out.push_back(f);
    return out;
}

void FrogsModel::playMove(const Move& frog) {
    // Landing at once keeps the moving flag from refusing this frog's next move when moves are
    // played without a scene.
    if (apply(frog).allowed()) landed(frog);
}
