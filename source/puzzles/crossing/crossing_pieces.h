// The pieces every river crossing is made of: a CrossingPiece (a person or an animal with a spot
// on each bank) and a Carrier (a canoe, a balloon: berths on both banks and numbered seats).
//
// Like every puzzle piece they hold no copy of the rules' state: where a piece stands, which
// seat it holds and whether anything moves are the model's (crossing::CrossingModel). A piece
// knows only the fixed facts of its picture: its spots, its drawing order ashore, a carrier's
// berths and where its seats lie on the picture.
//
// Decisions
// - Passengers stay children of the scene, drawn under the carrier (the z tables put every piece
//   below its carrier), and ride along by exactly the carrier's own displacement; on arrival
//   they are put back on their seats before they jump ashore. A passenger carried as a child of
//   the carrier would have to be taken off and put back on the scene at each boarding and
//   landing, with its touch listener and its running jump.
// - Every listener keeps the scene graph's order: a fixed-priority piece would answer taps that
//   belong to a popup drawn over it (the hint notice, the game-over panel).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/types.h"
#include "source/framework/puzzle_piece.h"
#include "source/puzzles/crossing/crossing_model.h"

class CrossingPiece : public PuzzlePiece {
public:
    static constexpr float JUMP_SECONDS = 0.5f;
    static constexpr int TAG_RIDE = 801;  ///< the ride along with the carrier

    const char* typeName() const override { return "CrossingPiece"; }

    const engine::Vec2& getPosIzquierda() const { return posIzquierda; }
    const engine::Vec2& getPosDerecha() const { return posDerecha; }
    /// The piece's own spot on a bank (the left one for anything but the right bank).
    const engine::Vec2& spot(crossing::Place bank) const {
        return bank == crossing::Place::Right ? posDerecha : posIzquierda;
    }
    /// Its drawing order ashore.
    int getZOrden() const { return zOrden; }

    /// One jump of JUMP_SECONDS to a point, rising `height` points, scaling to `scale` on the way;
    /// `done` runs when it lands.
    void jumpTo(const engine::Vec2& to, float height, float scale, std::function<void()> done);

    CrossingPiece() = default;

protected:
    ~CrossingPiece() override = default;
    bool initCrossingPiece(int pieceId, const Boton::Binding& onTap, const std::string& image,
                           const engine::Vec2& left, const engine::Vec2& right, int zAshore);

private:
    engine::Vec2 posIzquierda;
    engine::Vec2 posDerecha;
    int zOrden = 0;
};

class Carrier : public PuzzlePiece {
public:
    static constexpr float CROSSING_SECONDS = 1.f;
    static constexpr int TAG_CROSSING = 802;

    const char* typeName() const override { return "Carrier"; }

    /// Where it waits at a bank, in points.
    const engine::Vec2& berth(bool left) const { return left ? posIzquierda : posDerecha; }
    /// A seat's place on the screen, wherever the carrier is now.
    engine::Vec2 seatPosition(int seat) const;
    /// A passenger and the seat it holds.
    struct Rider {
        CrossingPiece* piece;
        int seat;
    };
    /// Sails to a bank in CROSSING_SECONDS with its riders; `arrived` runs on arrival, once the
    /// riders are back on their seats.
    /// A carrier that shows more (a motor's smoke and sound), or carries its passengers inside
    /// its own picture, overrides it.
    virtual void sail(bool toLeft, const std::vector<Rider>& riders, std::function<void()> arrived);
    /// True while a crossing runs.
    bool isSailing() const;

    Carrier() = default;

protected:
    ~Carrier() override = default;
    bool initCarrier(int pieceId, const Boton::Binding& onTap, const std::string& image,
                     const engine::Vec2& left, const engine::Vec2& right);
    /// A seat's place in the carrier's own space (origin at the picture's lower-left corner).
    virtual engine::Vec2 seatInPicture(int seat) const = 0;

private:
    engine::Vec2 posIzquierda;
    engine::Vec2 posDerecha;
};
