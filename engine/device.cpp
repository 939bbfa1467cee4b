#include "engine/device.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

namespace {

std::mutex g_languageMutex;
std::string g_setCode;                    // from the command line; "" when not given
std::string g_preferredCode;              // the player's own choice; "" when none
std::optional<std::string> g_detected;    // detected once, then kept for the process

std::mutex g_boxMutex;
std::vector<MessageBoxRecord> g_pending;
std::vector<MessageBoxRecord> g_log;
std::function<void(const std::string&, const std::string&)> g_presenter;

// "es_ES.UTF-8", "pt-BR" or "de@euro" -> "es", "pt", "de".
std::string languagePart(const std::string& code) {
    std::string out;
    for (const char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool hasTexts(const std::string& lang) { return Device::languageFromCode(lang) != Language::Other; }

std::string envValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The order gettext programs use: LANGUAGE is a list of preferences ("ru:en"), of which the
// first the game has texts for wins; then the locale messages are shown in, from the first of
// LC_ALL, LC_MESSAGES and LANG that is set. Without any of them, the system's own list.
std::string detectLanguageCode() {
    const std::string list = envValue("LANGUAGE");
    for (std::size_t at = 0; at <= list.size();) {
        std::size_t end = list.find(':', at);
        if (end == std::string::npos) end = list.size();
        const std::string lang = languagePart(list.substr(at, end - at));
        if (hasTexts(lang)) return lang;
        at = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = envValue(name);
        if (!value.empty()) return languagePart(value);
    }
#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code;
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
        return languagePart(code);
    }
#endif
    return std::string();
}

// One line per box: the text's own line breaks would split it in a log.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

void Device::setLanguageCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_languageMutex);
    g_setCode = languagePart(code);
}

void Device::setPreferredLanguageCode(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_languageMutex);
    g_preferredCode = languagePart(code);
}

void Device::forgetDetectedLanguage() {
    std::lock_guard<std::mutex> lock(g_languageMutex);
    g_detected.reset();
}

std::string Device::languageCode() {
    std::lock_guard<std::mutex> lock(g_languageMutex);
    if (!g_setCode.empty()) return g_setCode;
    if (!g_preferredCode.empty()) return g_preferredCode;
    if (!g_detected) g_detected = detectLanguageCode();
    return *g_detected;
}

Language Device::language() {
    return languageFromCode(languageCode());
}

Language Device::languageFromCode(const std::string& code) {
    const std::string lang = languagePart(code);
    if (lang == "en") return Language::English;
    if (lang == "es" || lang == "sp") return Language::Spanish;
    if (lang == "fr") return Language::French;
    if (lang == "de") return Language::German;
    if (lang == "ru") return Language::Russian;
    if (lang == "ko") return Language::Korean;
    return Language::Other;
}

void Device::showMessageBox(const std::string& message, const std::string& title) {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    g_pending.push_back({title, message});
    g_log.push_back({title, message});
    std::fprintf(stderr, "message box: [%s] %s\n", oneLine(title).c_str(), oneLine(message).c_str());
}

void Device::setMessageBoxPresenter(std::function<void(const std::string& message, const std::string& title)> presenter) {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    g_presenter = std::move(presenter);
}

std::vector<MessageBoxRecord> Device::takePendingMessageBoxes() {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    std::vector<MessageBoxRecord> out;
    out.swap(g_pending);
    return out;
}

bool Device::presentPendingMessageBoxes() {
    std::function<void(const std::string&, const std::string&)> presenter;
    {
        std::lock_guard<std::mutex> lock(g_boxMutex);
        presenter = g_presenter;
    }
    if (!presenter) return false;
    // The presenter may block (a modal box) or post another box, so it runs without the lock.
    for (const MessageBoxRecord& box : takePendingMessageBoxes()) presenter(box.message, box.title);
    return true;
}

const std::vector<MessageBoxRecord>& Device::messageBoxLog() {
    return g_log;
}

void Device::clearMessageBoxLog() {
    std::lock_guard<std::mutex> lock(g_boxMutex);
    g_log.clear();
}

}  // namespace engine
