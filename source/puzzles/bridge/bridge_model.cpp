/*
 * Moves people and a lamp between two sides while a countdown pays for each crossing. tap() fills
 * the two slots, go() flips the sides and books the whole cost at once, and then tick(),
 * walkEnded() and lampArrived() play the crossing out as the caller reports them. segundos_ is the
 * clock on show, ticksPending_ the seconds still to be taken from it, and clockAfterCrossing_ the
 * value it will end on. Once won_ or lost_ is set, tap() and go() stop acting, but tick() still
 * runs the pending seconds down.
 */
#include "source/puzzles/bridge/bridge_model.h"

#include <algorithm>
#include <cstdio>

namespace bridge {

namespace {

// In the order of the Person values, because index() is a plain cast: Bebe 12, Atleta 1, Chico 3,
// Chica 6, Pirata 8.
constexpr std::array<int, NUM_PEOPLE> kTiempos = {12, 1, 3, 6, 8};

puzzle::HintStep person(Person p) { return puzzle::HintStep::tap(static_cast<int>(p)); }
puzzle::HintStep goButton() { return puzzle::HintStep::tap(GO_PIECE); }

}  // namespace

int BridgeModel::tiempo(Person person) { return kTiempos[index(person)]; }

std::string BridgeModel::clockText(int segundos) {
    // After a loss the clock can stand at -1 or lower; it is written as 00:00.
    const int s = std::max(0, segundos);
    char text[16];
    std::snprintf(text, sizeof text, s >= 10 ? "00:%d" : "00:0%d", s);
    return text;
}

const puzzle::HintScript& BridgeModel::hintScript() {
    // The two fastest over, the fastest back, the two slowest over, the second fastest back, the
    // fastest with the girl over, the fastest back, the two fastest over: 29 seconds. The scene
    // plays one step per 2 s tick; after a GO of T seconds a pause of T / 2 ticks (rounded down)
    // lets the walkers arrive before the next tap.
    static const puzzle::HintScript script = [] {
        using Crossing = std::vector<Person>;
        const Crossing schedule[] = {{Person::Chico, Person::Atleta}, {Person::Atleta},
                                     {Person::Pirata, Person::Bebe},  {Person::Chico},
                                     {Person::Atleta, Person::Chica}, {Person::Atleta},
                                     {Person::Chico, Person::Atleta}};
        puzzle::HintScript steps;
        for (const Crossing& c : schedule) {
            int t = 0;
            for (Person p : c) {
                steps.push_back(person(p));
                t = std::max(t, tiempo(p));
            }
            steps.push_back(goButton());
            // Whole-number division: 12 seconds give 6 pause ticks and 3 give 1, while the lone
            // Atleta's 1 second gives 0 and adds no pause step.
            if (t / HINT_TICK_SECONDS > 0) steps.push_back(puzzle::HintStep::pause(t / HINT_TICK_SECONDS));
        }
        return steps;
    }();
    return script;
}

bool BridgeModel::isSelected(Person person) const {
    // The person is wrapped in an optional so that an empty slot compares unequal to everyone.
    return std::find(slots_.begin(), slots_.end(), std::optional<Person>(person)) != slots_.end();
}

int BridgeModel::getMaxTimeOfMove() const {
    int t = 0;
    for (const auto& s : slots_)
        if (s) t = std::max(t, tiempo(*s));
    return t;
}

bool BridgeModel::still() const {
    if (lampMoving_) return false;
    return std::none_of(moving_.begin(), moving_.end(), [](bool m) { return m; });
}

puzzle::Outcome BridgeModel::outcome() const {
    if (lost_) return puzzle::Outcome::lost(lossText());
    if (won_) return puzzle::Outcome::won(3);
    return puzzle::Outcome::playing();
}

void BridgeModel::removeFromSlots(Person person) {
    for (auto& s : slots_)
        if (s == person) {
            s.reset();
            return;
        }
}

Change BridgeModel::tap(Person person) {
    Change c;
    c.person = person;
    if (decided()) return c;
    if (isMoving(person) || lampMoving_) {
        c.kind = Change::Kind::Refused;
        return c;
    }
    // Tested before the side, so tapping a chosen person takes them out and never selects them
    // twice.
    if (isSelected(person)) {
        removeFromSlots(person);
        c.kind = Change::Kind::Deselect;
        return c;
    }
    const Side lampSide = lampLeft_ ? Side::Left : Side::Right;
    if (lado(person) != lampSide) return c;

    c.kind = Change::Kind::Select;
    // With Chico in slot 0 and Atleta in slot 1, a tap on Pirata drops Chico and seats Pirata in
    // slot 0. If only slot 1 is taken, after a deselection, the last branch fills slot 0 again.
    if (slots_[0] && slots_[1]) {
        c.dropped = slots_[0];
        slots_[0] = person;
        c.slot = 0;
    } else if (slots_[0]) {
        slots_[1] = person;
        c.slot = 1;
    } else {
        slots_[0] = person;
        c.slot = 0;
    }
    return c;
}

Change BridgeModel::go() {
    Change c;
    if (decided()) return c;
    if (!slots_[0] && !slots_[1]) {
        c.kind = Change::Kind::NoSelection;
        return c;
    }
    if (lampMoving_) return c;

    c.kind = Change::Kind::Cross;
    c.seconds = getMaxTimeOfMove();
    // Must be read before lampLeft_ flips below, or the walkers would be sent to the side they are
    // on.
    c.to = lampLeft_ ? Side::Right : Side::Left;
    for (Person p : PEOPLE) {
        if (!isSelected(p)) continue;
        c.walkers.push_back(p);
        lado_[index(p)] = c.to;
        moving_[index(p)] = true;
    }
    lampMoving_ = true;
    lampLeft_ = !lampLeft_;
    // A new crossing only starts once the last one's ticks are all in (the lamp arrives with the
    // last tick), so nothing is pending here; adding keeps the count honest even so.
    ticksPending_ += c.seconds;
    // From 30, a 12-second crossing leaves 18 here at once, while segundos_ gets there one tick at
    // a time.
    clockAfterCrossing_ = segundos_ - ticksPending_;
    return c;
}

Tick BridgeModel::tick() {
    Tick t;
    t.segundos = segundos_;
    if (ticksPending_ == 0) return t;
    --ticksPending_;
    --segundos_;
    t.counted = true;
    t.segundos = segundos_;
    // With 1 second left and a 3-second crossing, the clock goes 0, -1, -2: the second tick loses,
    // and the third is counted without reporting the loss again.
    if (segundos_ < 0 && !decided()) {
        lost_ = true;
        t.lostNow = true;
    }
    return t;
}

puzzle::Outcome BridgeModel::lampArrived() {
    if (!lampMoving_) return outcome();
    lampMoving_ = false;
    if (!decided()) {
        // In that same case the value is 1 - 3 = -2, so an arrival reported before the ticks loses
        // as well. Exactly 0 goes on to the win test.
        if (clockAfterCrossing_ < 0)
            lost_ = true;
        else if (std::none_of(PEOPLE.begin(), PEOPLE.end(), [this](Person p) { return estaEnIzquierda(p); }))
            won_ = true;
    }
    return outcome();
}

void BridgeModel::walkEnded(Person person) {
    // Someone who is not walking is left alone, so a stray report cannot remove a person who has
    // just been chosen.
    if (!isMoving(person)) return;
    moving_[index(person)] = false;
    removeFromSlots(person);
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

void BridgeModel::restore(const Position& position) {
    *this = BridgeModel();
    lado_ = position.sides;
    lampLeft_ = position.lampLeft;
    // Both clocks get the same value because the fresh model has no ticks pending.
    segundos_ = clockAfterCrossing_ = position.segundos;
    lost_ = segundos_ < 0;
    won_ = !lost_ && std::none_of(PEOPLE.begin(), PEOPLE.end(), [this](Person p) { return estaEnIzquierda(p); });
}

std::vector<unsigned> BridgeModel::legalMoves() const {
    std::vector<unsigned> out;
    if (decided()) return out;
    const Side lampSide = lampLeft_ ? Side::Left : Side::Right;
    // Each value from 1 to 31 is one group, with bit p standing for person p. With all five beside
    // the lamp, 5 single walkers and 10 pairs pass the test.
    for (unsigned set = 1; set < (1u << NUM_PEOPLE); ++set) {
        int count = 0;
        bool onLampSide = true;
        for (int p = 0; p < NUM_PEOPLE; ++p) {
            if (!(set & (1u << p))) continue;
            ++count;
            if (lado_[static_cast<std::size_t>(p)] != lampSide) onLampSide = false;
        }
        if (onLampSide && count <= SLOTS) out.push_back(set);
    }
    return out;
}

void BridgeModel::playMove(const Move& walkers) {
    // Emptied first because tap() toggles: a walker already in a slot would be taken out instead
    // of chosen.
    slots_ = {};
    for (Person p : PEOPLE)
        if (walkers & (1u << index(p))) tap(p);
    if (go().kind != Change::Kind::Cross) return;
    while (ticksPending_ > 0) tick();
    // Passing everyone is fine, since walkEnded() skips those not moving. It empties the slots
    // and, with the lamp's arrival, leaves the model still for the next move.
    for (Person p : PEOPLE) walkEnded(p);
    lampArrived();
}

}  // namespace bridge
