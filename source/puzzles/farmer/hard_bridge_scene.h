// HardBridgeScene: Logic level 11, the farmer's crossing. Eight characters and a two-seat motor
// boat on a river; only the farmer, the boy and the girl steer; the dog may not be with anybody
// without the farmer, the boy not with a beaver without the girl, the girl not with a duck
// without the boy. A crossing that would break a rule shows the incident and moves nothing.
//
// The rules are farmer::levelRules() on the shared crossing model; this scene owns the pictures,
// the eight Protagonista pieces and the Barca, and CrossingPuzzle turns each change into a jump
// or a crossing. A forbidden crossing shows its incident panel (LayerSituacionNoOk, which also
// asks for an interstitial), a tap on the empty boat the "empty boat" box. Set-up order, music
// ("sounds/riversound.mp3"), Retry (a 0.5 s cross-fade, like every level) and the finish step are
// LogicPuzzle's.
//
// - A tap on a character or on the boat (or its "move" button) and the boat's arrival setting
//   its passengers ashore take the same road: play -> perform -> the crossing model -> the jump
//   or the crossing. Refused taps on a character play "sounds/elevators/elevator_badselected.mp3".
// - Every character tap that got past "busy", and every crossing, is a move the level takes
//   (farmer::reachesGuide): the guided hint judges those only.
// - Passengers ride inside the boat's picture (between its hull and its front) from the end of
//   their boarding jump until they jump ashore.
// - The win is judged once nothing moves; solved scores 3 stars. No losing state.
//
// The hint is the framework's guide over the 49-step table: granted, it puts everything back,
// says to tap the glowing piece, and 2 s later the first piece glows. Tapping the glowing piece
// makes the next one glow; tapping anything else ends the hint with the
// "HARDBRIDGE_DONT_FOLLOW_HINT" box.
//
// Decisions
// - While the hint runs the boat keeps its passengers aboard on arrival: the table sets them
//   ashore one by one. Outside the hint arrival unloads everyone, as always.
// - The boat ignores taps while a character is jumping in or out (the level's rule).
#pragma once

#include <array>

#include "source/puzzles/crossing/crossing_puzzle.h"
#include "source/puzzles/farmer/barca.h"
#include "source/puzzles/farmer/farmer_rules.h"
#include "source/puzzles/farmer/protagonista.h"

class HardBridgeScene : public CrossingPuzzle<HardBridgeScene> {
public:
    static constexpr const char* NAME = "HardBridgeScene";
    static constexpr const char* MUSIC = "sounds/riversound.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "hardbridge/fondo.png";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr float HINT_FIRST_STEP_SECONDS = 2.f;

    const char* typeName() const override { return NAME; }

    /// The boat and the eight characters, new, in the starting position; the rules reset.
    void iniciarScene();
    /// The crossing check of the boat leaving now (no incident is shown).
    bool esMovimientoValido() const { return !farmer::crossingIncident(model.position()); }
    bool sonTodoAnimalesMontados() const { return getHumanosMontados() == 0; }
    int getHumanosMontados() const { return farmer::humanosMontados(model); }
    bool isBarcaMoving() const { return model.carrierMoving(); }
    bool estaBarcaIzquierda() const { return model.carrierOnLeft(); }
    /// True while the boat keeps its passengers aboard on arrival (the guided hint).
    bool holdsPassengers() const { return estaEnHint(); }

    // ---- read access for the tests ------------------------------------------------------------
    Protagonista* getCharacter(farmer::TipoProtagonista who) const { return characters[static_cast<std::size_t>(who)]; }
    Barca* getBarca() const { return barco; }
    const std::string& getTextoHelp() const { return textoHelp; }

    HardBridgeScene() : CrossingPuzzle(farmer::levelRules()) {}

protected:
    ~HardBridgeScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildPuzzle() override { iniciarScene(); }
    bool settled() const override { return model.still(); }

    CrossingPiece* pieceNode(int piece) const override;
    Carrier* carrierNode() const override { return barco; }
    int carrierId() const override { return farmer::BOAT_PIECE; }
    void react(int tapped, const crossing::Change& change) override;
    float boardingHeight() const override;
    void boarding(int piece) override;
    void landing(int piece) override;
    void seated(int piece) override;
    void landed(int piece) override;
    bool keepsPassengersAboard() const override { return holdsPassengers(); }
    puzzle::Hint hint() const override;
    bool moveTaken() const override { return lastTaken_; }
    engine::Sprite* pieceSprite(int piece) const override;

private:
    void checkAlertaMover();

    bool lastTaken_ = false;  // the last tap reached the guide (farmer::reachesGuide)
    std::array<Protagonista*, farmer::NUM_CHARACTERS> characters{};  // children of the scene or of the boat
    Barca* barco = nullptr;                                         // a child of the scene
};
