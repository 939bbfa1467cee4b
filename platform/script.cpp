// The headless script: one command a line.
//
//   # a comment; blank lines are ignored
//   wait SECONDS            advance the clock by that many seconds, in 1/60 s frames
//   frames N                advance N frames
//   tap X Y                 press, one frame, release, at a point of the visible area
//   press X Y | move X Y | release X Y
//   drag X1 Y1 X2 Y2 SECONDS
//   click PX PY             a tap at a pixel of the window (origin top-left, y down), mapped the
//                           way the desktop maps the mouse
//   resize W H              the window takes a new size in pixels (the screen shown stays)
//   back                    the back key
//   key [ctrl+][shift+][alt+]K  a key pressed with modifiers (a letter or a digit): key ctrl+z
//   background | foreground the app leaves for the background / comes back
//   screenshot FILE.png     the frame as it is shown
//   backdrop FILE.png       the same frame with every text left out (what lies behind the texts)
//   dump FILE               the running scene's node tree
//   settings FILE           every settings-store key with its value, sorted
//   quit
//
// Lines run as they are read, so a script can be typed or piped in. A bad line stops the run
// with its line number and the reason on stderr, and exit code 2.
#include <sys/stat.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "engine/touch.h"
#include "platform/headless.h"
#include "platform/instance_lock.h"
#include "platform/scene_names.h"

namespace platform {

namespace {
struct ScriptError {
    std::string reason;
};

bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

double number(const std::vector<std::string>& w, std::size_t i, const char* what) {
    double v = 0;
    if (i >= w.size() || !toNumber(w[i], v)) throw ScriptError{std::string("expected a number for ") + what};
    return v;
}

// A point: a number that a float holds.
float coordinate(const std::vector<std::string>& w, std::size_t i, const char* what) {
    const double v = number(w, i, what);
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) throw ScriptError{std::string(what) + " is too large"};
    return static_cast<float>(v);
}

// The most frames one line may ask for (a year and more of game time at 60 frames a second).
constexpr double kMaxFrames = INT_MAX;

// A duration in seconds whose frames an int counts.
double seconds(const std::vector<std::string>& w, std::size_t i) {
    const double s = number(w, i, "SECONDS");
    if (s < 0) throw ScriptError{"SECONDS must not be negative"};
    if (s * 60.0 > kMaxFrames)
        throw ScriptError{"SECONDS is too large (at most " + std::to_string(static_cast<long long>(kMaxFrames / 60.0)) + ")"};
    return s;
}

void expectCount(const std::vector<std::string>& w, std::size_t n, const char* usage) {
    if (w.size() != n) throw ScriptError{std::string("usage: ") + usage};
}

std::string restOfLine(const std::string& line, const std::string& command) {
    std::string rest = line.substr(line.find(command) + command.size());
    const auto b = rest.find_first_not_of(" \t");
    const auto e = rest.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : rest.substr(b, e - b + 1);
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
    if (!f) throw ScriptError{"cannot write " + path};
}

// Runs one line; returns false on "quit".
bool runLine(const std::string& line, HeadlessRuntime& rt) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    if (cmd == "wait") {
        expectCount(w, 2, "wait SECONDS");
        rt.wait(seconds(w, 1));
    } else if (cmd == "frames") {
        expectCount(w, 2, "frames N");
        const double n = number(w, 1, "N");
        if (n < 0 || n != std::floor(n)) throw ScriptError{"N must be a whole number of frames, 0 or more"};
        if (n > kMaxFrames) throw ScriptError{"N is too large (at most " + std::to_string(INT_MAX) + ")"};
        rt.frames(static_cast<int>(n));
    } else if (cmd == "tap" || cmd == "press" || cmd == "move" || cmd == "release") {
        expectCount(w, 3, (cmd + " X Y").c_str());
        const engine::Vec2 p(coordinate(w, 1, "X"), coordinate(w, 2, "Y"));
        if (cmd == "tap") rt.tap(p);
        else if (cmd == "press") rt.press(p);
        else if (cmd == "move") rt.move(p);
        else rt.release(p);
    } else if (cmd == "click") {
        expectCount(w, 3, "click PX PY");
        rt.click(coordinate(w, 1, "PX"), coordinate(w, 2, "PY"));
    } else if (cmd == "resize") {
        expectCount(w, 3, "resize W H");
        const double width = number(w, 1, "W"), height = number(w, 2, "H");
        if (width < 1 || height < 1 || width > 8192 || height > 8192 || width != std::floor(width) ||
            height != std::floor(height))
            throw ScriptError{"W and H must be whole numbers of pixels, 1 to 8192"};
        if (!rt.resize(static_cast<int>(width), static_cast<int>(height))) throw ScriptError{"cannot resize the view"};
    } else if (cmd == "drag") {
        expectCount(w, 6, "drag X1 Y1 X2 Y2 SECONDS");
        const engine::Vec2 a(coordinate(w, 1, "X1"), coordinate(w, 2, "Y1"));
        const engine::Vec2 b(coordinate(w, 3, "X2"), coordinate(w, 4, "Y2"));
        rt.drag(a, b, seconds(w, 5));
    } else if (cmd == "key") {
        expectCount(w, 2, "key [ctrl+][shift+][alt+]K");
        engine::KeyPress press;
        std::string rest = w[1];
        for (std::size_t plus; (plus = rest.find('+')) != std::string::npos; rest.erase(0, plus + 1)) {
            const std::string mod = rest.substr(0, plus);
            if (mod == "ctrl") press.ctrl = true;
            else if (mod == "shift") press.shift = true;
            else if (mod == "alt") press.alt = true;
            else throw ScriptError{"unknown modifier " + mod + " (ctrl, shift, alt)"};
        }
        if (rest.size() != 1 || !std::isalnum(static_cast<unsigned char>(rest[0])))
            throw ScriptError{"K must be one letter or digit"};
        press.key = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
        engine::Director::getInstance()->requestRedraw();
        engine::Director::getInstance()->getTouchDispatcher().keyPress(press);
    } else if (cmd == "back" || cmd == "background" || cmd == "foreground" || cmd == "quit") {
        expectCount(w, 1, cmd.c_str());
        if (cmd == "back") rt.back();
        else if (cmd == "background") rt.background();
        else if (cmd == "foreground") rt.foreground();
        else return false;
    } else if (cmd == "screenshot" || cmd == "backdrop" || cmd == "dump" || cmd == "settings") {
        const std::string file = restOfLine(line, cmd);
        if (file.empty()) throw ScriptError{"usage: " + cmd + " FILE"};
        if (cmd == "screenshot" || cmd == "backdrop") {
            if (!rt.screenshot(file, cmd == "backdrop")) throw ScriptError{"cannot write the screenshot " + file};
        } else {
            writeText(file, cmd == "dump" ? rt.dumpTree() : rt.dumpSettings());
        }
    } else {
        throw ScriptError{"unknown command '" + cmd + "'"};
    }
    return true;
}
}  // namespace

int runScript(std::istream& in, HeadlessRuntime& runtime, const std::string& scriptName) {
    std::string line;
    int number = 1;
    for (; std::getline(in, line); ++number) {
        try {
            if (!runLine(line, runtime)) return 0;
        } catch (const ScriptError& e) {
            std::cerr << scriptName << ":" << number << ": " << e.reason << "\n";
            return 2;
        }
        if (runtime.ended()) return 0;
    }
    // The end of the script, unless reading it failed (a stop signal interrupts a read too).
    if (in.bad() && !HeadlessRuntime::stopSignal()) {
        std::cerr << scriptName << ":" << number << ": the script cannot be read\n";
        return 2;
    }
    return 0;
}

namespace {
// A script given by name: anything that can be read line by line (a file, a pipe), never a folder.
bool openScript(const std::string& path, std::ifstream& file) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::cerr << "quandrix: --script: " << path << " is a directory, not a script\n";
        return false;
    }
    file.open(path);
    if (!file) {
        std::cerr << "cannot read the script " << path << "\n";
        return false;
    }
    return true;
}
}  // namespace

int runHeadless(const Options& options, const AppFactory& factory) {
    HeadlessRuntime::installStopHandlers();
    HeadlessRuntime runtime(options);
    if (!runtime.ok()) return 1;
    const std::string dataDir = engine::Files::writableDirectory();
    if (acquireInstanceLock(dataDir) == InstanceLockResult::HeldElsewhere) {
        std::cerr << "quandrix: another copy of the game is running on the data directory " << dataDir << "\n";
        return 2;
    }
    std::ifstream file;
    if (!options.script.empty() && options.script != "-" && !openScript(options.script, file)) return 2;
    if (!runtime.launch(factory)) {
        std::cerr << "the application did not start\n";
        return 1;
    }
    if (!options.scene.empty()) {
        std::string error;
        if (!openNamedScene(options.scene, error)) {
            std::cerr << "quandrix: --scene: " << error;
            return 2;
        }
        // Applied at the end of the next frame; a wheel opens in the frame after.
        runtime.frames(2);
    }
    int rc = 0;
    if (options.script.empty()) {
        // Without a script: a short run that shows the game starts and settles.
        if (options.soakEvents == 0) runtime.wait(1.0);
    } else if (options.script == "-") {
        rc = runScript(std::cin, runtime, "stdin");
    } else {
        rc = runScript(file, runtime, options.script);
    }
    if (rc == 0 && options.soakEvents != 0 && !runtime.ended())
        rc = runSoak(runtime, options.soakEvents, options.seed.value_or(1), options.soakLog);
    if (const int sig = HeadlessRuntime::stopSignal()) {
        // Every change is saved as it is made; a save that failed earlier is tried once more.
        engine::Settings::instance().flush();
        std::cerr << "quandrix: stopped by signal " << sig << "\n";
        return 128 + sig;
    }
    return rc;
}

}  // namespace platform
