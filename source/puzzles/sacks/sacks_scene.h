// SacksScene: Logic level 12, the mislabelled sacks, played in stages. Open one sack, then drag
// each sign onto the post it belongs to; a wrong sign loses the stage, six open sacks win it and
// earn the next of four star badges.
//
// The rules, the game's choice of arrangement and the badges' bookkeeping live in
// sacks::SacksModel and sacks::SackStages; this scene owns the pictures, the Sack, Banderin and
// Palo pieces, the badges and the settings keys "SacksScene_stars %i" (true = badge still
// locked, false or missing = earned; with every badge earned the four lock again).
// - A sack tap and a sign's drop go through the one road of every move (play -> perform ->
//   SacksModel::open / drop). A refused drop sends the sign home; a judged one fixes it in grey
//   on the post and opens the pair under it.
// - The stage ends 1 s after its last drop, with the reduced game-over panel or the success
//   panel, whose text counts the stages still to win.
// - The hint is a guide (the framework's): it rebuilds the stage, and between its texts has the
//   player open a sack that tells the arrangement, then place the sign that belongs over it (each
//   piece glows in turn). Any other move is played and ends the hint with a word.
#pragma once

#include <array>

#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/star_locked.h"
#include "source/puzzles/sacks/sack.h"
#include "source/puzzles/sacks/sacks_model.h"

class SacksScene : public LogicPuzzle<SacksScene> {
public:
    static constexpr const char* NAME = "SacksScene";
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";
    static constexpr const char* SOUND_OPEN = "sounds/opensack.mp3";
    static constexpr const char* SOUND_FILL = "sounds/serieslogic/insert_letter.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "sacks/background.png";

    /// The settings key of badge i (1..4).
    static std::string starKey(int i);

    const char* typeName() const override { return NAME; }

    void crearPartida();
    void pintarSacos();
    void pintarEstrellas();
    /// Earns the next badge, stores it, and plays its unlock.
    void sumarNivelSuperado();
    int getNumSuccess() const;
    /// The post a sign overlaps (1..3), or -1.
    int isInCollisionWithBanderin(Banderin* sign) const;

    // ---- read access for the tests ------------------------------------------------------------
    Sack* getSack(int index) const;
    Banderin* getBanderin(int index) const;
    Palo* getPalo(int index) const;
    StarLocked* getBadge(int i) const;
    const sacks::SacksModel& getModel() const { return model; }
    const std::string& getTextoExito() const { return textoExito; }
    const std::string& getTextoHelp() const { return textoHelp; }
    int highlightedPost() const { return highlighted; }

    SacksScene() = default;

protected:
    ~SacksScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { crearPartida(); }
    /// The model's verdict; a stage won earns the stars of the badges held after it.
    puzzle::Outcome outcome() const override;
    bool settled() const override { return !model.outcome().isPlaying(); }
    void perform(const puzzle::HintStep& step) override;
    puzzle::Hint hint() const override;
    bool moveTaken() const override { return lastTaken_; }

private:
    void nextTurn(Sack* sack);
    void setBanderin(Banderin* sign, int post);
    void highlight(int post);
    void dibujarPanelInfo(float dt);
    void delayedCheckFinish(float dt);

    /// The badges as the settings store holds them.
    static sacks::SackStages storedStages();

    sacks::SacksModel model;
    int signSetPlayed = 0;
    // The stage's signs are chosen once: a rebuild for the hint or a retry after a loss replays
    // the same signs, and only a stage won moves on to the next set.
    bool stageChosen_ = false;
    // children of the scene
    std::array<Sack*, sacks::NUM_SACKS> sacksShown{};
    std::array<Banderin*, sacks::NUM_SIGNS> signs{};
    std::array<Palo*, sacks::NUM_POSTS> posts{};
    std::array<StarLocked*, sacks::NUM_STAGES> badges{};
    int highlighted = -1;
    bool lastTaken_ = false;  // the last opening or drop was not refused
};
