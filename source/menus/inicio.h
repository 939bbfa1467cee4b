// Inicio: the title screen. The logo of the device language drops in from the top, the two mode
// buttons slide in from the sides (left: the Elixir map, right: the Logic selector), the gear in
// the top right corner leads to the settings, the menu
// music starts when nothing plays, and a pending rating gift is granted here without leaving the
// screen. The back key ends the application.
#pragma once

#include "engine/device.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"

class Inicio : public engine::Layer {
public:
    /// A new autoreleased scene holding one Inicio (null when it cannot be built).
    static engine::Scene* scene();
    /// The same as scene().
    static engine::Scene* createScene() { return scene(); }
    /// A new autoreleased title layer, or null.
    static Inicio* create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onKeyReleased(engine::KeyCode key) override;
    const char* typeName() const override { return "Inicio"; }

    /// The right button: the Logic-mode selector through a 0.5 s cross-fade.
    void irALogic(engine::Node* sender);
    /// The left button: the Elixir-mode map through a 0.5 s cross-fade.
    void irALevelsV2(engine::Node* sender);
    /// The gear: the settings screen through a 0.5 s cross-fade.
    void irAAjustes(engine::Node* sender);
    /// The logo's entrance: one downward jump to 0.8 of the visible height.
    void animarLogo(float dt);
    /// Scheduled once at entry; nothing is collected here any more.
    void cobrarRegalos(float dt);

    /// The logo picture of a language.
    static const char* logoFor(engine::Language language);

    engine::Sprite* getLogo() const { return logo; }
    Boton* getBotonIzquierda() const { return botonIzquierda; }
    Boton* getBotonDerecha() const { return botonDerecha; }
    Boton* getBotonAjustes() const { return botonAjustes; }

    static constexpr const char* MUSIC = "sounds/hawaii.mp3";
    static constexpr float MUSIC_VOLUME = 0.2f;
    static constexpr const char* SOUND_CHOOSE = "sounds/ui/elegirnivel.mp3";

    /// Use create(); public only so it can allocate.
    Inicio() = default;

protected:
    ~Inicio() override = default;

private:
    void irA(engine::Scene* next);
    void cobrarRegaloVoto();

    engine::Size visibleSize;
    engine::Sprite* logo = nullptr;
    Boton* botonIzquierda = nullptr;
    Boton* botonDerecha = nullptr;
    Boton* botonAjustes = nullptr;
};
