// The renderer: turns the scene graph's quads into SDL_RenderGeometry calls.
//
// Quads are collected into one vertex buffer and sent in one call per run of quads that share a
// texture (colour fills share the "no texture" run). The buffer is flushed when the texture
// changes, when the blend mode changes (triangles may ask for one; quads always blend normally),
// when clipping changes, when an off-screen target starts or ends, and at the end of a frame.
// Positions handed in are node content points; the DrawContext's transform takes them to window
// pixels (the root context maps design points, y up, to pixels, y down).
//
// On SDL's software renderer, where every pixel costs, upright quads take faster roads (the
// result is the same picture): an upright colour quad is a rectangle fill (a plain copy when it
// is opaque), and an upright, unmirrored picture is a rectangle copy (a plain copy when the
// picture and its colour are opaque). A picture drawn at the same scaled size frame after frame
// is scaled once and kept at that size (a few dozen such copies are kept, the least recently
// used dropped), so the frame copies it unscaled instead of scaling it again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/node.h"
#include "engine/types.h"

namespace engine {

class Texture;

/// Counters of the last frame, for benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;  ///< SDL_RenderGeometry calls
    int quads = 0;      ///< quads submitted
    int fills = 0;      ///< upright colour quads filled as rectangles (software renderer)
    int copies = 0;     ///< upright pictures copied as rectangles (software renderer)
};

/// Batches quads for one SDL renderer.
class Renderer {
public:
    /// Wraps an SDL renderer (not owned).
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    /// The SDL renderer.
    SDL_Renderer* sdl() const { return sdl_; }
    /// Output size in pixels.
    Size outputSize() const;
    /// The root context for a frame: design points (visible size) to output pixels.
    DrawContext rootContext(const Size& visibleSize) const;
    /// The root context drawing a layout of `layout` points into `viewport` (output pixels,
    /// origin top-left).
    DrawContext rootContext(const Size& layout, const Rect& viewport) const;
    /// Clears the target and resets the counters.
    void beginFrame(const Color4B& clear);
    /// Flushes what is pending.
    void endFrame();
    /// Adds a quad covering `local` (node points) with texture coordinates `uv` (0-1, v down).
    void drawQuad(Texture* texture, const Transform& world, const Rect& local, const Rect& uv, const Color4B& color);
    /// Adds arbitrary triangles already in pixel space (for 9-slice, progress and particles).
    void drawTriangles(Texture* texture, const SDL_Vertex* vertices, int count);
    /// Adds triangles in pixel space drawn with a blend mode (additive particles); quads always blend normally.
    void drawTriangles(Texture* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode mode);
    /// Sends what is pending.
    void flush();
    /// Clips later drawing to a pixel rectangle (nested clips intersect).
    void pushClip(const SDL_Rect& pixels);
    /// Removes the last clip.
    void popClip();
    /// The colour a node is drawn with, from its context.
    static Color4B colorOf(const DrawContext& ctx);
    /// Counters since beginFrame.
    const RenderStats& stats() const { return stats_; }

    /// True when upright quads take the software renderer's faster roads.
    bool usesRectangles() const { return software_; }
    /// Turns the faster roads on or off (tests compare both).
    void setUsesRectangles(bool on) { software_ = on; }
    /// True when the same scene drawn again may differ in a few pixels: a picture was shown at a
    /// scaled size it may keep from the next frame on (sampled by the blit rather than the triangles).
    bool drawsDifferentlyNextFrame() const { return keepsNext_; }

private:
    struct Scaled {
        uint64_t serial = 0;  // the picture's serial (its address may be reused once it is gone)
        SDL_Rect src{};
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;  // null until the size was asked for twice in a row
        uint64_t lastFrame = 0;
        int requests = 0;
    };
    void applyClip();
    bool copyRect(Texture* texture, SDL_Texture* tex, const Vec2& a, const Vec2& b, const Rect& uv, const Color4B& color);
    SDL_Texture* scaledCopy(Texture* texture, const SDL_Rect& src, int w, int h);
    bool software_ = false;
    bool keepsNext_ = false;
    uint64_t frame_ = 0;
    std::vector<Scaled> scaled_;
    SDL_Renderer* sdl_;
    SDL_Texture* current_ = nullptr;
    SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
    bool hasRun_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
    RenderStats stats_;
};

}  // namespace engine
