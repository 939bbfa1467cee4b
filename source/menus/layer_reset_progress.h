// LayerResetProgress: the question before the player's progress is wiped, naming what is lost.
// Yes (the confirming button: Enter, Space) resets and starts the game over from its comic; No
// (or the back key, through the settings screen) closes the question and nothing changes.
//
// Tag 24310, z 50 on the running scene; opens with "sounds/ui/info.mp3", closes with
// "sounds/ui/popup_close.mp3".
#pragma once

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerResetProgress : public LayerBase {
public:
    static constexpr int TAG = 24310;
    static constexpr int Z_ORDER = 50;
    static constexpr const char* SOUND_OPEN = "sounds/ui/info.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    static LayerResetProgress* create();
    bool init() override;
    const char* typeName() const override { return "LayerResetProgress"; }
    /// Shows the question, or returns the one already open; null without a running scene.
    static LayerResetProgress* mostrar();
    /// Closes the open question; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);
    /// True while the running scene shows the question.
    static bool abierto();

    /// Yes: the progress goes, and the game starts over.
    void yes(engine::Node* sender);
    /// No: the question closes.
    void no(engine::Node* sender);

    engine::Label* getLabel() const { return label_; }
    Boton* getYesButton() const { return yes_; }
    Boton* getNoButton() const { return no_; }

    LayerResetProgress() = default;

protected:
    ~LayerResetProgress() override = default;

private:
    engine::NineSliceSprite* panel_ = nullptr;
    engine::Label* label_ = nullptr;
    Boton* yes_ = nullptr;
    Boton* no_ = nullptr;
};
