// LayerNecesitasItems: the gate shown when the player taps a Logic level that needs more elixirs
// than are owned. A panel slides in from the left with the level's number on a ribbon, a bar of
// the elixirs owned against the requirement, and a rocking play button that leads to the Elixir
// map, where elixirs are won. It blocks the scene below while open.
//
// Tag 2942041, z 0 on the running scene; opens with "sounds/ui/info.mp3", closes with
// "sounds/ui/popup_close.mp3". It reads the store once, when drawn, and writes nothing.
#pragma once

#include "engine/label.h"
#include "engine/nine_slice.h"
#include "engine/progress.h"
#include "engine/sprite.h"
#include "source/framework/boton.h"
#include "source/framework/layer_base.h"

class LayerNecesitasItems : public LayerBase {
public:
    static constexpr int TAG = 2942041;
    static constexpr int Z_ORDER = 0;
    static constexpr int TAG_PANEL = 10;
    static constexpr const char* SOUND_OPEN = "sounds/ui/info.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";
    static constexpr const char* SOUND_PLAY = "sounds/serieslogic/insert_letter.mp3";

    static LayerNecesitasItems* create();
    /// Shows the gate for Logic level `nivel`, or returns the one already open; null without a
    /// running scene.
    static LayerNecesitasItems* mostrar(int nivel);
    /// Closes the open gate; nothing when none is open.
    static void ocultar(engine::Node* sender = nullptr);

    bool init() override;
    const char* typeName() const override { return "LayerNecesitasItems"; }
    /// create(), the level, the contents; null when create() fails.
    static LayerNecesitasItems* initLayer(int nivel);
    /// Reads the level's requirement and draws the contents for it.
    void dibujarItems();
    /// The play button: a 0.5 s cross-fade to the Elixir map.
    void goToLevelsV2(engine::Node* sender);
    /// The close button.
    void close(engine::Node* sender);

    int getNivel() const { return nivel_; }
    engine::NineSliceSprite* getPanel() const { return panel_; }
    engine::ProgressTimer* getBar() const { return bar_; }
    engine::Label* getTitle() const { return title_; }
    engine::Label* getCount() const { return count_; }
    engine::Sprite* getIcon() const { return icon_; }
    /// The padlock on the icon, or null when the requirement is met.
    engine::Sprite* getLock() const { return lock_; }
    Boton* getPlayButton() const { return play_; }
    Boton* getCloseButton() const { return closeButton_; }

    LayerNecesitasItems() = default;

protected:
    ~LayerNecesitasItems() override = default;
    void dibujarElixires(int requeridos);

private:
    float winWidth_ = 0.f, winHeight_ = 0.f;
    int nivel_ = 0;
    engine::NineSliceSprite* panel_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* count_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* lock_ = nullptr;
    Boton* play_ = nullptr;
    Boton* closeButton_ = nullptr;
};
