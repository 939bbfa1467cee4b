/*
 * Runs a balance puzzle in a fixed order: cakes are placed and weighed, then one is picked, then
 * its direction is answered. Each phase has its own flag, and calls made in the wrong phase change
 * nothing. weigh() sets scaleMoving_, which blocks release() and further weighings until
 * weighingEnded() clears it, so every accepted weigh() needs that call. A cake's place is held
 * twice, per cake in pans_ and slots_ and per pan in taken_, and the two have to change together.
 * position() and restore() copy this state out and back, while legalMoves() and playMove() drive
 * the same methods without a scene.
 */
#include "source/puzzles/scales/scales_model.h"

namespace scales {

ScalesModel::ScalesModel(int oddCake) {
    // The zero value of Pan is Left, so without this fill every cake would start on the left pan.
    pans_.fill(Pan::None);
    slots_.fill(-1);
    setOdd(valid(oddCake) ? oddCake : 0);
}

ScalesModel ScalesModel::drawn(const Draw& draw) {
    return ScalesModel(static_cast<int>(draw() % NUM_CAKES));
}

void ScalesModel::setOdd(int cake) {
    // A bad number leaves the weights as they are. On a fresh model they would all be 0, which is
    // why the constructor swaps such a number for cake 0.
    if (!valid(cake)) return;
    // Resetting all nine first keeps exactly one odd cake however often the weight moves.
    weights_.fill(NORMAL_WEIGHT);
    weights_[idx(cake)] = ODD_WEIGHT;
}

int ScalesModel::oddCake() const {
    for (int c = 0; c < NUM_CAKES; ++c)
        if (weights_[idx(c)] == ODD_WEIGHT) return c;
    return -1;
}

int ScalesModel::lowestFreeSlot(Pan pan) const {
    // Pan::None is -1, which pidx() would turn into a huge index into taken_.
    if (pan == Pan::None) return -1;
    for (int s = 0; s < SLOTS_PER_PAN; ++s)
        if (!taken_[pidx(pan)][static_cast<std::size_t>(s)]) return s;
    return -1;
}

int ScalesModel::freeSlots(Pan pan) const {
    if (pan == Pan::None) return 0;
    int n = 0;
    for (bool t : taken_[pidx(pan)]) n += t ? 0 : 1;
    return n;
}

std::vector<int> ScalesModel::cakesOn(Pan pan) const {
    std::vector<int> out;
    for (int c = 0; c < NUM_CAKES; ++c)
        if (pan != Pan::None && pans_[idx(c)] == pan) out.push_back(c);
    return out;
}

// Totals use the weights of the moment, so a call before and one after setOdd() can differ: two
// cakes give 200, or 199 with the odd one.
int ScalesModel::sum(Pan pan) const {
    int total = 0;
    for (int c : cakesOn(pan)) total += weights_[idx(c)];
    return total;
}

bool ScalesModel::mayLift(int cake) const {
    return valid(cake) && !scaleMoving_ && outcome_.isPlaying();
}

// Needs a valid cake number. The place in taken_ is freed first, because it is found through the
// pan and slot that the last two lines erase.
void ScalesModel::takeOff(int cake) {
    const Pan p = pans_[idx(cake)];
    if (p != Pan::None && slots_[idx(cake)] >= 0)
        taken_[pidx(p)][static_cast<std::size_t>(slots_[idx(cake)])] = false;
    pans_[idx(cake)] = Pan::None;
    slots_[idx(cake)] = -1;
}

Release ScalesModel::release(int cake, Pan under) {
    Release r;
    if (!valid(cake) || scaleMoving_ || !outcome_.isPlaying()) return r;
    if (weighingsOver_ && !choosingDirection_) {
        // Only reports the pick; the caller still has to pass the cake to pick().
        r.kind = Release::Kind::Picked;
        return r;
    }
    if (choosingDirection_) return r;
    // Leaving the old pan comes before the search for a place, so a cake from slot 2 of a full
    // pan, dropped on that pan again, finds slot 2 free. It also means a cake that falls already
    // belongs to no pan.
    takeOff(cake);
    if (under == Pan::None) {
        r.kind = Release::Kind::Stays;
        return r;
    }
    const int s = lowestFreeSlot(under);
    if (s < 0) {
        r.kind = Release::Kind::Fell;
        return r;
    }
    taken_[pidx(under)][static_cast<std::size_t>(s)] = true;
    pans_[idx(cake)] = under;
    slots_[idx(cake)] = s;
    r.kind = Release::Kind::Placed;
    r.pan = under;
    r.slot = s;
    return r;
}

Weighing ScalesModel::weigh(const Draw& draw) {
    Weighing w;
    if (scaleMoving_ || weighingsOver_ || weighingsLeft_ <= 0 || !outcome_.isPlaying()) return w;
    scaleMoving_ = true;
    w.done = true;
    const std::vector<int> left = cakesOn(Pan::Left);
    const std::vector<int> right = cakesOn(Pan::Right);
    const int nL = static_cast<int>(left.size());
    const int nR = static_cast<int>(right.size());
    for (int c : left) weighed_[idx(c)] = true;
    for (int c : right) weighed_[idx(c)] = true;
    const int wL = sum(Pan::Left);
    const int wR = sum(Pan::Right);
    w.oddBefore = oddCake();

    if (weighingsLeft_ == WEIGHINGS) {
        // With equal counts the totals differ only if the odd cake is on a pan. Two empty pans
        // both total 0 and do not get here.
        if (nL == nR && nL <= 2 && wL != wR) {
            std::vector<int> off;
            for (int c = 0; c < NUM_CAKES; ++c)
                if (pans_[idx(c)] == Pan::None) off.push_back(c);
            const unsigned d = static_cast<unsigned>(off.size());  // 9 - nL - nR, at least 5
            setOdd(off[draw() % d]);
            w.move = AdversaryMove::OffThePans;
        } else if (nL == 4 && nR == 4 && wL == wR) {
            std::vector<int> on;
            for (int c = 0; c < NUM_CAKES; ++c)
                if (pans_[idx(c)] != Pan::None) on.push_back(c);
            // Eight cakes are listed here, so a draw of 13 gives entry 5.
            setOdd(on[draw() % static_cast<unsigned>(on.size())]);
            w.move = AdversaryMove::OntoThePans;
        }
    } else if (weighingsLeft_ == WEIGHINGS - 1) {
        int kL = 0, kR = 0;
        for (int c : left) kL += provenGood_[idx(c)] ? 1 : 0;
        for (int c : right) kR += provenGood_[idx(c)] ? 1 : 0;
        // True when one pan is all proven good and the other has exactly one unproven cake. After
        // 0 and 1 balance 2 and 3, weighing 0 against 5 passes with nL = kL = 1, nR = 1, kR = 0,
        // and cake 4 becomes the odd one.
        if ((nL > 0 && nL == kL && nR == kR + 1) || (nR > 0 && nR == kR && nL == kL + 1)) {
            for (int c = 0; c < NUM_CAKES; ++c)
                if (!provenGood_[idx(c)]) {
                    setOdd(c);
                    // Without the break, each later setOdd() would move the weight on to the last
                    // unproven cake.
                    break;
                }
            w.move = AdversaryMove::FirstUnproven;
        }
    }

    w.leftCount = nL;
    w.rightCount = nR;
    // Summed again because wL and wR date from before the odd weight could move.
    w.leftWeight = sum(Pan::Left);
    w.rightWeight = sum(Pan::Right);
    w.oddAfter = oddCake();
    // The pan with the odd cake totals one less than a multiple of 100, so equal totals mean that
    // neither pan holds it, even with unequal counts elsewhere ruled out.
    if (w.leftWeight == w.rightWeight) {
        w.tilt = Tilt::Balanced;
        for (int c : left) provenGood_[idx(c)] = true;
        for (int c : right) provenGood_[idx(c)] = true;
    } else {
        w.tilt = w.leftWeight > w.rightWeight ? Tilt::LeftDown : Tilt::RightDown;
    }
    weighingsLeft_ -= 1;
    w.weighingsLeft = weighingsLeft_;
    return w;
}

void ScalesModel::weighingEnded() {
    if (!scaleMoving_) return;
    scaleMoving_ = false;
    // The count reached 0 in weigh(), but picking opens only here, once the third swing has ended.
    if (weighingsLeft_ <= 0) weighingsOver_ = true;
}

Pick ScalesModel::pick(int cake) {
    if (!valid(cake) || !weighingsOver_ || choosingDirection_ || !outcome_.isPlaying()) return Pick::Ignored;
    if (weights_[idx(cake)] == ODD_WEIGHT) {
        choosingDirection_ = true;
        picked_ = cake;
        return Pick::Right;
    }
    outcome_ = puzzle::Outcome::lost("BALANZAS_WRONG");
    return Pick::Wrong;
}

puzzle::Outcome ScalesModel::answer(bool heavier) {
    if (!choosingDirection_ || !outcome_.isPlaying()) return outcome_;
    if (weighed_[idx(picked_)])
        outcome_ = puzzle::Outcome::won(3);
    else
        outcome_ = puzzle::Outcome::lost(heavier ? "BALANZAS_LIGHTER" : "BALANZAS_HEAVIER");
    return outcome_;
}

// ---- puzzle::LevelRules ---------------------------------------------------------------------------

ScalesPosition ScalesModel::position() const {
    // The values are matched to the fields of ScalesPosition by order alone; swapping two
    // neighbours of the same type would still compile.
    return {weights_, pans_, slots_, weighed_, provenGood_, taken_, weighingsLeft_, weighingsOver_,
            choosingDirection_, picked_, outcome_.state, outcome_.lossText};
}

void ScalesModel::restore(const Position& p) {
    weights_ = p.weights;
    pans_ = p.pans;
    slots_ = p.slots;
    weighed_ = p.weighed;
    provenGood_ = p.provenGood;
    taken_ = p.taken;
    weighingsLeft_ = p.weighingsLeft;
    weighingsOver_ = p.weighingsOver;
    choosingDirection_ = p.choosingDirection;
    picked_ = p.picked;
    scaleMoving_ = false;
    // The position keeps only the verdict and the loss text, so the win is rebuilt with the same 3
    // that answer() gives.
    if (p.verdict == puzzle::Outcome::State::Won) outcome_ = puzzle::Outcome::won(3);
    else if (p.verdict == puzzle::Outcome::State::Lost) outcome_ = puzzle::Outcome::lost(p.lossText);
    else outcome_ = puzzle::Outcome::playing();
}

std::vector<ScalesMove> ScalesModel::legalMoves() const {
    std::vector<ScalesMove> out;
    if (!outcome_.isPlaying()) return out;
    if (choosingDirection_) {
        out.push_back({ScalesMove::Kind::Answer, picked_, 1});
        out.push_back({ScalesMove::Kind::Answer, picked_, 0});
        return out;
    }
    if (weighingsOver_) {
        for (int cake = 0; cake < NUM_CAKES; ++cake) out.push_back({ScalesMove::Kind::Pick, cake, 0});
        return out;
    }
    for (int cake = 0; cake < NUM_CAKES; ++cake)
        for (Pan pan : {Pan::Left, Pan::Right, Pan::None})
            if (pan != pans_[idx(cake)]) out.push_back({ScalesMove::Kind::Release, cake, static_cast<int>(pan)});
    // The game draws among at most the eight cakes off or on the pans.
    for (int draw = 0; draw < NUM_CAKES - 1; ++draw) out.push_back({ScalesMove::Kind::Weigh, 0, draw});
    return out;
}

void ScalesModel::playMove(const Move& move) {
    switch (move.kind) {
        case ScalesMove::Kind::Release: release(move.a, static_cast<Pan>(move.b)); return;
        case ScalesMove::Kind::Weigh: {
            const unsigned int draw = static_cast<unsigned int>(move.b);
            // Nothing is animated here, so the weighing is ended at once; otherwise the next move
            // would find the scale still moving.
            if (weigh([draw] { return draw; }).done) weighingEnded();
            return;
        }
        case ScalesMove::Kind::Pick: pick(move.a); return;
        case ScalesMove::Kind::Answer: answer(move.b == 1); return;
    }
}

}  // namespace scales
