// LayerHintSteps: a hint told as a list of steps. A panel on a dark veil with the rows its caller
// built (one per step) in a scrolling window, a close button and a scroll indicator. It blocks
// the scene below while it is open (see layer_base.h for the popup pattern).
//
// Tag TAG_HINT_STEPS (19214), z 10 on the running scene, backdrop 0,0,0,180, no sounds. Layout,
// on the panel "ui/hint_panel.png" at the window's centre: the close button at (0.95, 0.9) of
// the panel, scaled 0.6; the rows in a transparent container as wide as the panel's frame (the
// panel less kFrameMargin of its size on every side) and one row height
// ("ui/item_hint_panel.png"'s height) per row high, row 1 at the top; the container in a
// vertical scroll view that fills the frame, so no row is drawn over or outside it, scrolled
// (animated) to (0, view height - container height), its first row; the
// indicator "ui/scroll_indicator.png" at (0.99, 0.5) of the panel, scaled 0.8 vertically, with its
// bullet. The bullet follows the list as described in layer_hint.h: top at the first row, bottom
// at the last.
//
// Closing (close): ocultar (removes the popup, silently), then the current puzzle's HintStop.
// ocultar alone never calls HintStop, because HintStop itself hides this popup.
//
// Decisions
// - Row i (from 1) owns the band [H - i x row height, H - (i - 1) x row height] of the container
//   (H its height) and is centred in it, horizontally and vertically, whatever the row's anchor.
//   Standing a centred row on the band's lower edge instead would leave half a row empty above
//   the first step and cut the last step in half under the window's lower edge, where the
//   finger can never bring it up.
// - A null row keeps its band empty, so the steps after it stay where they belong.
#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerHintSteps : public LayerBase, public engine::ScrollViewDelegate {
public:
    static constexpr int TAG_HINT_STEPS = 19214;
    static constexpr int Z_ORDER = 10;
    static constexpr const char* ROW_IMAGE = "ui/item_hint_panel.png";
    /// The panel's wooden frame, as a share of its width and height on each side.
    static constexpr float kFrameMargin = 0.05f;

    /// A new autoreleased popup with nothing drawn yet, or null.
    static LayerHintSteps* create();
    /// Shows the popup with the rows, or returns the one already open (its rows unchanged); null
    /// without a running scene.
    static LayerHintSteps* mostrar(const std::vector<engine::Node*>& rows);
    /// Removes the open popup, silently; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);
    /// True when the running scene holds a popup with this tag.
    static bool EstaMostrado();

    bool init() override;
    const char* typeName() const override { return "LayerHintSteps"; }
    /// create(), the rows, the contents; null when create() fails.
    static LayerHintSteps* initLayer(const std::vector<engine::Node*>& rows);
    /// The close button's action: ocultar, then HintStop.
    void close(engine::Node* sender);

    /// Moves the bullet with the list.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    /// Ignored (the view never zooms).
    void scrollViewDidZoom(engine::ScrollView* view) override;

    engine::Sprite* getPanel() const { return panel_; }
    Boton* getCloseButton() const { return botonClose_; }
    engine::Layer* getContenedor() const { return contenedor_; }
    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    engine::Sprite* getIndicador() const { return indicador_; }
    engine::Sprite* getBala() const { return bala_; }
    /// The height of one row's band.
    float getRowHeight() const { return rowHeight_; }

    LayerHintSteps() = default;

protected:
    ~LayerHintSteps() override;
    void dibujarContent(const std::vector<engine::Node*>& rows);

private:
    engine::Sprite* panel_ = nullptr;     // child of the popup
    Boton* botonClose_ = nullptr;         // children of the panel
    engine::Layer* contenedor_ = nullptr; // the scroll view's container
    engine::RefPtr<engine::ScrollView> scrollView_;
    engine::Sprite* indicador_ = nullptr;
    engine::Sprite* bala_ = nullptr;      // child of the indicator
    float rowHeight_ = 0.f;
};
