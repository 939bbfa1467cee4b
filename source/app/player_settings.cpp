#include "source/app/player_settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/audio.h"
#include "engine/settings.h"
#include "source/app/language_manager.h"
#include "source/app/sqlite_helper.h"

namespace PlayerSettings {

const LanguageChoice LANGUAGES[LANGUAGE_COUNT] = {
    {"en", "English", engine::Language::English}, {"sp", "Español", engine::Language::Spanish},
    {"fr", "Français", engine::Language::French}, {"de", "Deutsch", engine::Language::German},
    {"ru", "Русский", engine::Language::Russian},  {"ko", "한국어", engine::Language::Korean},
};

namespace {
engine::Settings& store() { return engine::Settings::instance(); }

int level(const char* key) {
    const int v = store().getInt(key, 100);
    return v < 0 || v > 100 ? 100 : v;
}

void applyAudio() {
    engine::Audio& a = engine::Audio::instance();
    a.setPlayerMusicLevel(musicOn() ? static_cast<float>(musicLevel()) / 100.f : 0.f);
    a.setPlayerEffectsLevel(soundsOn() ? static_cast<float>(soundsLevel()) / 100.f : 0.f);
}

bool isSetting(const std::string& key) {
    for (const char* k : {KEY_MUSIC, KEY_MUSIC_LEVEL, KEY_SOUNDS, KEY_SOUNDS_LEVEL, KEY_LANGUAGE, KEY_RESETS})
        if (key == k) return true;
    return key.rfind("window_", 0) == 0;
}
}  // namespace

bool musicOn() { return store().getBool(KEY_MUSIC, true); }
int musicLevel() { return level(KEY_MUSIC_LEVEL); }
bool soundsOn() { return store().getBool(KEY_SOUNDS, true); }
int soundsLevel() { return level(KEY_SOUNDS_LEVEL); }

int languageIndex() {
    const int i = store().getInt(KEY_LANGUAGE, -1);
    return i >= 0 && i < LANGUAGE_COUNT ? i : -1;
}

void setMusicOn(bool on) {
    store().setBool(KEY_MUSIC, on);
    applyAudio();
}

void setMusicLevel(int v) {
    store().setInt(KEY_MUSIC_LEVEL, std::clamp(v, 0, 100));
    applyAudio();
}

void setSoundsOn(bool on) {
    store().setBool(KEY_SOUNDS, on);
    applyAudio();
}

void setSoundsLevel(int v) {
    store().setInt(KEY_SOUNDS_LEVEL, std::clamp(v, 0, 100));
    applyAudio();
}

void chooseLanguage(int index) {
    if (index < 0 || index >= LANGUAGE_COUNT) return;
    store().setInt(KEY_LANGUAGE, index);
    // Chosen in the game, it is the language of this run even over a --lang given at start.
    engine::Device::setPreferredLanguageCode(LANGUAGES[index].code);
    engine::Device::setLanguageCode(LANGUAGES[index].code);
    LanguageManager::reload();
}

void applyStored() {
    applyAudio();
    const int i = languageIndex();
    if (i >= 0) engine::Device::setPreferredLanguageCode(LANGUAGES[i].code);
}

void resetProgress() {
    // The working copy goes (a copy still there would be kept as the player's progress), and
    // without the note that it was copied the level database is copied from the game again.
    SQLiteHelper::closeDB();
    const std::string db = SQLiteHelper::databasePath();
    for (const std::string& f : {db, db + "-journal"})
        if (std::remove(f.c_str()) != 0 && errno != ENOENT)
            std::fprintf(stderr, "reset: cannot remove %s: %s\n", f.c_str(), std::strerror(errno));
    {
        engine::Settings::Batch batch;  // the count and the wipe on disk together
        store().setInt(KEY_RESETS, std::max(0, store().getInt(KEY_RESETS, 0)) + 1);
        store().removeIf([](const std::string& key) { return !isSetting(key); });
    }
    SQLiteHelper::openDB();
}

}  // namespace PlayerSettings
