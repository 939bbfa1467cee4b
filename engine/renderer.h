// The renderer: turns the scene graph's quads into SDL_RenderGeometry calls.
//
// Quads are collected into one vertex buffer and sent in one call per run of quads that share a
// texture (colour fills share the "no texture" run). The buffer is flushed when the texture
// changes, when the blend mode changes (triangles may ask for one; quads always blend normally),
// when clipping changes, when an off-screen target starts or ends, and at the end of a frame.
// Positions handed in are node content points; the DrawContext's transform takes them to window
// pixels (the root context maps design points, y up, to pixels, y down).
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
};

/// Batches quads for one SDL renderer.
class Renderer {
public:
    /// Wraps an SDL renderer (not owned).
    explicit Renderer(SDL_Renderer* sdl);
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

private:
    void applyClip();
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
