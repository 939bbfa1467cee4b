#include "source/puzzles/goat/river_model.h"

namespace goat {

namespace {


Change rechazo() {
    Change c;
    c.kind = Change::Kind::Refused;
    return c;
}

}  // namespace

const puzzle::HintScript& RiverModel::hintScript() {
    using puzzle::HintStep;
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
        case Result::GoatWithLettuce: return puzzle::Outcome::lost(lossTextKey(r));
    }
    return puzzle::Outcome::playing();
}

std::optional<RiverModel> RiverModel::at(const Position& posicion) {
    RiverModel m;
    m.places_ = posicion.places;
    m.boatOnLeft_ = posicion.boatOnLeft;
    for (Piece p : PIECES) {
        if (m.place(p) != Place::Boat) continue;
        if (m.pasajero_) return std::nullopt;
        m.pasajero_ = p;
    }
    return m;
}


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

bool RiverModel::atRest() const {
    if (boatMoving_) return false;
    for (bool m : moving_)
        if (m) return false;
    return true;
}

Result RiverModel::result() const {
    if (place(Piece::Goat) == Place::Right && place(Piece::Wolf) == Place::Right &&
        place(Piece::Lettuce) == Place::Right)
        return Result::Won;
    // A piece aboard is on neither bank, so it is never alone with another.
    const Place sinBarca = boatOnLeft_ ? Place::Right : Place::Left;
    const bool cabraSola = place(Piece::Goat) == sinBarca;
    if (cabraSola && place(Piece::Wolf) == sinBarca) return Result::WolfWithGoat;
    if (cabraSola && place(Piece::Lettuce) == sinBarca) return Result::GoatWithLettuce;
    return Result::Playing;
}

Change RiverModel::touchAnimal(Piece piece) {
    const int i = index(piece);
    if (moving_[i] || boatMoving_) return rechazo();
    Change c;
    c.piece = piece;
    if (places_[i] == Place::Boat) {
        pasajero_.reset();
        places_[i] = boatBank();
        moving_[i] = true;
        c.kind = Change::Kind::Land;
        c.bank = places_[i];
        return c;
    }
    if (places_[i] != boatBank()) return rechazo();  // the boat is at the other bank
    if (pasajero_) return rechazo();                      // one seat only
    pasajero_ = piece;
    places_[i] = Place::Boat;
    moving_[i] = true;
    c.kind = Change::Kind::Board;
    return c;
}

Change RiverModel::touchBoat() {
    if (boatMoving_) return {};
    boatOnLeft_ = !boatOnLeft_;
    boatMoving_ = true;
    Change c;
    c.kind = Change::Kind::Cross;
    c.bank = boatBank();
    c.pasajero = pasajero_;
    return c;
}

void RiverModel::jumpEnded(Piece piece) { moving_[index(piece)] = false; }

Change RiverModel::arrival() {
    boatMoving_ = false;
    if (!pasajero_) return {};
    return touchAnimal(*pasajero_);
}

}  // namespace goat
