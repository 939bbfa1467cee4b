/*
 * Writes a text file with one line of timings per frame, framed by a header of copy-speed
 * measurements and a closing line of peak memory. start opens the file and hands back the
 * profiler; record is then called after each frame and reads the director's figures for it. Time
 * spent between frames gathers in beforeNext_ until the next record takes it. The closing line is
 * written by the destructor, so the profiler must be destroyed for the file to be complete.
 */
#include "platform/profiler.h"

#include <sys/resource.h>

#include <algorithm>
#include <vector>

#include <SDL.h>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "platform/scene_names.h"

namespace platform {

FrameProfiler::~FrameProfiler() {
    if (!file_) return;
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(file_, "# peak-rss-kb %ld\n", usage.ru_maxrss);
    std::fclose(file_);
}

std::unique_ptr<FrameProfiler> FrameProfiler::start(const std::string& path) {
    if (path.empty()) return nullptr;
    auto profiler = std::make_unique<FrameProfiler>();
    if (profiler->open(path)) return profiler;
    std::fprintf(stderr, "cannot write the profile %s\n", path.c_str());
    return nullptr;
}

bool FrameProfiler::open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) return false;
    // The three measurements run here as arguments, so opening the profile draws on the renderer;
    // without one each prints 0.
    std::fprintf(file_,
                 "# quandrix profile 1\n# yardstick-copy-us %.0f\n# yardstick-same-format-us %.0f\n"
                 "# yardstick-blended-us %.0f\n# frame scene input update timers draw present\n",
                 measureFullScreenCopy(Yardstick::Picture), measureFullScreenCopy(Yardstick::SameFormat),
                 measureFullScreenCopy(Yardstick::Blended));
    return true;
}

double FrameProfiler::now() { return engine::Clock::monotonicSeconds(); }

void FrameProfiler::record() {
    const double before = beforeNext_;
    // Cleared even when no file is open, so the time counts once. With 300 carried over and 12 of
    // input, the input column shows 312.
    beforeNext_ = 0;
    if (!file_) return;
    engine::Director* d = engine::Director::getInstance();
    const engine::Director::FrameTimes& t = d->lastFrameTimes();
    engine::RenderStats st;
    if (t.drawn && d->getRenderer()) st = d->getRenderer()->stats();
    std::fprintf(file_, "%llu %s %.0f %.0f %.0f %.0f %.0f %d %d %d %d\n",
                 static_cast<unsigned long long>(d->getFrameCount()), frameLabel().c_str(), t.input + before, t.update,
                 t.timers, t.drawn ? t.draw : 0.0, t.drawn ? t.present : 0.0, st.quads, st.drawCalls, st.copies,
                 st.fills);
}

double FrameProfiler::measureFullScreenCopy(Yardstick kind) {
    engine::Renderer* r = engine::Director::getInstance()->getRenderer();
    if (!r) return 0;
    SDL_Renderer* sdl = r->sdl();
    int w = 0, h = 0;
    // Any failure yields 0, so a yardstick of 0 means not measured.
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return 0;
    // The picture yardstick is ARGB8888 (the game's pictures are RGBA32, the headless target's
    // own format): copying it onto a target of another format converts
    // every pixel, which the same-format copy does not.
    const Uint32 format = kind == Yardstick::SameFormat ? r->targetFormat() : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* tex = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return 0;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF336699u);
    // The blended yardstick: a picture with some see-through pixels, laid on with blending.
    if (kind == Yardstick::Blended)
        for (std::size_t i = 0; i < pixels.size(); i += 7) pixels[i] = 0x80336699u;
    // The row length of w * 4 bytes matches the 32-bit pixels in the vector.
    SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(tex, kind == Yardstick::Blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    std::vector<double> times;
    for (int i = 0; i < 31; ++i) {
        const double t0 = engine::Clock::monotonicSeconds();
        SDL_RenderCopy(sdl, tex, nullptr, nullptr);
        // SDL may queue the copy; without the flush the clock could time the queueing alone.
        SDL_RenderFlush(sdl);
        times.push_back((engine::Clock::monotonicSeconds() - t0) * 1e6);
    }
    SDL_DestroyTexture(tex);
    // Of 31 times, index 15 is the middle one, with 15 on either side, so a few slow copies do not
    // shift the result.
    std::nth_element(times.begin(), times.begin() + 15, times.end());
    return times[15];
}

}  // namespace platform
