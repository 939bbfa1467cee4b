// LayerGanarItem: the prize wheel a quiz level opens when it is won for the first time. It has as
// many sectors as the stars earned (1 to 3); the sector the arrow stops in decides the elixirs
// paid (1 to 3). One sector pays 1 without spinning. With two or three the arrow spins until the
// player taps, then brakes; when it stops the result is recorded as the Elixir map's pending
// result, set as the puzzle's stars, and the success panel follows.
//
// Tag TAG (259313), z 500 on the running scene; opens with "sounds/ui/mostrar_ruleta.mp3".
//
// States: -1 spinning freely, 0 braking, 1 stopped, 4 finished (a tap leaves at once).
//
// Decisions
// - The motion is integrated in fixed steps of 1/60 s, the frame time being accumulated, so
//   where the arrow rests does not depend on the frame rate.
// - The looping spin sound is also stopped when the wheel leaves the stage, so a scene change
//   while it spins does not leave it playing.
// - A one-sector wheel pays once it is on the running scene (so its timer runs there).
#pragma once

#include "engine/sprite.h"
#include "engine/touch.h"
#include "source/framework/layer_base.h"

class LayerGanarItem : public LayerBase {
public:
    static constexpr int TAG = 259313;
    static constexpr int Z_ORDER = 500;
    static constexpr int STATE_SPINNING = -1;
    static constexpr int STATE_BRAKING = 0;
    static constexpr int STATE_STOPPED = 1;
    static constexpr int STATE_FINISHED = 4;
    static constexpr float STEP = 1.f / 60.f;
    static constexpr float SPIN_SPEED = 2500.f;
    static constexpr float DECELERATION = 1200.f;
    static constexpr const char* SOUND_OPEN = "sounds/ui/mostrar_ruleta.mp3";
    static constexpr const char* SOUND_LOOP = "sounds/ui/loopspin.mp3";
    static constexpr const char* SOUND_STOP = "sounds/ui/ruleta_stop.mp3";
    static constexpr const char* SOUND_CHOSEN = "sounds/ui/ruleta_elegido.mp3";
    /// The icon tags: 380 the 1-elixir sector, 381 and 382 the 2-elixir one, 383 to 385 the 3-elixir one.
    static constexpr int ICON_TAGS[6] = {380, 381, 382, 383, 384, 385};

    static LayerGanarItem* create();
    /// Shows a wheel of `sectores` sectors (1 to 3; others are clamped); nothing without a
    /// running scene or when a wheel is already open.
    static void mostrar(int sectores);

    bool init() override;
    const char* typeName() const override { return "LayerGanarItem"; }
    static LayerGanarItem* initLayer(int sectores);

    /// State -1 starts braking; state 4 leaves at once; otherwise nothing. Always claims the touch.
    bool onTouchBegan(engine::Touch* touch) override;
    void update(float dt) override;
    void onExit() override;

    /// The arrow has stopped: reads the sector, records the result, pays 0.7 s later.
    void finRotacion();
    /// Sets the puzzle's stars to the result and leaves after 1 s (or on the next tap).
    void ganarItem();
    /// Removes the wheel and opens the success panel; nothing when the wheel is gone.
    void irANiveles();

    /// The elixirs a resting angle pays with this many sectors (the angle is taken in [0, 360)).
    static int resultadoParaAngulo(int sectores, float grados);

    int getSectores() const { return sectores_; }
    int getEstado() const { return estado_; }
    int getResultado() const { return resultado_; }
    float getVelocidad() const { return velocidad_; }
    engine::Sprite* getFlecha() const { return flecha_; }
    engine::Sprite* getRuleta() const { return ruleta_; }
    unsigned getLoopSoundId() const { return loopId_; }

    LayerGanarItem() = default;

protected:
    ~LayerGanarItem() override = default;
    void dibujarItems(int sectores);
    /// Starts the wheel once it is on the running scene: the spin, or the one-sector payment.
    void arrancar();
    /// One fixed step of the motion.
    void paso(float dt);
    void stopLoopSound();

private:
    float winWidth_ = 0.f, winHeight_ = 0.f;
    int sectores_ = 1;
    bool unaVez_ = false;
    engine::Sprite* flecha_ = nullptr;
    int resultado_ = 0;
    int resultadoCopia_ = 0;
    int estado_ = STATE_SPINNING;
    float velocidad_ = 0.f;
    unsigned loopId_ = 0;
    engine::Sprite* ruleta_ = nullptr;
    float acumulado_ = 0.f;
};
