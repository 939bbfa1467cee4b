#include "engine/director.h"

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/clock.h"
#include "engine/picture_preloader.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "engine/view.h"

namespace engine {

namespace {
Director* g_director = nullptr;
// Scene replacements sceneChanges() remembers at most.
constexpr std::size_t kChangesKept = 1000;
// Pixels of pictures no scene shows any more kept when a scene goes (the most recent ones), so
// that going back and forth between two scenes does not load their pictures again each time.
constexpr std::size_t kUnusedTextureBytes = std::size_t{16} << 20;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::reset() {
    if (!g_director) return;
    Director* d = g_director;
    // Tear the scenes down while the managers still exist; their nodes unregister as they go.
    d->actions_.removeAll();
    d->scheduler_.clear();
    Scene* scenes[3] = {d->running_, d->outgoing_, d->pending_};
    d->running_ = d->outgoing_ = d->pending_ = nullptr;
    for (Scene* s : scenes)
        if (s) {
            if (s->isRunning()) s->onExit();
            s->cleanup();
            s->release();
        }
    AutoreleasePool::drain();
    d->actions_.removeAll();
    d->touch_->clear();
    d->textures_->removeAll();
    AutoreleasePool::drain();
    g_director = nullptr;
    delete d;
}

Director::Director() : touch_(std::make_unique<TouchDispatcher>()), textures_(std::make_unique<TextureCache>()) {}

Director::~Director() = default;

void Director::setView(View* view) { view_ = view; }

void Director::setDesignResolutionSize(float width, float height) { design_ = {width, height}; }

Size Director::getFrameSize() const { return view_ ? view_->frameSize() : design_; }

Size Director::getVisibleSize() const {
    if (running_ && !buildingScene_) return running_->getLayoutSize();
    return getWindowVisibleSize();
}

Size Director::getWindowVisibleSize() const {
    const Size frame = getFrameSize();
    if (frame.height <= 0.f || frame.width <= 0.f) return design_;
    return {design_.height * std::max(frame.width / frame.height, MIN_ASPECT), design_.height};
}

Rect Director::viewportFor(const Size& layout) const {
    const Size frame = getFrameSize();
    if (layout.width <= 0.f || layout.height <= 0.f || frame.width <= 0.f || frame.height <= 0.f)
        return {0.f, 0.f, frame.width, frame.height};
    const float s = std::min(frame.width / layout.width, frame.height / layout.height);
    const float w = layout.width * s, h = layout.height * s;
    return {(frame.width - w) * 0.5f, (frame.height - h) * 0.5f, w, h};
}

float Director::getPixelsPerPoint() const {
    const Size visible = getVisibleSize();
    const Rect vp = viewportFor(visible);
    return visible.height > 0.f ? vp.size.height / visible.height : 1.f;
}

void Director::setContentScaleFactor(float factor) {
    if (factor > 0.f && std::isfinite(factor)) contentScale_ = factor;
}

Vec2 Director::convertFromPixels(float px, float py) const {
    const Size layout = running_ ? running_->getLayoutSize() : getWindowVisibleSize();
    const Rect vp = viewportFor(layout);
    if (vp.size.width <= 0.f || vp.size.height <= 0.f) return {px, py};
    return {(px - vp.origin.x) * layout.width / vp.size.width,
            (vp.origin.y + vp.size.height - py) * layout.height / vp.size.height};
}

Renderer* Director::getRenderer() const { return view_ ? &view_->renderer() : nullptr; }

// ---- scenes --------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) { replaceSceneWithFade(scene, 0.f); }

void Director::replaceSceneWithFade(Scene* scene, float seconds) {
    if (!scene) return;
    scene->retain();
    if (pending_) pending_->release();
    pending_ = scene;
    pendingFade_ = std::max(0.f, seconds);
}

Scene* Director::getRunningScene() const { return running_; }

void Director::applyPendingScene(float dt) {
    // A running fade advances first; a replacement asked for during a fade waits for its end.
    if (outgoing_) {
        fadeElapsed_ += static_cast<double>(dt);
        if (fadeStartFrame_ < frame_ && fadeElapsed_ >= static_cast<double>(fadeDuration_) - 1e-4) finishTransition();
        if (outgoing_) return;
    }
    if (!pending_) return;
    Scene* next = pending_;
    pending_ = nullptr;
    Scene* old = running_;
    const float fade = old ? pendingFade_ : 0.f;
    const auto label = [](const Scene* s) -> std::string {
        if (!s) return "";
        return s->getName().empty() ? s->typeName() : s->getName();
    };
    // The record is for tests: a long game keeps only its recent replacements.
    if (changes_.size() >= kChangesKept) changes_.erase(changes_.begin(), changes_.begin() + kChangesKept / 4);
    changes_.push_back({frame_, label(old), label(next), fade});
    ++changeCount_;

    if (fade <= 0.f) {
        if (old) {
            old->onExitTransitionDidStart();
            old->onExit();
            old->cleanup();
        }
        running_ = next;
        if (old) old->release();
        finishedScene_ = old != nullptr;
        next->onEnter();
        next->onEnterTransitionDidFinish();
        return;
    }
    old->onExitTransitionDidStart();
    // A still left from a fade that ended this frame shows the scene before this one.
    if (Renderer* r = getRenderer()) r->dropStill();
    outgoing_ = old;
    running_ = next;
    fadeDuration_ = fade;
    fadeElapsed_ = 0.0;
    fadeStartFrame_ = frame_;
    next->onEnter();
}

void Director::finishTransition() {
    Scene* old = outgoing_;
    outgoing_ = nullptr;
    old->onExit();
    old->cleanup();
    old->release();
    finishedScene_ = true;
    if (running_) running_->onEnterTransitionDidFinish();
}

// ---- frame loop ------------------------------------------------------------------------------

void Director::runOnMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainQueueMutex_);
    mainQueue_.push_back(std::move(fn));
}

void Director::mainLoop(float dt, bool draw) {
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard<std::mutex> lock(mainQueueMutex_);
        queued.swap(mainQueue_);
    }
    if (!animating_) {
        if (!queued.empty()) redraw_ = true;
        for (auto& fn : queued) fn();
        AutoreleasePool::drain();
        buildingScene_ = false;
        return;
    }
    ++frame_;
    times_ = FrameTimes{};
    double t0 = Clock::monotonicSeconds();
    const auto lap = [&t0] {
        const double t = Clock::monotonicSeconds();
        const double us = (t - t0) * 1e6;
        t0 = t;
        return us;
    };
    // Whether anything this frame may change what is shown (see setSkipsStillFrames).
    const uint64_t changesBefore = changeCount_;
    const bool prompted = prompted_ || !queued.empty();
    prompted_ = false;
    bool busy = redraw_ || prompted || actions_.size() > 0 || scheduler_.size() > 0 || pending_ != nullptr || outgoing_ != nullptr;
    for (auto& fn : queued) fn();
    times_.input = lap();
    actions_.update(dt, frame_);
    scheduler_.runUpdates(dt, frame_);
    // Pictures decoded ahead for the next screen get their textures one a frame, between scenes.
    if (draw && view_ && !pending_ && !outgoing_) PicturePreloader::instance().settleOne();
    times_.update = lap();
    scheduler_.runTimers(dt, frame_);
    applyPendingScene(dt);
    times_.timers = lap();
    const bool changingScene = changeCount_ != changesBefore || pending_ != nullptr || outgoing_ != nullptr;
    busy = busy || changingScene;
    ambient_ = !prompted && !prompted_ && !changingScene && actions_.onlyEndless();
    skipped_ = draw && skipsStill_ && !busy;
    if (draw && !skipped_) {
        drawScenes();
        // A picture about to be kept at its shown size changes the next frame's pixels.
        redraw_ = view_ && view_->renderer().drawsDifferentlyNextFrame();
    }
    AutoreleasePool::drain();
    // A scene just went: drop what only it used beyond a little kept for a quick return, and
    // hand the pages its pictures and nodes freed back to the system, or the freed holes among
    // live blocks keep a long game's memory growing.
    if (finishedScene_) {
        finishedScene_ = false;
        if (view_) view_->renderer().dropScaledCopiesNotInLastFrame();
        textures_->trimUnusedTextures(kUnusedTextureBytes);
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
    // Whatever is built from now on belongs to the running scene and takes its layout.
    buildingScene_ = false;
}

void Director::drawFrame() { drawScenes(); }

void Director::drawScenes() {
    if (!view_) return;
    const double start = Clock::monotonicSeconds();
    Renderer& r = view_->renderer();
    r.beginFrame({0, 0, 0, 255});
    if (outgoing_ && running_) drawFade(r);
    else if (running_) drawScene(r, running_, 1.f);
    r.endFrame();
    const double drawn = Clock::monotonicSeconds();
    view_->present();
    times_.draw = (drawn - start) * 1e6;
    times_.present = (Clock::monotonicSeconds() - drawn) * 1e6;
    times_.drawn = true;
}

namespace {
SDL_Rect pixelsOf(const Rect& vp) {
    return SDL_Rect{static_cast<int>(std::lround(vp.origin.x)), static_cast<int>(std::lround(vp.origin.y)),
                    static_cast<int>(std::lround(vp.size.width)), static_cast<int>(std::lround(vp.size.height))};
}
}  // namespace

void Director::drawScene(Renderer& r, Scene* scene, float opacity) {
    // Each scene is drawn fitted into the window for the shape it was built for; its viewport
    // clips what it draws (backgrounds scaled to cover would otherwise spill into the bands).
    const Size layout = scene->getLayoutSize();
    const Rect vp = viewportFor(layout);
    DrawContext ctx = r.rootContext(layout, vp);
    ctx.opacity = opacity;
    r.pushClip(pixelsOf(vp));
    scene->visit(r, ctx);
    r.popClip();
}

void Director::drawFade(Renderer& r) {
    const float opacity =
        fadeDuration_ > 0.f ? static_cast<float>(std::min(1.0, fadeElapsed_ / static_cast<double>(fadeDuration_))) : 1.f;
    const uint8_t alpha = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.f, 1.f) * 255.f));
    const SDL_Rect in = pixelsOf(viewportFor(running_->getLayoutSize()));
    // The scene on its way out holds still while it fades: it is drawn once, at the fade's
    // first frame, and laid on from that picture from then on, so a fade costs little more than
    // the incoming scene. (Its own animations, a button springing back, would hardly show
    // under the fade, and it takes no touches.)
    if (!r.hasStill() && r.beginStill()) {
        drawScene(r, outgoing_, 1.f);
        r.endStill();
    }
    if (r.hasStill()) {
        const SDL_Rect out = pixelsOf(viewportFor(outgoing_->getLayoutSize()));
        if (SDL_RectEquals(&in, &out)) {
            // The same mix the other way up: the incoming scene straight onto the black target,
            // the old one laid over it at the rest of the opacity. No layer to clear and copy.
            drawScene(r, running_, 1.f);
            r.drawStill(static_cast<uint8_t>(255 - alpha));
            return;
        }
        r.drawStill(255);
    } else {
        drawScene(r, outgoing_, 1.f);
    }
    // The old scene underneath, the new one on top with rising opacity. The incoming scene is
    // drawn opaque into a layer laid over at the fade's opacity: one cheap blended copy, and
    // its own pictures do not show through one another.
    if (r.beginLayer()) {
        drawScene(r, running_, 1.f);
        r.endLayer(alpha, in);
    } else {
        drawScene(r, running_, opacity);
    }
}

void Director::stopAnimation() {
    if (!animating_) return;
    animating_ = false;
    touch_->cancelAll();
}

void Director::startAnimation() {
    animating_ = true;
    redraw_ = true;
}

}  // namespace engine
