// Localised texts: one JSON file per language, chosen once per process from the device language.
//
// A missing, empty, cut-short or unparsable file leaves no texts, so every lookup gives its
// fallback (the key itself for the one-argument form); nothing here ever asserts or crashes.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/device.h"

class LanguageManager {
public:
    /// The process's one instance, created and loaded on the first call.
    static LanguageManager* getInstance();

    /// The text of key; the key itself when the file has no string for it.
    std::string getStringForKey(std::string key);
    /// The text of key, or fallback when the file has no string for it.
    std::string getStringForKey(std::string key, std::string fallback);

    /// The resource file for a language ("locate/Localized_en.json" for any language without texts).
    static const char* fileForLanguage(engine::Language language);
    /// Parses a language file's bytes: everything after the last '}' is ignored, and parsing
    /// stops at the end of the first complete value. True when the result is a JSON object.
    bool loadFromBytes(const char* data, std::size_t size);
    /// Number of top-level members loaded.
    std::size_t size() const;

    /// Forgets the instance, so the next getInstance() loads again (tests switch languages).
    static void resetForTesting();
    /// Loads the texts of the language now in force (the player chose another) and empties
    /// the LocalizedString cache.
    static void reload();

    ~LanguageManager();

private:
    LanguageManager();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The text of key as a C string, kept in a cache until PurgeLocalizedStringCache(); comment is ignored.
const char* LocalizedString(const char* key, const char* comment);
/// Empties the cache; pointers returned by LocalizedString become invalid.
void PurgeLocalizedStringCache();
/// The font file that suits the device language.
const char* GetFont();
/// The font file that has a language's letters.
const char* FontForLanguage(engine::Language language);
