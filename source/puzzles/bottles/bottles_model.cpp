/*
 * Moves milk between the bottles and judges how it is split between the boxes. pourFor() decides a
 * pour without changing anything and pour() applies that record, so a preview and the real pour
 * agree. A check has two steps that share weighing_: startCheck() raises it, which blocks pours
 * and further checks, and finishCheck() lowers it and writes outcome_. playMove() runs both steps
 * back to back, with no pause between them.
 */
#include "source/puzzles/bottles/bottles_model.h"

#include <algorithm>

namespace bottles {

BottlesModel BottlesModel::with(const std::array<int, NUM_BOTTLES>& contents,
                                const std::array<Box, NUM_BOTTLES>& boxes) {
    BottlesModel m;
    for (int b = 0; b < NUM_BOTTLES; ++b) {
        // Nine litres asked of the 5-litre bottle become 5, and -1 becomes 0. pourFor() relies on
        // this range: it keeps the receiver's free room from going negative.
        m.contents_[idx(b)] = std::clamp(contents[idx(b)], 0, capacity(b));
        m.boxes_[idx(b)] = boxes[idx(b)];
    }
    return m;
}

Pour BottlesModel::pourFor(int from, int to) const {
    Pour p;
    p.from = from;
    p.to = to;
    if (!valid(from) || !valid(to)) {
        p.refusal = PourRefusal::NoSuchBottle;
        return p;
    }
    if (from == to) {
        p.refusal = PourRefusal::SameBottle;
        return p;
    }
    if (weighing_) {
        p.refusal = PourRefusal::Weighing;
        return p;
    }
    p.refusal = PourRefusal::None;
    const int source = contents(from);
    p.sound = source > 0;
    // Limited by the source and by the receiver's free room: 8 litres onto the empty 5 move min(8,
    // 5) = 5, then those 5 onto the empty 3 move 3 and leave 2. A full receiver gives 0, which is
    // still an allowed pour.
    p.amount = std::min(source, capacity(to) - contents(to));
    return p;
}

Pour BottlesModel::pour(int from, int to) {
    Pour p = pourFor(from, to);
    if (!p.allowed()) return p;
    contents_[idx(from)] -= p.amount;
    contents_[idx(to)] += p.amount;
    return p;
}

void BottlesModel::setBox(int bottle, Box box) {
    if (valid(bottle)) boxes_[idx(bottle)] = box;
}

int BottlesModel::total(Box box) const {
    int sum = 0;
    for (int b = 0; b < NUM_BOTTLES; ++b)
        if (boxes_[idx(b)] == box) sum += contents_[idx(b)];
    return sum;
}

Check BottlesModel::startCheck() {
    Check c;
    if (weighing_ || !outcome_.isPlaying()) return c;  // Ignored
    for (int b = 0; b < NUM_BOTTLES; ++b) {
        if (boxes_[idx(b)] == Box::None) {
            c.kind = Check::Kind::NeedsBoxes;
            c.firstUnboxed = b;
            return c;
        }
    }
    c.kind = Check::Kind::Weighing;
    c.blue = total(Box::Blue);
    c.pink = total(Box::Pink);
    weighing_ = true;
    return c;
}

puzzle::Outcome BottlesModel::finishCheck() {
    if (!weighing_) return outcome_;
    weighing_ = false;
    // The totals are taken again from the current boxes. With 3, 4 and 1 litres in the 3, 5 and 8,
    // the 5 alone in one box balances the other two: 4 against 3 + 1.
    if (total(Box::Blue) == TARGET_PER_BOX && total(Box::Pink) == TARGET_PER_BOX)
        outcome_ = puzzle::Outcome::won(3);
    else
        outcome_ = puzzle::Outcome::lost("GAME_OVER_BOTELLAS");
    return outcome_;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

void BottlesModel::restore(const Position& position) {
    *this = with(position.contents, position.boxes);
    // with() has just built a fresh model, so a Playing verdict needs no branch.
    if (position.verdict == puzzle::Outcome::State::Won) outcome_ = puzzle::Outcome::won(3);
    if (position.verdict == puzzle::Outcome::State::Lost) outcome_ = puzzle::Outcome::lost("GAME_OVER_BOTELLAS");
}

std::vector<BottlesMove> BottlesModel::legalMoves() const {
    std::vector<BottlesMove> out;
    if (!outcome_.isPlaying() || weighing_) return out;
    bool boxed = true;
    for (int a = 0; a < NUM_BOTTLES; ++a) {
        // Pours that would move nothing are listed too, so an undecided position has 6 pours and 6
        // box changes, plus the check when it is open.
        for (int b = 0; b < NUM_BOTTLES; ++b)
            if (a != b) out.push_back({BottlesMove::Kind::Pour, a, b});
        for (Box x : {Box::Blue, Box::Pink, Box::None})
            if (x != box(a)) out.push_back({BottlesMove::Kind::Box, a, static_cast<int>(x)});
        if (box(a) == Box::None) boxed = false;
    }
    if (boxed) out.push_back({BottlesMove::Kind::Check, -1, -1});
    return out;
}

void BottlesModel::playMove(const Move& move) {
    switch (move.kind) {
        case BottlesMove::Kind::Pour: pour(move.a, move.b); return;
        case BottlesMove::Kind::Box: setBox(move.a, static_cast<Box>(move.b)); return;
        case BottlesMove::Kind::Check:
            if (startCheck().kind == Check::Kind::Weighing) finishCheck();
            return;
    }
}

const puzzle::HintScript& BottlesModel::hintScript() {
    static const puzzle::HintScript script = [] {
        puzzle::HintScript s;
        for (const HintPanel& p : hintPanels()) s.push_back(puzzle::HintStep::tap(p.from, p.to));
        return s;
    }();
    return script;
}

const std::array<HintPanel, 6>& BottlesModel::hintPanels() {
    static const std::array<HintPanel, 6> panels = {{
        {B8, B5},
        {B5, B3},
        {B3, B8},
        {B5, B3},
        {B8, B5},
        {B5, B3},
    }};
    return panels;
}

}  // namespace bottles
