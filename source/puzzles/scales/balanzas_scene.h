// BalanzasScene: Logic level 13, nine cakes and a balance. Drag cakes onto the two pans, weigh
// three times, then tap the odd cake and say whether it is heavier or lighter.
//
// The rules, and the game's moves of the odd weight before the first two weighings, live in
// scales::ScalesModel; this scene owns the pictures, the Cake pieces, the two Balanza pans and the
// weighing show.
// - A released cake goes through the one road of every move (play -> perform ->
//   ScalesModel::release): onto the lowest free place of the pan under it, down 200 points off a
//   full pan, or left where it was let go. After the third weighing a release is the pick.
// - The weigh button animates the model's Weighing: both pans dip and come back when balanced,
//   the heavier side goes down and comes back otherwise; a blocker keeps the cakes still
//   meanwhile. Every weighing leaves the pans where they were before it.
// - The hint is a text (LayerHint with "HINT_BALANZAS"); nothing is replayed.
#pragma once

#include <array>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/puzzles/scales/cake.h"
#include "source/puzzles/scales/scales_model.h"

class BalanzasScene : public LogicPuzzle<BalanzasScene> {
public:
    static constexpr const char* NAME = "BalanzasScene";
    static constexpr const char* MUSIC = "sounds/volcan/forest.mp3";
    static constexpr const char* SOUND_DROP = "sounds/pop_grave.mp3";
    static constexpr const char* SOUND_WEIGH = "sounds/serieslogic/insert_letter.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "balanzas/background.png";

    const char* typeName() const override { return NAME; }

    /// The pan under a cake's probe, or null (the left pan is tried first).
    Balanza* checkIfIstouching(Cake* cake) const;
    /// The weigh button.
    void pesar(engine::Node* sender);
    /// The band asking for the odd cake.
    void mostrarPanelEleccionCake(bool show);
    /// The pick after the third weighing.
    void selectDifferentCake(Cake* cake);
    /// The heavier-or-lighter question and its answers.
    void mostrarPanelEleccionPeso(bool show);
    void heavier(engine::Node* sender);
    void lighter(engine::Node* sender);

    // ---- read access for the tests ------------------------------------------------------------
    Cake* getCake(int n) const;
    Balanza* getPan(scales::Pan pan) const { return pan == scales::Pan::Left ? panLeft : pan == scales::Pan::Right ? panRight : nullptr; }
    engine::Sprite* getStand() const { return stand; }
    Boton* getWeighButton() const { return weighButton; }
    engine::Label* getAttemptsLabel() const { return attemptsLabel; }
    const scales::ScalesModel& getModel() const { return model; }
    /// Tests put the odd weight where they need it.
    scales::ScalesModel& modelForTesting() { return model; }
    const std::string& getTextoHelp() const { return textoHelp; }

    BalanzasScene() = default;

protected:
    ~BalanzasScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override;
    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return !model.outcome().isPlaying(); }
    void perform(const puzzle::HintStep& step) override;
    puzzle::Hint hint() const override { return puzzle::Hint::text("HINT_BALANZAS"); }

private:
    void released(Cake* cake);
    void finMoveB();
    void finMove();
    void swing();
    void cakesOnPansBy(scales::Pan pan, float dy);

    scales::ScalesModel model;
    // children of the scene
    engine::Sprite* stand = nullptr;
    Boton* weighButton = nullptr;           // a child of the stand
    engine::Label* attemptsLabel = nullptr;  // on the button's badge
    Balanza* panLeft = nullptr;
    Balanza* panRight = nullptr;
    std::array<Cake*, scales::NUM_CAKES> cakes{};
};
