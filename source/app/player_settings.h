// PlayerSettings: what the player sets on the settings screen, kept in the settings store and
// applied at once: music and sounds (on or off, and a level), the language (it overrides the
// system's, below --lang), and the reset of all progress.
//
// Keys: ajustes_musica / ajustes_sonidos (true when on), ajustes_musica_nivel /
// ajustes_sonidos_nivel (0..100), ajustes_idioma (the language's index in LANGUAGES, -1 for the
// system's), ajustes_reinicios (resets so far). A missing or out-of-range value reads as its
// default (on, 100, the system's, 0).
#pragma once

#include <string>

#include "engine/device.h"

namespace PlayerSettings {

constexpr const char* KEY_MUSIC = "ajustes_musica";
constexpr const char* KEY_MUSIC_LEVEL = "ajustes_musica_nivel";
constexpr const char* KEY_SOUNDS = "ajustes_sonidos";
constexpr const char* KEY_SOUNDS_LEVEL = "ajustes_sonidos_nivel";
constexpr const char* KEY_LANGUAGE = "ajustes_idioma";
/// How many times the player reset the progress (kept by the reset itself).
constexpr const char* KEY_RESETS = "ajustes_reinicios";

/// The six languages, in the order the screen lists them.
struct LanguageChoice {
    const char* code;  ///< as --lang takes it
    const char* name;  ///< the language's name in itself
    engine::Language language;
};
constexpr int LANGUAGE_COUNT = 6;
extern const LanguageChoice LANGUAGES[LANGUAGE_COUNT];

bool musicOn();
int musicLevel();
bool soundsOn();
int soundsLevel();
/// The chosen language's index, or -1 when the system's is used.
int languageIndex();

void setMusicOn(bool on);
/// Kept within 0..100.
void setMusicLevel(int level);
void setSoundsOn(bool on);
void setSoundsLevel(int level);
/// Stores the choice, makes it the language of this run and loads its texts.
void chooseLanguage(int index);

/// At start-up: the stored levels go to the audio and the stored language below --lang.
void applyStored();

/// Forgets the player's progress: the working copy of the level database and every stored value
/// except the player's settings and the window's place (which are no progress).
void resetProgress();

}  // namespace PlayerSettings
