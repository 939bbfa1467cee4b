// SettingsScene: the player's settings, reached from the title screen's gear. Music and sounds
// (a switch and a level in tenths each), the language (the six, each named in itself; the
// choice is kept and the screen comes back in it), full screen, and the reset of all progress
// behind a question. Every change applies at once and is kept (PlayerSettings). The back
// button and the back key lead to the title (the back key closes the question first).
#pragma once

#include <array>

#include "engine/label.h"
#include "engine/scene.h"
#include "source/app/player_settings.h"
#include "source/framework/boton.h"

class SettingsScene : public engine::Layer {
public:
    /// A new autoreleased scene holding one SettingsScene.
    static engine::Scene* scene();
    static SettingsScene* create();
    bool init() override;
    const char* typeName() const override { return "SettingsScene"; }
    void onKeyReleased(engine::KeyCode key) override;

    static constexpr int LEVEL_STEP = 10;  ///< what one tap of minus or plus changes
    static constexpr int SEGMENTS = 10;    ///< blocks of the level bars
    static constexpr const char* SOUND_CLICK = "sounds/ui/elegirnivel.mp3";

    void toggleMusic(engine::Node* sender);
    void musicDown(engine::Node* sender);
    void musicUp(engine::Node* sender);
    void toggleSounds(engine::Node* sender);
    void soundsDown(engine::Node* sender);
    void soundsUp(engine::Node* sender);
    /// A language pill: its tag is the language's index.
    void chooseLanguage(engine::Node* sender);
    void toggleFullscreen(engine::Node* sender);
    void askReset(engine::Node* sender);
    void back(engine::Node* sender);

    Boton* getMusicSwitch() const { return musicSwitch_; }
    Boton* getSoundsSwitch() const { return soundsSwitch_; }
    Boton* getMusicDown() const { return musicDown_; }
    Boton* getMusicUp() const { return musicUp_; }
    Boton* getSoundsDown() const { return soundsDown_; }
    Boton* getSoundsUp() const { return soundsUp_; }
    Boton* getLanguage(int index) const { return languages_[static_cast<size_t>(index)]; }
    Boton* getFullscreenSwitch() const { return fullscreenSwitch_; }
    Boton* getResetButton() const { return reset_; }
    Boton* getBackButton() const { return back_; }
    /// The labels of the screen's own texts (title, rows, reset), for the fitting check.
    const std::array<engine::Label*, 6>& getTexts() const { return texts_; }
    /// How many blocks of a bar are lit.
    int litSegments(bool music) const;

    SettingsScene() = default;

protected:
    ~SettingsScene() override = default;

private:
    engine::Label* rowLabel(const char* key, float y);
    Boton* smallButton(void (SettingsScene::*action)(engine::Node*), const char* image, float x, float y, float scale);
    void levelBar(std::array<engine::Node*, SEGMENTS>& bar, float x, float y);
    void refresh();

    engine::Size size_;
    Boton* musicSwitch_ = nullptr;
    Boton* musicDown_ = nullptr;
    Boton* musicUp_ = nullptr;
    Boton* soundsSwitch_ = nullptr;
    Boton* soundsDown_ = nullptr;
    Boton* soundsUp_ = nullptr;
    Boton* fullscreenSwitch_ = nullptr;
    Boton* reset_ = nullptr;
    Boton* back_ = nullptr;
    std::array<Boton*, PlayerSettings::LANGUAGE_COUNT> languages_{};
    std::array<engine::Node*, SEGMENTS> musicBar_{};
    std::array<engine::Node*, SEGMENTS> soundsBar_{};
    std::array<engine::Label*, 6> texts_{};
};
