// Bear: a mother bear or a cub of Logic level 3, a piece with a spot on each side of the
// volcano. Every tap on it plays "sounds/volcan/montar.mp3".
#pragma once

#include <string>

#include "engine/types.h"
#include "source/puzzles/balloon/bears_model.h"
#include "source/puzzles/crossing/crossing_pieces.h"

class Bear : public CrossingPiece {
public:
    static constexpr const char* SOUND_TAP = "sounds/volcan/montar.mp3";

    /// An animal at its left spot; null when the picture cannot be had.
    static Bear* create(const Boton::Binding& onTap, int animal, const engine::Vec2& left,
                        const engine::Vec2& right, const std::string& image, int zOrden);
    const char* typeName() const override { return "Bear"; }

    /// "bear1" .. "bear3", "baby1" .. "baby3".
    std::string getName() const { return balloon::nameOf(getPieceId()); }

    Bear() = default;

protected:
    ~Bear() override = default;
};
