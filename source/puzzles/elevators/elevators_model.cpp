// ElevatorsModel: see the header for the rules and the decisions.
#include "source/puzzles/elevators/elevators_model.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace elevators {

namespace {

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

}  // namespace

ElevatorsModel::ElevatorsModel(Building building) : building_(std::move(building)) { reset(); }

// Starts from a fresh model, so nothing is selected or moving. Floors outside the building are
// clamped, surplus ones are ignored, and elevators without a given floor keep their starting one.
ElevatorsModel ElevatorsModel::at(const std::vector<int>& floors, Building building) {
    ElevatorsModel m(std::move(building));
    for (int e = 0; e < m.count() && idx(e) < floors.size(); ++e)
        m.floors_[idx(e)] = std::clamp(floors[idx(e)], 0, m.building_.topFloor);
    return m;
}

void ElevatorsModel::reset() {
    floors_ = building_.start;
    moving_.assign(idx(count()), false);
    selection_.clear();
}

int ElevatorsModel::floor(int elevator) const { return valid(elevator) ? floors_[idx(elevator)] : -1; }

bool ElevatorsModel::isSelected(int elevator) const {
    return std::find(selection_.begin(), selection_.end(), elevator) != selection_.end();
}

bool ElevatorsModel::isMoving(int elevator) const { return valid(elevator) && moving_[idx(elevator)]; }

bool ElevatorsModel::busy() const {
    return std::find(moving_.begin(), moving_.end(), true) != moving_.end();
}

// The checks run in this order for a reason: a selected elevator can be dropped even when two are
// picked, and only a new third pick is refused. The selection therefore never holds more than two.
Pick ElevatorsModel::tap(int elevator) {
    Pick p;
    p.elevator = elevator;
    if (!valid(elevator) || busy()) return p;  // Ignored
    const auto it = std::find(selection_.begin(), selection_.end(), elevator);
    if (it != selection_.end()) {
        selection_.erase(it);
        p.kind = Pick::Kind::Deselected;
    } else if (selection_.size() >= 2) {
        p.kind = Pick::Kind::Refused;
    } else {
        selection_.push_back(elevator);
        p.kind = Pick::Kind::Selected;
    }
    return p;
}

Move ElevatorsModel::moveFor(bool up) const {
    elevators::Move m;
    m.up = up;
    if (busy()) {
        m.refusal = MoveRefusal::Busy;
        return m;
    }
    if (selection_.size() != 2) {
        m.refusal = MoveRefusal::NotTwo;
        return m;
    }
    // The change is signed, so one range check serves both directions. With the level's numbers,
    // 41 may rise to 49 but 42 may not (50), and 13 may sink to 0 but 12 may not (-1).
    const int delta = up ? building_.up : -building_.down;
    for (int e : selection_) {
        const int to = floors_[idx(e)] + delta;
        if (to < 0 || to > building_.topFloor) m.failing.push_back(e);
    }
    // One failing elevator stops the whole move, and both are checked first so that each one that
    // fails is named.
    if (!m.failing.empty()) {
        m.refusal = MoveRefusal::OutOfRange;
        return m;
    }
    m.refusal = MoveRefusal::None;
    for (int e : selection_) {
        m.elevators.push_back(e);
        m.from.push_back(floors_[idx(e)]);
        m.to.push_back(floors_[idx(e)] + delta);
    }
    return m;
}

Move ElevatorsModel::move(bool up) {
    // Decided in full before anything changes, so a refusal leaves floors and selection as they
    // were.
    const elevators::Move m = moveFor(up);
    if (!m.allowed()) return m;
    for (std::size_t k = 0; k < m.elevators.size(); ++k) {
        // The floor jumps to its destination here; the moving flag is what holds back the verdict
        // until arrived() clears it.
        floors_[idx(m.elevators[k])] = m.to[k];
        moving_[idx(m.elevators[k])] = true;
    }
    selection_.clear();
    return m;
}

void ElevatorsModel::arrived(int elevator) {
    if (valid(elevator)) moving_[idx(elevator)] = false;
}

bool ElevatorsModel::inGoal() const {
    return std::all_of(floors_.begin(), floors_.end(),
                       [this](int f) { return f >= building_.goalLow && f <= building_.goalHigh; });
}

puzzle::Outcome ElevatorsModel::outcome() const {
    // The floors already hold destinations during a move, so without the busy() test a win would
    // be declared before the cars get there.
    if (busy() || !inGoal()) return puzzle::Outcome::playing();
    return puzzle::Outcome::won(3);
}

std::string ElevatorsModel::promptKey() const {
    if (busy()) return "ELEVATORS_WAIT";
    switch (selection_.size()) {
        case 0: return "ELEVATORS_PICK_2_ELEVATORS";
        case 1: return "ELEVATORS_PICK_ANOTHER";
        default: return "ELEVATORS_CLICK_LEFT";
    }
}

const char* ElevatorsModel::alertKey(bool up) { return up ? "ELEVATORS_UP_49" : "ELEVATORS_UNDER_0"; }

const puzzle::HintScript& ElevatorsModel::hintScript() {
    using puzzle::HintStep;
    // Eight moves: the two elevators picked (0..4 from the left), then the arrow.
    struct Pair {
        int first, second;
        bool up;
    };
    // From 17, 26, 20, 19, 31 the floors end at 25, 21, 23, 22, 24. An up and a down of the same
    // pair sink both by 5 (8 - 13): the second and third moves take elevator 3 from 19 to 27 to
    // 14.
    static const Pair pairs[] = {{0, 2, true},  {3, 4, true},  {3, 4, false}, {1, 4, true},
                                 {1, 4, false}, {2, 4, true},  {2, 4, false}, {3, 4, true}};
    static const puzzle::HintScript script = [] {
        puzzle::HintScript s;
        for (const Pair& p : pairs) {
            s.push_back(HintStep::tap(p.first));
            s.push_back(HintStep::tap(p.second));
            s.push_back(HintStep::tap(p.up ? UP_BUTTON : DOWN_BUTTON));
        }
        return s;
    }();
    return script;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

void ElevatorsModel::restore(const Position& floors) {
    // The building is passed by value, so the new model has its own copy before this one is
    // overwritten.
    if (static_cast<int>(floors.size()) == count()) *this = at(floors, building_);
}

std::vector<PairMove> ElevatorsModel::legalMoves() const {
    std::vector<PairMove> out;
    // A solved position offers no moves, so a search stops there.
    if (!outcome().isPlaying()) return out;
    // moveFor()'s range rule, asked for every pair without building a selection for each.
    auto stays = [this](int e, int delta) {
        const int to = floors_[idx(e)] + delta;
        return to >= 0 && to <= building_.topFloor;
    };
    for (int a = 0; a < count(); ++a)
        for (int b = a + 1; b < count(); ++b)
            for (bool up : {true, false}) {
                const int delta = up ? building_.up : -building_.down;
                if (stays(a, delta) && stays(b, delta)) out.emplace_back(a, b, up);
            }
    return out;
}

void ElevatorsModel::playMove(const PairMove& pair) {
    const auto [a, b, up] = pair;
    // Old picks go first: tap() toggles, so an elevator already selected would be dropped instead
    // of picked.
    selection_.clear();
    tap(a);
    tap(b);
    if (!move(up).allowed()) return;
    // Both arrivals are reported at once, which leaves the model at rest and ready for outcome()
    // or the next move.
    arrived(a);
    arrived(b);
}

}  // namespace elevators
