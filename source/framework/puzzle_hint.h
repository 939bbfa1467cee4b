// puzzle::Hint: what a Logic level's hint is, as data its model can hand over. No engine header
// here, so a model may build it and be tested on its own. The framework runs every kind the same
// way (LogicPuzzleScene: waiting while pieces move, stopping, asking again, leaving).
//
// - Script: the steps play themselves, one per tick, through the same road as a player's tap
//   (tap steps and pause steps). A step's text, when it has one, shows in the information box
//   while the step is the current one.
// - Guide: the player makes the moves. The piece of the next tap step glows; the player's move on
//   it (and onto its target, when the step has one) is played and the guide moves on; any other
//   move is dropped (OffGuide::Ignore) or played and ends the hint with `leaveText`
//   (OffGuide::Leave). Only moves the level takes are judged: one it refuses (a piece still
//   moving, an empty boat) leaves the guide waiting. A step with only a text (a pause step) is a
//   panel with a button that moves the guide on; a tap step's text shows beside its glow.
//   `notice` opens when the guide starts and says what to do; the first move glows
//   `firstStepSeconds` later.
// - Panels: texts to read, nothing replayed: one text key in the text panel, or `drawnPanels`
//   rows the scene draws (LogicPuzzleScene::drawHintPanel) in the steps panel.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "source/framework/puzzle_rules.h"

namespace puzzle {

/// The notice of a guide unless the level says otherwise.
inline constexpr const char* GUIDE_NOTICE = "HINT_TAP_GLOWING";

struct Hint {
    enum class Kind { None, Script, Guide, Panels };
    enum class OffGuide { Ignore, Leave };

    /// A step and the text key shown while it is the current one ("" for none).
    struct Step {
        HintStep move;
        std::string text;
    };

    Kind kind = Kind::None;
    std::vector<Step> steps;          ///< Script and Guide
    std::string notice;               ///< Guide: text key of the box shown at its start ("" none)
    std::string noticePicture;        ///< Guide: a picture in that box ("" none)
    OffGuide offGuide = OffGuide::Ignore;
    std::string leaveText;            ///< Guide with OffGuide::Leave: shown when the hint ends
    float firstStepSeconds = 1.f;     ///< Guide: from its start to the first glow
    std::vector<std::string> panels;  ///< Panels: text keys (the first one is shown)
    int drawnPanels = 0;              ///< Panels: rows the scene draws instead of texts

    /// The steps of a script, each without a text.
    static std::vector<Step> silent(const HintScript& script) {
        std::vector<Step> out;
        out.reserve(script.size());
        for (const HintStep& s : script) out.push_back({s, {}});
        return out;
    }
    static Hint script(std::vector<Step> steps) {
        Hint h;
        h.kind = steps.empty() ? Kind::None : Kind::Script;
        h.steps = std::move(steps);
        return h;
    }
    static Hint script(const HintScript& s) { return script(silent(s)); }
    static Hint guide(std::vector<Step> steps, std::string notice = GUIDE_NOTICE) {
        Hint h;
        h.kind = Kind::Guide;
        h.steps = std::move(steps);
        h.notice = std::move(notice);
        return h;
    }
    static Hint guide(const HintScript& moves, std::string notice = GUIDE_NOTICE) {
        return guide(silent(moves), std::move(notice));
    }
    static Hint text(std::string key) {
        Hint h;
        h.kind = Kind::Panels;
        h.panels.push_back(std::move(key));
        return h;
    }
    static Hint drawn(int count) {
        Hint h;
        h.kind = Kind::Panels;
        h.drawnPanels = count;
        return h;
    }
    /// A guide that, off its moves, plays the move and ends with `text`.
    Hint& leavingWith(std::string text) {
        offGuide = OffGuide::Leave;
        leaveText = std::move(text);
        return *this;
    }

    /// A text-only step (a pause of one tick saying `key`).
    static Step say(std::string key) { return {HintStep::pause(1), std::move(key)}; }
    /// Whether a player's tap is the move a guide step asks for.
    static bool follows(const HintStep& asked, const HintStep& made) {
        return !asked.isPause() && !made.isPause() && asked.piece == made.piece &&
               (asked.target < 0 || asked.target == made.target);
    }
};

}  // namespace puzzle
