/*
 * Creates the gate panel, attaches it to the parent and starts its entrance, returning while the
 * slide is still to run.
 */
#include "source/menus/gate_panel.h"

#include "engine/actions.h"

engine::NineSliceSprite* addSlidingGatePanel(engine::Node* parent, const engine::Size& win, int tag) {
    engine::NineSliceSprite* panel = engine::NineSliceSprite::create("ui/levels/panel.png");
    if (!panel) return nullptr;
    panel->setPreferredSize(engine::Size(0.7f * win.width, 0.7f * win.height));
    panel->setTag(tag);
    // With a centred anchor the panel spans -0.85 to -0.15 of the window width, so it starts fully
    // outside the left edge.
    panel->setPosition(-0.5f * win.width, 0.5f * win.height);
    parent->addChild(panel);
    panel->runAction(engine::EaseInOut::create(
        engine::MoveTo::create(0.35f, engine::Vec2(0.5f * win.width, 0.5f * win.height)), 3.f));
    return panel;
}
