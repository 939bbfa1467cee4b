// LevelsBase: what the two level selectors share: the back button, the elixir counter badge and
// the advertising banner. The Logic selector (Levels) derives from it.
#pragma once
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/types.h"
#include "source/framework/boton.h"

class LevelsBase : public engine::ColorLayer {
public:
    static constexpr int Z_BACK = 30;
    static constexpr int Z_CONTADOR = 100;
    static constexpr float FADE_SECONDS = 0.5f;

    /// A transparent colour layer of the visible size with the back button and the counter.
    bool init() override;
    const char* typeName() const override { return "LevelsBase"; }

    /// Back to the title screen through a 0.5 s cross-fade.
    virtual void Back(engine::Node* sender);
    /// Writes the elixirs owned into the counter.
    void refrescarElixires();

    /// The title screen's scene (a new autoreleased scene).
    static engine::Scene* titleScene();

    Boton* getBotonBackBase() const { return botonBackBase; }
    engine::Sprite* getContadorElixires() const { return contadorElixires; }
    engine::Label* getLabelElixires() const { return labelElixires; }

    LevelsBase() = default;

protected:
    ~LevelsBase() override = default;

    engine::Size visibleSize;
    engine::Sprite* contadorElixires = nullptr;
    engine::Label* labelElixires = nullptr;
    Boton* botonBackBase = nullptr;
};
