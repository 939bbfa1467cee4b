// Textures and the texture cache.
//
// A texture keeps its decoded pixels until a renderer first draws it, so sizes are known without
// a window (headless tests). Images are read through the resource lookup (Files), so every loader
// sees the same assets folder. A picture that is missing or cannot be decoded is replaced by a
// visible placeholder (a magenta and black checkerboard, 64 x 64 pixels) and reported once on
// stderr: a missing picture never crashes and never goes unnoticed on screen.
//
// Density: a picture may also exist at twice its size under "@2x/<path>", and as an SVG under
// "@svg/<path>.svg" that can be drawn at any scale (engine/rendered_pictures.h). The scale a
// picture is wanted at is the window's pixels per design point divided by the content scale
// factor (below 1 when a scene shows its pictures larger). When a picture is first loaded:
//   - up to kHighDensityAbove, its 1x file;
//   - up to kDrawnDensityAbove, its 2x file when there is a usable one, else its SVG drawn at the
//     wanted scale, else the 1x file;
//   - above that, its SVG drawn at the wanted scale, else the 2x file, else the 1x file.
// A 2x file that is over the picture limits or cannot be decoded is passed over. Pixel sizes and
// rectangles of a texture are always its stored pixels; sprites turn them into the pixels of the
// 1x file (each side by its own density, which need not be whole), so a picture has the same size
// in points at any density.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/recent_log.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

/// Pixels that sprites draw; reference counted.
class Texture : public Ref {
public:
    /// A texture from RGBA8888 pixels (row-major, top row first); autoreleased.
    static Texture* createFromPixels(int width, int height, const uint32_t* rgba, const std::string& name);
    /// A texture from an SDL surface (the texture takes ownership of it); autoreleased.
    static Texture* createFromSurface(SDL_Surface* surface, const std::string& name);
    /// Width in pixels.
    int pixelsWide() const { return width_; }
    /// Height in pixels.
    int pixelsHigh() const { return height_; }
    /// Size in pixels.
    Size pixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The path (or name) it was made from.
    const std::string& path() const { return path_; }
    /// Stored pixels per pixel of the picture's 1x file, across (1, 2 for an "@2x/" file, or the
    /// scale it was drawn at).
    float density() const { return static_cast<float>(width_) / static_cast<float>(baseWidth_); }
    /// The same, down (equal to density() but for rounding to whole pixels).
    float densityY() const { return static_cast<float>(height_) / static_cast<float>(baseHeight_); }
    /// The size of the picture's 1x file, in its pixels.
    Size baseSize() const { return {static_cast<float>(baseWidth_), static_cast<float>(baseHeight_)}; }
    /// A size in stored pixels as pixels of the 1x file (exact for the whole picture).
    Size toBasePixels(const Size& stored) const {
        return {stored.width * static_cast<float>(baseWidth_) / static_cast<float>(width_),
                stored.height * static_cast<float>(baseHeight_) / static_cast<float>(height_)};
    }
    /// A rectangle in pixels of the 1x file as stored pixels.
    Rect fromBasePixels(const Rect& base) const {
        const float dx = density(), dy = densityY();
        return {base.origin.x * dx, base.origin.y * dy, base.size.width * dx, base.size.height * dy};
    }
    /// True when this is the placeholder for a missing picture.
    bool isPlaceholder() const { return placeholder_; }
    /// The SDL texture for a renderer, created on first use.
    SDL_Texture* sdlTexture(SDL_Renderer* renderer);
    /// The decoded pixels (null once uploaded and dropped).
    SDL_Surface* surface() const { return surface_; }
    /// A number no other texture of this run has (a texture's address may be reused).
    uint64_t serial() const { return serial_; }
    /// True when every pixel is fully opaque (scanned once, or known from the decoding; false
    /// without pixels).
    bool isOpaque();
    /// Scans a decoded picture for see-through pixels and notes the answer on it, so that the
    /// texture later made from it need not scan again (a worker decoding ahead does it there).
    static void noteOpacity(SDL_Surface* surface);

private:
    friend class TextureCache;
    Texture();
    ~Texture() override;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int width_ = 0, height_ = 0;
    uint64_t serial_ = 0;
    int opaque_ = -1;  // -1 not scanned yet
    std::string path_;
    bool placeholder_ = false;
    int baseWidth_ = 1, baseHeight_ = 1;  // the 1x file's size; set with the pixels
};

/// Above this scale the cache prefers a picture's 2x file.
inline constexpr float kHighDensityAbove = 1.25f;
/// Above this scale the cache prefers a picture drawn from its SVG at the scale itself: the 2x
/// file would be stretched as much as the 1x file is above kHighDensityAbove.
inline constexpr float kDrawnDensityAbove = 2.5f;
/// The picture file density for a wanted scale (1 or 2; above kDrawnDensityAbove the scale itself).
float pictureDensityFor(float scale);
/// The scale pictures loaded now are wanted at: the window's pixels per design point over the
/// content scale factor when that is below 1.
float pictureScaleWanted();

/// Loads each picture once and shares it.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();
    /// The texture of a resource path, loaded on first use (a placeholder when missing).
    Texture* addImage(const std::string& path);
    /// The cached texture of a path, or null.
    Texture* getTextureForKey(const std::string& path) const;
    /// Size in pixels of a picture (loads it).
    Size textureSize(const std::string& path);
    /// Drops every texture no one else uses.
    void removeUnusedTextures();
    /// Drops the textures no one else uses, the longest loaded first, until those left unused
    /// hold at most `keepBytes` of pixels: a scene that comes back soon finds its pictures, and
    /// a long game does not keep every picture of every scene it went through.
    void trimUnusedTextures(std::size_t keepBytes);
    /// Drops one texture from the cache.
    void removeTextureForKey(const std::string& path);
    /// Drops everything.
    void removeAll();
    /// Paths in the cache, sorted.
    std::vector<std::string> cachedPaths() const;
    /// The loads and drops ("load <path>", "drop <path>"), the most recent kLogKept at least, for tests.
    const std::vector<std::string>& log() const { return log_.lines(); }
    static constexpr std::size_t kLogKept = 512;
    /// When true a missing picture is an error line plus a null texture instead of a placeholder.
    void setStrict(bool strict) { strict_ = strict; }

private:
    static SDL_Surface* decode(const std::string& file, bool quiet);
    std::map<std::string, Texture*> textures_;  // retained
    RecentLog log_{kLogKept};
    bool strict_ = false;
};

}  // namespace engine
