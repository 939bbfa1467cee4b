// The seam through which the popups reach the puzzle they serve (and, from
// source/app/screens.h, LevelSelectors, through which they reach the selectors).
//
// PuzzleHooks: what a popup may ask of the puzzle that is being played. Popups never keep a
// pointer to the puzzle; they ask PuzzleHooks::current() at the moment they need it, and do
// nothing when no puzzle is current:
// - Retry: LayerBase::Reload (the reload buttons of the popups);
// - HelpClose: LayerHelp::ocultar, called while the help board is still on the scene, before
//   its closing animation starts;
// - TutorialNext / TutorialStop: the "next" and "stop" buttons of LayerTutorial.
// The puzzle scene base implements this interface and makes itself current when it is
// initialised (so the scene built last is the current one). A puzzle clears the pointer only
// if it still points to itself (clearCurrent(this) in its destructor): a Retry builds the new
// scene before the old one goes, and the old one must not clear the new one.
//
// Main thread only, like everything the popups do.
#pragma once

#include <functional>

#include "engine/node.h"
#include "engine/scene.h"
#include "source/app/screens.h"
#include "source/app/variables.h"

class PuzzleHooks {
public:
    /// The puzzle initialised last that has not gone yet, or null.
    static PuzzleHooks* current() { return current_; }
    /// Makes a puzzle the current one (its initialisation does this).
    static void setCurrent(PuzzleHooks* puzzle) { current_ = puzzle; }
    /// Forgets the current puzzle, but only when it is `owner`.
    static void clearCurrent(PuzzleHooks* owner) {
        if (current_ == owner) current_ = nullptr;
    }

    /// Restarts the puzzle (reload buttons).
    virtual void Retry(engine::Node* sender) = 0;
    /// The help board is closing.
    virtual void HelpClose(engine::Node* sender) = 0;
    /// The in-level tutorial's "next" button.
    virtual void TutorialNext(engine::Node* sender) = 0;
    /// The in-level tutorial's "stop" button.
    virtual void TutorialStop(engine::Node* sender) = 0;

    // Outcome popups
    // The success and game-over panels reach the puzzle only through Retry (their reload
    // buttons) and Hint; menu and forward go through LevelSelectors, not the puzzle.
    /// Starts the puzzle's hint flow (the spend question, or a free replay of an owned hint).
    /// LayerGameOver's hint button calls it after the panel has gone. Empty by default, so a
    /// puzzle without hints needs nothing; any other popup with a "hint" button may call it too.
    virtual void Hint(engine::Node* sender) { (void)sender; }
    /// Takes back the last move; LayerGameOver's undo button calls it after the panel has gone.
    virtual void Undo(engine::Node* sender) { (void)sender; }
    /// Whether the puzzle takes moves back (the game-over panel then offers Undo).
    virtual bool hasUndo() const { return false; }
    // End of outcome popups

    // Hint popups
    // The spend question, the reminder, the hint notice and the three hint panels. They use Hint
    // above (the reminder's hint button, after the reminder has gone) and these. Empty by default,
    // so a puzzle without hints needs nothing.
    /// The spend question was answered: true by its confirm button (LayerGastarPista::ok) and by a
    /// free replay of an owned hint (LayerGastarPista::pedirPista), false by its close button. An
    /// accepted hint pays with LayerGastarPista::cobrarPista before it starts.
    virtual void HintCallback(bool accepted) { (void)accepted; }
    /// The player stopped the hint: LayerHintOk's stop button and LayerHintSteps' close button
    /// (after their popup has gone), LayerHint::ocultar (while it is still on the scene). The
    /// puzzle ends its hint and hides LayerHintOk, LayerHintSteps and LayerHintWithButton.
    virtual void HintStop(engine::Node* sender) { (void)sender; }
    /// LayerHintWithButton's skip button: the hint's next step.
    virtual void HintNext(engine::Node* sender) { (void)sender; }
    // End of hint popups

protected:
    PuzzleHooks() = default;
    PuzzleHooks(const PuzzleHooks&) = default;
    PuzzleHooks& operator=(const PuzzleHooks&) = default;
    virtual ~PuzzleHooks() { clearCurrent(this); }

private:
    static inline PuzzleHooks* current_ = nullptr;
};
