#include "platform/desktop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/review_prompt.h"
#include "engine/settings.h"
#include "engine/touch.h"
#include "platform/instance_lock.h"
#include "platform/keys.h"
#include "platform/profiler.h"
#include "platform/scene_names.h"
#include "platform/window_behaviour.h"

namespace platform {

namespace {
// Longest step handed to the game: a stall (a dragged window, a message box) must not
// make everything jump.
constexpr double kMaxStep = 0.1;
constexpr int kMouseFinger = 0;
// Frame interval of a screen whose only motion is endless (see pace).
constexpr double kAmbientInterval = 1.0 / 8.0;

class DesktopLoop {
public:
    DesktopLoop(WindowView& view, engine::Application& app, FrameProfiler* profiler, WindowMemory& memory)
        : view_(view), app_(app), profiler_(profiler), memory_(memory) {}

    int run() {
        engine::Director* d = engine::Director::getInstance();
        // A frame in which nothing can have changed is not drawn again: a still screen costs
        // next to nothing.
        d->setSkipsStillFrames(true);
        double last = engine::Clock::monotonicSeconds();
        while (!quit_ && !d->hasEnded()) {
            // What the events set off (a tap's new scene) belongs to the frame the player waits on.
            FrameProfiler::timeBeforeNextFrame(profiler_, [this] { handleEvents(); });
            if (quit_) break;
            const double now = engine::Clock::monotonicSeconds();
            double dt = now - last;
            last = now;
            if (!d->isAnimating() || resetClock_) {
                dt = d->getAnimationInterval();
                resetClock_ = false;
            }
            d->mainLoop(static_cast<float>(std::min(dt, kMaxStep)), d->isAnimating());
            if (profiler_) profiler_->record();
            showMessageBoxes();
            pace(now);
        }
        return 0;
    }

private:
    // Mouse positions come in window coordinates, which differ from drawable pixels on a
    // high-density display; the director maps pixels to the running scene's points through the
    // same fit the scene is drawn with (so a click lands on what is drawn after a resize too).
    engine::Vec2 toPoints(int x, int y) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(view_.window(), &w, &h);
        if (w <= 0 || h <= 0) return {};
        const engine::Size px = view_.frameSize();
        return engine::Director::getInstance()->convertFromPixels(static_cast<float>(x) * px.width / static_cast<float>(w),
                                                                  static_cast<float>(y) * px.height / static_cast<float>(h));
    }

    engine::Vec2 fingerToPoints(float nx, float ny) const {
        const engine::Size px = view_.frameSize();
        return engine::Director::getInstance()->convertFromPixels(nx * px.width, ny * px.height);
    }

    // The window took a new shape: the director fits the scene shown into it (and maps clicks
    // through the same fit) from the next drawing on; draw once now so the window never shows a
    // stretched or stale frame, whatever the loop does while idle.
    void resized() {
        if (!background_) engine::Director::getInstance()->drawFrame();
    }

    void toBackground() {
        if (background_) return;
        background_ = true;
        engine::Director::getInstance()->getTouchDispatcher().cancelAll();
        mouseDown_ = false;
        app_.applicationDidEnterBackground();
    }

    void toForeground() {
        if (!background_) return;
        background_ = false;
        resetClock_ = true;
        app_.applicationWillEnterForeground();
    }

    void handleEvents() {
        engine::TouchDispatcher& td = engine::Director::getInstance()->getTouchDispatcher();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // Input is delivered here, outside the frame, and window changes need the frame
            // shown again: either way the next frame is drawn.
            engine::Director::getInstance()->requestRedraw();
            switch (e.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT:
                memory_.onWindowEvent(e.window);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    toBackground();
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    toForeground();
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    resized();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !background_) {
                    mouseDown_ = true;
                    td.touchBegan(kMouseFinger, toPoints(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) td.touchMoved(kMouseFinger, toPoints(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ && e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = false;
                    td.touchEnded(kMouseFinger, toPoints(e.button.x, e.button.y));
                }
                break;
            // Real touch screens: finger ids offset so they never clash with the mouse.
            case SDL_FINGERDOWN:
                td.touchBegan(1 + static_cast<int>(e.tfinger.fingerId % 1000), fingerToPoints(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                td.touchMoved(1 + static_cast<int>(e.tfinger.fingerId % 1000), fingerToPoints(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                td.touchEnded(1 + static_cast<int>(e.tfinger.fingerId % 1000), fingerToPoints(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (background_) break;
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                td.scroll(toPoints(mx, my), wheelDrag(flip * e.wheel.preciseX, flip * e.wheel.preciseY));
                break;
            }
            case SDL_KEYDOWN: {
                if (isFullscreenToggle(e.key)) {
                    toggleFullscreen(view_.window());
                    break;
                }
                const engine::KeyCode key = keyFromSdl(e.key.keysym.sym, e.key.keysym.mod);
                if (key != engine::KeyCode::Other && !e.key.repeat && !background_) td.keyEvent(key, false);
                break;
            }
            case SDL_KEYUP: {
                const engine::KeyCode key = keyFromSdl(e.key.keysym.sym, e.key.keysym.mod);
                if (key != engine::KeyCode::Other) td.keyEvent(key, true);
                break;
            }
            default: break;
            }
        }
    }

    // Message boxes are queued by the game and shown here, between frames, so the game never
    // blocks inside its own code; the clock is reset afterwards so the wait is not a time jump.
    void showMessageBoxes() {
        for (const auto& box : engine::Device::takePendingMessageBoxes()) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box.title.c_str(), box.message.c_str(), view_.window());
            resetClock_ = true;
        }
    }

    // A screen left alone with only endless motion (a pulsing button, a walker) is stepped at a
    // lower rate: it idles at a small part of a core. Any input wakes the loop at once.
    void pace(double frameStart) {
        engine::Director* d = engine::Director::getInstance();
        const bool ambient = d->lastFrameWasAmbient() && !background_;
        const double interval = ambient ? std::max(kAmbientInterval, d->getAnimationInterval()) : d->getAnimationInterval();
        const double spent = engine::Clock::monotonicSeconds() - frameStart;
        const double idle = background_ ? 0.05 : interval - spent;
        if (idle <= 0.0005) return;
        if (ambient) SDL_WaitEventTimeout(nullptr, static_cast<int>(idle * 1000.0));
        else SDL_Delay(static_cast<Uint32>(idle * 1000.0));
    }

    WindowView& view_;
    engine::Application& app_;
    FrameProfiler* profiler_;
    WindowMemory& memory_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    bool resetClock_ = false;
};
}  // namespace

namespace {
const char* const kNoDisplay = "no display: set DISPLAY or use --headless\n";

// SDL falls back on drivers that draw nowhere when no display answers; a desktop run on one
// would go on invisibly until killed. Those are for --headless only.
bool drawsNowhere(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool noDisplayVariables() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0');
}
}  // namespace

int runDesktop(const Options& options, const AppFactory& factory) {
    // Touch screens must not also produce mouse clicks (every tap would arrive twice).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With no display named, the window systems' libraries would only add their own complaints
    // to ours; a console display driver can still be asked for by name (SDL_VIDEODRIVER).
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (noDisplayVariables() && (driver == nullptr || *driver == '\0')) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    if (drawsNowhere(SDL_GetCurrentVideoDriver())) {
        std::fputs(kNoDisplay, stderr);
        SDL_Quit();
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    // Without a sound card this says so once and records instead: the game still runs.
    engine::Audio::instance().useMixerBackend();
    engine::ReviewPrompt::setUsesMessageBox(true);
    applyCommonOptions(options);
    if (acquireInstanceLock(engine::Files::writableDirectory()) == InstanceLockResult::HeldElsewhere) {
        // The game is already open on this progress: say so, and leave it to that window.
        tellAnotherCopyIsRunning(engine::Files::writableDirectory());
        engine::Audio::instance().shutdown();
        IMG_Quit();
        SDL_Quit();
        return 0;
    }

    std::unique_ptr<WindowView> window;
    std::unique_ptr<WindowMemory> memory;
    engine::View::setFactory([&](const std::string& title) -> engine::View* {
        if (!window) {
            const WindowPlacement place = chooseWindowPlacement(options.width, options.height, options.sizeGiven);
            window = place.centred ? std::make_unique<WindowView>(place.rect.w, place.rect.h, title)
                                   : std::make_unique<WindowView>(place.rect.w, place.rect.h, title, place.rect.x, place.rect.y);
            if (window->ok()) {
                memory = std::make_unique<WindowMemory>(window->window(), place);
                dressWindow(window->window(), place);
            }
        }
        return window->ok() ? window.get() : nullptr;
    });

    int rc = 1;
    {
        std::unique_ptr<engine::Application> app = factory();
        std::string error;
        if (app && app->applicationDidFinishLaunching() && window && window->ok()) {
            if (!options.scene.empty() && !openNamedScene(options.scene, error)) {
                std::fprintf(stderr, "quandrix: --scene: %s", error.c_str());
                rc = 2;
            } else {
                // A profile that cannot be written leaves the game running unprofiled.
                const std::unique_ptr<FrameProfiler> profiler = FrameProfiler::start(options.profile);
                DesktopLoop loop(*window, *app, profiler.get(), *memory);
                rc = loop.run();
                memory->save();
            }
        } else {
            std::fprintf(stderr, "the application did not start\n");
        }
        engine::Director::reset();
        app.reset();
    }
    engine::Audio::instance().shutdown();
    engine::Settings::instance().close();
    engine::View::setFactory(nullptr);
    window.reset();
    IMG_Quit();
    SDL_Quit();
    return rc;
}

}  // namespace platform
