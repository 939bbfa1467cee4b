// Pictures drawn from their SVG sources at the window's own scale, kept in a disk cache.
//
// The game installs each picture's SVG beside its PNGs, as "@svg/<path>.svg" for the picture
// "<path>.png". When the window needs more pixels than the PNGs have, the texture cache asks here
// for the picture drawn at that scale.
//
// Drawings are kept in $XDG_CACHE_HOME/quandrix/pictures/ (else ~/.cache/quandrix/pictures/), one
// folder a picture, one file a pixel size (its pixels, zlib-compressed), named after a hash of the
// SVG's bytes and the renderer's version: a changed picture, or another renderer, is drawn again, and the entry it
// replaces is removed. An entry that cannot be decoded or has the wrong size is drawn again and
// written over; a cache that cannot be written only means drawing again on the next run.
//
// A picture we draw ourselves is not an outside file, so the picture limits do not apply; it has
// its own ceiling instead: no side over kMaxRenderedSide pixels (what graphics drivers take
// almost everywhere) and no more than kMaxRenderedBytes. A picture that would be larger at the
// window's scale is drawn at the largest scale within them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <SDL.h>

namespace engine {

constexpr int kMaxRenderedSide = 4096;
constexpr std::size_t kMaxRenderedBytes = 64u * 1024u * 1024u;

/// A picture drawn at some scale: its pixels and the size of its 1x file.
struct RenderedPicture {
    SDL_Surface* surface = nullptr;  // owned by the caller; null when there is no drawing
    int baseWidth = 0, baseHeight = 0;
};

/// Draws installed SVG pictures at a scale, through the disk cache (static functions).
class RenderedPictures {
public:
    /// The resource path of a picture's SVG ("ui/ok.png" gives "@svg/ui/ok.svg"); "" for a path
    /// that cannot have one (absolute, not a PNG).
    static std::string svgPathFor(const std::string& picturePath);
    /// The picture drawn at `scale` stored pixels per pixel of its 1x file (less when the ceiling
    /// says so); a null surface when it has no SVG, the SVG cannot be drawn, or the scale the
    /// ceiling leaves is not above 1.
    static RenderedPicture load(const std::string& picturePath, float scale);
    /// The largest scale within the ceiling for a picture of this 1x size.
    static float largestScaleFor(int baseWidth, int baseHeight);

    /// Sets the cache folder ("" restores $XDG_CACHE_HOME/quandrix/pictures or its default).
    static void setCacheDirectory(const std::string& dir);
    /// The cache folder, ending with '/'.
    static std::string cacheDirectory();
    /// What each load did, for tests: "drawn <path> WxH", "cached <path> WxH", "failed <path>: why".
    static std::vector<std::string> log();
    static void clearLog();
};

}  // namespace engine
