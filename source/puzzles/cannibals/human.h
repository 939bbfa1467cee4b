// Human: an explorer or a cannibal of Logic level 4, a piece with a spot on each bank.
#pragma once

#include <string>

#include "engine/types.h"
#include "source/puzzles/cannibals/canibals_model.h"
#include "source/puzzles/crossing/crossing_pieces.h"

class Human : public CrossingPiece {
public:
    static constexpr const char* IMAGE_EXPLORER = "canibals/explorer.png";
    static constexpr const char* IMAGE_CANNIBAL = "canibals/canibal.png";

    /// A person at its left spot; null when the picture cannot be had.
    static Human* create(const Boton::Binding& onTap, int person, const engine::Vec2& left,
                         const engine::Vec2& right, int zOrden);
    const char* typeName() const override { return "Human"; }

    cannibals::HumanType getTipoHumano() const { return cannibals::typeOf(getPieceId()); }
    bool esExplorer() const { return getTipoHumano() == cannibals::EXPLORER; }

    Human() = default;

protected:
    ~Human() override = default;
};
