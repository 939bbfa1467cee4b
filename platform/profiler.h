// The frame profiler (--profile FILE): one line per frame with where its time went.
//
//   # quandrix profile 1
//   # yardstick-copy-us U      one opaque, unscaled, full-screen copy of an ARGB8888 picture on
//                              this renderer (median); the headless target is RGBA32, so every
//                              pixel is converted, which the game's pictures (RGBA32) are not
//   # yardstick-same-format-us U   the same from a texture in the target's own format
//   # yardstick-blended-us U   one blended full-screen copy of a picture (a "fill")
//   # frame scene input update timers draw present quads triangle-calls copies fills
//   1 Inicio 12 40 3 2101 15 31 2 20 1
// (the scene as platform::frameLabel names it: "From>To" during a cross-fade, "+Popup" with
// a popup open)
// (times in microseconds, draw and present 0 for a frame that was not drawn; then what the
// renderer did: quads submitted, triangle draw calls, rectangle copies and fills)
// Input is delivered between frames (a window polls its events before stepping the director,
// the headless runner plays a tap between two frames), and what it sets off, a new scene built
// by a tap's handler, is part of the frame that follows, as the player waits for it: that time
// is counted in the next frame's input.
//
// The peak memory of the process is written at the end: "# peak-rss-kb K".
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace platform {

class FrameProfiler {
public:
    FrameProfiler() = default;
    ~FrameProfiler();
    FrameProfiler(const FrameProfiler&) = delete;
    FrameProfiler& operator=(const FrameProfiler&) = delete;
    /// Opens the file and writes the header and the yardstick (measured on the director's
    /// renderer, which must exist). False when the file cannot be written.
    bool open(const std::string& path);
    /// The profiler of --profile PATH: null for an empty path, and null with one line on stderr
    /// when the file cannot be written.
    static std::unique_ptr<FrameProfiler> start(const std::string& path);
    /// Writes the line of the frame that just ran; nothing when not open.
    void record();
    /// Adds time spent before the next frame on its behalf (input delivered, what it set off).
    void addBeforeNextFrame(double microseconds) { beforeNext_ += microseconds; }
    /// Times a piece of work done between frames for the next one; a null profiler only runs it.
    template <typename Work>
    static void timeBeforeNextFrame(FrameProfiler* profiler, Work&& work) {
        if (!profiler) return static_cast<void>(work());
        const double t0 = now();
        work();
        profiler->addBeforeNextFrame((now() - t0) * 1e6);
    }
    /// The yardsticks of the header.
    enum class Yardstick { Picture, SameFormat, Blended };
    /// The median time of one unscaled full-screen copy of that kind on the director's
    /// renderer, in microseconds (0 without a renderer).
    static double measureFullScreenCopy(Yardstick kind = Yardstick::Picture);

private:
    static double now();
    std::FILE* file_ = nullptr;
    double beforeNext_ = 0;  // microseconds, for the next recorded frame
};

}  // namespace platform
