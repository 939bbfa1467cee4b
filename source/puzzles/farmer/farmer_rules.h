// The rules of Logic level 11, the farmer's crossing, on the shared crossing model.
//
// Eight characters wait on the left bank with a two-seat motor boat: the farmer and his dog, a
// boy and a girl, two beavers and two ducks. Only the farmer, the boy and the girl steer, and the
// boat never crosses empty. The dog may not be with anybody unless the farmer is there; the boy
// may not be with a beaver unless the girl is there; the girl may not be with a duck unless the
// boy is there. A crossing that would bring one of these about is forbidden before the boat
// leaves, with the incident it would cause (the model's Forbidden refusal with the incident as its
// code), and nothing moves. All eight on the right bank win; there is no losing position.
//
// Decisions
// - The boat does nothing while any character is jumping in or out: a passenger still in the air
//   would otherwise escape the crossing check, and a dog jumping in beside the girl would cross
//   with her.
// - While the guided hint runs, the boat keeps its passengers aboard on arrival: the hint's table
//   has the player set them ashore one by one. Outside the hint, arrival unloads everyone.
// - The crossing check is the rule list of crossingIncident(), in its order, over three places
//   (left bank, right bank, aboard; two characters are together when they share a place, both
//   aboard counts): it names the first incident that applies. It agrees with the plain rules over
//   every position the level can reach (see the tests).
#pragma once

#include <array>
#include <optional>

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/crossing/crossing_model.h"

namespace farmer {

/// The characters (`TipoProtagonista`); the numbers are the model's piece numbers and the hint's.
enum class TipoProtagonista {
    Perro = 0,
    Nino = 1,
    Castor1 = 2,
    Castor2 = 3,
    Pato1 = 4,
    Pato2 = 5,
    Nina = 6,
    Granjero = 7,
};
constexpr int NUM_CHARACTERS = 8;
constexpr std::array<TipoProtagonista, NUM_CHARACTERS> CHARACTERS = {
    TipoProtagonista::Perro,  TipoProtagonista::Nino,  TipoProtagonista::Castor1, TipoProtagonista::Castor2,
    TipoProtagonista::Pato1,  TipoProtagonista::Pato2, TipoProtagonista::Nina,    TipoProtagonista::Granjero,
};
constexpr int piece(TipoProtagonista who) { return static_cast<int>(who); }
/// The hint's piece number of the boat.
constexpr int BOAT_PIECE = 8;
constexpr int SEATS = 2;

/// The incident a forbidden crossing shows; the numbers are the picture panel's codes.
enum class Incident {
    DogBoy = 0,         ///< the dog with the boy
    DogGirl = 1,        ///< the dog with the girl
    DogBeaver = 2,      ///< the dog with a beaver
    DogDuck = 3,        ///< the dog with a duck
    BoyBeaver = 4,      ///< the boy with a beaver
    GirlDuck = 5,       ///< the girl with a duck
    DogAwaitsKids = 6,  ///< the boy and the girl arriving where the dog waits without the farmer
};

/// The level's rules for the crossing model.
crossing::Rules levelRules();
/// True for the farmer, the boy and the girl.
bool canSteer(TipoProtagonista who);
/// The crossing check for the boat leaving a position at rest: the incident it would cause, or
/// nothing.
std::optional<Incident> crossingIncident(const crossing::Position& position);
/// How many of the farmer, the boy and the girl are aboard.
int humanosMontados(const crossing::CrossingModel& model);

/// The 49 steps of the hint: the piece to tap at each step (a character's number, or
/// BOAT_PIECE). It assumes the boat keeps its passengers aboard on arrival.
const puzzle::HintScript& hintScript();
/// Does a tap tell the guided hint anything? Every tap on a character that got past "busy"
/// (the character or the boat moving), and every crossing.
bool reachesGuide(int tapped, const crossing::Change& change);

}  // namespace farmer
