/*
 * Turns the command line into an Options value and applies the settings that both runtimes share.
 * parseOptions loops over getopt_long, hands each recognised code to applyOption, which checks
 * numbers and stores text as typed, and checks combinations of options once the loop is over.
 * Defaults come from the Options passed in, so an option that is absent leaves its field alone.
 * Nothing reaches the engine until applyCommonOptions is called with the finished Options.
 */
#include "platform/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <vector>

#include "engine/device.h"
#include "engine/files.h"
#include "engine/random.h"

#include "platform/asset_lookup.h"
#include "platform/version.h"

#ifndef QUANDRIX_DEFAULT_ASSETS
#define QUANDRIX_DEFAULT_ASSETS "assets"
#endif

namespace platform {

namespace {
// Accepts a whole decimal number only: "12x" fails because end stops at the x, and an empty string
// fails at once. Leading blanks and a sign pass, as strtol allows them. On failure out keeps its
// value.
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow through errno and does not clear it on success, so a stale value
    // would make a good number fail.
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

// Splits at the first x: "1136x640" gives "1136" and "640", while "1x2x3" fails because "2x3" is
// no number. w and h are written only once both sides pass, so a bad size leaves them as they
// were.
bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh)) return false;
    // Checked while the values are still long, so the casts to int below cannot lose anything.
    if (lw < 16 || lh < 16 || lw > 16384 || lh > 16384) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}
}  // namespace

std::string usageText() {
    return "usage: quandrix [options]\n"
           "  --size WxH          window size in pixels (default 1136x640)\n"
           "  --lang CODE         language: en, sp, fr, de, ru, ko (others fall back)\n"
           "  --data-dir DIR      where progress is kept (default $XDG_DATA_HOME/quandrix,\n"
           "                      else ~/.local/share/quandrix)\n"
           "  --seed N            seed of the game's random numbers (default: the time)\n"
           "  --assets DIRS       content folders, colon-separated, searched in order\n"
           "                      (default: ../share/quandrix beside the program, else the\n"
           "                      build tree's)\n"
           "  --headless          no window and no sound: for tests and automated play\n"
           "  --script FILE       headless: play a script of inputs (- reads standard input)\n"
           "  --draw-every-frame  headless: draw every frame, not only for screenshots\n"
           "  --scene NAME        open a scene by its class name after start-up (TwoFrogs, ...,\n"
           "                      LightsOut, SeriesScene:ID, PsicoScene:ID, FrutasScene:ID, Inicio,\n"
           "                      Levels, Levelsv2, TutorialScene, SettingsScene, LayerGanarItem[:ID])\n"
           "  --profile FILE      write one line per frame: scene, input, update, timers, draw and\n"
           "                      present times in microseconds\n"
           "  --soak N            headless: after the script, N seeded random events (taps, drags,\n"
           "                      long presses, back, background) (the seed is --seed's)\n"
           "  --soak-log FILE     headless: write the random events as a script that replays them\n"
           "  --demo              run the engine demo instead of the game\n"
           "  --verbose           print diagnostic lines (as QUANDRIX_LOG=debug does)\n"
           "  --version           the version and exit\n"
           "  -h, --help          this text\n"
           "Every option with a value takes it as --opt VALUE or --opt=VALUE.\n";
}

std::string versionText() {
    std::string text = std::string("quandrix ") + QUANDRIX_VERSION;
    const std::string described = QUANDRIX_GIT_DESCRIBE;
    if (!described.empty()) text += " (" + described + ")";
    return text + "\n";
}

namespace {
// Options that take no value are told apart by their short code, the others by a code of
// their own above the character range.
enum : int {
    // Starting at 256 keeps these codes clear of any character, which parseOptions relies on when
    // it tests optopt < 256. A new code also needs a row in kLongOptions and a case in
    // applyOption.
    kSize = 256, kLang, kDataDir, kAssets, kScript, kScene, kProfile, kSoak, kSoakLog, kSeed,
    kHeadless, kDrawEveryFrame, kDemo, kVersion, kVerbose,
};

// The null flag pointers make getopt_long return the last column, and the zero row ends the table.
// getopt_long also takes unambiguous prefixes such as "--verb", and an exact "--soak" wins over
// "--soak-log".
const option kLongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {"verbose", no_argument, nullptr, kVerbose},
    {"headless", no_argument, nullptr, kHeadless},
    {"draw-every-frame", no_argument, nullptr, kDrawEveryFrame},
    {"demo", no_argument, nullptr, kDemo},
    {"size", required_argument, nullptr, kSize},
    {"lang", required_argument, nullptr, kLang},
    {"data-dir", required_argument, nullptr, kDataDir},
    {"assets", required_argument, nullptr, kAssets},
    {"script", required_argument, nullptr, kScript},
    {"scene", required_argument, nullptr, kScene},
    {"profile", required_argument, nullptr, kProfile},
    {"soak", required_argument, nullptr, kSoak},
    {"soak-log", required_argument, nullptr, kSoakLog},
    {"seed", required_argument, nullptr, kSeed},
    {nullptr, 0, nullptr, 0},
};

// One option with its value (getopt_long has split "--opt=value" and "--opt value" alike).
bool applyOption(int code, const std::string& v, Options& out, std::string& error) {
    // A repeated option overwrites the earlier value, so the last one given wins.
    switch (code) {
    case 'h': out.help = true; return true;
    case kVersion: out.version = true; return true;
    case kVerbose: out.verbose = true; return true;
    case kHeadless: out.headless = true; return true;
    case kDrawEveryFrame: out.drawEveryFrame = true; return true;
    case kDemo: out.demo = true; return true;
    case kSize:
        if (!parseSize(v, out.width, out.height)) {
            error = "bad --size '" + v + "' (expected WxH, e.g. 1136x640)";
            return false;
        }
        // Needed because width and height alone cannot show whether the default 1136x640 was typed
        // or merely left in place.
        out.sizeGiven = true;
        return true;
    case kLang: out.language = v; return true;
    case kDataDir: out.dataDir = v; return true;
    case kAssets: out.assets = v; return true;
    case kScript: out.script = v; return true;
    case kScene: out.scene = v; return true;
    case kProfile: out.profile = v; return true;
    case kSoakLog: out.soakLog = v; return true;
    case kSoak: {
        long n = 0;
        // Zero passes and equals the default, so it asks for no random events.
        if (!parseLong(v, n) || n < 0) {
            error = "bad --soak '" + v + "' (expected a number of events)";
            return false;
        }
        out.soakEvents = n;
        return true;
    }
    case kSeed: {
        long s = 0;
        if (!parseLong(v, s)) {
            error = "bad --seed '" + v + "' (expected an integer)";
            return false;
        }
        out.seed = s;
        return true;
    }
    default: error = "unknown option"; return false;
    }
}
}  // namespace

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    // getopt_long keeps its place in globals: start afresh on every call (0 also re-reads the
    // environment), and report nothing itself so that the messages stay ours.
    optind = 0;
    opterr = 0;
    for (;;) {
        // The leading colon makes a missing value come back as ':' instead of '?', which gives it
        // a message of its own below.
        const int code = getopt_long(argc, argv, ":h", kLongOptions, nullptr);
        if (code == -1) break;
        // optind usually points one past the argument just read. Inside a cluster such as "-xh" it
        // has not moved on yet: with optind 1 the index would be 0, the program's name, so it is
        // clamped to 1.
        const std::string arg = argv[std::max(1, std::min(optind - 1, argc - 1))];
        if (code == '?') {
            // optopt holds the letter of an unknown short option. It is 0 for an unknown long one
            // and 256 or more for most flags given an unwanted value, as in "--demo=1"; those are
            // reported by the whole argument.
            error = "unknown option '" + (optopt != 0 && optopt < 256 ? std::string("-") + static_cast<char>(optopt) : arg) + "'";
            return false;
        }
        if (code == ':') {
            error = "option " + arg.substr(0, arg.find('=')) + " needs a value";
            return false;
        }
        if (!applyOption(code, optarg ? std::string(optarg) : std::string(), out, error)) return false;
    }
    if (optind < argc) {
        error = "unexpected argument '" + std::string(argv[optind]) + "'";
        return false;
    }
    // The combinations are checked after the loop so that order does not matter: "--script F
    // --headless" is as good as the reverse.
    if (!out.scene.empty() && out.demo) {
        error = "--scene opens a scene of the game, not of the demo";
        return false;
    }
    if ((out.soakEvents > 0 || !out.soakLog.empty()) && !out.headless) {
        error = "--soak needs --headless";
        return false;
    }
    if (!out.script.empty() && !out.headless) {
        error = "--script needs --headless";
        return false;
    }
    return true;
}

void applyCommonOptions(const Options& options) {
    // A colon-separated list of content folders, searched in order.
    const std::vector<std::string> roots =
        splitFolderList(options.assets.empty() ? std::string(QUANDRIX_DEFAULT_ASSETS) : options.assets);
    engine::Files::setResourceRoots(roots);
    if (!options.dataDir.empty()) engine::Files::setWritableDirectory(options.dataDir);
    if (!options.language.empty()) engine::Device::setLanguageCode(options.language);
    // Tests whether a seed was given, not its value, so "--seed 0" still seeds the generator.
    if (options.seed) engine::Rand48::seedGame(*options.seed);
}

}  // namespace platform
