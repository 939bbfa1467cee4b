// LayerHint: a hint told as a long text. A panel bounces in from the left onto a grey veil with
// the text in a scrolling window (first line at the top), a close button and a scroll indicator.
// It blocks the scene below while it is open (see layer_base.h for the popup pattern).
//
// Tag TAG_HINT (1640), z 0 on the running scene, backdrop 100,100,100,180, no sounds. Layout (on
// the nine-slice panel "ui/layerhint.png", 0.95 x 0.95 of the window): the text (size 30, colour
// 60,53,102, width 0.8 of the window, its height following the text, centred, top-aligned) is the
// container of a vertical scroll view at (50, 30) with a view of 0.85 x 0.85 of the window,
// scrolled to its first line; the close button at (0.93, 0.93) of the window, scaled 0.85; the
// indicator "ui/scroll_indicator.png" at (0.9, 0.5) of the panel, its bullet on it. The panel
// starts at (-half the window width, half its height) and reaches the centre in 0.25 s with a
// bounce-in easing.
//
// Closing: ocultar tells the current puzzle HintStop while the popup is still on the scene, then
// removes it. The close button is ocultar.
//
// The scroll indicator (shared with LayerHintSteps)
// The bullet stands at the top of the track when the first line shows and at the bottom when the
// last one does, moving evenly in between, as a player reads a scroll bar:
//     p = (offset.y - minOffset.y) / (maxOffset.y - minOffset.y), clamped to [0, 1]
//     bullet = (half the indicator's width, (1 - p) x the indicator's height)
// Our scroll view measures the offset as the container's bottom-left from the view's, within
// [view - content, 0]: the start of a text (first line at the top) is the minimum offset and its
// end the maximum, 0. So p is how far the reader has got, 0 at the start and 1 at the end. The
// older rule, p = -offset.y / content height / 0.8 (/ 0.2 for the steps), put its largest value
// at the start and 0 at the end, and its 0.8 made the bullet sit still at the top for the first
// stretch of every long text; with a bullet drawn at p x height it never reached the top at the
// start nor moved evenly. The formula above keeps the bullet's direction (top at the start,
// bottom at the end) and fills the whole track.
// A text that fits the view (nothing to scroll) keeps the bullet at the top. The bullet follows
// every offset change, also the bounce past either end (clamped).
//
// Decisions
// - A popup that is already closing does not close again: a puzzle whose HintStop hides this
//   popup would otherwise call HintStop again from inside it, without end.
// - The popup stops being the scroll view's delegate when it goes, so a scroll view kept alive a
//   moment longer never calls into a freed popup.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

/// How far a vertical scroll view has been read: 0 with its first line at the top, 1 with its
/// last line at the bottom, 0 when there is nothing to scroll (see layer_hint.h).
float hintScrollProgress(const engine::ScrollView* view);
/// Puts the bullet (a child of the indicator) at (half the width, (1 - p) x the height).
void placeHintBullet(engine::Node* indicator, engine::Node* bullet, float progress);

class LayerHint : public LayerBase, public engine::ScrollViewDelegate {
public:
    static constexpr int TAG_HINT = tags::TAG_HINT;
    static constexpr int Z_ORDER = 0;
    static constexpr float SLIDE_SECONDS = 0.25f;

    /// A new autoreleased popup with nothing drawn yet, or null.
    static LayerHint* create();
    /// Shows the popup with a text; nothing when one is open or there is no running scene.
    static void mostrar(std::string texto);
    /// HintStop on the current puzzle, then removes the open popup; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerHint"; }
    /// create(), the text, the contents; null when create() fails.
    static LayerHint* initLayer(std::string texto);
    /// The close button's action.
    void close(engine::Node* sender);

    /// Moves the bullet with the text.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    /// Ignored (the view never zooms).
    void scrollViewDidZoom(engine::ScrollView* view) override;

    /// The text the contents show (set before they are built).
    void setTexto(std::string texto) { texto_ = std::move(texto); }
    const std::string& getTexto() const { return texto_; }
    engine::NineSliceSprite* getPanel() const { return panel_; }
    engine::Label* getLabel() const { return label_; }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    Boton* getCloseButton() const { return botonClose_; }
    engine::Sprite* getIndicador() const { return indicador_; }
    engine::Sprite* getBala() const { return bala_; }

    LayerHint() = default;

protected:
    ~LayerHint() override;
    void dibujarContent();

private:
    std::string texto_;
    engine::NineSliceSprite* panel_ = nullptr;  // child of the popup
    engine::Label* label_ = nullptr;            // the scroll view's container
    engine::RefPtr<engine::ScrollView> scrollView_;
    Boton* botonClose_ = nullptr;               // children of the panel
    engine::Sprite* indicador_ = nullptr;
    engine::Sprite* bala_ = nullptr;            // child of the indicator
};
