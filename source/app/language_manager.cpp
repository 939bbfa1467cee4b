/*
 * Looks up the game's texts in a JSON file chosen by the device language, and picks the font to
 * draw them with. LanguageManager is created and loaded on first use and returns strings by value.
 * LocalizedString sits on top with a cache of its own, so that it can hand out plain C pointers; a
 * change of language has to drop both, which is what reload does.
 */
#include "source/app/language_manager.h"

#include <map>
#include <vector>

#include <rapidjson/document.h>

#include "engine/files.h"

struct LanguageManager::Impl {
    rapidjson::Document document;
};

namespace {
std::unique_ptr<LanguageManager>& slot() {
    static std::unique_ptr<LanguageManager> instance;
    return instance;
}

// std::map never moves its elements, so a pointer into a text stays valid while others are added.
std::map<std::string, std::string>& cache() {
    static std::map<std::string, std::string> texts;
    return texts;
}
}  // namespace

LanguageManager::LanguageManager() : impl_(std::make_unique<Impl>()) { impl_->document.SetObject(); }

LanguageManager::~LanguageManager() = default;

LanguageManager* LanguageManager::getInstance() {
    std::unique_ptr<LanguageManager>& s = slot();
    if (!s) {
        // The instance is in place whatever loading returns; if the file cannot be used its
        // document stays an empty object and lookups give their fallbacks.
        s.reset(new LanguageManager());
        const std::vector<uint8_t> bytes = engine::Files::readResource(fileForLanguage(engine::Device::language()));
        s->loadFromBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    return s.get();
}

void LanguageManager::resetForTesting() { slot().reset(); }

void LanguageManager::reload() {
    // The cached texts belong to the old language. Pointers from earlier LocalizedString calls,
    // and from getInstance, are invalid after this.
    PurgeLocalizedStringCache();
    slot().reset();
    getInstance();
}

const char* LanguageManager::fileForLanguage(engine::Language language) {
    switch (language) {
        case engine::Language::French: return "locate/Localized_fr.json";
        case engine::Language::German: return "locate/Localized_de.json";
        case engine::Language::Spanish: return "locate/Localized_sp.json";
        case engine::Language::Russian: return "locate/Localized_ru.json";
        case engine::Language::Korean: return "locate/Localized_ko.json";
        case engine::Language::English:
        case engine::Language::Other: break;
    }
    return "locate/Localized_en.json";
}

bool LanguageManager::loadFromBytes(const char* data, std::size_t size) {
    rapidjson::Document& doc = impl_->document;
    // Emptied first, so a failed load leaves no texts rather than the previous ones.
    doc.SetObject();
    if (!data) return false;
    // The files may carry bytes after the closing brace; the data is not NUL-terminated.
    std::size_t end = size;
    while (end > 0 && data[end - 1] != '}') --end;
    // Without a closing brace there is no object to parse. Otherwise end lies just past the last
    // brace: {"A":"B"} followed by two other bytes has size 11 and end 9.
    if (end == 0) return false;
    rapidjson::Document parsed;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    parsed.Parse<rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag>(data, end);
    if (parsed.HasParseError() || !parsed.IsObject()) return false;
    doc.Swap(parsed);
    return true;
}

std::size_t LanguageManager::size() const { return impl_->document.IsObject() ? impl_->document.MemberCount() : 0; }

// A missing key comes back as its own name, so it shows up on screen instead of a blank.
std::string LanguageManager::getStringForKey(std::string key) { return getStringForKey(key, key); }

std::string LanguageManager::getStringForKey(std::string key, std::string fallback) {
    const rapidjson::Document& doc = impl_->document;
    if (!doc.IsObject()) return fallback;
    // The name refers to the characters of key without copying them; key is a by-value parameter
    // and outlives the search.
    const rapidjson::Value name(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size())));
    const auto it = doc.FindMember(name);
    if (it == doc.MemberEnd() || !it->value.IsString()) return fallback;
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

const char* LocalizedString(const char* key, const char* /*comment*/) {
    if (!key) return "";
    auto& texts = cache();
    auto it = texts.find(key);
    // A fallback is cached like a found text, so a key is looked up once until the cache is
    // purged. The returned pointer lasts equally long.
    if (it == texts.end()) it = texts.emplace(key, LanguageManager::getInstance()->getStringForKey(key, key)).first;
    return it->second.c_str();
}

void PurgeLocalizedStringCache() { cache().clear(); }

const char* GetFont() { return FontForLanguage(engine::Device::language()); }

const char* FontForLanguage(engine::Language language) {
    switch (language) {
        case engine::Language::Russian: return "fonts/Days.otf";
        case engine::Language::Korean: return "fonts/BMYEONSUNG.otf";
        default: return "fonts/JungleFever.ttf";
    }
}
