// LayerInfo: the information box. A panel in the middle of a grey veil with a text, a close
// button at its top-left corner, and room for a picture or one or two buttons that callers put
// on it. It blocks the scene below while it is open (see layer_base.h for the popup pattern).
//
// Tag TAG_INFO (12113), z 10 on the running scene, backdrop 100,100,100,180. Opens with
// "sounds/ui/info.mp3", closes with "sounds/ui/popup_close.mp3".
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/sprite.h"
#include "source/app/tags.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerInfo : public LayerBase {
public:
    static constexpr int TAG_INFO = tags::TAG_INFO;
    static constexpr int Z_ORDER = 10;
    static constexpr const char* SOUND_OPEN = "sounds/ui/info.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    /// A new autoreleased box with nothing drawn yet, or null.
    static LayerInfo* create();
    /// Shows the box with a text, or returns the one already open (its text unchanged).
    static LayerInfo* mostrar(std::string texto);
    /// Closes the open box; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerInfo"; }
    /// create(), the text, the contents; null when create() fails.
    static LayerInfo* initLayer(std::string texto);
    /// The close button's action.
    void close(engine::Node* sender);

    /// The text the contents show (set before they are built).
    void setTexto(std::string texto) { texto_ = std::move(texto); }
    const std::string& getTexto() const { return texto_; }
    /// The panel; callers put extra children on it.
    engine::Sprite* getCanvas() const { return canvas_; }
    /// The text label.
    engine::Label* getLabel() const { return label_; }
    /// The close button.
    Boton* getCloseButton() const { return closeButton_; }
    /// A picture on the panel at (0.5, 0.35) of it, scaled to fit 35 % of its width and 45 % of
    /// its height.
    void setSprite(engine::Sprite* sprite);
    /// A button on the panel at (0.5, 0.4) of it.
    void setBoton(Boton* boton);
    /// Two buttons on the panel at (0.25, 0.4) and (0.75, 0.4) of it.
    void set2Boton(Boton* left, Boton* right);
    /// Kept for callers; nothing reads it.
    void setNoOcultable() { ocultable_ = false; }
    bool isOcultable() const { return ocultable_; }

    LayerInfo() = default;

protected:
    ~LayerInfo() override = default;
    void dibujarContent();

private:
    std::string texto_;
    engine::Label* label_ = nullptr;   // child of the canvas
    engine::Sprite* canvas_ = nullptr;  // child of the box
    Boton* closeButton_ = nullptr;     // child of the canvas
    bool ocultable_ = true;
};
