// The director: owns the running scene, the frame loop, and the engine-wide managers.
//
// Screen and design resolution
// - The design resolution is 960 x 640 with a fixed-height policy: the visible height is always
//   640 points and the visible width is 640 x the window's aspect ratio, but never narrower than
//   4:3 (853.3 points): the game is laid out for landscape, so a narrower (or portrait) window
//   shows the 4:3 layout letterboxed, with black bands above and below. The visible origin is
//   (0, 0) and the window size in points equals the visible size.
// - A scene keeps the layout size it was built for (Scene::getLayoutSize). When the window
//   changes shape while it is shown, the scene is scaled to fit the window and centred (black
//   bands where the shapes differ) and touches are mapped through the same fit, until the next
//   scene, built for the new shape, replaces it. Meanwhile the visible size stays the shown
//   scene's, so a popup opened on it is laid out to match; a scene being built (from its init
//   to the end of that frame) sees the window's new shape.
// - The content scale factor is the number of texture pixels per point for textures taken by
//   sprites AFTER it is set: a sprite's content size is its texture's pixel size divided by the
//   factor at the time the sprite takes the texture. Labels lay out at their nominal point size.
//   Default 1.
//
// Input is not a step of the frame: the platform loops hand touches, keys and lifecycle events to
// the touch dispatcher and the application as they read them, between two calls of mainLoop
// (the desktop loop polls its events just before each frame, the headless runtime injects them
// between frames). A handler therefore sees what the last frame left, runs before everything
// of the next frame, and getFrameCount() during it is the last frame's number.
//
// Frame order (one call of mainLoop):
//   1. the main-thread queue
//   2. actions, in the order they were run
//   3. per-frame updates
//   4. timers, in scheduling order
//   5. a pending scene replacement, and the progress of a running transition
//   6. drawing (when asked)
//   7. draining the autorelease pool
//
// Scene replacement is deferred to step 5 of the frame in which it was asked, so the handler that
// asked keeps running against the old scene. The new scene is built (init) by the caller first.
// - Direct: old exitTransitionDidStart, old onExit, old cleanup and release, new onEnter,
//   new onEnterTransitionDidFinish, all in that step.
// - Cross-fade of d seconds: old exitTransitionDidStart, then new onEnter; both scenes are drawn
//   (the new one fading in over the old, which is shown as it was at the fade's first drawn
//   frame, held still) and both keep running for d seconds; then old onExit,
//   old cleanup and release, and only then new onEnterTransitionDidFinish. The running scene
//   during the fade is the new one. Touches are not delivered while a transition runs.
// - Asking for another replacement while one is pending replaces the pending one.
//
// Stopping the frame loop (app in the background) makes mainLoop do nothing but drain the
// main-thread queue; the first frame after a restart never includes the paused time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/action_manager.h"
#include "engine/ref.h"
#include "engine/scheduler.h"
#include "engine/types.h"

namespace engine {

class Renderer;
class Scene;
class TextureCache;
class TouchDispatcher;
class View;

/// A scene replacement as recorded for tests.
struct SceneChange {
    uint64_t frame;          ///< frame in which it was applied
    std::string from, to;    ///< the scenes' names, or their type names when unnamed ("" for none)
    float fadeSeconds;       ///< 0 for a direct replacement
};

/// Engine-wide coordinator; use Director::getInstance().
class Director {
public:
    /// The one director.
    static Director* getInstance();
    /// Destroys the director and everything it owns (tests start each case fresh with this).
    static void reset();

    // ---- view and resolution -----------------------------------------------------------
    /// Gives the director its view (not owned; the platform keeps it alive).
    void setView(View* view);
    /// The view, or null before one is set.
    View* getView() const { return view_; }
    /// Sets the design resolution; only the fixed-height policy exists.
    void setDesignResolutionSize(float width, float height);
    /// The design size (960 x 640 by default).
    Size getDesignResolutionSize() const { return design_; }
    /// The visible area in points: the layout size of the running scene (what its popups are
    /// laid out for, whatever shape the window has taken since it was built), or, while a new
    /// scene is being built (from its Scene::init to the end of that frame) or before any scene
    /// runs, the window's own (getWindowVisibleSize).
    Size getVisibleSize() const;
    /// The window's visible area in points: height = design height, width follows the window's
    /// aspect (at least 4:3). A scene built now is laid out for this.
    Size getWindowVisibleSize() const;
    /// Called by Scene::init: until the end of this frame, getVisibleSize tells the window's
    /// shape, for the scene being built and everything it builds.
    void beginSceneLayout() { buildingScene_ = true; }
    /// The narrowest aspect (width / height) a layout is made for.
    static constexpr float MIN_ASPECT = 4.f / 3.f;
    /// Where a layout of the given size in points is drawn in the window: the largest centred
    /// rectangle of its shape, in pixels (origin top-left).
    Rect viewportFor(const Size& layout) const;
    /// Frame pixels per point of what getVisibleSize describes, fitted to the window.
    float getPixelsPerPoint() const;
    /// The visible area's bottom-left corner (always (0, 0) under the fixed-height policy).
    Vec2 getVisibleOrigin() const { return {0.f, 0.f}; }
    /// The window size in points (equal to the visible size).
    Size getWinSize() const { return getVisibleSize(); }
    /// The window's drawable size in pixels (the design size when there is no view).
    Size getFrameSize() const;
    /// Sets the content scale factor (see the header comment).
    void setContentScaleFactor(float factor);
    /// The content scale factor.
    float getContentScaleFactor() const { return contentScale_; }
    /// Sets the requested frame interval (seconds); the desktop runtime paces frames by it.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    /// The requested frame interval.
    double getAnimationInterval() const { return interval_; }
    /// Switches the frame-statistics overlay (we draw none; the flag is kept for the game).
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    /// Converts a point in window pixels (origin top-left, y down) to points of the running
    /// scene's layout (through the same fit it is drawn with; points outside it fall in the bands).
    Vec2 convertFromPixels(float px, float py) const;

    // ---- scenes ------------------------------------------------------------------------
    /// Runs the first scene, without a transition (applied in the next frame's step 5).
    void runWithScene(Scene* scene);
    /// Replaces the running scene at once (deferred to step 5 of this frame).
    void replaceScene(Scene* scene);
    /// Replaces the running scene with a cross-fade of the given seconds.
    void replaceSceneWithFade(Scene* scene, float seconds = 0.5f);
    /// The running scene (the incoming one during a fade), or null.
    Scene* getRunningScene() const;
    /// The scene fading out during a cross-fade, or null.
    Scene* getOutgoingScene() const { return outgoing_; }
    /// True while a cross-fade runs.
    bool isTransitionInProgress() const { return outgoing_ != nullptr; }
    /// True while a replacement waits for step 5.
    bool isReplacementPending() const { return pending_ != nullptr; }
    /// The replacements applied so far, in order: the most recent ones, at most 1000 (at least
    /// 750 once that many were applied).
    const std::vector<SceneChange>& sceneChanges() const { return changes_; }
    /// Scene replacements applied so far (never wraps in practice).
    uint64_t sceneChangeCount() const { return changeCount_; }

    // ---- frame loop ----------------------------------------------------------------------
    /// Runs one frame of dt seconds; draws when `draw` is true and a view exists.
    void mainLoop(float dt, bool draw);
    /// Draws the current state without stepping (screenshots).
    void drawFrame();
    /// Stops stepping and drawing (background).
    void stopAnimation();
    /// Restarts them (foreground).
    void startAnimation();
    /// True unless stopped.
    bool isAnimating() const { return animating_; }
    /// Number of the current (or last) frame; frames count from 1.
    uint64_t getFrameCount() const { return frame_; }
    /// Asks the application to end (the platform quits its loop).
    void end() { ended_ = true; }
    /// True once end() was called.
    bool hasEnded() const { return ended_; }
    /// Queues fn to run on the main thread at the start of the next frame; callable from any thread.
    void runOnMainThread(std::function<void()> fn);
    /// Where the last frame's time went, in microseconds (zeros for a step not run).
    struct FrameTimes {
        double input = 0;    ///< input and the main-thread queue
        double update = 0;   ///< actions and per-frame updates
        double timers = 0;   ///< timers and the scene replacement
        double draw = 0;     ///< building and rasterising the frame
        double present = 0;  ///< handing it to the view
        bool drawn = false;  ///< whether the frame was drawn
    };
    /// The timings of the last mainLoop (or drawFrame, for its draw and present).
    const FrameTimes& lastFrameTimes() const { return times_; }

    /// Still frames: when on, mainLoop(dt, true) draws only a frame in which something could
    /// have changed what is shown: input or queued work ran, an action or a timer or per-frame
    /// update was scheduled, a scene was replaced or is fading, or requestRedraw() was called
    /// (the platform does for input it delivers itself and for window changes). Any other frame
    /// would draw exactly the pixels of the last one shown, so it is skipped. Off by default.
    void setSkipsStillFrames(bool on) { skipsStill_ = on; }
    bool skipsStillFrames() const { return skipsStill_; }
    /// The next frame is drawn even if it is still.
    void requestRedraw() { redraw_ = prompted_ = true; }
    /// True when the last mainLoop skipped its drawing as a still frame.
    bool lastFrameWasSkipped() const { return skipped_; }
    /// True when the last frame was ambient: no input or queued work, no scene change or fade,
    /// no action under way but endless ones (pulses, walkers), and no per-frame update that
    /// noted motion under way (other per-frame updates and timers may run). Such a screen is only idling, and the platform may step it at a lower rate
    /// (each frame still steps the time that passed, so nothing runs slower).
    bool lastFrameWasAmbient() const { return ambient_; }
    /// Said by a per-frame update that moves something under way (a spinning wheel, a list
    /// gliding on): this frame and the next are not ambient.
    void noteMotionUnderWay() { prompted_ = true; }

    // ---- managers ------------------------------------------------------------------------
    ActionManager& getActionManager() { return actions_; }
    Scheduler& getScheduler() { return scheduler_; }
    TouchDispatcher& getTouchDispatcher() { return *touch_; }
    TextureCache& getTextureCache() { return *textures_; }
    /// The renderer of the view, or null.
    Renderer* getRenderer() const;

private:
    Director();
    ~Director();
    void applyPendingScene(float dt);
    void finishTransition();
    void drawScenes();
    void drawScene(Renderer& r, Scene* scene, float opacity);
    // A cross-fade's frame: the outgoing scene (held still) mixed with the incoming one.
    void drawFade(Renderer& r);

    View* view_ = nullptr;
    Size design_{960.f, 640.f};
    float contentScale_ = 1.f;
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool buildingScene_ = false;
    uint64_t frame_ = 0;

    Scene* running_ = nullptr;   // retained
    Scene* outgoing_ = nullptr;  // retained during a fade
    Scene* pending_ = nullptr;   // retained
    float pendingFade_ = 0.f;
    float fadeDuration_ = 0.f;
    double fadeElapsed_ = 0.0;
    uint64_t fadeStartFrame_ = 0;
    std::vector<SceneChange> changes_;
    uint64_t changeCount_ = 0;  // replacements ever applied
    bool finishedScene_ = false;  // a scene was let go this frame
    FrameTimes times_;
    bool skipsStill_ = false;
    bool redraw_ = true;
    bool skipped_ = false;
    bool ambient_ = false;
    bool prompted_ = false;  // requestRedraw since the last frame

    std::mutex mainQueueMutex_;
    std::vector<std::function<void()>> mainQueue_;

    ActionManager actions_;
    Scheduler scheduler_;
    std::unique_ptr<TouchDispatcher> touch_;
    std::unique_ptr<TextureCache> textures_;
};

}  // namespace engine
