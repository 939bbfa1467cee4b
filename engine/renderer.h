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
// picture and its colour are opaque). A picture drawn at a scaled size is scaled once and kept
// at that size, so later frames copy it unscaled instead of scaling it again; while an animation
// shows it at a new size every frame, a size is kept only once it is asked for twice running.
// As many are kept as the frames use, within a budget of pixels; what recent frames did not use
// is dropped first. A picture with see-through pixels shown tinted or at an opacity is kept the
// same way with the tint in its pixels: SDL lays such a picture on ten times slower than one at
// its own colours. Quads wholly outside the clip are not sent at all.
//
// Translucency: SDL blends quickly only a picture without an alpha channel whose colour channels
// sit where the target's do, laid on with one opacity for the whole picture. So a translucent
// upright colour fill is copied from a strip of that colour in such a format, and a scene that
// fades in is drawn opaque into a layer in such a format and laid over what is below it at the
// fade's opacity (beginLayer / endLayer): the whole scene at one opacity, as a fade should be,
// rather than every one of its pictures at it. The scene fading out is drawn once into a kept
// picture of the output (beginStill / drawStill) and laid on from it while the fade runs.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/node.h"
#include "engine/rotated_copy.h"
#include "engine/types.h"

namespace engine {

class Texture;

/// Counters of the last frame, for benchmarks and tests.
struct RenderStats {
    int drawCalls = 0;  ///< SDL_RenderGeometry calls
    int quads = 0;      ///< quads submitted
    int fills = 0;      ///< upright colour quads filled as rectangles (software renderer)
    int copies = 0;     ///< upright pictures copied as rectangles (software renderer)
    int turned = 0;     ///< turned (or newly scaled) pictures laid on from an upright resampled copy (software renderer)
    int backdrops = 0;  ///< kept backdrops laid on instead of drawing what is behind a veil
    int backdropParts = 0;  ///< kept backdrops laid on after a part of them was drawn again
    int backdropTakes = 0;  ///< backdrops drawn whole (then laid on)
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
    /// True when turned pictures, and pictures scaled to a new size every frame, are laid on
    /// from an upright resampled copy (rotated_copy.h) rather than rasterised as triangles; on
    /// with the faster roads.
    bool turnedCopies() const { return software_ && turnedCopies_; }
    /// Turns that road on or off (tests compare both).
    void setTurnedCopies(bool on) { turnedCopies_ = on; }
    /// Turned pictures kept from the last frame for the next.
    std::size_t turnedCopiesKept() const { return turnedPictures_.size(); }
    /// The pixel format of the target drawn into (the window's, the surface's); default ARGB8888.
    void setTargetFormat(uint32_t format);
    /// The target's format as set (ARGB8888 unless told).
    uint32_t targetFormat() const { return targetFormat_; }
    /// True when translucent fills and layers take the fast road above (default on).
    bool fastTranslucency() const { return fastTranslucency_; }
    /// Turns the fast translucent roads on or off (tests and the profiler compare both).
    void setFastTranslucency(bool on) { fastTranslucency_ = on; }
    /// Starts drawing into an opaque off-screen layer of the output's size, cleared to black;
    /// false (and drawing goes on to the target) when no layer can be made or the road is off.
    bool beginLayer();
    /// Ends the layer and lays its `area` (output pixels) over the target at `alpha` (0-255).
    void endLayer(uint8_t alpha, const SDL_Rect& area);
    /// Starts drawing into a kept opaque picture of the output's size (a still), cleared to
    /// black, until endStill; false (drawing goes on to the target) when none can be made or the
    /// fast road is off. A still lives while frames lay it on, or until dropStill.
    bool beginStill();
    void endStill();
    /// True while a still of the output's present size is kept.
    bool hasStill() const;
    /// Lays the whole still over the target at `alpha` (255: a plain copy).
    void drawStill(uint8_t alpha);
    /// Lets the still go.
    void dropStill();
    /// True when nodes that ask for it are drawn from one picture while they are scaled (on with
    /// the fast translucent roads).
    bool picturesWhileScaled() const { return fastTranslucency_; }
    /// The picture kept under `key` at w x h pixels (transparent, made now and `fresh` set when
    /// there was none of that size); null when none can be made. A picture not asked for in a
    /// frame is dropped at its end.
    SDL_Texture* picture(uint64_t key, int w, int h, bool& fresh);
    /// Draws into a picture from picture() until endPicture (the target's clips set aside).
    bool beginPicture(SDL_Texture* picture);
    void endPicture();
    /// Draws a picture over `local` (node points) of `world`, blended, at `color`.
    void drawPicture(SDL_Texture* picture, const Transform& world, const Rect& local, const Color4B& color);
    /// True when a backdrop may start here: the software renderer's fast roads, nothing drawn
    /// yet in this frame, no off-screen target, no clip but the scene's viewport
    /// (Node::setFlattensWhatIsBehind).
    bool canStartBackdrop() const;
    /// True when a backdrop is kept under `key` for this output and viewport.
    bool hasBackdrop(uint64_t key) const;
    /// Lays the backdrop kept under `key` over the whole output; false when none is kept.
    bool drawBackdrop(uint64_t key);
    /// Starts drawing the backdrop under `key`: a picture of the output's size in the target's
    /// format, cleared as the frame was; or, with `part` (output pixels), the one kept, only within that part,
    /// cleared there. False when none can be made.
    bool beginBackdrop(uint64_t key, const SDL_Rect* part = nullptr);
    /// Drops the backdrop kept (what it showed has changed).
    void forgetBackdrop() { backdropKey_ = 0; }
    /// Ends it, keeps it for the next frames, and lays it over the output.
    void endBackdrop();
    /// The next frame may draw the same scene otherwise (see drawsDifferentlyNextFrame).
    void noteDrawsDifferentlyNextFrame() { keepsNext_ = true; }
    /// True when the same scene drawn again may differ in a few pixels: a picture was shown at a
    /// scaled size it may keep from the next frame on (sampled by the blit rather than the triangles).
    bool drawsDifferentlyNextFrame() const { return keepsNext_; }
    /// Drops the scaled copies the last frame did not draw: when a scene has gone, what only it
    /// showed is not kept for a scene that may never come back.
    void dropScaledCopiesNotInLastFrame();
    /// Scaled copies kept now, and the bytes of their pixels (for tests).
    std::size_t scaledCopies() const { return scaled_.size(); }
    std::size_t scaledCopyBytes() const { return scaledBytes_; }

private:
    struct Strip {
        uint8_t r = 0, g = 0, b = 0;
        int w = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    struct ScaledKey {
        uint64_t serial = 0;  // the picture's serial (its address may be reused once it is gone)
        int x = 0, y = 0, srcW = 0, srcH = 0;  // the part of the picture
        int w = 0, h = 0;                      // the size it is shown at
        uint32_t tint = 0xffffffffu;           // the colour and opacity in its pixels (RGBA)
        bool operator==(const ScaledKey& o) const {
            return serial == o.serial && x == o.x && y == o.y && srcW == o.srcW && srcH == o.srcH && w == o.w &&
                   h == o.h && tint == o.tint;
        }
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const {
            uint64_t h = k.serial * 0x9E3779B97F4A7C15ull;
            for (int v : {k.x, k.y, k.srcW, k.srcH, k.w, k.h}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
            h = (h ^ k.tint) * 0x100000001B3ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;  // null until the size was asked for twice in a row
        uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    void applyClip();
    bool outsideClip(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) const;
    bool copyResampled(Texture* texture, const Vec2 (&corners)[4], const Rect& uv, const Color4B& color);
    bool copyRect(Texture* texture, SDL_Texture* tex, const Vec2& a, const Vec2& b, const Rect& uv, const Color4B& color);
    SDL_Texture* scaledCopy(Texture* texture, const SDL_Rect& src, int w, int h, const Color4B& tint);
    void dropStaleScaledCopies();
    bool shownAtNewSizeLastFrame(const ScaledKey& key);
    void fillThroughStrip(const SDL_Rect& dst, const Color4B& color);
    bool beginTarget(SDL_Texture* target, const Color4B& clear, const SDL_Rect* only = nullptr);
    void endTarget();
    void pushVertices(const Vec2 (&corners)[4], const Rect& uv, const Color4B& color, bool turned);
    SDL_Texture* stripOf(const Color4B& color, int w);
    bool software_ = false;
    bool turnedCopies_ = true;
    RotatedCopies turnedPictures_;
    bool fastTranslucency_ = true;
    uint32_t targetFormat_ = SDL_PIXELFORMAT_ARGB8888;
    uint32_t opaqueFormat_ = SDL_PIXELFORMAT_RGB888;  // the target's colour channels, no alpha
    SDL_Texture* layer_ = nullptr;
    SDL_Texture* backdrop_ = nullptr;  // what is behind a veil, kept while it is drawn every frame
    uint64_t backdropKey_ = 0;          // the veil it was taken for; 0 while it holds nothing
    int backdropW_ = 0, backdropH_ = 0;
    SDL_Rect backdropClip_{0, 0, 0, 0};  // the clip it was taken under
    bool backdropUsed_ = false;
    bool inBackdrop_ = false;
    Color4B clear_{0, 0, 0, 255};
    int drawn_ = 0;  // quads, triangles and pictures sent since beginFrame
    int layerW_ = 0, layerH_ = 0;
    bool inLayer_ = false;
    bool layerUsed_ = false;
    SDL_Texture* still_ = nullptr;
    int stillW_ = 0, stillH_ = 0;
    bool inStill_ = false;
    bool stillUsed_ = false;
    std::vector<Strip> strips_;
    struct Picture {
        uint64_t key = 0;
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastFrame = 0;
    };
    std::vector<Picture> pictures_;
    bool inTarget_ = false;
    bool keepsNext_ = false;
    uint64_t frame_ = 0;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
    std::size_t scaledBytes_ = 0;
    // The last frame each part of a picture (sizes left out of the key) was shown at a new size.
    std::unordered_map<ScaledKey, uint64_t, ScaledKeyHash> newSizes_;
    SDL_Renderer* sdl_;
    SDL_Texture* current_ = nullptr;
    SDL_BlendMode mode_ = SDL_BLENDMODE_BLEND;
    bool hasRun_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Rect> saved_;  // the target's clips while a layer is drawn
    RenderStats stats_;
};

}  // namespace engine
