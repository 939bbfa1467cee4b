// CrossingModel: the rules every river crossing shares, with no engine in sight.
//
// Pieces (people, animals) stand on the left bank, sit in the carrier (a boat, a canoe, a
// balloon), or stand on the right bank: the bank states 0, 1 and 2. The carrier has a number of
// seats and a side flag; it carries its passengers to the other bank and sets them all ashore
// when it arrives. What differs between the levels is data, a `Rules` value: how many pieces and
// seats, whether the carrier may cross empty, who may row, where a passenger counts while the
// banks are judged, whether a position is judged while the carrier is under way, the loss rule
// itself (a function from the banks to the text key that explains the loss), and, for a level
// that refuses a crossing instead of losing on it, the rule that forbids it (with the level's
// code of why).
//
// How a scene uses it
// - Every tap (the player's, the hint script's) and the carrier's arrival go through
//   tapPiece(), tapCarrier() and arrive(). Each answers with a Change record the scene turns into
//   its jump or crossing and their sounds; a refusal carries its reason and changes nothing.
// - State changes when a movement starts: a boarding piece holds its seat at once, a landing
//   piece is on its bank at once, and the carrier's side flips when it leaves, so during a
//   crossing it already counts as being where it is going.
// - Pieces and carrier are "moving" from the start of their animation until the scene reports
//   its end (jumpEnded, arrive). Nobody may board or land while the carrier is under way.
// - The model knows which seat each passenger holds: landing frees exactly that piece's seat,
//   and the next piece to board takes the lowest free seat.
// - A carrier does not leave while one of its passengers is still jumping in (the piece would
//   arrive in a seat that has sailed off), unless the level lets it; a passenger still jumping
//   in when the carrier arrives stays aboard.
// - As puzzle::LevelRules a position is where every piece is and the carrier's side (at rest, the
//   passengers hold the seats in piece order); a move is a piece's number, or CARRIER_MOVE.
// - outcome() is the single verdict on the position (won, lost with its text, playing); the
//   scene asks it after every finished movement.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace crossing {

/// A piece's bank state.
enum class Place { Left = 0, Aboard = 1, Right = 2 };

/// Where a passenger counts when the company on the banks is judged.
enum class AboardCounts {
    Nowhere,      ///< aboard is on neither bank (nobody is left alone with a passenger)
    CarrierBank,  ///< on the bank the carrier is at, or bound for
    BankLeft,     ///< on the bank it boarded from, until it is set ashore
};

/// Why a tap was refused.
enum class Refusal {
    None,
    PieceMoving,     ///< the piece is still jumping
    CarrierMoving,   ///< the carrier is under way
    FarBank,         ///< the piece stands on the bank away from the carrier
    Full,            ///< every seat is taken
    Empty,           ///< the carrier may not cross without a passenger
    NoRower,         ///< nobody aboard may row
    StillBoarding,   ///< a passenger is still jumping in
    Jumping,         ///< somebody is still jumping in or out (levels that wait for every jump)
    Forbidden,       ///< the level's crossing rule forbids this crossing; `Change::code` says why
};

/// What a tap or an arrival did.
struct Change {
    enum class Kind {
        Nothing,  ///< nothing at all
        Refused,  ///< refused for `reason`; nothing changed
        Board,    ///< `piece` jumps into seat `seat`
        Land,     ///< `piece` leaves seat `seat` and jumps onto `bank`
        Cross,    ///< the carrier leaves for `bank` with `passengers` aboard (seat order)
    };
    Kind kind = Kind::Nothing;
    Refusal reason = Refusal::None;
    int piece = -1;
    int seat = -1;
    Place bank = Place::Left;
    std::vector<int> passengers;
    /// The level's own code of a Forbidden crossing (what the scene shows), else -1.
    int code = -1;

    static Change refused(Refusal why, int code = -1) {
        Change c;
        c.kind = Kind::Refused;
        c.reason = why;
        c.code = code;
        return c;
    }
    bool operator==(const Change& o) const;
    bool operator!=(const Change& o) const { return !(*this == o); }
};

/// What the loss rule sees: for every piece the bank it counts on (Left or Right), or nothing,
/// and the carrier's side.
struct Banks {
    std::vector<std::optional<Place>> countsOn;
    bool carrierOnLeft = true;

    /// True when the piece counts on `bank`.
    bool on(int piece, Place bank) const {
        const auto& c = countsOn[static_cast<std::size_t>(piece)];
        return c && *c == bank;
    }
    /// The bank the carrier is not at.
    Place unattended() const { return carrierOnLeft ? Place::Right : Place::Left; }
};

struct Position;

/// What makes one crossing level different from another.
struct Rules {
    int pieces = 0;
    int seats = 1;
    /// May the carrier cross with nobody aboard?
    bool crossesEmpty = false;
    /// Who may row, by piece; empty means everybody.
    std::vector<bool> rowers;
    AboardCounts aboard = AboardCounts::CarrierBank;
    /// Is a position judged while the carrier is under way, or only once it has arrived?
    bool judgedUnderWay = false;
    /// Does the carrier wait until its passengers have finished jumping in before it leaves?
    bool waitsForBoarding = true;
    /// Does it also wait for anybody jumping ashore (nothing at all happens until every jump has
    /// ended)? Checked before every refusal but a crossing under way.
    bool waitsForEveryJump = false;
    /// The text key that explains the loss of a position, or "" when it is not lost.
    std::function<std::string(const Banks&)> loss;
    /// A crossing the level forbids before the carrier leaves (the carrier at rest, loaded, with
    /// a rower): the level's code of why, or -1 to let it go. Empty lets every crossing go.
    std::function<int(const Position&)> forbids;
    /// The stars of a won level.
    int stars = 3;
};

/// Where everything is, with nothing moving. Passengers hold the seats in piece order.
struct Position {
    std::vector<Place> places;
    bool carrierOnLeft = true;

    bool operator==(const Position& o) const {
        return places == o.places && carrierOnLeft == o.carrierOnLeft;
    }
    bool operator!=(const Position& o) const { return !(*this == o); }
    bool operator<(const Position& o) const {
        if (places != o.places) return places < o.places;
        return carrierOnLeft < o.carrierOnLeft;
    }
};

/// The move that sends the carrier across (pieces are 0 and up).
constexpr int CARRIER_MOVE = -1;

class CrossingModel : public puzzle::LevelRules<Position, int> {
public:
    /// The start: every piece on the left bank, the carrier empty there, nothing moving.
    explicit CrossingModel(Rules rules);
    /// A position at rest; nothing when it holds more passengers than seats or has the wrong
    /// number of pieces.
    static std::optional<CrossingModel> at(Rules rules, const Position& position);

    const Rules& rules() const { return rules_; }
    int pieceCount() const { return rules_.pieces; }

    // ---- questions -------------------------------------------------------------------------
    Place place(int piece) const { return places_[index(piece)]; }
    /// The carrier's side flag: true while it is at, or bound for, the left bank.
    bool carrierOnLeft() const { return carrierOnLeft_; }
    /// The bank the carrier is at, or bound for.
    Place carrierBank() const { return carrierOnLeft_ ? Place::Left : Place::Right; }
    /// The seat a piece holds, or -1.
    int seatOf(int piece) const;
    /// Who holds a seat, or -1.
    int inSeat(int seat) const { return seats_[static_cast<std::size_t>(seat)]; }
    /// How many seats are held (a boarding piece holds its seat from the start of its jump).
    int passengers() const;
    /// The passengers in seat order.
    std::vector<int> aboard() const;
    bool pieceMoving(int piece) const { return moving_[index(piece)]; }
    bool carrierMoving() const { return carrierMoving_; }
    /// True when nothing moves.
    bool still() const;
    Position position() const override { return {places_, carrierOnLeft_}; }
    /// Where each piece counts for the loss rule.
    Banks banks() const;
    /// The verdict: won when every piece stands on the right bank, lost with the rule's text, or
    /// playing (always while the carrier is under way, unless the level judges it then too).
    puzzle::Outcome outcome() const override;

    // ---- moves -------------------------------------------------------------------------------
    /// A tap on a piece: a passenger lands on the carrier's bank; a piece on the carrier's bank
    /// boards when a seat is free.
    Change tapPiece(int piece);
    /// A tap on the carrier: it leaves for the other bank.
    Change tapCarrier();
    /// A piece's jump has ended.
    void jumpEnded(int piece);
    /// The crossing has ended: the carrier stops and sets every passenger ashore, seat by seat,
    /// exactly as taps on them would; with `setAshore` false they stay aboard (a guided hint
    /// that has the player set them ashore one by one).
    std::vector<Change> arrive(bool setAshore = true);

    // ---- puzzle::LevelRules ----------------------------------------------------------------------------
    /// Everything at rest where the position says; a position the rules cannot hold is ignored.
    void restore(const Position& position) override;
    /// Seats the passengers in this order (seat 0 first) when they are exactly the ones aboard;
    /// otherwise nothing changes. The position leaves the seats out; a scene that puts the
    /// pieces back where they sat uses this after restore().
    void seatInOrder(const std::vector<int>& passengers);
    /// The pieces that may board or land, and CARRIER_MOVE when the carrier may leave.
    std::vector<int> legalMoves() const override;
    /// The tap, then every jump and the crossing it started, with the landings on arrival.
    void playMove(const int& move) override;

private:
    std::size_t index(int piece) const { return static_cast<std::size_t>(piece); }
    bool mayRow(int piece) const;

    Rules rules_;
    std::vector<Place> places_;
    std::vector<bool> moving_;
    std::vector<bool> boardedOnLeft_;
    std::vector<int> seats_;
    bool carrierOnLeft_ = true;
    bool carrierMoving_ = false;
};

}  // namespace crossing
