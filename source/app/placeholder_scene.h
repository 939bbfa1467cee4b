// A stand-in for a screen that is not built yet: a coloured background and the screen's name.
// It needs no picture files, so it runs on any content set.
#pragma once

#include <string>

#include "engine/scene.h"

class PlaceholderScene : public engine::Scene {
public:
    /// A new autoreleased scene named for what it stands in for ("TitlePlaceholder", ...).
    static PlaceholderScene* create(const std::string& name, const engine::Color4B& background);
    /// The title screen's stand-in.
    static engine::Scene* title();
    /// The first-run tutorial's stand-in.
    static engine::Scene* tutorial();
    /// The Logic-mode selector's stand-in.
    static engine::Scene* logicSelector();

    bool initPlaceholder(const std::string& name, const engine::Color4B& background);
    const char* typeName() const override { return name_.c_str(); }

private:
    std::string name_ = "Placeholder";
};
