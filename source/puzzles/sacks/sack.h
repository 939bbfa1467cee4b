// The pieces of Logic level 12: Sack (a sack under a post, tapped to open), Banderin (a sign the
// player drags onto a post) and Palo (a post).
//
// A sack shows what the model says it holds (setType); a sign is the framework's DraggablePiece:
// it shows its two items and, while the scene says it is free, follows the finger; the scene lights
// the post it is over and judges its release. Where a sign belongs and whether it may move are the
// model's.
#pragma once

#include <functional>

#include "engine/sprite.h"
#include "source/framework/draggable_piece.h"
#include "source/framework/puzzle_piece.h"

class Sack : public PuzzlePiece {
public:
    static constexpr const char* IMAGE = "sacks/sack.png";
    /// Sack 1..6; its tap goes to the scene through the binding.
    static Sack* create(const Boton::Binding& onTap, int index);
    const char* typeName() const override { return "Sack"; }
    int getIndex() const { return getPieceId(); }
    /// Shows the sack filled with item t (1..5); 0 shows it closed.
    void setType(int t);
    int getType() const { return type_; }
    static const char* fillingImage(int t);

    Sack() = default;

protected:
    ~Sack() override = default;

private:
    int type_ = 0;
};

class Banderin : public DraggablePiece {
public:
    static constexpr const char* IMAGE = "sacks/cartel.png";
    static constexpr const char* SOUND_LIFT = "sounds/pop.mp3";

    /// Sign 1..3 (piece number `piece`) showing items type1 and type2, following the finger only
    /// while `isFree` says so.
    static Banderin* create(int piece, int index, int type1, int type2, std::function<bool(const Banderin*)> isFree,
                            Handlers handlers);
    const char* typeName() const override { return "Banderin"; }
    int getIndex() const { return index_; }
    int getType1() const { return type1_; }
    int getType2() const { return type2_; }
    static const char* itemImage(int t);
    /// Where a refused drop sends it back.
    void setHome(const engine::Vec2& p) { home_ = p; }
    const engine::Vec2& getHome() const { return home_; }

    bool isFree() const { return isFree_ && isFree_(this); }

    Banderin() = default;

protected:
    ~Banderin() override = default;
    /// A sign fixed on a post stays where it is.
    engine::Vec2 dragTo(const engine::Vec2& finger) const override { return isFree() ? finger : getPosition(); }

private:
    int index_ = 0;
    int type1_ = 0;
    int type2_ = 0;
    engine::Vec2 home_;
    std::function<bool(const Banderin*)> isFree_;
};

class Palo : public engine::Sprite {
public:
    static constexpr const char* IMAGE = "sacks/cartel_palo.png";
    static Palo* create(int index);
    const char* typeName() const override { return "Palo"; }
    int getIndex() const { return index_; }

    Palo() = default;

protected:
    ~Palo() override = default;

private:
    int index_ = 0;
};
