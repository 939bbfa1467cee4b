// FarmerModel: the rules of Logic level 11, the farmer's crossing, with no engine in sight.
//
// Eight characters wait on the left bank with a two-seat motor boat: the farmer and his dog, a
// boy and a girl, two beavers and two ducks. Only the farmer, the boy and the girl steer. The dog
// may not be with anybody unless the farmer is there; the boy may not be with a beaver unless the
// girl is there; the girl may not be with a duck unless the boy is there. A crossing that would
// bring one of these about is refused before the boat leaves, with the incident it would cause,
// and nothing moves. All eight on the right bank win; there is no losing position.
//
// How the scene uses it
// - A tap on a character goes to tapCharacter(), a tap on the boat (or on its "move" button) to
//   tapBoat(); the answer is a Change the scene turns into the jump, the crossing, the incident
//   panel or the "empty boat" box. A refusal changes nothing.
// - State changes when a movement starts: a boarding character is aboard, in its seat, at once;
//   an unloading one is on its bank at once and its seat is free; the boat's side flips when it
//   leaves. The character and the boat are "moving" until the scene reports the end of the jump
//   (jumpEnded) or of the crossing (arrival).
// - arrival() returns who is to be set ashore, in the order farmer, boy, girl, first beaver,
//   second beaver, first duck, second duck, dog; the scene taps each of them through the same
//   entry as the player's taps.
// - outcome() is read after every finished jump.
//
// Decisions
// - The boat does nothing while any character is jumping in or out: a passenger still in the air
//   would otherwise escape the crossing check, and a dog jumping in beside the girl would cross
//   with her.
// - While the scripted hint runs, the boat keeps its passengers aboard on arrival (holdPassengers):
//   the script sets them ashore one by one, as a player would. Outside the hint, arrival unloads
//   everyone.
// - The crossing check is the rule list below, in this order, over three places (left bank,
//   right bank, aboard; two characters are together when they share a place, both aboard counts):
//   it names the first incident that applies. It agrees with the plain rules over every position
//   the level can reach (see the model's tests).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace farmer {

/// The characters (`TipoProtagonista`); the numbers index the model's arrays and are the hint's
/// piece numbers.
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
/// The hint's piece number of the boat.
constexpr int BOAT_PIECE = 8;

/// Where a character is (`lugar`): note aboard is 2.
enum class Lugar { Izquierda = 0, Derecha = 1, Barca = 2 };

/// The incident a refused crossing shows; the numbers are the picture panel's codes.
enum class Incident {
    DogBoy = 0,         ///< the dog with the boy
    DogGirl = 1,        ///< the dog with the girl
    DogBeaver = 2,      ///< the dog with a beaver
    DogDuck = 3,        ///< the dog with a duck
    BoyBeaver = 4,      ///< the boy with a beaver
    GirlDuck = 5,       ///< the girl with a duck
    DogAwaitsKids = 6,  ///< the boy and the girl arriving where the dog waits without the farmer
};

/// What a tap did.
struct Change {
    enum class Kind {
        None,       ///< nothing, silently (the boat busy or holding only animals)
        Refused,    ///< the refusal sound, nothing else
        Board,      ///< `who` jumps into seat `seat`
        Unload,     ///< `who` jumps ashore onto `bank`, freeing seat `seat`
        EmptyBoat,  ///< the boat tapped with both seats free: the "empty boat" box
        Incident,   ///< the crossing is refused: `incident` is shown
        Cross,      ///< the boat leaves for `bank`
    };
    Kind kind = Kind::None;
    TipoProtagonista who = TipoProtagonista::Perro;
    int seat = -1;
    Lugar bank = Lugar::Izquierda;
    Incident incident = Incident::DogBoy;
    /// The tap is reported to the hint: every character tap that got past "busy", and every
    /// crossing.
    bool reachesHint = false;
};

/// A position at rest, for tests and for classifying positions.
struct Position {
    std::array<Lugar, NUM_CHARACTERS> lugar{};
    Lugar boat = Lugar::Izquierda;  ///< Izquierda or Derecha
    bool operator<(const Position& o) const { return lugar != o.lugar ? lugar < o.lugar : boat < o.boat; }
    bool operator==(const Position& o) const { return lugar == o.lugar && boat == o.boat; }
};

class FarmerModel {
public:
    static constexpr int SEATS = 2;

    /// Everybody on the left bank, the boat empty there, nothing moving.
    FarmerModel() = default;
    /// A position at rest; nothing when more than two are aboard. Seats are given in order.
    static std::optional<FarmerModel> at(const Position& position);

    /// The 49 steps of the hint: the piece to tap at each step (a character's number, or
    /// BOAT_PIECE). It assumes the boat keeps its passengers aboard (holdPassengers).
    static const puzzle::HintScript& hintScript();
    /// True for the farmer, the boy and the girl.
    static bool canSteer(TipoProtagonista who);

    // ---- questions -----------------------------------------------------------------------------
    Lugar lugar(TipoProtagonista who) const { return lugar_[index(who)]; }
    int asiento(TipoProtagonista who) const { return seat_[index(who)]; }
    bool isMoving(TipoProtagonista who) const { return moving_[index(who)]; }
    bool anyCharacterMoving() const;
    bool isBarcaMoving() const { return boatMoving_; }
    bool estaBarcaIzquierda() const { return boatLeft_; }
    bool seatTaken(int seat) const { return occupant_[static_cast<std::size_t>(seat)].has_value(); }
    std::optional<TipoProtagonista> occupant(int seat) const { return occupant_[static_cast<std::size_t>(seat)]; }
    int getNumeroSitiosLibres() const;
    /// How many of the farmer, the boy and the girl are aboard.
    int getHumanosMontados() const;
    /// Nobody who can steer is aboard.
    bool sonTodoAnimalesMontados() const { return getHumanosMontados() == 0; }
    /// The crossing check for the boat leaving now: the incident it would cause, or nothing.
    std::optional<Incident> crossingIncident() const;
    bool esMovimientoValido() const { return !crossingIncident(); }
    bool holdsPassengers() const { return holdPassengers_; }
    Position position() const;
    puzzle::Outcome outcome() const;

    // ---- moves -----------------------------------------------------------------------------------
    /// A tap on a character: refused while it or the boat moves; on a bank it boards when the boat
    /// is at that bank with a free seat (else refused); aboard it jumps ashore onto the boat's bank.
    Change tapCharacter(TipoProtagonista who);
    /// A tap on the boat: nothing while it or any character moves; the "empty boat" box when both
    /// seats are free; nothing when only animals are aboard; the incident when the check fails;
    /// otherwise it leaves for the other bank.
    Change tapBoat();
    /// A character's jump (in or out) has ended.
    void jumpEnded(TipoProtagonista who);
    /// The boat has arrived: who is to be set ashore now, in unloading order (nobody while it holds
    /// its passengers).
    std::vector<TipoProtagonista> arrival();
    /// Keep passengers aboard on arrival (the hint) or set them ashore (normal play).
    void setHoldPassengers(bool hold) { holdPassengers_ = hold; }

private:
    static std::size_t index(TipoProtagonista who) { return static_cast<std::size_t>(who); }
    bool together(TipoProtagonista a, TipoProtagonista b) const { return lugar(a) == lugar(b); }
    bool aboard(TipoProtagonista a) const { return lugar(a) == Lugar::Barca; }
    Lugar boatBank() const { return boatLeft_ ? Lugar::Izquierda : Lugar::Derecha; }

    std::array<Lugar, NUM_CHARACTERS> lugar_{};
    std::array<int, NUM_CHARACTERS> seat_{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<bool, NUM_CHARACTERS> moving_{};
    std::array<std::optional<TipoProtagonista>, SEATS> occupant_{};
    bool boatLeft_ = true;
    bool boatMoving_ = false;
    bool holdPassengers_ = false;
};

/// Follows the player along the hint: which piece is highlighted, and what a reported tap means.
class HintGuide {
public:
    enum class Report { Ignored, Next, Finished, Left };

    /// Starts at step 0 with nothing highlighted yet (the first step shows after a delay).
    void start() { next_ = 0; current_ = -1; active_ = true; }
    /// Highlights the next step: its piece, or nothing when the script is over.
    std::optional<int> advance();
    /// A tap (or crossing) was reported: the highlighted piece moves the hint on (Next, or Finished
    /// after the last step); anything else leaves the script (Left) and ends the hint.
    Report report(int piece);
    void stop() { active_ = false; current_ = -1; }

    bool active() const { return active_; }
    /// The piece highlighted now, if any.
    std::optional<int> highlighted() const {
        return current_ >= 0 ? std::optional<int>(current_) : std::nullopt;
    }
    /// The index of the next step to highlight (`indiceHint`).
    int nextStep() const { return next_; }

private:
    int next_ = 0;
    int current_ = -1;
    bool active_ = false;
};

}  // namespace farmer
