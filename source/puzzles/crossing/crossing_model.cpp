/*
 * Keeps the state of a river crossing and decides what each tap does to it. tapPiece() and
 * tapCarrier() test every reason to refuse before they write anything, then record the new state
 * at once and mark what is moving; jumpEnded() and arrive() clear those marks when the movement is
 * over. A piece's place and the seat list must agree: a piece is Aboard exactly when one seat
 * holds its number. outcome() judges the state through banks(), and legalMoves() and playMove()
 * reuse the same taps without waiting for any animation.
 */
#include "source/puzzles/crossing/crossing_model.h"

#include <algorithm>
#include <utility>

namespace crossing {

// Compares just the fields that carry meaning for the kind. Two Board changes with the same piece
// and seat are equal even if their banks differ, although tapPiece() fills the bank in.
bool Change::operator==(const Change& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Refused: return reason == o.reason && code == o.code;
        case Kind::Board: return piece == o.piece && seat == o.seat;
        case Kind::Land: return piece == o.piece && seat == o.seat && bank == o.bank;
        case Kind::Cross: return bank == o.bank && passengers == o.passengers;
        case Kind::Nothing: return true;
    }
    return true;
}

// The sizes are read from rules_, because the parameter has been moved from by then. This relies
// on rules_ being declared before the vectors in the class.
CrossingModel::CrossingModel(Rules rules)
    : rules_(std::move(rules)),
      places_(static_cast<std::size_t>(rules_.pieces), Place::Left),
      moving_(static_cast<std::size_t>(rules_.pieces), false),
      boardedOnLeft_(static_cast<std::size_t>(rules_.pieces), true),
      seats_(static_cast<std::size_t>(rules_.seats), -1) {}

// Passengers take seats in piece order: with pieces 1 and 4 aboard, seat 0 gets 1 and seat 1 gets
// 4. A third passenger in a two-seat carrier finds next equal to the seat count and the position
// is rejected.
std::optional<CrossingModel> CrossingModel::at(Rules rules, const Position& position) {
    CrossingModel m(std::move(rules));
    if (position.places.size() != m.places_.size()) return std::nullopt;
    m.places_ = position.places;
    m.carrierOnLeft_ = position.carrierOnLeft;
    std::size_t next = 0;
    for (int p = 0; p < m.pieceCount(); ++p) {
        // A position does not say where a passenger boarded, so the carrier's current bank is
        // assumed.
        m.boardedOnLeft_[m.index(p)] = m.carrierOnLeft_;
        if (m.place(p) != Place::Aboard) continue;
        if (next == m.seats_.size()) return std::nullopt;
        m.seats_[next++] = p;
    }
    return m;
}

int CrossingModel::seatOf(int piece) const {
    for (std::size_t s = 0; s < seats_.size(); ++s)
        if (seats_[s] == piece) return static_cast<int>(s);
    return -1;
}

int CrossingModel::passengers() const {
    int n = 0;
    for (int p : seats_)
        if (p >= 0) ++n;
    return n;
}

std::vector<int> CrossingModel::aboard() const {
    std::vector<int> out;
    for (int p : seats_)
        if (p >= 0) out.push_back(p);
    return out;
}

bool CrossingModel::still() const {
    if (carrierMoving_) return false;
    for (bool m : moving_)
        if (m) return false;
    return true;
}

// Each entry starts empty, which is what Nowhere leaves for a passenger. Under CarrierBank a
// passenger counts on the destination as soon as the carrier leaves, because the side flag flips
// then; BankLeft needs the bank remembered at boarding for the same reason.
Banks CrossingModel::banks() const {
    Banks b;
    b.carrierOnLeft = carrierOnLeft_;
    b.countsOn.resize(places_.size());
    for (int p = 0; p < pieceCount(); ++p) {
        const Place at = place(p);
        std::optional<Place>& counts = b.countsOn[index(p)];
        if (at != Place::Aboard) {
            counts = at;
            continue;
        }
        switch (rules_.aboard) {
            case AboardCounts::Nowhere: break;
            case AboardCounts::CarrierBank: counts = carrierBank(); break;
            case AboardCounts::BankLeft:
                counts = boardedOnLeft_[index(p)] ? Place::Left : Place::Right;
                break;
        }
    }
    return b;
}

// The win is tested before the loss rule, so a position with everybody on the right bank is never
// put to it. A landing piece is already Right while it still jumps, so the verdict does not wait
// for the jump to end.
puzzle::Outcome CrossingModel::outcome() const {
    if (carrierMoving_ && !rules_.judgedUnderWay) return puzzle::Outcome::playing();
    bool allRight = true;
    for (Place p : places_)
        if (p != Place::Right) allRight = false;
    if (allRight) return puzzle::Outcome::won(rules_.stars);
    if (rules_.loss) {
        std::string why = rules_.loss(banks());
        if (!why.empty()) return puzzle::Outcome::lost(std::move(why));
    }
    return puzzle::Outcome::playing();
}

// A non-empty rowers list needs an entry for every piece, as it is indexed without a check.
bool CrossingModel::mayRow(int piece) const {
    return rules_.rowers.empty() || rules_.rowers[index(piece)];
}

Change CrossingModel::tapPiece(int piece) {
    const std::size_t i = index(piece);
    if (moving_[i]) return Change::refused(Refusal::PieceMoving);
    if (carrierMoving_) return Change::refused(Refusal::CarrierMoving);
    Change c;
    c.piece = piece;
    if (places_[i] == Place::Aboard) {
        c.kind = Change::Kind::Land;
        // The seat has to be looked up before it is cleared, since afterwards seatOf() would give
        // -1.
        c.seat = seatOf(piece);
        seats_[static_cast<std::size_t>(c.seat)] = -1;
        places_[i] = carrierBank();
        moving_[i] = true;
        c.bank = places_[i];
        return c;
    }
    // The lowest free seat wins: seats {-1, 4} give 0, seats {3, -1} give 1.
    int free = -1;
    for (std::size_t s = 0; s < seats_.size() && free < 0; ++s)
        if (seats_[s] < 0) free = static_cast<int>(s);
    if (free < 0) return Change::refused(Refusal::Full);
    if (places_[i] != carrierBank()) return Change::refused(Refusal::FarBank);
    seats_[static_cast<std::size_t>(free)] = piece;
    boardedOnLeft_[i] = carrierOnLeft_;
    places_[i] = Place::Aboard;
    moving_[i] = true;
    c.kind = Change::Kind::Board;
    c.seat = free;
    c.bank = carrierBank();
    return c;
}

// The order of the tests decides which reason is reported when several apply. With nobody aboard
// the rower test is skipped, so a level that allows empty crossings needs no rower for them.
Change CrossingModel::tapCarrier() {
    if (carrierMoving_) return Change::refused(Refusal::CarrierMoving);
    if (rules_.waitsForEveryJump)
        for (bool m : moving_)
            if (m) return Change::refused(Refusal::Jumping);
    const std::vector<int> who = aboard();
    if (who.empty() && !rules_.crossesEmpty) return Change::refused(Refusal::Empty);
    if (rules_.waitsForBoarding)
        for (int p : who)
            if (moving_[index(p)]) return Change::refused(Refusal::StillBoarding);
    if (!who.empty()) {
        bool rower = false;
        for (int p : who)
            if (mayRow(p)) rower = true;
        if (!rower) return Change::refused(Refusal::NoRower);
    }
    // Asked before the side flips, so the rule sees the carrier still at the bank it wants to
    // leave.
    if (rules_.forbids) {
        const int why = rules_.forbids(position());
        if (why >= 0) return Change::refused(Refusal::Forbidden, why);
    }
    carrierOnLeft_ = !carrierOnLeft_;
    carrierMoving_ = true;
    Change c;
    c.kind = Change::Kind::Cross;
    c.bank = carrierBank();
    c.passengers = who;
    return c;
}

void CrossingModel::jumpEnded(int piece) { moving_[index(piece)] = false; }

// The moving flag must drop before the landings, or tapPiece() would refuse them all. The side
// flipped at departure, so they land on the destination bank. A passenger still jumping in yields
// a Refused record in the list and keeps its seat.
std::vector<Change> CrossingModel::arrive(bool setAshore) {
    std::vector<Change> out;
    if (!carrierMoving_) return out;
    carrierMoving_ = false;
    if (!setAshore) return out;
    // aboard() returns a separate list, so freeing seats inside the loop does not disturb it.
    for (int p : aboard()) out.push_back(tapPiece(p));
    return out;
}

// ---- puzzle::LevelRules ------------------------------------------------------------------------------

void CrossingModel::restore(const Position& position) {
    // The new state is built aside and replaces this one only if it is valid; that also ends every
    // movement.
    if (std::optional<CrossingModel> m = at(rules_, position)) *this = std::move(*m);
}

// Sorted copies are compared, so only the order may differ: with 1 and 4 aboard, {4, 1} puts 4 in
// seat 0, while {4, 2} changes nothing.
void CrossingModel::seatInOrder(const std::vector<int>& passengers) {
    std::vector<int> now = aboard(), wanted = passengers;
    std::sort(now.begin(), now.end());
    std::sort(wanted.begin(), wanted.end());
    if (now != wanted || passengers.size() > seats_.size()) return;
    std::fill(seats_.begin(), seats_.end(), -1);
    for (std::size_t s = 0; s < passengers.size(); ++s) seats_[s] = passengers[s];
}

// Every move is tried on a fresh copy, because an accepted tap changes the model it is made on.
// Nothing is legal once the position is won or lost.
std::vector<int> CrossingModel::legalMoves() const {
    std::vector<int> out;
    if (!outcome().isPlaying()) return out;
    auto accepted = [](const Change& c) { return c.kind != Change::Kind::Refused && c.kind != Change::Kind::Nothing; };
    for (int p = 0; p < pieceCount(); ++p) {
        CrossingModel trial = *this;
        if (accepted(trial.tapPiece(p))) out.push_back(p);
    }
    CrossingModel trial = *this;
    if (accepted(trial.tapCarrier())) out.push_back(CARRIER_MOVE);
    return out;
}

void CrossingModel::playMove(const int& move) {
    if (move == CARRIER_MOVE) {
        tapCarrier();
        arrive();
    } else {
        tapPiece(move);
    }
    // Without this the piece just moved would refuse its next tap as still jumping. A refused
    // carrier tap is harmless above, since arrive() does nothing when no crossing is under way.
    std::fill(moving_.begin(), moving_.end(), false);
}

}  // namespace crossing
