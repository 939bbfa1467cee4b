#include "platform/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/device.h"
#include "engine/files.h"
#include "engine/random.h"

#ifndef QUANDRIX_DEFAULT_ASSETS
#define QUANDRIX_DEFAULT_ASSETS "assets"
#endif

namespace platform {

namespace {
bool parseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos) return false;
    long lw = 0, lh = 0;
    if (!parseLong(s.substr(0, x), lw) || !parseLong(s.substr(x + 1), lh)) return false;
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
           "                      (default: the ones built with the game)\n"
           "  --headless          no window and no sound: for tests and automated play\n"
           "  --script FILE       headless: play a script of inputs (- reads standard input)\n"
           "  --draw-every-frame  headless: draw every frame, not only for screenshots\n"
           "  --scene NAME        open a scene by its class name after start-up (TwoFrogs, ...,\n"
           "                      LightsOut, SeriesScene:ID, PsicoScene:ID, FrutasScene:ID, Inicio,\n"
           "                      Levels, Levelsv2, TutorialScene, LayerGanarItem[:ID])\n"
           "  --profile FILE      write one line per frame: scene, input, update, timers, draw and\n"
           "                      present times in microseconds\n"
           "  --soak N            headless: after the script, N seeded random events (taps, drags,\n"
           "                      long presses, back, background) (the seed is --seed's)\n"
           "  --soak-log FILE     headless: write the random events as a script that replays them\n"
           "  --demo              run the engine demo instead of the game\n"
           "  --help              this text\n";
}

bool parseOptions(int argc, char** argv, Options& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            out.help = true;
        } else if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--draw-every-frame") {
            out.drawEveryFrame = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "bad --size '" + v + "' (expected WxH, e.g. 1136x640)";
                return false;
            }
        } else if (arg == "--lang") {
            if (!value(out.language)) return false;
        } else if (arg == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!value(out.assets)) return false;
        } else if (arg == "--script") {
            if (!value(out.script)) return false;
        } else if (arg == "--scene") {
            if (!value(out.scene)) return false;
        } else if (arg == "--profile") {
            if (!value(out.profile)) return false;
        } else if (arg == "--soak") {
            if (!value(v)) return false;
            long n = 0;
            if (!parseLong(v, n) || n < 0) {
                error = "bad --soak '" + v + "' (expected a number of events)";
                return false;
            }
            out.soakEvents = n;
        } else if (arg == "--soak-log") {
            if (!value(out.soakLog)) return false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            long s = 0;
            if (!parseLong(v, s)) {
                error = "bad --seed '" + v + "' (expected an integer)";
                return false;
            }
            out.seed = s;
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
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
    std::vector<std::string> roots;
    const std::string list = options.assets.empty() ? std::string(QUANDRIX_DEFAULT_ASSETS) : options.assets;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start) roots.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    engine::Files::setResourceRoots(roots);
    if (!options.dataDir.empty()) engine::Files::setWritableDirectory(options.dataDir);
    if (!options.language.empty()) engine::Device::setLanguageCode(options.language);
    if (options.seed) engine::Rand48::seedGame(*options.seed);
}

}  // namespace platform
