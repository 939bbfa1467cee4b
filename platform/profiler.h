// The frame profiler (--profile FILE): one line per frame with where its time went.
//
//   # quandrix profile 1
//   # yardstick-copy-us U      one opaque, unscaled, full-screen copy on this renderer (median)
//   # frame scene input update timers draw present quads triangle-calls copies fills
//   1 Inicio 12 40 3 2101 15 31 2 20 1
// (times in microseconds, draw and present 0 for a frame that was not drawn; then what the
// renderer did: quads submitted, triangle draw calls, rectangle copies and fills)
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
    /// The median time of one opaque unscaled full-screen copy on the director's renderer, in
    /// microseconds (0 without a renderer).
    static double measureFullScreenCopy();

private:
    std::FILE* file_ = nullptr;
};

}  // namespace platform
