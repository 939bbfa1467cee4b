// Feeds arbitrary bytes to the language-file loader: missing braces, cut-short files, trailing
// bytes and deep nesting must all load (or be refused) without a crash, and a refused file
// must leave no texts, so that every lookup gives its fallback.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "source/app/language_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string kFallback = std::string("\x01\x02") + "fallback-7f3a9c";
    static LanguageManager* texts = LanguageManager::getInstance();
    const bool loaded = texts->loadFromBytes(reinterpret_cast<const char*>(data), size);
    if (!loaded && texts->size() != 0) std::abort();
    const std::string probe(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    for (const std::string& key : {std::string("HELLO"), std::string(), probe}) {
        const std::string text = texts->getStringForKey(key, kFallback);
        if (!loaded && text != kFallback) std::abort();
        if (texts->getStringForKey(key) != (text == kFallback ? key : text)) std::abort();
    }
    return 0;
}
