/*
 * Decides everything about a stage as plain data: which item an opened sack shows, which
 * arrangement of signs holds, and whether each drop is right. open() must come first, because it
 * frees the signs and fixes the rotation that drop() judges against; drop() then fills a pair of
 * sacks and settles the outcome. The sacks, signs and posts are numbered from 1 and stored from 0,
 * with sidx() converting between them. position() and restore() copy the state out and back, while
 * legalMoves() and playMove() drive the same two moves from a list. The badge count and the
 * success text are small helpers beside the model.
 */
#include "source/puzzles/sacks/sacks_model.h"

#include <algorithm>

namespace sacks {

SacksModel::SacksModel(int signSet) : set_(std::clamp(signSet, 0, 3)) {}

const SignSet& SacksModel::signsOfSet(int signSet) {
    static const std::array<SignSet, 4> sets = {{
        {{{Tomatoes, Tomatoes}, {Bananas, Bananas}, {Bananas, Tomatoes}}},
        {{{Coins, Coins}, {Watermelons, Coins}, {Watermelons, Watermelons}}},
        {{{TennisBalls, Tomatoes}, {TennisBalls, TennisBalls}, {Tomatoes, Tomatoes}}},
        {{{Bananas, Bananas}, {Watermelons, Watermelons}, {Bananas, Watermelons}}},
    }};
    return sets[static_cast<std::size_t>(std::clamp(signSet, 0, 3))];
}

// Left sacks take left items and right sacks right items, hence odd slots for odd sacks. The order
// inside a pair matters to open() but does not follow the rotations: for sack 1 the first slot is
// sign 2's, which is rotation A, while for sack 3 it is sign 1's, which is rotation B.
std::array<int, 2> SacksModel::candidateSlots(int sack) {
    switch (sack) {
        case 1: return {3, 5};
        case 2: return {4, 6};
        case 3: return {1, 5};
        case 4: return {2, 6};
        case 5: return {1, 3};
        case 6: return {2, 4};
        default: return {0, 0};
    }
}

// Neither table puts a sign on the post of its own number, which is why drop() can reject that
// case without asking the rotation. A post outside 1..3 gives 0, which is no sign.
int SacksModel::signFor(Rotation rotation, int post) {
    static const std::array<int, NUM_POSTS> a = {2, 3, 1};  // post 1, 2, 3
    static const std::array<int, NUM_POSTS> b = {3, 1, 2};
    if (post < 1 || post > NUM_POSTS) return 0;
    return (rotation == Rotation::A ? a : b)[static_cast<std::size_t>(post - 1)];
}

int SacksModel::itemOfSlot(int slot) const {
    if (slot < 1 || slot > 2 * NUM_SIGNS) return 0;
    const Sign& s = signs()[static_cast<std::size_t>(signOfSlot(slot) - 1)];
    // Odd slots are left items: slot 4 gives sign (4 + 1) / 2 = 2 and, being even, its right item.
    return slot % 2 == 1 ? s.type1 : s.type2;
}

int SacksModel::openSacks() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](int t) { return t != Closed; }));
}

// With set 0, sack 3 and an even draw, the slots are 1 and 5. Slot 1 is shown, so the sack holds
// tomatoes and slot 5 is the spare. Rotation A would put sign 3 on post 2, but slot 1 is sign 1's,
// so the rotation is B.
Opening SacksModel::open(int sack, unsigned int draw) {
    Opening o;
    if (!validSack(sack) || opened_ != 0) return o;
    const auto slots = candidateSlots(sack);
    const bool even = draw % 2 == 0;
    const int shown = even ? slots[0] : slots[1];
    spare_ = even ? slots[1] : slots[0];
    // Compares the items, not the slots: in set 0 sack 1 may hold the left item of sign 2 or of
    // sign 3, and both are bananas, so seeing it tells the player nothing.
    ambiguous_ = itemOfSlot(slots[0]) == itemOfSlot(slots[1]);
    const int post = postOfSack(sack);
    rotation_ = signFor(Rotation::A, post) == signOfSlot(shown) ? Rotation::A : Rotation::B;
    opened_ = sack;
    items_[sidx(sack)] = itemOfSlot(shown);
    // Until this point the signs are Resting and drop() refuses them as NotFree.
    signStates_.fill(SignState::Free);
    turn_ += 1;

    o.done = true;
    o.sack = sack;
    o.item = items_[sidx(sack)];
    o.shownSlot = shown;
    o.spareSlot = spare_;
    o.ambiguous = ambiguous_;
    o.rotation = rotation_;
    return o;
}

// Writes both sacks of the pair, including the opened one if it is there. The sign passed in must
// agree with what that sack already shows, or its contents would change before the player's eyes.
void SacksModel::fill(int post, int fromSign) {
    const Sign& s = signs()[sidx(fromSign)];
    items_[sidx(2 * post - 1)] = s.type1;
    items_[sidx(2 * post)] = s.type2;
}

// The tests run in a fixed order, so after a loss a fixed sign still reports NotFree and a free
// one StageOver. A refusal returns before any state is touched.
Drop SacksModel::drop(int sign, int post) {
    Drop d;
    d.sign = sign;
    d.post = post;
    if (!validSign(sign) || signStates_[sidx(sign)] != SignState::Free) {
        d.refusal = Drop::Refusal::NotFree;
        return d;
    }
    if (!outcome_.isPlaying()) {
        d.refusal = Drop::Refusal::StageOver;
        return d;
    }
    if (post < 1 || post > NUM_POSTS) {
        d.refusal = Drop::Refusal::NoPost;
        return d;
    }
    if (occupied_[sidx(post)]) {
        d.refusal = Drop::Refusal::Occupied;
        return d;
    }

    // The sign is fixed where it was dropped, right or wrong.
    const bool firstPlacement = openSacks() == 1;
    signStates_[sidx(sign)] = SignState::Fixed;
    fixedOn_[sidx(sign)] = post;
    occupied_[sidx(post)] = true;
    locked_[sidx(2 * post - 1)] = true;
    locked_[sidx(2 * post)] = true;
    turn_ += 1;

    if (sign == post) {
        d.kind = Drop::Kind::Wrong;
        d.filledFrom = signFor(rotation_, post);
        d.lossText = "SACKS_NO_OF_THESIGNALS";
    } else if (signFor(rotation_, post) != sign) {
        d.kind = Drop::Kind::Wrong;
        d.filledFrom = signFor(rotation_, post);
        d.lossText = "SACKS_NOT_CORRECT_SIGNAL";
    } else if (firstPlacement && ambiguous_) {
        // Both arrangements fit the opened sack: hold to the one this drop does not fit.
        rotation_ = other(rotation_);
        d.kind = Drop::Kind::Wrong;
        // Read after the switch, so it names the sign of the other arrangement. In set 0, with
        // sack 1 opened on slot 3, sign 2 fits post 1 under A; dropping it there turns the
        // rotation to B and fills from sign 3, leaving bananas in sack 1 and tomatoes in sack 2.
        d.filledFrom = signFor(rotation_, post);
        d.lossText = "SACKS_NOT_CORRECT_SIGNAL";
    } else {
        d.kind = Drop::Kind::Right;
        d.filledFrom = sign;
    }
    // The first-placement test needed the count of open sacks before this, and the win test below
    // needs it after.
    fill(post, d.filledFrom);
    if (d.kind == Drop::Kind::Wrong) {
        outcome_ = puzzle::Outcome::lost(d.lossText);
    } else if (openSacks() == NUM_SACKS) {
        d.stageWon = true;
        outcome_ = puzzle::Outcome::won(3);
    }
    return d;
}

// Only works for sacks 1 and 2, both under post 1, where sign 2 or sign 3 belongs. The answer is
// sound only if those two signs differ on that side, which hintSackToOpen() sees to.
int SacksModel::hintFirstSign() const {
    if (opened_ == 1) return signs()[1].type1 == items_[0] ? 2 : 3;
    if (opened_ == 2) return signs()[1].type2 == items_[1] ? 2 : 3;
    return 0;
}

int SackStages::numSuccess() const {
    return static_cast<int>(std::count(locked.begin(), locked.end(), false));
}

int SackStages::signSet() const { return std::min(numSuccess(), 3); }

// Changes only this copy; the caller has to store the badge whose number comes back.
int SackStages::earnNext() {
    for (int i = 0; i < NUM_STAGES; ++i)
        if (locked[static_cast<std::size_t>(i)]) {
            locked[static_cast<std::size_t>(i)] = false;
            return i + 1;
        }
    return 0;
}

// With number 2, "%d left, 50%% %d" becomes "2 left, 50% %d". Both characters of a handled pair
// are skipped, so "%%d" gives the text "%d" and not the number.
std::string formatCount(const std::string& format, int number) {
    std::string out;
    bool placed = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char next = format[i + 1];
            if (next == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (!placed && (next == 'd' || next == 'i')) {
                out += std::to_string(number);
                placed = true;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// ---- puzzle::LevelRules ---------------------------------------------------------------------------

SacksPosition SacksModel::position() const {
    // The values are matched to the fields of SacksPosition by order alone, so swapping neighbours
    // of the same type would compile and mix them up. The sign set is not included: a position
    // belongs to a model built with the same set.
    return {items_, locked_, signStates_, fixedOn_, occupied_, turn_, opened_, spare_, ambiguous_, rotation_,
            outcome_.state, outcome_.lossText};
}

void SacksModel::restore(const Position& p) {
    items_ = p.items;
    locked_ = p.locked;
    signStates_ = p.signStates;
    fixedOn_ = p.fixedOn;
    occupied_ = p.occupied;
    turn_ = p.turn;
    opened_ = p.opened;
    spare_ = p.spare;
    ambiguous_ = p.ambiguous;
    rotation_ = p.rotation;
    // The position carries no stars, so a won stage gets back the 3 that drop() gave it.
    if (p.verdict == puzzle::Outcome::State::Won) outcome_ = puzzle::Outcome::won(3);
    else if (p.verdict == puzzle::Outcome::State::Lost) outcome_ = puzzle::Outcome::lost(p.lossText);
    else outcome_ = puzzle::Outcome::playing();
}

// Draws 0 and 1 cover both parities, giving 6 x 2 = 12 openings; right after one there are 3 x 3 =
// 9 drops, losing ones included.
std::vector<SacksMove> SacksModel::legalMoves() const {
    std::vector<SacksMove> out;
    if (!outcome_.isPlaying()) return out;
    if (opened_ == 0) {
        for (int sack = 1; sack <= NUM_SACKS; ++sack)
            for (int draw = 0; draw < 2; ++draw) out.push_back({SacksMove::Kind::Open, sack, draw});
        return out;
    }
    for (int sign = 1; sign <= NUM_SIGNS; ++sign) {
        if (signStates_[sidx(sign)] != SignState::Free) continue;
        for (int post = 1; post <= NUM_POSTS; ++post)
            if (!occupied_[sidx(post)]) out.push_back({SacksMove::Kind::Drop, sign, post});
    }
    return out;
}

void SacksModel::playMove(const Move& move) {
    if (move.kind == SacksMove::Kind::Open)
        open(move.a, static_cast<unsigned int>(move.b));
    else
        drop(move.a, move.b);
}

}  // namespace sacks
