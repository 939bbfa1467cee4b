// BridgeScene: Logic level 9, the bridge and the lamp. Five people cross a rope bridge at night,
// at most two at a time and always with the one lamp, against a clock that starts at 00:30.
//
// The rules live in bridge::BridgeModel; this scene owns the pictures, the five HumanB pieces,
// the GO arrow, the lamp, the clock and the selection panel, and turns each change the rules
// report into its animation and sounds. Set-up order, music ("sounds/bridge/windy.mp3"), Retry
// (0.5 s cross-fade), the hint runner and the finish step are LogicPuzzle's.
//
// - A tap on a person or on GO, and each hint step, take the same road: play -> perform ->
//   BridgeModel -> the bounce and pulse of a choice, the walk, the lamp's trip. Refused taps play
//   "sounds/elevators/elevator_badselected.mp3"; a chosen person is dropped with the same sound;
//   GO with nobody chosen opens the "BRIDGE_CHOOSE_CHARS" box with "ui/touch.png".
// - A crossing of T seconds: the lamp and the walkers move for T seconds, the clock ticks once a
//   second, T times ("sounds/elevators/elevatormove.mp3"), GO plays
//   "sounds/elevators/elevatorup.mp3"; on the lamp's arrival the GO arrow turns round in 0.5 s.
//   The finish step runs on the arrival and on a tick that runs out of time.
// - The selection panel hangs from the top edge and shows the chosen people at 0.4 in its two
//   seats.
//
// Decisions
// - The last tick and the lamp's arrival fall in the same frame (actions run before timers); the
//   model charges a crossing's time when it starts, so whichever comes first, 29 seconds win and
//   31 lose.
// - crearPersonajes (set-up and each hint) puts everything back: it stops the lamp's trip and the
//   GO arrow's turn, stops the clock's ticks, points the arrow right again and clears the panel;
//   a hint asked in mid-crossing therefore starts clean and ends at 00:01.
// - The selection panel is made once and cleared on each reset rather than stacked anew.
// - GO stands in the middle of the gorge on every screen (a design point): the window size passed
//   through the grid conversion again would push it right on wide phones.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/framework/logic_puzzle_scene.h"
#include "source/framework/puzzle_piece.h"
#include "source/framework/puzzle_solver.h"
#include "source/puzzles/bridge/bridge_model.h"
#include "source/puzzles/bridge/human_b.h"

/// The GO arrow: a piece the hint taps like any other (bridge::GO_PIECE).
class BridgeGo : public PuzzlePiece {
public:
    static BridgeGo* create(const Boton::Binding& onTap, const std::string& image);
    const char* typeName() const override { return "BridgeGo"; }
    BridgeGo() = default;

protected:
    ~BridgeGo() override = default;
};

class BridgeScene : public LogicPuzzle<BridgeScene> {
public:
    static constexpr const char* NAME = "BridgeScene";
    static constexpr const char* MUSIC = "sounds/bridge/windy.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "bridge/background.png";
    static constexpr const char* IMAGE_LAMP = "bridge/lamp.png";
    static constexpr const char* IMAGE_GO = "bridge/go.png";
    static constexpr const char* IMAGE_CLOCK = "bridge/clock_container.png";
    static constexpr const char* IMAGE_PANEL = "bridge/panel_selected.png";
    static constexpr const char* IMAGE_HYENA = "bridge/hiena.png";
    static constexpr const char* IMAGE_TOUCH = "ui/touch.png";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr const char* SOUND_SELECT = "sounds/elevators/elavator_select.mp3";
    static constexpr const char* SOUND_GO = "sounds/elevators/elevatorup.mp3";
    static constexpr const char* SOUND_TICK = "sounds/elevators/elevatormove.mp3";
    static constexpr float GO_TURN_SECONDS = 0.5f;
    static constexpr int TAG_LAMP_TRIP = 911;
    static constexpr int TAG_GO_TURN = 912;

    const char* typeName() const override { return NAME; }

    /// This level has no in-level tutorial.

    /// The clock back to 00:30, the selection emptied, the five people new at their left spots,
    /// the lamp on the left; the rules reset (set-up and each hint).
    void crearPersonajes();
    /// The GO button's callback: a crossing, exactly as a tap on it.
    void Go(engine::Node* sender);
    /// One tick of the clock.
    void descenderSegundos(float dt);
    /// The largest crossing time among the chosen people (0 when nobody is chosen).
    int getMaxTimeOfMove() const { return model.getMaxTimeOfMove(); }
    bool estaAntorchaEnIzquierda() const { return model.estaAntorchaEnIzquierda(); }
    bool isAntorchaMoving() const { return model.isAntorchaMoving(); }
    /// Taps a person as the player's finger would.
    void touchPerson(bridge::Person p) { play(puzzle::HintStep::tap(static_cast<int>(p))); }

    // ---- read access for the tests ------------------------------------------------------------
    const bridge::BridgeModel& getModel() const { return model; }
    HumanB* getHuman(bridge::Person p) const { return people[static_cast<std::size_t>(p)]; }
    /// A person's crossing time as its plate shows it, in the player's language ("3 s").
    static std::string walkerSeconds(bridge::Person p);
    BridgeGo* getBotonGo() const { return botonGo; }
    engine::Label* getEtiquetaGo() const { return etiquetaGo; }
    engine::Sprite* getLampara() const { return lampara; }
    engine::Sprite* getClock() const { return clock; }
    engine::Label* getEtiquetaTiempo() const { return etiquetaTiempo; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getHyena() const { return hyena; }
    /// The picture in a seat of the panel (0 or 1), or null.
    engine::Sprite* getFotoAsiento(int seat) const { return seat == 0 ? fotoAsiento0 : fotoAsiento1; }
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoHelp() const { return textoHelp; }

    BridgeScene() = default;

protected:
    ~BridgeScene() override = default;

    const PuzzleInfo& puzzleInfo() const override;
    void buildScenery() override;
    void buildPuzzle() override { crearPersonajes(); }
    puzzle::Outcome outcome() const override { return model.outcome(); }
    void perform(const puzzle::HintStep& step) override;
    const puzzle::HintScript& hintScript() const override { return bridge::BridgeModel::hintScript(); }
    std::unique_ptr<Snapshot> snapshot() const override { return snapshotOf(model.position()); }
    /// Everybody, the lamp and the clock where the position has them, nobody chosen.
    void restore(const Snapshot& s) override;
    bool animating() const override { return !model.still(); }
    /// Too little time left for the people still on the left.
    bool deadEnd() override;

private:
    void show(const bridge::Change& change);
    void syncSeats();
    void finMoveAntorcha();
    void finMove(bridge::Person p);
    void showClock();

    bridge::BridgeModel model;
    std::unique_ptr<puzzle::DeadEnds<bridge::BridgeModel>> deadEnds_;  // explored at the first question
    std::array<HumanB*, bridge::NUM_PEOPLE> people{};  // children of the scene
    BridgeGo* botonGo = nullptr;
    engine::Label* etiquetaGo = nullptr;
    engine::Sprite* lampara = nullptr;
    engine::Sprite* clock = nullptr;
    engine::Label* etiquetaTiempo = nullptr;  // a child of the clock
    engine::Sprite* panel = nullptr;
    engine::Sprite* hyena = nullptr;
    engine::Sprite* fotoAsiento0 = nullptr;  // children of the scene
    engine::Sprite* fotoAsiento1 = nullptr;
    std::array<int, bridge::BridgeModel::SLOTS> fotoPersona{-1, -1};  // who each picture shows
};
