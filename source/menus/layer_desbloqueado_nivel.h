// LayerDesbloqueadoNivel: the celebration shown on the Elixir map when the elixirs just won open
// the next Logic level: the explorer with his "yeah", a breathing bulb holding the play button
// that leads to the Logic selector, and the text. It blocks the scene below while open.
//
// Tag TAG_DESBLOQUEADO (12113, shared with LayerInfo, which never shares a scene with it), z 400.
// mostrar plays nothing itself; the drawing ends with "sounds/elixircomun/level_unlock.mp3".
#pragma once

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerDesbloqueadoNivel : public LayerBase {
public:
    static constexpr int TAG_DESBLOQUEADO = tags::TAG_DESBLOQUEADO;
    static constexpr int Z_ORDER = 400;
    static constexpr int TAG_TEXT = 999;
    static constexpr const char* SOUND_UNLOCK = "sounds/elixircomun/level_unlock.mp3";
    static constexpr const char* SOUND_PLAY = "sounds/elixircomun/select.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    static LayerDesbloqueadoNivel* create();
    /// Shows the celebration, or returns the one already open; null without a running scene or
    /// when another class's popup holds the tag.
    static LayerDesbloqueadoNivel* mostrar();
    /// Closes the open celebration; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerDesbloqueadoNivel"; }
    static LayerDesbloqueadoNivel* initLayer();
    /// The play button: a 0.5 s cross-fade to the Logic selector.
    void irALogicMode(engine::Node* sender);
    /// The close button.
    void close(engine::Node* sender);

    Boton* getPlayButton() const { return play_; }
    Boton* getCloseButton() const { return closeButton_; }
    engine::Sprite* getBulb() const { return bulb_; }

    LayerDesbloqueadoNivel() = default;

protected:
    ~LayerDesbloqueadoNivel() override = default;
    void dibujarItems();

private:
    Boton* play_ = nullptr;
    Boton* closeButton_ = nullptr;
    engine::Sprite* bulb_ = nullptr;
};
