// The screens the start-up and the popups lead to, installed by the screens themselves: the app
// and the framework name none of them (source/menus/game_screens.h installs them).
//
// LevelSelectors: where LayerBase::Menu (and the rating gift) leads, by level kind. The Logic
// selector and the Elixir map install their scene factories here; until they exist, Menu opens a
// placeholder scene named for the selector ("LogicSelectorPlaceholder", "ElixirMapPlaceholder"),
// as the start-up does for screens that are not built yet.
//
// FirstScreens: what the start-up shows, the title screen or, before the tutorial is passed, the
// tutorial; until they are installed, their placeholders.
//
// Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "engine/scene.h"
#include "source/app/variables.h"

class LevelSelectors {
public:
    /// Builds a new, autoreleased scene (null when it cannot be built).
    using Factory = std::function<engine::Scene*()>;
    /// The Logic selector installs itself here; an empty factory brings the placeholder back.
    static void setLogicSelector(Factory factory) { logic() = std::move(factory); }
    /// The Elixir map installs itself here; an empty factory brings the placeholder back.
    static void setElixirMap(Factory factory) { elixir() = std::move(factory); }
    /// A new scene of the selector of a level kind: the Logic selector for LOGICA, the Elixir map
    /// for anything else; null when it cannot be built.
    static engine::Scene* sceneFor(TipoNivel kind);

private:
    static Factory& logic() {
        static Factory f;
        return f;
    }
    static Factory& elixir() {
        static Factory f;
        return f;
    }
};

class FirstScreens {
public:
    using Factory = std::function<engine::Scene*()>;
    /// The title screen's and the tutorial's factories; empty ones bring the placeholders back.
    static void set(Factory title, Factory tutorial) {
        titleFactory() = std::move(title);
        tutorialFactory() = std::move(tutorial);
    }
    /// A new scene of the first screen: the tutorial until it is passed, then the title screen.
    static engine::Scene* sceneFor(bool tutorialPassed);

private:
    static Factory& titleFactory() {
        static Factory f;
        return f;
    }
    static Factory& tutorialFactory() {
        static Factory f;
        return f;
    }
};
