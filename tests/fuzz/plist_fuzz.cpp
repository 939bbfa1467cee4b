// Hostile bytes into the plist reader, then into the emitter description built from what it
// read (which also inflates any embedded picture): neither may crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/particles.h"
#include "engine/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto plist = engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!plist) return 0;
    // Walk what came back through the accessors, as a reader of the file would.
    for (std::size_t i = 0; i < plist->size(); ++i) {
        const engine::PlistValue& v = plist->at(i);
        (void)v.asDouble();
        (void)v.asString();
        (void)(*plist)[plist->keyAt(i)].asInteger();
    }
    const auto config = engine::parseEmitterConfig(*plist, error);
    if (config && (config->maxParticles < 0 || config->maxParticles > engine::kMaxParticles)) __builtin_trap();
    return 0;
}
