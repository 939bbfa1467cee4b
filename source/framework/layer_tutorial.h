// LayerTutorial: the small text box of a puzzle's own step-by-step tutorial. A panel at the
// bottom of the window with the step's text, a "next" button right of it and a "stop" button
// left of it (never where the puzzle's own top-row buttons come back after the tutorial). Unlike the other popups it never blocks the scene: it has no touch listener of its own,
// so the player keeps playing while reading (see layer_base.h for the popup pattern).
//
// Tag TAG_TUTORIAL (12613), z 10 on the running scene, backdrop 100,100,100 at opacity 0, no
// sounds. The buttons tell the current puzzle (PuzzleHooks::current(), asked at the tap; nothing
// happens when there is none): "next" calls TutorialNext, "stop" calls TutorialStop, which
// normally closes this box with ocultar.
//
// To change the text, close the box and open it again: mostrar on an open box keeps its text.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerTutorial : public LayerBase {
public:
    static constexpr int TAG_TUTORIAL = tags::TAG_TUTORIAL;
    static constexpr int Z_ORDER = 10;
    /// The panel is at most this share of the window's height and width, BOTTOM_GAP points over
    /// its bottom edge; the buttons stand BUTTON_GAP points from its sides. Its text is
    /// TEXT_SIZE points on the screen whatever the panel's scale.
    static constexpr float BAND_HEIGHT = 0.3f;
    static constexpr float BAND_WIDTH = 0.6f;
    static constexpr float BOTTOM_GAP = 8.f;
    static constexpr float BUTTON_GAP = 12.f;
    static constexpr float TEXT_SIZE = 20.f;

    /// A new autoreleased box with nothing drawn yet, or null.
    static LayerTutorial* create();
    /// Shows the box with a text, or returns the one already open (its text unchanged).
    static LayerTutorial* mostrar(std::string texto);
    /// Closes the open box, silently; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    /// The colour layer alone: no touch listener.
    bool init() override;
    const char* typeName() const override { return "LayerTutorial"; }
    /// create(), the text, the contents; null when create() fails.
    static LayerTutorial* initLayer(std::string texto);

    /// The "next" button's action: the current puzzle's TutorialNext.
    void next(engine::Node* sender);
    /// The "stop" button's action: the current puzzle's TutorialStop.
    void stop(engine::Node* sender);

    /// The text the contents will show; a label already built keeps its text.
    void setTexto(std::string texto) { texto_ = std::move(texto); }
    const std::string& getTexto() const { return texto_; }
    /// A picture on the panel at (0.5, 0.3) of it.
    void setSprite(engine::Sprite* sprite);
    /// The panel.
    engine::Sprite* getCanvas() const { return canvas_; }
    engine::Label* getLabel() const { return label_; }
    Boton* getNextButton() const { return nextButton_; }
    Boton* getStopButton() const { return stopButton_; }
    /// Kept for callers; nothing reads it.
    void setNoOcultable() { ocultable_ = false; }
    bool isOcultable() const { return ocultable_; }

    LayerTutorial() = default;

protected:
    ~LayerTutorial() override = default;
    void dibujarContent();

private:
    std::string texto_;
    engine::Label* label_ = nullptr;    // child of the panel
    engine::Sprite* canvas_ = nullptr;  // child of the box
    Boton* nextButton_ = nullptr;       // children of the box
    Boton* stopButton_ = nullptr;
    bool ocultable_ = true;
};
