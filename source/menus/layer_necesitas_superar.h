// LayerNecesitasSuperar: the gate shown when the player taps a Logic level whose previous level
// has not been passed. A panel slides in from the left with a picture and the explanation. It
// does not block touches: the level buttons underneath stay usable while it is shown.
//
// Tag 2942066, z 0 on the running scene; opens with "sounds/ui/info.mp3", closes with
// "sounds/ui/popup_close.mp3".
#pragma once

#include "engine/image_button.h"
#include "engine/label.h"
#include "engine/nine_slice.h"
#include "source/framework/layer_base.h"

class LayerNecesitasSuperar : public LayerBase {
public:
    static constexpr int TAG = 2942066;
    static constexpr int Z_ORDER = 0;
    static constexpr int TAG_PANEL = 11;
    static constexpr const char* SOUND_OPEN = "sounds/ui/info.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    static LayerNecesitasSuperar* create();
    /// Shows the gate, or returns the one already open; null without a running scene.
    static LayerNecesitasSuperar* mostrar();
    /// Closes the open gate; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    /// The colour layer alone: no touch listener, so nothing below is blocked.
    bool init() override;
    const char* typeName() const override { return "LayerNecesitasSuperar"; }
    static LayerNecesitasSuperar* initLayer();
    /// The close control's action.
    void close();

    engine::NineSliceSprite* getPanel() const { return panel_; }
    engine::Label* getLabel() const { return label_; }
    engine::ImageButton* getCloseButton() const { return closeButton_; }

    LayerNecesitasSuperar() = default;

protected:
    ~LayerNecesitasSuperar() override = default;
    void dibujarItems();

private:
    float winWidth_ = 0.f, winHeight_ = 0.f;
    engine::NineSliceSprite* panel_ = nullptr;
    engine::Label* label_ = nullptr;
    engine::ImageButton* closeButton_ = nullptr;
};
