/*
 * Prints printf-style lines to stderr behind one process-wide switch that the setter and both
 * readers share.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::log {

namespace {
bool fromEnvironment() {
    const char* level = std::getenv("QUANDRIX_LOG");
    return level && std::strcmp(level, "debug") == 0;
}

// The environment is read once, on first use, even when that is setVerbose, whose value then wins.
bool& flag() {
    static bool verbose = fromEnvironment();
    return verbose;
}
}  // namespace

void setVerbose(bool verbose) { flag() = verbose; }

bool verbose() { return flag(); }

void debug(const char* format, ...) {
    // Callers' arguments are still evaluated when off.
    if (!flag()) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

}  // namespace engine::log
