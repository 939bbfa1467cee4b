/*
 * Presents the shared crossing model in this level's own types. Taps enter by number through
 * touch(), crossing_ decides what they do, and fromCrossing() turns its answer into a piece, a
 * bank and a passenger. The end of a jump and the end of a crossing must be reported through
 * jumpEnded() and arrival(), as the model has no clock here. rules() supplies the loss test as a
 * text key, which result() reads back to tell the two losses apart and outcome() turns into the
 * verdict for the framework.
 */
#include "source/puzzles/goat/river_model.h"

#include <string>
#include <utility>
#include <vector>

namespace goat {

const puzzle::HintScript& RiverModel::hintScript() {
    using puzzle::HintStep;
    // Script steps take plain numbers, hence the casts. Unloading has no tap of its own, since
    // arrival() does it: the first two boat taps in a row take the goat over and bring the boat
    // back empty.
    constexpr int goat = static_cast<int>(Piece::Goat);
    constexpr int wolf = static_cast<int>(Piece::Wolf);
    constexpr int lettuce = static_cast<int>(Piece::Lettuce);
    // Goat over; back empty; lettuce over; goat back; wolf over; back empty; goat over.
    static const puzzle::HintScript script = {
        HintStep::tap(goat), HintStep::tap(BOAT_PIECE), HintStep::tap(BOAT_PIECE), HintStep::tap(lettuce),
        HintStep::tap(BOAT_PIECE), HintStep::tap(goat), HintStep::tap(BOAT_PIECE), HintStep::tap(wolf),
        HintStep::tap(BOAT_PIECE), HintStep::tap(BOAT_PIECE), HintStep::tap(goat), HintStep::tap(BOAT_PIECE),
    };
    return script;
}

Change RiverModel::touch(int piece) {
    // Tested first because the boat's number, 3, lies outside the range of the pieces and would be
    // dropped by the next line.
    if (piece == BOAT_PIECE) return touchBoat();
    if (piece < 0 || piece >= PIECE_COUNT) return Change{};
    return touchAnimal(static_cast<Piece>(piece));
}

puzzle::Outcome RiverModel::outcome() const {
    const Result r = result();
    switch (r) {
        case Result::Playing: break;
        case Result::Won: return puzzle::Outcome::won(3);
        case Result::WolfWithGoat:
        // Both losses share one path; the key is looked up again from the result.
        case Result::GoatWithLettuce: return puzzle::Outcome::lost(lossTextKey(r));
    }
    return puzzle::Outcome::playing();
}

std::optional<RiverModel> RiverModel::at(const Position& posicion) {
    crossing::Position p;
    // Places are copied in piece order and converted by number, so both Place enums must keep the
    // same values in the same order.
    for (Place l : posicion.places) p.places.push_back(static_cast<crossing::Place>(l));
    p.carrierOnLeft = posicion.boatOnLeft;
    std::optional<crossing::CrossingModel> c = crossing::CrossingModel::at(rules(), p);
    // A position the crossing model does not accept yields no model at all, rather than one in a
    // default state.
    if (!c) return std::nullopt;
    RiverModel m;
    m.crossing_ = std::move(*c);
    return m;
}

crossing::Rules RiverModel::rules() {
    crossing::Rules r;
    r.pieces = PIECE_COUNT;
    r.seats = 1;
    r.crossesEmpty = true;
    r.aboard = crossing::AboardCounts::Nowhere;
    r.judgedUnderWay = true;
    r.waitsForBoarding = false;
    // Only the bank without the boat is examined. The goat is part of both losses, so without it
    // there wolf and lettuce may stay together; with all three there, the wolf is tested first and
    // its text wins.
    r.loss = [](const crossing::Banks& b) -> std::string {
        const crossing::Place alone = b.unattended();
        if (!b.on(index(Piece::Goat), alone)) return "";
        if (b.on(index(Piece::Wolf), alone)) return lossTextKey(Result::WolfWithGoat);
        if (b.on(index(Piece::Lettuce), alone)) return lossTextKey(Result::GoatWithLettuce);
        return "";
    };
    r.stars = 3;
    return r;
}

std::optional<Piece> RiverModel::pasajero() const {
    // The boat has one seat, number 0; a negative answer means it is empty.
    const int p = crossing_.inSeat(0);
    if (p < 0) return std::nullopt;
    return static_cast<Piece>(p);
}

Position RiverModel::position() const {
    Position p;
    // Each place is stored under its piece's number, the order at() reads them in.
    for (Piece piece : PIECES) p.places[static_cast<std::size_t>(index(piece))] = place(piece);
    p.boatOnLeft = boatOnLeft();
    return p;
}

// Used both to produce the key in rules() and to recognise it in result(), so the two cannot
// disagree.
const char* RiverModel::lossTextKey(Result final) {
    switch (final) {
        case Result::WolfWithGoat: return "GOAT_GAMEOVER_W_SHEEP";
        case Result::GoatWithLettuce: return "GOAT_GAMEOVER_SH_LETTUCE";
        default: return "";
    }
}

const char* RiverModel::name(Piece piece) {
    switch (piece) {
        case Piece::Goat: return "sheep";
        case Piece::Wolf: return "wolf";
        case Piece::Lettuce: return "lettuce";
    }
    return "";
}

Result RiverModel::result() const {
    const puzzle::Outcome o = crossing_.outcome();
    if (o.isWon()) return Result::Won;
    // Any loss text but the wolf's counts as the goat with the lettuce. That holds while rules()
    // has just these two losses; a third would need its own test here.
    if (o.isLost())
        return o.lossText == lossTextKey(Result::WolfWithGoat) ? Result::WolfWithGoat : Result::GoatWithLettuce;
    return Result::Playing;
}

// Fills only the fields that go with the kind of change; the others keep their defaults. A refusal
// loses its reason on the way.
Change RiverModel::fromCrossing(const crossing::Change& c) const {
    Change out;
    switch (c.kind) {
        case crossing::Change::Kind::Nothing: break;
        case crossing::Change::Kind::Refused: out.kind = Change::Kind::Refused; break;
        case crossing::Change::Kind::Board:
            out.kind = Change::Kind::Board;
            out.piece = static_cast<Piece>(c.piece);
            break;
        case crossing::Change::Kind::Land:
            out.kind = Change::Kind::Land;
            out.piece = static_cast<Piece>(c.piece);
            out.bank = static_cast<Place>(c.bank);
            break;
        case crossing::Change::Kind::Cross:
            out.kind = Change::Kind::Cross;
            out.bank = static_cast<Place>(c.bank);
            // The first passenger is enough for a one-seat boat; an empty crossing leaves the
            // field unset.
            if (!c.passengers.empty()) out.pasajero = static_cast<Piece>(c.passengers.front());
            break;
    }
    return out;
}

Change RiverModel::touchAnimal(Piece piece) { return fromCrossing(crossing_.tapPiece(index(piece))); }

Change RiverModel::touchBoat() {
    // A tap on the crossing boat is not a refusal: it is ignored without a sound.
    const crossing::Change c = crossing_.tapCarrier();
    if (c.kind == crossing::Change::Kind::Refused) return {};
    return fromCrossing(c);
}

void RiverModel::jumpEnded(Piece piece) { crossing_.jumpEnded(index(piece)); }

Change RiverModel::arrival() {
    const std::vector<crossing::Change> landed = crossing_.arrive();
    // With one seat at most one passenger lands, so the first change tells everything; after an
    // empty crossing the list is empty and a default Change is returned.
    return landed.empty() ? Change{} : fromCrossing(landed.front());
}

}  // namespace goat
