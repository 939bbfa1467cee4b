// The headless runtime: the game with no display and no sound device, stepped in frames of
// exactly 1/60 s. Tests, automated play and bug recordings all drive the game through it.
//
// Input goes straight to the dispatcher between frames, as in the desktop loop (director.h), so a
// tap is: press now, one frame, release now. Frames are only drawn when a screenshot is asked
// for, unless drawEveryFrame is set.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/types.h"
#include "platform/options.h"
#include "platform/profiler.h"
#include "platform/views.h"

namespace platform {

/// Makes the application the program runs (the game, or the demo until the game exists).
using AppFactory = std::function<std::unique_ptr<engine::Application>()>;

/// Owns SDL (dummy video driver), an off-screen view and the application; steps frames.
class HeadlessRuntime {
public:
    /// Sets up SDL and the view; check ok().
    explicit HeadlessRuntime(const Options& options);
    ~HeadlessRuntime();
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;
    /// True when SDL and the view are ready.
    bool ok() const { return ok_; }
    /// Creates the application and runs its launch; false when it refuses to start.
    bool launch(const AppFactory& factory);

    /// Runs n frames of 1/60 s.
    void frames(int n);
    /// Advances the clock by seconds, rounded to whole frames.
    void wait(double seconds);
    /// A finger goes down at a point of the visible area (points, origin bottom-left).
    void press(const engine::Vec2& p);
    /// The finger moves.
    void move(const engine::Vec2& p);
    /// The finger goes up.
    void release(const engine::Vec2& p);
    /// Press, one frame, release.
    void tap(const engine::Vec2& p);
    /// Press at a, moves over `seconds` (one per frame), release at b.
    void drag(const engine::Vec2& a, const engine::Vec2& b, double seconds);
    /// The window takes a new size in pixels while the game runs; false when it cannot.
    bool resize(int width, int height);
    /// A tap at a pixel of the window (origin top-left, y down), mapped to points the way the
    /// desktop maps the mouse.
    void click(float px, float py);
    /// The back key (pressed and released).
    void back();
    /// A key pressed, held one frame, released.
    void key(engine::KeyCode key);
    /// The wheel turned at a point of the visible area, by whole or fractional notches.
    void wheel(const engine::Vec2& p, float notchesX, float notchesY);
    /// The app leaves for the background.
    void background();
    /// The app comes back.
    void foreground();
    /// Draws the frame and saves it as a PNG; false (with a reason on stderr) on failure.
    /// With withoutText, every label is left out of that one drawing (what lies behind the texts).
    bool screenshot(const std::string& path, bool withoutText = false);
    /// The running scene's node tree, one node a line.
    std::string dumpTree() const;
    /// Every settings-store key, KEY=VALUE, sorted.
    std::string dumpSettings() const;
    /// True once the application asked to end, or a stop signal came (see stopSignal).
    bool ended() const;
    /// SIGTERM or SIGINT once one arrived in a run that installed the stop handlers, else 0.
    static int stopSignal();
    /// Makes SIGTERM and SIGINT end the run at the end of the frame they arrive in (the stores
    /// are saved as the runtime closes), instead of being swallowed by SDL.
    static void installStopHandlers();
    /// The application.
    engine::Application* application() const { return app_.get(); }
    /// The view.
    SurfaceView* view() const { return view_.get(); }

private:
    // Delivers input between frames; the profiler counts its time in the next frame.
    template <typename Input>
    void deliver(Input&& input) {
        FrameProfiler::timeBeforeNextFrame(profiler_.get(), input);
    }

    Options options_;
    bool ok_ = false;
    bool inBackground_ = false;
    std::unique_ptr<SurfaceView> view_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<FrameProfiler> profiler_;
};

/// Plays a script (see runScript) and returns the exit code: 0, or 2 for a bad line.
int runScript(std::istream& in, HeadlessRuntime& runtime, const std::string& scriptName);

/// The random player: `events` seeded random events (see platform/soak.cpp), each written to
/// `logPath` as script lines before it is played, so the log replays the run. Returns 0.
int runSoak(HeadlessRuntime& runtime, long events, long seed, const std::string& logPath);

/// The whole headless program: options already parsed. Exit codes: 0, 1 when the game cannot
/// start, 2 for a bad script or option, or a second copy on the data directory, 128 + the
/// signal for SIGINT (130) and SIGTERM (143).
int runHeadless(const Options& options, const AppFactory& factory);

}  // namespace platform
