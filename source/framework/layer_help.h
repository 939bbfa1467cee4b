// LayerHelp: the help board. A blackboard that grows out of the help button's corner into the
// middle of the screen, shows a long text in a scrolling window (first line at the top) and
// shrinks away towards the top-left when it is closed. It blocks the scene below while it is
// open (see layer_base.h for the popup pattern).
//
// Tag TAG_HELP (1), z 400 on the running scene, clear backdrop. Opens with "sounds/ui/help.mp3",
// closes with "sounds/ui/popup_close.mp3".
//
// Closing (ocultar), in this order: the current puzzle hears HelpClose while the board is still
// on the scene; the board moves towards (0.2 x visible width, the top) and shrinks to nothing
// over 0.2 s, then removes itself; the closing sound plays; the help button it was opened from
// pulses (after 0.2 s: to 1.3 over 0.1 s and back to 1 over 0.1 s).
//
// Decisions
// - A board that is already closing does not close again: a second tap on the close button (or
//   a back key) in those 0.2 s would tell the puzzle twice and play the sound twice.
// - At the end of the shrink the board removes itself from its own parent, not "whatever has
//   tag 1 on the running scene": if the scene is replaced during the shrink, the running scene
//   is already the new one, and tag 1 there may be another board or anything else.
// - The help button is retained while the board lives, so a puzzle that rebuilds its buttons
//   under an open board never leaves the board pulsing a freed button.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/scroll_view.h"
#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerHelp : public LayerBase {
public:
    static constexpr int TAG_HELP = tags::TAG_HELP;
    static constexpr int Z_ORDER = 400;
    static constexpr const char* SOUND_OPEN = "sounds/ui/help.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";
    /// Length of the grow-in and of the shrink-out, seconds.
    static constexpr float ANIMATION_SECONDS = 0.2f;
    /// Points between the close button and the board's top and right edges.
    static constexpr float CLOSE_INSET = 6.f;
    /// The picture under the text (setPicture): its tag on the text, and the gap above and below.
    static constexpr int TAG_PICTURE = 77;
    static constexpr float PICTURE_GAP = 12.f;

    /// A new autoreleased board with nothing drawn yet, or null.
    static LayerHelp* create();
    /// Shows the board with a text, remembering the help button that opened it (may be null);
    /// nothing when one is already open or there is no running scene.
    static void mostrar(std::string texto, Boton* botonHelp);
    /// Closes the open board (see the header comment); nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerHelp"; }
    /// create(), the text and the button, the contents; null when create() fails.
    static LayerHelp* initLayer(std::string texto, Boton* botonHelp);
    /// The close button's action.
    void close(engine::Node* sender);
    /// Removes the board from the scene, with cleanup (the end of the shrink).
    void eliminar();

    /// The text the contents show (set before they are built).
    void setTexto(std::string texto) { texto_ = std::move(texto); }
    const std::string& getTexto() const { return texto_; }
    /// The blackboard panel.
    engine::NineSliceSprite* getPizarra() const { return pizarra_; }
    engine::Label* getLabel() const { return label_; }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    Boton* getCloseButton() const { return closeButton_; }
    Boton* getBotonHelp() const { return botonHelp_.get(); }
    /// A picture under the text, in the scrolling window, as large as fits the room the text
    /// leaves (never larger than drawn); a second call replaces it.
    void setPicture(const std::string& image);
    engine::Sprite* getPicture() const;
    // isClosing (LayerBase): true once ocultar has started the shrink.

    LayerHelp() = default;

protected:
    ~LayerHelp() override = default;
    void dibujarContent();

private:
    std::string texto_;
    engine::Label* label_ = nullptr;            // the scroll view's container
    Boton* closeButton_ = nullptr;              // child of the board
    engine::RefPtr<Boton> botonHelp_;           // the button the board was opened from
    engine::RefPtr<engine::ScrollView> scrollView_;
    engine::NineSliceSprite* pizarra_ = nullptr;  // child of the popup
};
