// LayerBlock: an invisible layer over the visible area that takes every touch, so nothing drawn
// below it reacts. Callers add it with the tag and z they choose while input must wait (a
// weighing, a pending prize, counters running) and remove it when input may resume, or leave it
// until the scene is replaced. Its listener exists only while it is on stage.
#pragma once

#include "engine/scene.h"
#include "engine/touch.h"

class LayerBlock : public engine::ColorLayer {
public:
    /// A new autoreleased blocker, or null.
    static LayerBlock* create();
    bool init() override;
    const char* typeName() const override { return "LayerBlock"; }
    /// Registers the swallowing listener at the blocker's place in the scene graph.
    void onEnter() override;
    /// Drops the listener.
    void onExit() override;
    /// The listener while on stage, else null.
    engine::TouchListener* getListener() const { return listener_.get(); }

    LayerBlock() = default;

protected:
    ~LayerBlock() override;

private:
    void removeListener();
    engine::RefPtr<engine::TouchListener> listener_;
};
