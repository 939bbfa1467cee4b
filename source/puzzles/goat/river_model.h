// RiverModel: the rules of Logic level 2, the wolf, the goat and the lettuce, with no engine in
// sight.
//
// Three pieces and a one-seat boat. A piece is on the left bank, aboard, or on the right bank.
// There is no ferryman: the boat crosses whenever it is tapped, loaded or empty; the bank where
// the boat is counts as watched and the other bank does not. The wolf left unwatched with the
// goat eats it, and so does the goat with the lettuce. All three on the right bank win.
//
// How the scene uses it
// - A tap (the player's, the hint script's, or the boat's arrival unloading its passenger) goes
//   to touchAnimal() or touchBoat(); the answer is a Change, what changed, which the scene turns
//   into its jump or crossing and their sounds. A refusal changes nothing.
// - Pieces and boat are "moving" from the start of their animation until the scene reports its
//   end (jumpEnded, arrival); a tap on something moving is refused (an animal) or ignored (the
//   boat), and no animal may board or land while the boat is crossing.
// - State changes happen when a movement starts: a boarding piece is aboard at once, a landing
//   piece is on its bank at once, and the boat's side flips when it leaves, so during a crossing
//   the boat already counts as being where it is going.
// - result() is the win and loss check; the scene runs it after every finished movement.
//
// Decisions
// - A landing piece stays on the bank it was sent to. The end of its jump only clears its moving
//   flag: reading the boat's side again at that moment would put a goat that landed on the left
//   on the right bank when the boat has sailed off meanwhile.
// - The hint is data (hintScript()): twelve taps that solve the level from the starting position.
// - The rules run on the shared crossing model (crossing::CrossingModel) with this level's data:
//   one seat, the boat crosses empty and may leave while its passenger is still jumping in, a
//   passenger is on neither bank, and a position is judged during a crossing too.
#pragma once

#include <array>
#include <optional>

#include "source/framework/puzzle_rules.h"
#include "source/puzzles/crossing/crossing_model.h"

namespace goat {

/// The three pieces; the numbers index the model's arrays.
enum class Piece { Goat = 0, Wolf = 1, Lettuce = 2 };
constexpr int PIECE_COUNT = 3;
constexpr std::array<Piece, PIECE_COUNT> PIECES = {Piece::Goat, Piece::Wolf, Piece::Lettuce};

/// Where a piece is: the bank states of the crossing model (0, 1, 2).
enum class Place { Left = 0, Boat = 1, Right = 2 };

/// The outcome of a position.
enum class Result {
    Playing,          ///< nothing decided
    Won,           ///< all three on the right bank
    WolfWithGoat,     ///< the wolf and the goat on the bank without the boat
    GoatWithLettuce,  ///< the goat and the lettuce on the bank without the boat
};

/// What a tap did.
struct Change {
    enum class Kind {
        Nothing,  ///< nothing at all (a tap on the crossing boat, an arrival with nobody aboard)
        Refused,  ///< refused: the refusal sound, nothing else
        Board,    ///< `piece` boards the boat
        Land,    ///< `piece` lands on `bank`
        Cross,   ///< the boat leaves for `bank`, with `pasajero` aboard or empty
    };
    Kind kind = Kind::Nothing;
    Piece piece = Piece::Goat;
    Place bank = Place::Left;
    std::optional<Piece> pasajero;

    bool operator==(const Change& o) const {
        if (kind != o.kind) return false;
        switch (kind) {
            case Kind::Board: return piece == o.piece;
            case Kind::Land: return piece == o.piece && bank == o.bank;
            case Kind::Cross: return bank == o.bank && pasajero == o.pasajero;
            default: return true;
        }
    }
    bool operator!=(const Change& o) const { return !(*this == o); }
};

/// The boat's number in taps and in the hint script (the animals are 0 to 2).
constexpr int BOAT_PIECE = 3;
constexpr int HINT_STEP_COUNT = 12;

/// Where everything is, with nothing moving.
struct Position {
    std::array<Place, PIECE_COUNT> places{Place::Left, Place::Left, Place::Left};
    bool boatOnLeft = true;

    bool operator==(const Position& o) const {
        return places == o.places && boatOnLeft == o.boatOnLeft;
    }
    bool operator!=(const Position& o) const { return !(*this == o); }
    bool operator<(const Position& o) const {
        if (places != o.places) return places < o.places;
        return boatOnLeft < o.boatOnLeft;
    }
};

class RiverModel {
public:
    /// The starting position: everything on the left bank, the boat empty there, nothing moving.
    RiverModel() = default;
    /// A position at rest; nothing when it has more than one piece aboard.
    static std::optional<RiverModel> at(const Position& posicion);

    /// The taps that solve the level from the starting position, in order.
    static const puzzle::HintScript& hintScript();
    /// The text key that explains a loss ("GOAT_GAMEOVER_W_SHEEP", "GOAT_GAMEOVER_SH_LETTUCE"),
    /// "" for the other outcomes.
    static const char* lossTextKey(Result final);
    /// The name a piece goes by in the scene ("sheep", "wolf", "lettuce").
    static const char* name(Piece piece);

    // ---- questions -----------------------------------------------------------------------------
    Place place(Piece piece) const { return static_cast<Place>(crossing_.place(index(piece))); }
    bool boatOnLeft() const { return crossing_.carrierOnLeft(); }
    /// The bank the boat is at, or bound for.
    Place boatBank() const { return boatOnLeft() ? Place::Left : Place::Right; }
    std::optional<Piece> pasajero() const;
    bool animalMoving(Piece piece) const { return crossing_.pieceMoving(index(piece)); }
    bool boatMoving() const { return crossing_.carrierMoving(); }
    /// True when no piece and no boat is moving.
    bool atRest() const { return crossing_.still(); }
    Position position() const;
    /// The win and loss check: the first that holds of all on the right (won), wolf and goat
    /// unwatched, goat and lettuce unwatched.
    Result result() const;
    /// result() as the scene's finish step reads it: won with 3 stars, or lost with its text.
    puzzle::Outcome outcome() const;

    // ---- moves -----------------------------------------------------------------------------------
    /// A tap on an animal: an animal aboard lands on the boat's bank; one on the boat's bank boards
    /// when the seat is free. Refused while it or the boat moves, from the far bank, or with the
    /// seat taken.
    Change touchAnimal(Piece piece);
    /// A tap on a piece by its number: an animal (0 to 2) or the boat (BOAT_PIECE).
    Change touch(int piece);
    /// A tap on the boat: it leaves for the other bank (empty or not) unless it is crossing.
    Change touchBoat();
    /// The animal's jump has ended.
    void jumpEnded(Piece piece);
    /// The crossing has ended: the boat stops moving and its passenger, if any, lands on the bank
    /// of arrival exactly as a tap on it would.
    Change arrival();

private:
    static int index(Piece piece) { return static_cast<int>(piece); }
    /// The level's rules for the shared crossing model.
    static crossing::Rules rules();
    Change fromCrossing(const crossing::Change& c) const;

    crossing::CrossingModel crossing_{rules()};
};

}  // namespace goat
