// Turned pictures on SDL's software renderer.
//
// The software renderer rasterises a turned quad as two textured triangles, testing every pixel
// of their bounding box and sampling it through a general routine: several times the cost of
// copying the same pixels. Here a turned (or sheared) part of a picture is resampled once,
// nearest pixel as the triangles sample, into an upright picture of the quad's pixel bounds
// (transparent outside the quad), which the renderer then lays on with a plain blended copy.
// A quad shown at the same place and angle in the next frame (a still, tilted icon) reuses it;
// one that turns every frame (a spinning arrow) is resampled every frame, still cheaper than the
// triangles. An upright picture that an animation scales to a new size every frame (a bubble
// popping up), which the renderer's scaled-copy keep does not take, goes this way too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/types.h"

namespace engine {

/// Resamples `src` (pixels of `from`, a 32-bit surface) onto the quad `corners` (window pixels,
/// y down; corners[0] shows the part's bottom-left, [1] its bottom-right, [2] its top-right,
/// [3] its top-left, as quads are drawn) within `bounds`. Returns a surface in `from`'s format
/// covering `box` (set to the quad's pixel bounds clipped to `bounds`), transparent outside the
/// quad; null when the quad covers nothing, is degenerate, or `from` is not 32-bit.
SDL_Surface* rotatedCopy(SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4], const SDL_Rect& bounds,
                         SDL_Rect& box);
/// The pixel bounds of the quad `corners` clipped to `bounds`, in `box`; false when empty.
bool rotatedCopyBox(const Vec2 (&corners)[4], const SDL_Rect& bounds, SDL_Rect& box);
/// Resamples as rotatedCopy does into `pixels` (rows of `pitch` bytes, 32-bit, `from`'s format)
/// covering `box`; false when the quad is degenerate or `from` is not 32-bit.
bool resampleQuad(SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4], const SDL_Rect& box, void* pixels,
                  int pitch);

/// The turned pictures one renderer keeps: one per picture part and exact on-screen quad drawn
/// in the last frame; the others are dropped when a frame ends.
class RotatedCopies {
public:
    explicit RotatedCopies(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~RotatedCopies();
    RotatedCopies(const RotatedCopies&) = delete;
    RotatedCopies& operator=(const RotatedCopies&) = delete;

    /// The upright picture of `serial`'s part `uv` on `corners` within `bounds` (made now when
    /// this frame or the last did not draw it there), its place in `box`; null when none can
    /// be made (the caller draws the triangles). The picture may be larger than `box`: its
    /// top-left `box.w` x `box.h` pixels are the copy.
    SDL_Texture* copyFor(uint64_t serial, SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4],
                         const SDL_Rect& bounds, SDL_Rect& box);
    /// Ends a frame: drops what it did not draw.
    void endFrame();
    /// Pictures kept now.
    std::size_t size() const { return entries_.size(); }
    /// Pictures kept empty for the next copies to be made in.
    std::size_t spares() const { return spares_.size(); }

private:
    struct Spare {
        SDL_Texture* texture = nullptr;
        uint32_t format = 0;
        int w = 0, h = 0;
        std::size_t bytes = 0;
        int idleFrames = 0;
    };
    struct Entry {
        uint64_t serial = 0;
        float uv[4] = {};
        float corners[8] = {};
        SDL_Rect bounds{};
        SDL_Rect box{};
        Spare room;  // the picture it was made in
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    Spare takeSpare(uint32_t format, int w, int h);

    SDL_Renderer* sdl_;
    std::vector<Entry> entries_;
    std::vector<Spare> spares_;
    std::size_t bytes_ = 0;
};

}  // namespace engine
