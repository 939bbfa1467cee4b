// CrossingPiece and Carrier: see the header.
#include "source/puzzles/crossing/crossing_pieces.h"

#include <utility>
#include <vector>

#include "engine/actions.h"
#include "engine/ref.h"

// Places the pieces of a river crossing and moves them with engine actions. Both init methods
// store the bank positions before building the piece, then stand it on the left one. When the
// carrier sails, each rider gets a tagged move of the same displacement and duration, which a
// later jump or the arrival can stop. On arrival the riders are set on their seats first, and only
// then is the caller told.
bool CrossingPiece::initCrossingPiece(int pieceId, const Boton::Binding& onTap, const std::string& image,
                                      const engine::Vec2& left, const engine::Vec2& right, int zAshore) {
    posIzquierda = left;
    posDerecha = right;
    zOrden = zAshore;
    if (!initPiece(pieceId, onTap, image)) return false;
    setPosition(left);
    return true;
}

void CrossingPiece::jumpTo(const engine::Vec2& to, float height, float scale, std::function<void()> done) {
    // A ride still running would go on moving the piece during the jump, so it ends first.
    stopActionByTag(TAG_RIDE);
    runAction(engine::Spawn::create(
        {engine::Sequence::create({engine::JumpTo::create(JUMP_SECONDS, to, height, 1),
                                   engine::CallFunc::create(std::move(done))}),
         engine::ScaleTo::create(JUMP_SECONDS, scale)}));
}

bool Carrier::initCarrier(int pieceId, const Boton::Binding& onTap, const std::string& image,
                          const engine::Vec2& left, const engine::Vec2& right) {
    posIzquierda = left;
    posDerecha = right;
    if (!initPiece(pieceId, onTap, image)) return false;
    setPosition(left);
    return true;
}

// Works from the carrier's centre: at (400, 200) with a 200 by 100 picture, a seat at (50, 60) in
// the picture is at (350, 210).
engine::Vec2 Carrier::seatPosition(int seat) const {
    const engine::Vec2 local = seatInPicture(seat);
    const engine::Size s = getContentSize();
    // The carrier is never scaled or turned, so its own space is the screen's, shifted.
    return engine::Vec2(getPositionX() - 0.5f * s.width + local.x, getPositionY() - 0.5f * s.height + local.y);
}

void Carrier::sail(bool toLeft, const std::vector<Rider>& riders, std::function<void()> arrived) {
    const engine::Vec2 destination = berth(toLeft);
    // Measured from where the carrier is now, not from the opposite berth, so riders keep their
    // place relative to it.
    const engine::Vec2 offset(destination.x - getPositionX(), destination.y - getPositionY());
    // The references keep the riders alive until the arrival callback has used them.
    std::vector<std::pair<engine::RefPtr<CrossingPiece>, int>> kept;
    for (const Rider& r : riders) {
        if (!r.piece) continue;
        kept.emplace_back(r.piece, r.seat);
        r.piece->stopActionByTag(CrossingPiece::TAG_RIDE);
        engine::Action* ride = r.piece->runAction(engine::MoveBy::create(CROSSING_SECONDS, offset));
        ride->setTag(CrossingPiece::TAG_RIDE);
    }
    engine::Action* crossing = runAction(engine::Sequence::create(
        {engine::MoveTo::create(CROSSING_SECONDS, destination),
         engine::CallFunc::create([this, kept = std::move(kept), arrived = std::move(arrived)] {
             // Exactly on the seats, whatever the last frame of the ride left over.
             for (const auto& [piece, seat] : kept) {
                 piece->stopActionByTag(CrossingPiece::TAG_RIDE);
                 // A piece that now has another parent uses other coordinates, so it is left where
                 // it is.
                 if (piece->getParent() == getParent()) piece->setPosition(seatPosition(seat));
             }
             if (arrived) arrived();
         })}));
    crossing->setTag(TAG_CROSSING);
}

bool Carrier::isSailing() const { return getActionByTag(TAG_CROSSING) != nullptr; }
