// The random player: seeded random events against whatever scene is running, for finding
// crashes, sanitizer reports, stuck states and damaged stores that no planned test thought of.
//
// Each event is a few script lines (taps anywhere or on a node the scene shows, drags from a
// node, long presses, the back key, a trip to the background, waits short enough that taps land
// during cross-fades), written to the log before they are played: a run that crashes leaves a
// script that replays it (with the same --scene, --seed and starting stores). The player never
// presses back on the title screen, where it would end the game, nor during a scene change
// (which may be on its way to the title).
//
// At the end it prints one line to stdout:
//   soak: events N frames F scenes S (NAME COUNT, ...) stuck K
// A stuck state is a scene whose node tree did not change at all during 600 events in a row.
// Every 100,000 events it prints the process's memory to stderr (on Linux), so that a long run
// shows where its memory rose:
//   soak: event N scene NAME memory RSS kB (peak PEAK kB)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "platform/headless.h"
#include "platform/scene_names.h"
#include "platform/tree_dump.h"

namespace platform {

namespace {

constexpr long kStuckEvents = 600;
constexpr long kMemoryEvery = 100000;

// The resident and peak resident memory of this process in kB (0 where not known).
void memoryNow(long& resident, long& peak) {
    resident = peak = 0;
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) resident = std::atol(line.c_str() + 6);
        else if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
    }
#endif
}

struct Target {
    engine::Rect box;
};

bool shown(const engine::Node* n) {
    for (const engine::Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return n->getDisplayedOpacity() > 0;
}

// The nodes a finger could aim at: shown, on screen, neither tiny nor a whole background.
void collectTargets(engine::Node* n, const engine::Size& screen, std::vector<Target>& out) {
    if (!n || !n->isVisible()) return;
    const engine::Rect b = n->getWorldBoundingBox();
    const float cx = b.origin.x + b.size.width * 0.5f;
    const float cy = b.origin.y + b.size.height * 0.5f;
    if (shown(n) && b.size.width >= 4.f && b.size.height >= 4.f && b.size.width < 0.9f * screen.width &&
        b.size.height < 0.9f * screen.height && cx >= 0.f && cy >= 0.f && cx <= screen.width && cy <= screen.height)
        out.push_back({b});
    for (engine::Node* c : n->getChildren()) collectTargets(c, screen, out);
}

class RandomPlayer {
public:
    RandomPlayer(HeadlessRuntime& rt, long seed, const std::string& logPath)
        : rt_(rt), rng_(static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull + 1) {
        if (!logPath.empty()) log_.open(logPath, std::ios::trunc);
    }

    int run(long events) {
        if (log_) log_ << "# random player, " << events << " events\n";
        std::size_t lastSig = 0;
        long sameFor = 0;
        long done = 0;
        for (; done < events && !rt_.ended(); ++done) {
            const std::string scene = runningSceneName();
            ++visits_[scene];
            play(scene);
            if ((done + 1) % kMemoryEvery == 0) {
                long resident = 0, peak = 0;
                memoryNow(resident, peak);
                if (resident > 0)
                    std::cerr << "soak: event " << done + 1 << " scene " << runningSceneName() << " memory " << resident
                              << " kB (peak " << peak << " kB)\n";
            }
            const std::size_t sig = signature();
            if (sig == lastSig) {
                if (++sameFor == kStuckEvents) {
                    ++stuck_;
                    std::cerr << "soak: stuck in " << scene << " at event " << done << "\n";
                    if (log_) log_ << "# stuck in " << scene << "\n";
                }
            } else {
                sameFor = 0;
                lastSig = sig;
            }
        }
        if (log_) log_.flush();
        std::cout << "soak: events " << done << " frames " << engine::Director::getInstance()->getFrameCount()
                  << " scenes " << visits_.size() << " (";
        bool first = true;
        for (const auto& [name, count] : visits_) {
            std::cout << (first ? "" : ", ") << name << " " << count;
            first = false;
        }
        std::cout << ") stuck " << stuck_ << (rt_.ended() ? " ended" : "") << "\n";
        return 0;
    }

private:
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    std::size_t signature() const {
        engine::Scene* s = engine::Director::getInstance()->getRunningScene();
        return s ? std::hash<std::string>()(dumpNodeTree(s)) : 0;
    }

    std::string point(const engine::Vec2& p) const {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y));
        return buf;
    }

    engine::Vec2 anywhere() {
        const engine::Size s = engine::Director::getInstance()->getVisibleSize();
        const double w = s.width;
        const double h = s.height;
        return {static_cast<float>(uniform(0, w)), static_cast<float>(uniform(0, h))};
    }

    // A point on something the scene shows (a button, a piece), or anywhere when it shows nothing.
    engine::Vec2 onTarget() {
        engine::Director* d = engine::Director::getInstance();
        std::vector<Target> targets;
        if (engine::Scene* s = d->getRunningScene()) collectTargets(s, d->getVisibleSize(), targets);
        if (targets.empty()) return anywhere();
        const engine::Rect& b = targets[static_cast<std::size_t>(pick(static_cast<int>(targets.size())))].box;
        return {b.origin.x + b.size.width * static_cast<float>(uniform(0.2, 0.8)),
                b.origin.y + b.size.height * static_cast<float>(uniform(0.2, 0.8))};
    }

    void play(const std::string& scene) {
        std::ostringstream ev;
        const int roll = pick(100);
        if (roll < 38) {
            ev << "tap " << point(onTarget()) << "\n";
        } else if (roll < 56) {
            ev << "tap " << point(anywhere()) << "\n";
        } else if (roll < 66) {
            const engine::Vec2 a = roll < 62 ? onTarget() : anywhere();
            ev << "drag " << point(a) << " " << point(anywhere()) << " " << pick(40) / 60.0 << "\n";
        } else if (roll < 71) {
            const engine::Vec2 a = onTarget();
            ev << "press " << point(a) << "\nframes " << 30 + pick(60) << "\nrelease " << point(a) << "\n";
        } else if (roll < 78) {
            // Not on the title, nor while a scene change is under way (it may be to the title).
            engine::Director* d = engine::Director::getInstance();
            if (scene != "Inicio" && !d->isTransitionInProgress() && !d->isReplacementPending()) ev << "back\n";
        } else if (roll < 81) {
            ev << "background\nframes " << pick(30) << "\nforeground\n";
        }
        // Then a pause: often none or a frame or two (taps during cross-fades), sometimes long
        // enough for an animation, a timer or a scene change to finish.
        const int pause = pick(10);
        ev << "frames " << (pause < 4 ? pick(3) : pause < 8 ? pick(30) : 30 + pick(150)) << "\n";
        const std::string lines = ev.str();
        if (log_) {
            log_ << lines;
            log_.flush();
        }
        std::istringstream in(lines);
        runScript(in, rt_, "soak");
    }

    HeadlessRuntime& rt_;
    std::mt19937_64 rng_;
    std::ofstream log_;
    std::map<std::string, long> visits_;
    long stuck_ = 0;
};

}  // namespace

int runSoak(HeadlessRuntime& runtime, long events, long seed, const std::string& logPath) {
    RandomPlayer player(runtime, seed, logPath);
    return player.run(events);
}

}  // namespace platform
