// LayerSituacionNoOk: the picture panel of the farmer's crossing. When a crossing is refused it
// shows which rule the move broke, as three pictures on a brown panel (who is frightened of
// whom), and asks the ad service for an interstitial. Any tap anywhere closes it.
//
// Tag TAG_SITUACION (1021), z 0 on the running scene; a grey veil 100,100,100,180 of the window
// size holding a faint layer 0,0,0,10 of the visible size (z 50) with the panel
// "ui/panel_brown.png" at the centre of the visible area; the code's three pictures on the panel
// at (0.22 | 0.5 | 0.77, 0.5) of its size, each scaled 1.4.
//
// Touches: on entering the scene it registers its own single-touch listener at fixed priority
// -60 that swallows: began claims the touch, moved does nothing, ended closes the panel. Leaving
// the stage drops the listener.
//
// Decisions
// - It derives from the engine's colour layer, not from LayerBase: it has no level kind, no
//   buttons and its own listener.
// - mostrar does nothing without a running scene or when the running scene already has a child
//   tagged 1021 (whatever it is: the panel cannot be opened twice, and a scene that uses 1021 for
//   something else keeps it). ocultar removes only a LayerSituacionNoOk under that tag.
// - A code outside 0..6 shows nothing and asks for no ad (one stderr line): there is no picture
//   row for it.
// - The listener's touch-ended closes the panel that owns it (ocultar with itself as sender, so
//   it is this panel that goes even while a scene change is under way). The panel keeps itself alive until
//   that handler returns, and the handler touches nothing of it after closing; the dispatcher
//   drops the listener as the panel leaves the stage, so no later touch reaches it.
// - A cancelled touch (the app left for the background) leaves the panel up.
#pragma once

#include "engine/scene.h"
#include "engine/touch.h"

/// The problem code: who is frightened of whom (the row of pictures shown).
enum TipoSituacionProblema {
    PERRO_NINO = 0,      ///< the dog barks at the boy
    PERRO_NINA = 1,      ///< the dog barks at the girl
    PERRO_CASTOR = 2,    ///< the dog barks at the beaver
    PERRO_PATO = 3,      ///< the dog barks at the duck
    NINO_CASTOR = 4,     ///< the boy's slingshot at the beaver
    NINA_PATO = 5,       ///< the girl's slingshot at the duck
    PERRO_SIN_NINOS = 6  ///< the dog barking twice (left without the boy and the girl)
};

class LayerSituacionNoOk : public engine::ColorLayer {
public:
    static constexpr int TAG_SITUACION = 1021;
    static constexpr int Z_ORDER = 0;
    static constexpr int TOUCH_PRIORITY = -60;

    /// Shows the panel for a code on the running scene (see the decisions); null when nothing
    /// was shown.
    static LayerSituacionNoOk* mostrar(TipoSituacionProblema codigo);
    /// Removes a panel (with cleanup): the sender when it is one, else the one open on the running
    /// scene; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);
    /// The three picture paths of a code, left to right; null for a code outside 0..6.
    static const char* const* picturesFor(int codigo);

    const char* typeName() const override { return "LayerSituacionNoOk"; }
    void onEnter() override;
    void onExit() override;

    /// The panel's listener while it is on stage, else null.
    engine::TouchListener* getListener() const { return listener_.get(); }

    LayerSituacionNoOk() = default;

protected:
    ~LayerSituacionNoOk() override;
    bool build(int codigo);

private:
    void removeListener();
    engine::RefPtr<engine::TouchListener> listener_;
};
