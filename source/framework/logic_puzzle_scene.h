// LogicPuzzleScene and LogicPuzzle<Self>: what every Logic level shares, so that a puzzle is its
// rules model, its pieces, a layout table and a short scene.
//
// What the base owns
// - Set-up, in one order for every level: the content scale factor (before anything is built,
//   the base's buttons included), the base's buttons, the kind and the name of the level-table
//   row the scene was built from (LogicPuzzle<Self>::scene(row)), the texts of puzzleInfo(), its background covering the screen (z BACKGROUND_Z), then buildScenery() once
//   and buildPuzzle() for the starting position.
// - The music of puzzleInfo(), started when the entry transition has finished.
// - Retry: a new scene of the same row through a 0.5 s cross-fade.
// - The one road of every tap: a piece's tap (through the Binding of pieceTap()), a hint step
//   and any automatic move all go through play(), which drops input the puzzle holds
//   (holdsInput) and hands the rest to the puzzle's perform(). The hint therefore plays exactly
//   what a player could.
// - The hint runner: the puzzle's hint() is data (puzzle::Hint, see puzzle_hint.h and the
//   puzzles' README) and the base runs each kind. A granted Script or Guide cancels any hint left, puts the puzzle back to its
//   start (buildPuzzle) with its outcome undecided again (a hint asked from the game-over panel
//   ends in a success that counts) and shows the hint notice. A Script plays one step per tick
//   of the base's single hint timer, waiting (the step not used up) while moving(); a
//   pause step waits its ticks; the tick past the last step ends the timer. A Guide makes the
//   next move's piece glow a moment after it starts and plays the player's moves that follow
//   it (moveTaken() tells a refused one, which it does not judge); past its last step the hint
//   ends. Panels open the text or the drawn rows and replay
//   nothing. HintStop ends every kind at once, so a hint stopped and asked again runs exactly
//   once, and leaving the scene stops it with every other timer.
// - The tutorial: tutorialSteps() (texts, a picture, the piece the hand points at) plays once,
//   on the first visit, when the help board that opens by itself is closed; "next" moves on.
// - The finish step: checkFinish() runs after every finished movement; it judges nothing while
//   the puzzle is not settled(), and otherwise turns outcome() into the base's flags (exito with
//   the stars, or gameOver with the localised reason) and runs the base's outcome flow, which
//   shows each panel once.
// - The move log and Undo: a puzzle that supplies snapshot() takes moves back. Every tap that
//   changes the position (play, outside a hint) logs the position before it. Undo (the button
//   left of Retry in the top row, Ctrl+Z, the game-over panel's undo) waits until nothing moves,
//   and is off while a hint runs or a win is shown; it restores the last logged position through
//   restore(), which places the pieces there at once (no animation runs backwards), and opens the
//   level's outcome again, so a game over undone leaves the position before the losing move.
// - Dead ends: after a finished move that leaves the level playing, a puzzle with undo is asked
//   deadEnd() (its solver); when no way forward is left, a notice with Undo and Retry shows at
//   the foot of the screen, once, and goes with the next undo. It does not block the pieces.
// - The current puzzle: there is one registry, PuzzleHooks::current(), set by the scene
//   initialised last and cleared only by that scene. BaseScene::getInstance() and each puzzle's
//   getInstance() are views of it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/base_scene.h"
#include "source/framework/boton.h"
#include "source/framework/level_entry.h"
#include "source/framework/puzzle_hint.h"
#include "source/framework/puzzle_piece.h"
#include "source/framework/puzzle_rules.h"

class LogicPuzzleScene : public BaseScene {
public:
    static constexpr float HINT_STEP_SECONDS = 2.f;
    static constexpr float RETRY_FADE_SECONDS = 0.5f;
    static constexpr int BACKGROUND_Z = 0;
    static constexpr int Z_TUTORIAL_HAND = 45;
    static constexpr int Z_UNDO = 30;
    static constexpr int Z_DEAD_END = 35;
    static constexpr const char* IMAGE_UNDO = "ui/undo.png";
    static constexpr const char* TEXT_DEAD_END = "NO_WAY_FORWARD";

    /// The level's fixed facts.
    struct PuzzleInfo {
        const char* music;       ///< looping background music ("" for none)
        const char* background;  ///< full-screen background picture ("" for none), under everything
        const char* helpKey;     ///< text key of the help board
        const char* successKey;  ///< text key shown on the success panel ("" for the base's)
        bool retryButton;        ///< the base's in-level retry button
        const char* helpPicture = "";  ///< a picture shown under the help text ("" for none)
    };

    bool init() override;
    void onEnterTransitionDidFinish() override;

    /// A new scene of this puzzle through a 0.5 s cross-fade.
    void Retry(engine::Node* sender) override;
    /// A guide's text panel was read: the guide moves on.
    void HintNext(engine::Node* sender) final;
    /// The tutorial's "next": its next step, or its end.
    void TutorialNext(engine::Node* sender) final;
    /// The help board closed: the first visit's tutorial starts.
    void HelpClose(engine::Node* sender) final;
    /// Starts the tutorial of tutorialSteps() now (nothing when it has none or runs already).
    void startTutorial();

    /// The road of every tap: the player's, the hint's, an automatic move's.
    void play(const puzzle::HintStep& step);
    /// The Binding pieces take: their tap becomes play(tap(piece id)).
    Boton::Binding pieceTap() { return Boton::bind(this, &LogicPuzzleScene::pieceTapped); }

    using BaseScene::checkFinish;
    /// The finish step, after every finished movement.
    void checkFinish();

    // ---- the move log and Undo ------------------------------------------------------------------
    /// Takes back the last move, when canUndo().
    void Undo(engine::Node* sender) override;
    /// True when the puzzle takes moves back at all.
    bool hasUndo() const override { return undoable_; }
    /// A move is logged, nothing moves, no hint runs and no win is shown.
    bool canUndo() const;
    /// Ctrl+Z is Undo.
    void onKeyPressed(engine::KeyCode key) override;
    std::size_t loggedMoves() const { return log_.size(); }
    Boton* getBotonUndo() const { return botonUndo_; }
    /// The no-way-forward notice, while it shows.
    engine::Node* getDeadEndNotice() const { return deadEndNotice_; }

    /// The full-screen background of puzzleInfo(), or null.
    engine::Sprite* getBackground() const { return background_; }
    /// True while the hint script's timer runs.
    bool hintScriptRunning() const { return hintTimerRunning(); }
    /// The piece a guide waits for, or -1.
    int guidedPiece() const;

    /// One step of the in-scene tutorial: its text, a picture in its box, the piece the hand
    /// points at (-1 for none).
    struct TutorialStep {
        const char* key;
        const char* fallback;
        const char* picture;  ///< "" for none
        int handOn;
    };

protected:
    LogicPuzzleScene() = default;
    ~LogicPuzzleScene() override = default;

    // ---- what a puzzle supplies ---------------------------------------------------------------
    virtual const PuzzleInfo& puzzleInfo() const = 0;
    /// What stays for the scene's life (background, decor). Once, at set-up.
    virtual void buildScenery() {}
    /// The pieces and the model in the starting position, replacing any there are. At set-up and
    /// at the start of each hint.
    virtual void buildPuzzle() = 0;
    /// What the position is worth now.
    virtual puzzle::Outcome outcome() const = 0;
    /// Whether the position is worth judging at all (default: always).
    virtual bool settled() const { return true; }
    /// Applies one tap to the model and starts what it changed (animations, sounds).
    virtual void perform(const puzzle::HintStep& step) = 0;
    /// True when taps on this piece are dropped without a word (it is moving, say).
    virtual bool holdsInput(int piece) const {
        (void)piece;
        return false;
    }
    /// The hint as data. Asked when it starts and, for a guide, again at each of its steps (so a
    /// step may depend on what an earlier one revealed). Default: hintScript() as a Script.
    virtual puzzle::Hint hint() const { return puzzle::Hint::script(hintScript()); }
    /// A script's taps; empty for a puzzle whose hint is not a plain script.
    virtual const puzzle::HintScript& hintScript() const;
    virtual float hintStepSeconds() const { return HINT_STEP_SECONDS; }
    /// True while any piece is still moving: a script's next step waits.
    virtual bool moving() const { return false; }
    /// True while a move's animation is still under way: Undo and the dead-end question wait.
    /// moving() by default; a level whose hint must not wait for its pieces says it here alone.
    virtual bool animating() const { return moving(); }
    /// Whether the last perform() was a move the level took (not refused): a guide judges only
    /// those. Default: every one.
    virtual bool moveTaken() const { return true; }
    /// Row `index` of a Panels hint with drawn rows.
    virtual engine::Node* drawHintPanel(int index) {
        (void)index;
        return nullptr;
    }
    /// The node of a piece (the glow, the tutorial's hand); default: the PuzzlePiece with that
    /// number anywhere under the scene.
    virtual engine::Sprite* pieceSprite(int piece) const;
    /// The first visit's tutorial; empty for none.
    virtual const std::vector<TutorialStep>& tutorialSteps() const;
    /// The seconds the tutorial's hand takes to move to its next piece.
    virtual float tutorialHandSeconds() const { return 0.5f; }
    /// A new scene of the same puzzle (LogicPuzzle<Self> supplies it).
    virtual engine::Scene* freshScene() const = 0;

    /// The level-table row the scene plays, given before init().
    const LevelEntry* level_ = nullptr;

    // ---- what a puzzle with undo supplies -----------------------------------------------------------
    /// The model's position as a value (snapshotOf(model.position())); null: the puzzle has no undo.
    struct Snapshot {
        virtual ~Snapshot() = default;
        virtual bool same(const Snapshot& other) const = 0;
    };
    template <class Position>
    struct SnapshotOf : Snapshot {
        explicit SnapshotOf(Position p) : value(std::move(p)) {}
        bool same(const Snapshot& other) const override {
            const auto* o = dynamic_cast<const SnapshotOf*>(&other);
            return o && o->value == value;
        }
        Position value;
    };
    template <class Position>
    static std::unique_ptr<Snapshot> snapshotOf(Position p) {
        return std::make_unique<SnapshotOf<Position>>(std::move(p));
    }
    template <class Position>
    static const Position& valueOf(const Snapshot& s) {
        return static_cast<const SnapshotOf<Position>&>(s).value;
    }
    virtual std::unique_ptr<Snapshot> snapshot() const { return nullptr; }
    /// The model at the snapshot's position and the pieces placed there, at rest.
    virtual void restore(const Snapshot& snapshot) { (void)snapshot; }
    /// Where the Undo button stands: in the top row, left of Retry, or in Retry's place when the
    /// level shows none. A level whose pieces reach the top row puts it elsewhere.
    virtual engine::Vec2 undoButtonPlace() const;
    /// True when the level can no longer be won from the position (the solver's answer).
    virtual bool deadEnd() { return false; }
    /// Logs a move made outside play() (a drag): `before` is snapshot() from before it; nothing is
    /// logged when the position did not change or a hint runs.
    void recordMove(std::unique_ptr<Snapshot> before);

private:
    void pieceTapped(engine::Node* sender);
    void hintGranted() final;
    void hintEnded() final;
    void hintTick(float dt);
    void guideStart(float dt);
    /// Shows the guide's current step (its glow, its text), or ends the hint past the last.
    void showGuideStep();
    /// The guide's next tap step at or after the current one, or -1.
    int guideTapIndex() const;
    /// A player's move while a guide runs: true when the guide has dealt with it.
    bool guideTakes(const puzzle::HintStep& step);
    void showTutorialStep();
    void showUndoButton();
    void showDeadEnd();
    void hideDeadEnd();

    bool undoable_ = false;
    std::vector<std::unique_ptr<Snapshot>> log_;  // the position before each logged move
    Boton* botonUndo_ = nullptr;                  // a child of the scene
    engine::Node* deadEndNotice_ = nullptr;       // a child of the scene while it shows

    puzzle::Hint plan_;                      // the hint running (or last run)
    int pauseTicks_ = 0;                     // ticks already waited on the current pause step
    bool textShown_ = false;                 // the script's current step shows its text
    bool tutorialShown_ = false;
    engine::Sprite* background_ = nullptr;  // a child of the scene
};

/// Gives a puzzle its scene(), create() and getInstance().
template <class Self>
class LogicPuzzle : public LogicPuzzleScene {
public:
    /// A new scene holding a new puzzle layer playing `level` (a level-table row, which outlives
    /// the scene); null when it cannot be built.
    static engine::Scene* scene(const LevelEntry& level) {
        engine::Scene* s = engine::Scene::create();
        Self* layer = create(level);
        if (!s || !layer) return nullptr;
        s->addChild(layer);
        return s;
    }
    static Self* create(const LevelEntry& level) {
        auto* puzzle = new Self();
        puzzle->level_ = &level;
        puzzle->setLevelNumber(level.number);
        if (!puzzle->init()) {
            puzzle->release();
            return nullptr;
        }
        puzzle->autorelease();
        return puzzle;
    }
    /// This puzzle when it is the current one, else null.
    static Self* getInstance() { return dynamic_cast<Self*>(PuzzleHooks::current()); }

protected:
    engine::Scene* freshScene() const override { return level_ ? scene(*level_) : nullptr; }
};
