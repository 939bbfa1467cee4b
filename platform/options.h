// Command-line options of the quandrix program.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// What the user asked for on the command line.
struct Options {
    bool headless = false;          ///< --headless: no display, no sound device
    bool help = false;              ///< --help, -h
    bool version = false;           ///< --version
    bool verbose = false;           ///< --verbose: the diagnostic lines a normal run keeps quiet
    int width = 1136;               ///< --size WxH (window or surface pixels)
    int height = 640;
    bool sizeGiven = false;         ///< --size was on the command line (it wins over a remembered size)
    std::string language;           ///< --lang CODE ("" = the device's)
    std::string dataDir;            ///< --data-dir DIR ("" = the default writable directory)
    std::optional<long> seed;       ///< --seed N
    std::string script;             ///< --script FILE, or "-" for standard input
    std::string assets;             ///< --assets DIR ("" = the built-in assets folder)
    bool drawEveryFrame = false;    ///< --draw-every-frame (headless: draw even without screenshots)
    bool demo = false;              ///< --demo: the engine demo instead of the game
    std::string scene;              ///< --scene NAME: opened after start-up ("" = the game's first scene)
    std::string profile;            ///< --profile FILE: one line of timings per frame
    long soakEvents = 0;            ///< --soak N: headless, N random events after the script
    std::string soakLog;            ///< --soak-log FILE: the random events as a script ("" = none)
};

/// Parses argv; returns false with a message in `error` on a bad option.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);

/// The usage text printed by --help.
std::string usageText();

/// "quandrix VERSION" with the git description of the source it was built from, when known.
std::string versionText();

/// Applies the options every runtime shares: resource root, writable directory, language, seed.
void applyCommonOptions(const Options& options);

}  // namespace platform
