// BotellasScene: Logic level 6, the three milk bottles. Pour between the 3-, 5- and 8-litre
// bottles by dragging one onto another, put every bottle into the blue or the pink box, and press
// the check button: 4 litres in each box wins.
//
// The rules live in bottles::BottlesModel; this scene owns the pictures, the three Bottle pieces,
// the boxes and the weighing show.
// - A drag reports the box under the bottle at every move and tilts it towards the bottle it
//   would pour into; letting go pours through the one road of every move (play -> perform ->
//   BottlesModel::pour). The pouring sound plays whenever the dragged bottle held milk.
// - The check weighs the boxes: with a bottle in no box it shows the "DISTRIBUTE_BOTELLAS" tip
//   and nothing else happens; otherwise the totals show over a dark veil behind a touch blocker,
//   and 2 s later the model judges them and the finish step shows the panel.
// - The hint is six panels (LayerHintSteps), one pour each; it replays nothing. Asking again while
//   they are open does nothing.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/puzzles/bottles/bottle.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/bottles/bottles_model.h"

class BotellasScene : public LogicPuzzle<BotellasScene> {
public:
    static constexpr const char* NAME = "BotellasScene";
    static constexpr const char* MUSIC = "sounds/botellas/fondo_pajaros.mp3";
    static constexpr const char* SOUND_POUR = "sounds/botellas/volcaragua.mp3";
    static constexpr const char* SOUND_WEIGH = "sounds/serieslogic/insert_letter.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "bottles/background.png";

    const char* typeName() const override { return NAME; }

    /// Updates the dragged bottle's box and tilt; returns the bottle it would pour into (-1: none).
    int checkIfIstouching(Bottle* dragged);
    /// The check button.
    void cargarAnimacionPesaje(engine::Node* sender);
    /// The tip asking for every bottle to be boxed.
    void InfomoverBotellaBasket();
    /// This level has no in-level tutorial.

    // ---- read access for the tests ------------------------------------------------------------
    Bottle* getBottle(int bottle) const;
    const bottles::BottlesModel& getModel() const { return model; }
    engine::Sprite* getBox(bool pink, bool front) const;
    /// The lowest a bottle's lower edge may go: the deck, or higher where a boxed bottle would
    /// otherwise sink out of sight behind the box's front.
    float floorLineFor(const Bottle* b) const;
    Boton* getCheckButton() const { return checkButton; }
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoHelp() const { return textoHelp; }
    /// The hint panels built by the last hint, in order.
    const std::vector<engine::RefPtr<engine::Sprite>>& getHintPanels() const { return hintPanels; }

    BotellasScene() = default;

protected:
    ~BotellasScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override;
    puzzle::Outcome outcome() const override { return model.outcome(); }
    bool settled() const override { return !model.outcome().isPlaying(); }
    void perform(const puzzle::HintStep& step) override;
    puzzle::Hint hint() const override;
    engine::Node* drawHintPanel(int index) override;

    /// The milk, the boxes and the verdict, with where each bottle stands on screen (a bottle
    /// stays where it was let go; only the position decides whether a move was made).
    struct Placed {
        bottles::BottlesPosition position;
        std::array<engine::Vec2, bottles::NUM_BOTTLES> places;
        bool operator==(const Placed& o) const { return position == o.position; }
    };
    std::unique_ptr<Snapshot> snapshot() const override;
    /// The milk and boxes back, each bottle where it stood, the weighing's veil gone.
    void restore(const Snapshot& s) override;
    bool animating() const override { return model.weighing(); }
    bool deadEnd() override;

private:
    void dropped(Bottle* bottle);
    void judgeWeighing(float dt);
    engine::Sprite* hintPanel(const bottles::HintPanel& panel);

    bottles::BottlesModel model;
    std::unique_ptr<Snapshot> beforeCheck_;                          // logged when the weighing is judged
    std::unique_ptr<puzzle::DeadEnds<bottles::BottlesModel>> deadEnds_;  // explored at the first question
    // children of the scene
    std::array<Bottle*, bottles::NUM_BOTTLES> bottlesShown{};
    engine::Sprite* backBlue = nullptr;
    engine::Sprite* backPink = nullptr;
    engine::Sprite* frontBlue = nullptr;
    engine::Sprite* frontPink = nullptr;
    Boton* checkButton = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> hintPanels;
};
