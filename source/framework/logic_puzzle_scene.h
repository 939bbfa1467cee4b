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
// - The hint runner: a granted hint cancels any script left, puts the puzzle back to its start
//   (buildPuzzle) with its outcome undecided again (a hint asked from the game-over panel ends in
//   a success that counts), shows the hint notice and plays hintScript() one step per tick of a single
//   repeating timer kept in selectorHint. A pause step waits its ticks; the tick past the last
//   step ends the timer. The base's HintStop cancels that timer, so a hint stopped and asked
//   again runs exactly one script, and leaving the scene stops it with every other timer.
// - The finish step: checkFinish() runs after every finished movement; it judges nothing while
//   the puzzle is not settled(), and otherwise turns outcome() into the base's flags (exito with
//   the stars, or gameOver with the localised reason) and runs the base's outcome flow, which
//   shows each panel once.
// - The current puzzle: there is one registry, PuzzleHooks::current(), set by the scene
//   initialised last and cleared only by that scene. BaseScene::getInstance() and each puzzle's
//   getInstance() are views of it.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/base_scene.h"
#include "source/framework/boton.h"
#include "source/framework/level_entry.h"
#include "source/framework/puzzle_rules.h"

class LogicPuzzleScene : public BaseScene {
public:
    static constexpr float HINT_STEP_SECONDS = 2.f;
    static constexpr float RETRY_FADE_SECONDS = 0.5f;
    static constexpr int BACKGROUND_Z = 0;

    /// The level's fixed facts.
    struct PuzzleInfo {
        const char* music;       ///< looping background music ("" for none)
        const char* background;  ///< full-screen background picture ("" for none), under everything
        const char* helpKey;     ///< text key of the help board
        const char* successKey;  ///< text key shown on the success panel ("" for the base's)
        bool retryButton;        ///< the base's in-level retry button
    };

    bool init() override;
    void onEnterTransitionDidFinish() override;

    /// A new scene of this puzzle through a 0.5 s cross-fade.
    void Retry(engine::Node* sender) override;
    /// When granted: back to the start, the hint notice, the script one step per tick.
    void HintCallback(bool accepted) override;
    /// One tick of the script.
    void HintStart(engine::Node* sender) override;

    /// The road of every tap: the player's, the hint's, an automatic move's.
    void play(const puzzle::HintStep& step);
    /// The Binding pieces take: their tap becomes play(tap(piece id)).
    Boton::Binding pieceTap() { return Boton::bind(this, &LogicPuzzleScene::pieceTapped); }

    using BaseScene::checkFinish;
    /// The finish step, after every finished movement.
    void checkFinish();

    /// The full-screen background of puzzleInfo(), or null.
    engine::Sprite* getBackground() const { return background_; }
    /// True while the hint script's timer runs.
    bool hintScriptRunning() const { return selectorHint && isScheduled(selectorHint); }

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
    /// The hint as data; empty for a puzzle whose hint is not a script.
    virtual const puzzle::HintScript& hintScript() const;
    virtual float hintStepSeconds() const { return HINT_STEP_SECONDS; }
    /// A new scene of the same puzzle (LogicPuzzle<Self> supplies it).
    virtual engine::Scene* freshScene() const = 0;

    /// The level-table row the scene plays, given before init().
    const LevelEntry* level_ = nullptr;

private:
    void pieceTapped(engine::Node* sender);
    void hintTick(float dt);
    void stopHintTimer();

    int pauseTicks_ = 0;                     // ticks already waited on the current pause step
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
