/*
 * Holds the state of a river crossing with a two-seat boat and decides what each tap does to it. A
 * tap changes places and seats at once and returns a Change from which the caller can show the
 * move. The moving flags it sets stay up until the caller reports the end through jumpEnded or
 * arrival, and until then they block further taps on that character or on the boat. Before a
 * departure the whole position is checked for characters that may not be left or carried together.
 * The hint guide follows a fixed script of taps and compares the reported ones with it.
 */
#include "source/puzzles/farmer/farmer_model.h"

#include <algorithm>

namespace farmer {

namespace {

using T = TipoProtagonista;

constexpr std::array<T, 2> kBeavers = {T::Castor1, T::Castor2};
constexpr std::array<T, 2> kDucks = {T::Pato1, T::Pato2};
constexpr std::array<T, NUM_CHARACTERS> kUnloadOrder = {T::Granjero, T::Nino,  T::Nina,  T::Castor1,
                                                        T::Castor2,  T::Pato1, T::Pato2, T::Perro};

puzzle::HintStep tap(T who) { return puzzle::HintStep::tap(static_cast<int>(who)); }
puzzle::HintStep boat() { return puzzle::HintStep::tap(BOAT_PIECE); }

}  // namespace

// Builds a model at rest from a saved position. A position holds no seat numbers, so passengers
// are seated in CHARACTERS order and may come back in a different seat. More than SEATS passengers
// give nullopt.
std::optional<FarmerModel> FarmerModel::at(const Position& position) {
    FarmerModel m;
    m.lugar_ = position.lugar;
    m.boatLeft_ = position.boat != Lugar::Derecha;
    int next = 0;
    for (T who : CHARACTERS) {
        if (m.lugar(who) != Lugar::Barca) continue;
        if (next == SEATS) return std::nullopt;
        m.seat_[index(who)] = next;
        m.occupant_[static_cast<std::size_t>(next)] = who;
        ++next;
    }
    return m;
}

// The 49 taps hold 17 crossings, an odd number, so the boat ends on the right bank. The script
// relies on passengers staying aboard on arrival: step 3 puts the dog ashore while the farmer
// keeps his seat and steers back in step 4.
const puzzle::HintScript& FarmerModel::hintScript() {
    static const puzzle::HintScript script = {
        // 0-9
        tap(T::Granjero), tap(T::Perro), boat(), tap(T::Perro), boat(), tap(T::Pato1), boat(), tap(T::Pato1),
        tap(T::Perro), boat(),
        // 10-19
        tap(T::Perro), tap(T::Granjero), tap(T::Nino), tap(T::Pato2), boat(), tap(T::Pato2), boat(), tap(T::Nina),
        boat(), tap(T::Nino),
        // 20-29
        boat(), tap(T::Nina), tap(T::Granjero), tap(T::Perro), boat(), tap(T::Granjero), tap(T::Perro),
        tap(T::Nino), boat(), tap(T::Nina),
        // 30-39
        boat(), tap(T::Nino), boat(), tap(T::Castor1), boat(), tap(T::Castor1), tap(T::Nina), tap(T::Granjero),
        tap(T::Perro), boat(),
        // 40-48
        tap(T::Perro), tap(T::Castor2), boat(), tap(T::Castor2), boat(), tap(T::Perro), boat(), tap(T::Granjero),
        tap(T::Perro),
    };
    return script;
}

bool FarmerModel::canSteer(T who) { return who == T::Granjero || who == T::Nino || who == T::Nina; }

bool FarmerModel::anyCharacterMoving() const {
    return std::any_of(moving_.begin(), moving_.end(), [](bool m) { return m; });
}

int FarmerModel::getNumeroSitiosLibres() const {
    return static_cast<int>(std::count_if(occupant_.begin(), occupant_.end(), [](const auto& o) { return !o; }));
}

int FarmerModel::getHumanosMontados() const {
    int n = 0;
    for (T who : {T::Granjero, T::Nino, T::Nina})
        if (aboard(who)) ++n;
    return n;
}

// Judged before the boat leaves: riders are marked as aboard, everyone else by bank. The first
// match is returned, so the order of the tests decides which incident is reported; nullopt lets
// the boat go.
std::optional<Incident> FarmerModel::crossingIncident() const {
    const auto anyOf = [](const std::array<T, 2>& set, auto pred) {
        return std::any_of(set.begin(), set.end(), pred);
    };
    // Aboard, the dog is with whoever else is aboard.
    if (aboard(T::Perro) && aboard(T::Nino)) return Incident::DogBoy;
    if (aboard(T::Perro) && aboard(T::Nina)) return Incident::DogGirl;
    // A child leaving the other behind with the animal it frightens.
    if (aboard(T::Nina) && !aboard(T::Nino) && anyOf(kBeavers, [&](T b) { return together(T::Nino, b); }))
        return Incident::BoyBeaver;
    if (aboard(T::Nino) && !aboard(T::Nina) && anyOf(kDucks, [&](T d) { return together(T::Nina, d); }))
        return Incident::GirlDuck;
    // Both children arriving where the dog waits without the farmer.
    const Lugar farBank = boatLeft_ ? Lugar::Derecha : Lugar::Izquierda;
    // The boat's side has not flipped yet, so with the boat at the left the far bank is the right
    // one.
    if (aboard(T::Nino) && aboard(T::Nina) && !together(T::Granjero, T::Perro) && lugar(T::Perro) == farBank)
        return Incident::DogAwaitsKids;
    // One child aboard without the other: no animal it frightens may travel with it, nor be
    // left where the other child is not.
    if (lugar(T::Nino) != lugar(T::Nina)) {
        // With the boy aboard, the girl on the left and a beaver already on the right, this
        // reports BoyBeaver, since he would land beside it without her.
        if (aboard(T::Nino) && anyOf(kBeavers, [&](T b) { return aboard(b) || !together(b, T::Nina); }))
            return Incident::BoyBeaver;
        if (aboard(T::Nina) && anyOf(kDucks, [&](T d) { return aboard(d) || !together(d, T::Nino); }))
            return Incident::GirlDuck;
    }
    // The dog left on a bank without the farmer.
    if (!together(T::Perro, T::Granjero) && !aboard(T::Perro)) {
        if (together(T::Nino, T::Perro)) return Incident::DogBoy;
        if (together(T::Nina, T::Perro)) return Incident::DogGirl;
        if (anyOf(kBeavers, [&](T b) { return together(b, T::Perro); })) return Incident::DogBeaver;
        if (anyOf(kDucks, [&](T d) { return together(d, T::Perro); })) return Incident::DogDuck;
        // Leaving here skips the child tests below without losing a case: they need the children
        // on opposite banks, and then one of them would be with the dog and already reported.
        return std::nullopt;
    }
    // A child left on a bank with the animal it frightens and without the other child.
    if (anyOf(kBeavers, [&](T b) { return together(T::Nino, b); }) && !aboard(T::Nino) &&
        !(together(T::Nina, T::Nino) || aboard(T::Nina)))
        return Incident::BoyBeaver;
    if (anyOf(kDucks, [&](T d) { return together(T::Nina, d); }) && !aboard(T::Nina) &&
        !(together(T::Nino, T::Nina) || aboard(T::Nino)))
        return Incident::GirlDuck;
    return std::nullopt;
}

Position FarmerModel::position() const { return {lugar_, boatBank()}; }

// A place changes at the tap, before the jump is over, so the moving check holds the win back
// until the last character has landed.
puzzle::Outcome FarmerModel::outcome() const {
    const bool allRight = std::all_of(lugar_.begin(), lugar_.end(), [](Lugar l) { return l == Lugar::Derecha; });
    return allRight && !anyCharacterMoving() ? puzzle::Outcome::won(3) : puzzle::Outcome::playing();
}

Change FarmerModel::tapCharacter(T who) {
    Change c;
    c.who = who;
    if (isMoving(who) || boatMoving_) {
        c.kind = Change::Kind::Refused;
        return c;
    }
    // Set before the bank and seat checks, so a tap refused for the wrong bank or a full boat
    // still counts for the hint, while one refused because of movement does not.
    c.reachesHint = true;
    const std::size_t i = index(who);
    if (lugar(who) == Lugar::Barca) {
        c.kind = Change::Kind::Unload;
        c.bank = boatBank();
        c.seat = seat_[i];
        // The seat is free as soon as the jump ashore begins, so another character can board into
        // it meanwhile.
        occupant_[static_cast<std::size_t>(seat_[i])].reset();
        lugar_[i] = c.bank;
        moving_[i] = true;
        return c;
    }
    if (lugar(who) != boatBank() || getNumeroSitiosLibres() == 0) {
        c.kind = Change::Kind::Refused;
        return c;
    }
    c.kind = Change::Kind::Board;
    // The check above guarantees a free seat, so if seat 0 is taken, seat 1 is open.
    c.seat = seatTaken(0) ? 1 : 0;
    occupant_[static_cast<std::size_t>(c.seat)] = who;
    seat_[i] = c.seat;
    lugar_[i] = Lugar::Barca;
    moving_[i] = true;
    return c;
}

// While anything moves, or when sonTodoAnimalesMontados() holds, the Change goes back with its
// defaults and the state is untouched. An empty boat is tested before incidents, so it gets its
// own answer.
Change FarmerModel::tapBoat() {
    Change c;
    if (boatMoving_ || anyCharacterMoving()) return c;
    if (getNumeroSitiosLibres() == SEATS) {
        c.kind = Change::Kind::EmptyBoat;
        return c;
    }
    if (sonTodoAnimalesMontados()) return c;
    if (const auto incident = crossingIncident()) {
        c.kind = Change::Kind::Incident;
        c.incident = *incident;
        return c;
    }
    c.kind = Change::Kind::Cross;
    c.reachesHint = true;
    // The side flips at departure, so c.bank is the destination and boatBank() already names it
    // during the trip.
    boatLeft_ = !boatLeft_;
    c.bank = boatBank();
    boatMoving_ = true;
    return c;
}

void FarmerModel::jumpEnded(T who) {
    const std::size_t i = index(who);
    moving_[i] = false;
    // Someone who jumped ashore gives up the seat number; someone who boarded keeps it for the
    // later unload.
    if (lugar(who) != Lugar::Barca) seat_[i] = -1;
}

// Lists who should go ashore but moves nobody: they remain aboard in the model until tapCharacter
// unloads them. The list is empty when passengers are held or no crossing was under way, so a
// second call yields nothing.
std::vector<T> FarmerModel::arrival() {
    std::vector<T> ashore;
    if (!boatMoving_) return ashore;
    boatMoving_ = false;
    if (holdPassengers_) return ashore;
    for (T who : kUnloadOrder)
        if (aboard(who)) ashore.push_back(who);
    return ashore;
}

// next_ runs one ahead of current_. After the last step, or when inactive, current_ becomes -1,
// which no reported piece can match.
std::optional<int> HintGuide::advance() {
    const auto& script = FarmerModel::hintScript();
    if (!active_ || next_ >= static_cast<int>(script.size())) {
        current_ = -1;
        return std::nullopt;
    }
    current_ = script[static_cast<std::size_t>(next_)].piece;
    ++next_;
    return current_;
}

HintGuide::Report HintGuide::report(int piece) {
    if (!active_) return Report::Ignored;
    if (current_ >= 0 && piece == current_) {
        // Tests whether a step was returned, not its number, so piece 0 still counts as a next
        // step.
        if (advance()) return Report::Next;
        active_ = false;
        return Report::Finished;
    }
    stop();
    return Report::Left;
}

}  // namespace farmer
