/*
 * Describes the farmer's crossing to the shared crossing model and to the guided hint.
 * levelRules() fills in the pieces, seats and rowers, and installs a callback that passes a
 * position to crossingIncident(); the incident's number travels back through the model as the
 * refusal's code, which the scene uses to pick its panel. hintScript() supplies the taps the guide
 * expects, and reachesGuide() decides from the model's answer which taps the guide hears about.
 */
#include "source/puzzles/farmer/farmer_rules.h"

#include <algorithm>

namespace farmer {

namespace {

using T = TipoProtagonista;
using crossing::Place;

constexpr std::array<T, 2> kBeavers = {T::Castor1, T::Castor2};
constexpr std::array<T, 2> kDucks = {T::Pato1, T::Pato2};

puzzle::HintStep tap(T who) { return puzzle::HintStep::tap(piece(who)); }
puzzle::HintStep boat() { return puzzle::HintStep::tap(BOAT_PIECE); }

}  // namespace

crossing::Rules levelRules() {
    crossing::Rules r;
    r.pieces = NUM_CHARACTERS;
    r.seats = SEATS;
    r.crossesEmpty = false;
    // The table is indexed by piece number, so it needs its full size before the loop writes to
    // it; entries 1, 6 and 7 end up true.
    r.rowers.resize(NUM_CHARACTERS);
    for (T who : CHARACTERS) r.rowers[static_cast<std::size_t>(piece(who))] = canSteer(who);
    r.aboard = crossing::AboardCounts::Nowhere;
    r.waitsForBoarding = true;
    r.waitsForEveryJump = true;
    // Minus one means the crossing is allowed. Zero cannot serve for that, because it is the
    // number of DogBoy.
    r.forbids = [](const crossing::Position& p) {
        const std::optional<Incident> incident = crossingIncident(p);
        return incident ? static_cast<int>(*incident) : -1;
    };
    r.stars = 3;
    return r;
}

bool canSteer(T who) { return who == T::Granjero || who == T::Nino || who == T::Nina; }

int humanosMontados(const crossing::CrossingModel& model) {
    int n = 0;
    for (T who : {T::Granjero, T::Nino, T::Nina})
        if (model.place(piece(who)) == Place::Aboard) ++n;
    return n;
}

std::optional<Incident> crossingIncident(const crossing::Position& position) {
    const auto at = [&](T who) { return position.places[static_cast<std::size_t>(piece(who))]; };
    const auto together = [&](T a, T b) { return at(a) == at(b); };
    const auto aboard = [&](T who) { return at(who) == Place::Aboard; };
    const auto anyOf = [](const std::array<T, 2>& set, auto pred) {
        return std::any_of(set.begin(), set.end(), pred);
    };
    // Aboard, the dog is with whoever else is aboard.
    if (aboard(T::Perro) && aboard(T::Nino)) return Incident::DogBoy;
    // No test for the dog beside a beaver or duck is needed here: with two seats, that pair would
    // leave nobody aboard who can steer.
    if (aboard(T::Perro) && aboard(T::Nina)) return Incident::DogGirl;
    // A child leaving the other behind with the animal it frightens.
    if (aboard(T::Nina) && !aboard(T::Nino) && anyOf(kBeavers, [&](T b) { return together(T::Nino, b); }))
        return Incident::BoyBeaver;
    if (aboard(T::Nino) && !aboard(T::Nina) && anyOf(kDucks, [&](T d) { return together(T::Nina, d); }))
        return Incident::GirlDuck;
    // Both children arriving where the dog waits without the farmer.
    const Place farBank = position.carrierOnLeft ? Place::Right : Place::Left;
    if (aboard(T::Nino) && aboard(T::Nina) && !together(T::Granjero, T::Perro) && at(T::Perro) == farBank)
        return Incident::DogAwaitsKids;
    // One child aboard without the other: no animal it frightens may travel with it, nor be
    // left where the other child is not.
    if (at(T::Nino) != at(T::Nina)) {
        // For example, the boy is aboard at the left bank, the girl stays there with no duck, and
        // Castor1 is on the right: the beaver is not with the girl, so the boy would land beside
        // it alone and the answer is BoyBeaver.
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
        // Returning here skips nothing. Neither child is on the dog's bank, so each is aboard or
        // on the other bank, while the two checks below only fire when the children stand on
        // opposite banks.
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

const puzzle::HintScript& hintScript() {
    // A tap's meaning depends on where the character is by then: step 1 puts the dog aboard and
    // step 3 sets it ashore. Changing one entry therefore alters what later ones do, and the whole
    // table has to be replayed from the starting position.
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

bool reachesGuide(int tapped, const crossing::Change& change) {
    using Kind = crossing::Change::Kind;
    using crossing::Refusal;
    if (tapped == BOAT_PIECE) return change.kind == Kind::Cross;
    // A refusal can still count: tapping a character on the bank away from the boat reaches the
    // guide, whereas a boat tap that ends in an incident or the "empty boat" box does not.
    if (change.kind != Kind::Refused) return change.kind != Kind::Nothing;
    return change.reason != Refusal::PieceMoving && change.reason != Refusal::CarrierMoving;
}

}  // namespace farmer
