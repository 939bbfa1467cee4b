/*
 * Runs an application with no window, on a clock its caller steps by hand. Each frame advances the
 * game by a fixed 1/60 second, however long it really took, so timing does not depend on the
 * machine's speed. Launch refuses to go on unless the constructor succeeded; after that the input
 * methods pass touches and keys to the director's dispatcher, and frames or wait moves the game
 * on. A stop signal ends stepping early, so the run can wind down through the destructor.
 */
#include "platform/headless.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <sstream>

#include <SDL_image.h>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/touch.h"
#include "platform/keys.h"
#include "platform/tree_dump.h"

namespace platform {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFingerId = 0;

// 0 means no signal yet. The handler only stores the number, as little else is allowed inside a
// signal handler; frames and ended poll it.
volatile std::sig_atomic_t g_stopSignal = 0;

extern "C" void onStopSignal(int sig) { g_stopSignal = sig; }
}  // namespace

int HeadlessRuntime::stopSignal() { return g_stopSignal; }

void HeadlessRuntime::installStopHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a script read from a pipe that blocks is interrupted too.
    sa.sa_flags = 0;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// The hints must come before SDL_Init, which picks its drivers and signal handling from them. On
// an early return ok_ stays false, and launch then refuses to run.
HeadlessRuntime::HeadlessRuntime(const Options& options) : options_(options) {
    engine::Audio::instance().useRecordingBackend();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // SDL would turn SIGINT and SIGTERM into a quit event that no headless run ever reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    applyCommonOptions(options_);
    view_ = std::make_unique<SurfaceView>(options_.width, options_.height, "Quandrix");
    if (!view_->ok()) return;
    SurfaceView* v = view_.get();
    // Every request gets this one view, lent as a bare pointer; view_ keeps ownership, so the
    // destructor clears the factory before freeing the view.
    engine::View::setFactory([v](const std::string&) -> engine::View* { return v; });
    ok_ = true;
}

HeadlessRuntime::~HeadlessRuntime() {
    profiler_.reset();
    app_.reset();
    engine::Director::reset();
    engine::Audio::instance().shutdown();
    engine::Settings::instance().close();
    engine::View::setFactory(nullptr);
    view_.reset();
    IMG_Quit();
    SDL_Quit();
}

bool HeadlessRuntime::launch(const AppFactory& factory) {
    if (!ok_) return false;
    app_ = factory();
    if (!app_) return false;
    if (!app_->applicationDidFinishLaunching()) return false;
    profiler_ = FrameProfiler::start(options_.profile);
    // Unlike a desktop run, which carries on unprofiled, a requested profile that cannot be
    // started fails the launch.
    if (!options_.profile.empty() && !profiler_) return false;
    // The first scene is applied by the first frame's replacement step.
    frames(1);
    return true;
}

void HeadlessRuntime::frames(int n) {
    engine::Director* d = engine::Director::getInstance();
    for (int i = 0; i < n && !d->hasEnded() && !g_stopSignal; ++i) {
        d->mainLoop(kFrame, options_.drawEveryFrame);
        if (profiler_) profiler_->record();
    }
}

// Rounded to whole frames: 0.5 seconds runs 30, and 0.005 seconds runs none.
void HeadlessRuntime::wait(double seconds) { frames(static_cast<int>(std::llround(seconds * 60.0))); }

void HeadlessRuntime::press(const engine::Vec2& p) {
    engine::Director::getInstance()->requestRedraw();
    deliver([&] { engine::Director::getInstance()->getTouchDispatcher().touchBegan(kFingerId, p); });
}

void HeadlessRuntime::move(const engine::Vec2& p) {
    engine::Director::getInstance()->requestRedraw();
    deliver([&] { engine::Director::getInstance()->getTouchDispatcher().touchMoved(kFingerId, p); });
}

void HeadlessRuntime::release(const engine::Vec2& p) {
    engine::Director::getInstance()->requestRedraw();
    deliver([&] { engine::Director::getInstance()->getTouchDispatcher().touchEnded(kFingerId, p); });
}

// The frame in between lets the game see the finger held down. None follows the release, so the
// caller must step on to see later effects.
void HeadlessRuntime::tap(const engine::Vec2& p) {
    press(p);
    frames(1);
    release(p);
}

// At least one move is made, even for 0 seconds; 0.25 seconds gives 15. Each point is worked out
// from a, so rounding does not build up, and the last move lands on b before the release.
void HeadlessRuntime::drag(const engine::Vec2& a, const engine::Vec2& b, double seconds) {
    const int n = std::max(1, static_cast<int>(std::llround(seconds * 60.0)));
    press(a);
    for (int i = 1; i <= n; ++i) {
        frames(1);
        const float t = static_cast<float>(i) / static_cast<float>(n);
        move(a + (b - a) * t);
    }
    release(b);
}

bool HeadlessRuntime::resize(int width, int height) { return view_ && view_->resize(width, height); }

void HeadlessRuntime::click(float px, float py) { tap(engine::Director::getInstance()->convertFromPixels(px, py)); }

void HeadlessRuntime::back() {
    engine::Director::getInstance()->requestRedraw();
    engine::TouchDispatcher& td = engine::Director::getInstance()->getTouchDispatcher();
    deliver([&] {
        td.keyEvent(engine::KeyCode::Back, false);
        td.keyEvent(engine::KeyCode::Back, true);
    });
}

// A frame passes while the key is down, whereas back sends both halves in one delivery.
void HeadlessRuntime::key(engine::KeyCode key) {
    engine::Director::getInstance()->requestRedraw();
    engine::TouchDispatcher& td = engine::Director::getInstance()->getTouchDispatcher();
    deliver([&] { td.keyEvent(key, false); });
    frames(1);
    deliver([&] { td.keyEvent(key, true); });
}

void HeadlessRuntime::wheel(const engine::Vec2& p, float notchesX, float notchesY) {
    engine::Director::getInstance()->requestRedraw();
    deliver([&] { engine::Director::getInstance()->getTouchDispatcher().scroll(p, wheelDrag(notchesX, notchesY)); });
}

// Repeated calls do nothing. Touches are cancelled before the application is told, so none is
// still held during the pause.
void HeadlessRuntime::background() {
    if (inBackground_ || !app_) return;
    inBackground_ = true;
    engine::Director::getInstance()->getTouchDispatcher().cancelAll();
    app_->applicationDidEnterBackground();
}

void HeadlessRuntime::foreground() {
    if (!inBackground_ || !app_) return;
    inBackground_ = false;
    app_->applicationWillEnterForeground();
}

bool HeadlessRuntime::screenshot(const std::string& path, bool withoutText) {
    // The switch affects all labels, so it is turned off again straight after the drawing, before
    // any failure can return.
    engine::Label::setAllLeftOut(withoutText);
    engine::Director::getInstance()->drawFrame();
    engine::Label::setAllLeftOut(false);
    SDL_Surface* pixels = view_->readPixels();
    if (!pixels) return false;
    const int rc = IMG_SavePNG(pixels, path.c_str());
    SDL_FreeSurface(pixels);
    if (rc != 0) {
        std::fprintf(stderr, "cannot save %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

// Gives an empty string when no scene is running.
std::string HeadlessRuntime::dumpTree() const {
    engine::Scene* s = engine::Director::getInstance()->getRunningScene();
    return s ? dumpNodeTree(s) : std::string();
}

std::string HeadlessRuntime::dumpSettings() const {
    std::ostringstream out;
    for (const auto& [k, v] : engine::Settings::instance().all()) out << k << '=' << v << '\n';
    return out.str();
}

bool HeadlessRuntime::ended() const { return g_stopSignal || engine::Director::getInstance()->hasEnded(); }

}  // namespace platform
