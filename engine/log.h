// Diagnostic lines that a normal run keeps to itself: shown with --verbose or QUANDRIX_LOG=debug.
// Real problems (a file that cannot be saved, a damaged file set aside) are not diagnostics and
// keep going to stderr directly.
#pragma once

namespace engine::log {

/// Turns the diagnostic lines on or off (the default comes from QUANDRIX_LOG).
void setVerbose(bool verbose);

/// True when diagnostic lines are shown: after setVerbose(true), or when QUANDRIX_LOG is "debug".
bool verbose();

/// Prints one printf-style diagnostic line on stderr when verbose() (the newline is added).
void debug(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine::log
