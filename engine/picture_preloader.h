// Picture preloader: pictures a screen is about to need, decoded ahead on a worker thread.
//
// A screen that leads to others (the title leads to the map and the selector) asks for their
// pictures while the player is still looking at it; when the next screen is built, the texture
// cache takes the decoded pixels instead of decoding on the main thread in the frame the player
// tapped. Only decoding happens off the main thread (file read, PNG decode, conversion to
// RGBA32, the same checks as the cache's own decoding, and the scan for see-through pixels);
// textures are still made and uploaded on the main thread.
//
// - preload() takes resource paths as the texture cache is given them; a path ending in "/" is
//   a folder, whose .png files (not its subfolders) are all taken. Pictures already in the
//   texture cache are skipped. On a window dense enough for 2x pictures the "@2x/" file is
//   decoded when there is one, as the cache would choose it.
// - A screen asks while it is built (in its init): the set is its own from the next scene change
//   on (asked from a screen already up, the set counts as that one's and the next one's).
// - Decoding starts once the screen that asked has been up for kFramesBeforeDecoding drawn
//   frames: a screen only passed through (one opened to open another at once) costs no
//   decoding and holds no pixels. Frames that draw nothing (tests and tools without a window)
//   never start it, and the cache decodes as it always did.
// - Each preload() replaces the last: pictures asked for before and not taken since are let go,
//   so what is held is bounded by one screen's set (and by kMaxHeldBytes of decoded pixels).
// - take() hands over a decoded picture by full file path: it waits for one being decoded at
//   that moment, and returns null for one never asked for, one still waiting in line (dropped
//   from the line: the caller decodes it itself) or one that could not be decoded (the caller's
//   own decoding then reports it as usual).
// - Once a frame the director lets the preloader make one decoded picture's texture ahead
//   (settleOne), so the next screen's first frame neither decodes nor uploads it; only pictures
//   up to kMostPixelsSettled, and only while the screen that asked is up (the one up at the call,
//   or the one being built then): when the player has gone elsewhere, the rest is let go.
// - Main thread only for the public calls; clear() stops the worker and drops everything.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

namespace engine {

class PicturePreloader {
public:
    /// Most decoded bytes held at once; pictures past it are left to be decoded when needed.
    static constexpr std::size_t kMaxHeldBytes = 64u << 20;
    /// Largest picture (in pixels) whose texture is made ahead: a bigger one would make that
    /// frame slow itself (its upload alone is milliseconds); it is made when first drawn.
    static constexpr long kMostPixelsSettled = 512L * 512L;
    /// Drawn frames the asking screen is up before its set is decoded.
    static constexpr int kFramesBeforeDecoding = 6;

    static PicturePreloader& instance();
    PicturePreloader(const PicturePreloader&) = delete;
    PicturePreloader& operator=(const PicturePreloader&) = delete;

    /// Starts decoding these pictures and folders' pictures (see above); replaces the last set.
    void preload(const std::vector<std::string>& paths);
    /// The decoded picture of a full file path (owned by the caller), or null.
    SDL_Surface* take(const std::string& fullPath);
    /// Puts the first decoded picture in the texture cache and makes its texture (once a frame,
    /// while no scene is changing: the cost is spread over the frames before the next screen's,
    /// which then finds its pictures ready to draw). False when there was none.
    bool settleOne();
    /// Pictures decoded and not taken yet.
    std::size_t readyCount();
    /// Waits until nothing is being decoded or waiting in line to be (tests).
    void waitUntilIdle();
    /// Stops the worker (after the picture it is decoding) and drops every held picture and the
    /// line; the next preload() starts it again.
    void clear();

private:
    PicturePreloader() = default;
    ~PicturePreloader();
    struct Entry {
        enum State { Waiting, Decoding, Ready } state = Waiting;
        SDL_Surface* surface = nullptr;
        std::string path;  // as the texture cache is given it
        std::size_t order = 0;
    };
    void run();
    void stopWorker();
    void dropHeldLocked();
    static SDL_Surface* decodeFile(const std::string& fullPath);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Entry> entries_;  // by full path
    std::deque<std::string> line_;
    std::size_t heldBytes_ = 0;
    std::size_t nextOrder_ = 0;
    uint64_t askedAtChange_ = 0;  // the director's scene changes when the set was asked for
    int framesUp_ = 0;
    bool released_ = false;  // the worker may decode the set
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
