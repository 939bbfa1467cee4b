/*
 * Loads pictures by resource path, wraps their pixels in reference-counted textures and shares
 * those through a cache. On a cache miss, addImage derives a density from the window's scale,
 * tries the candidate sources in an order that depends on it, and falls back to a checkerboard
 * unless the cache is strict. The chosen surface then belongs to a Texture, which uploads it when
 * a renderer first asks and keeps it for uploading to another renderer. The cache holds a
 * reference of its own on each entry, so cleanup treats a count of one as unused.
 */
#include "engine/texture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include <SDL_image.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/picture_preloader.h"
#include "engine/picture_limits.h"
#include "engine/rendered_pictures.h"

namespace engine {

namespace {
// The answers noteOpacity leaves in a surface's application data, taken by the texture made from it.
char opaqueMark, seeThroughMark;

SDL_Surface* placeholderSurface() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    const uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const uint32_t black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    // Squares are 8 pixels wide: pixel (0, 0) is black and (8, 0) is magenta. The pitch is in
    // bytes, hence the division by 4 for a 32-bit pointer.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) px[y * (s->pitch / 4) + x] = (((x / 8) + (y / 8)) % 2) ? magenta : black;
    return s;
}
}  // namespace

Texture* Texture::createFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    auto* t = new Texture();
    t->surface_ = surface;
    // Only the addresses of the two marks carry the answer. Any other user data is left alone, and
    // opaque_ stays -1 until isOpaque scans.
    if (surface->userdata == &opaqueMark || surface->userdata == &seeThroughMark) {
        t->opaque_ = surface->userdata == &opaqueMark ? 1 : 0;
        surface->userdata = nullptr;
    }
    t->width_ = surface->w;
    t->height_ = surface->h;
    // At least 1, because density() and densityY() divide by these.
    t->baseWidth_ = std::max(1, surface->w);
    t->baseHeight_ = std::max(1, surface->h);
    t->path_ = name;
    t->autorelease();
    return t;
}

Texture* Texture::createFromPixels(int width, int height, const uint32_t* rgba, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Written byte by byte so that memory holds R, G, B, A whatever the machine's byte order:
        // 0xFF8000FF becomes FF, 80, 00, FF.
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const uint32_t v = rgba[y * width + x];  // 0xRRGGBBAA
            row[x * 4 + 0] = static_cast<uint8_t>(v >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(v >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(v >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(v);
        }
    }
    return createFromSurface(s, name);
}

namespace {
uint64_t nextSerial() {
    static uint64_t n = 0;
    return ++n;
}
}  // namespace

namespace {
// 1 when every pixel is fully opaque, 0 when one is not or the pixels cannot be read.
int scanOpacity(SDL_Surface* s) {
    if (!s || !s->format || s->format->BytesPerPixel != 4) return 0;
    // A format without an alpha channel cannot hold a see-through pixel.
    if (s->format->Amask == 0) return 1;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return 0;
    const uint32_t amask = s->format->Amask;
    bool all = true;
    for (int y = 0; y < s->h && all; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        // A whole row at a time, without a branch per pixel: the loop runs several pixels a step.
        uint32_t every = amask;
        // The AND keeps the alpha bits only if each pixel in the row has them all: FF and 7F
        // combine to 7F, which differs from the mask and ends the scan after this row.
        for (int x = 0; x < s->w; ++x) every &= row[x];
        all = every == amask;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return all ? 1 : 0;
}
}  // namespace

void Texture::noteOpacity(SDL_Surface* surface) {
    if (surface) surface->userdata = scanOpacity(surface) ? &opaqueMark : &seeThroughMark;
}

bool Texture::isOpaque() {
    // The answer is stored, including the 0 given when there is no surface, so the scan runs at
    // most once per texture.
    if (opaque_ < 0) opaque_ = scanOpacity(surface_);
    return opaque_ == 1;
}

Texture::Texture() : serial_(nextSerial()) {}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer) {
    // An SDL texture belongs to the renderer that made it, so a different renderer means
    // destroying this one and uploading again. A failed upload leaves texture_ null, and the next
    // call tries again.
    if (texture_ && owner_ == renderer) return texture_;
    if (texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!surface_) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture_) {
        std::fprintf(stderr, "texture upload failed for %s: %s\n", path_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    owner_ = renderer;
    // Keep the surface: a later renderer (window re-created) can upload it again.
    return texture_;
}

float pictureDensityFor(float scale) {
    // Both limits are exclusive: 1.25 gives 1, 1.5 and 2.5 give 2, and 3 gives 3.
    if (scale > kDrawnDensityAbove) return scale;
    return scale > kHighDensityAbove ? 2.f : 1.f;
}

float pictureScaleWanted() {
    const Director* d = Director::getInstance();
    const float ppp = d->getPixelsPerPoint(), csf = d->getContentScaleFactor();
    // With 2 pixels per point, a content scale factor of 0.5 gives a scale of 4, while a factor of
    // 2 leaves it at 2.
    const float scale = csf > 0.f && csf < 1.f ? ppp / csf : ppp;
    return std::isfinite(scale) && scale > 0.f ? scale : 1.f;
}

TextureCache::~TextureCache() { removeAll(); }

// Decodes a picture file into RGBA pixels; null when it is missing, cannot be decoded or is too
// large (each said on stderr unless quiet).
namespace {
// The picture when the preloader has decoded it ahead, else null.
SDL_Surface* preloadedPicture(const std::string& file) {
    return PicturePreloader::instance().take(Files::fullPathForResource(file));
}
}  // namespace

SDL_Surface* TextureCache::decode(const std::string& file, bool quiet) {
    // Quiet calls are for optional files, whose absence is an ordinary case and ends here without
    // a message.
    if (quiet && !Files::resourceExists(file)) return nullptr;
    if (SDL_Surface* ready = preloadedPicture(file)) return ready;
    std::vector<uint8_t> bytes = Files::readResource(file);
    std::string tooLarge;
    SDL_Surface* surface = nullptr;
    // Size is checked twice: here from the encoded bytes, before memory is spent on decoding, and
    // again below on the decoded sides. Clearing the bytes skips the decoding step.
    if (!bytes.empty() && !pictureSizeAcceptable(bytes.data(), bytes.size(), tooLarge)) {
        if (!quiet) std::fprintf(stderr, "image not decoded: %s (%s)\n", file.c_str(), tooLarge.c_str());
        bytes.clear();
    }
    if (!bytes.empty()) {
        // The stream reads straight from bytes without copying, so the vector must outlive the
        // load. The 1 passed to IMG_Load_RW makes it close the stream, even on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (decoded && !pictureSizeAcceptable(decoded->w, decoded->h, tooLarge)) {
            if (!quiet) std::fprintf(stderr, "image not used: %s (%s)\n", file.c_str(), tooLarge.c_str());
            SDL_FreeSurface(decoded);
            decoded = nullptr;
        } else if (decoded) {
            // The conversion makes a new surface, so the decoded one is freed either way. If it
            // fails, the result is null and the caller sees no picture.
            surface = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(decoded);
        } else if (tooLarge.empty() && !quiet) {
            std::fprintf(stderr, "image could not be decoded: %s (%s)\n", file.c_str(), IMG_GetError());
        }
    }
    return surface;
}

namespace {
// The 2x file of a picture, when it is usable: within the picture limits and with even sides.
SDL_Surface* twiceSize(SDL_Surface* surface) {
    // The 1x size is taken as exactly half, so an odd side has no whole counterpart: 101 would be
    // halved to 50. This function owns the surface it is given and frees it when refusing it.
    if (surface && (surface->w % 2 != 0 || surface->h % 2 != 0)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}
}  // namespace

Texture* TextureCache::addImage(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    SDL_Surface* surface = nullptr;
    int baseWidth = 0, baseHeight = 0;  // of the 1x file, when another file is used
    const float scale = pictureScaleWanted();
    const float wanted = pictureDensityFor(scale);
    // Only relative paths have denser variants to look for; a path starting with a slash goes
    // straight to the plain decode.
    if (!path.empty() && path[0] != '/' && wanted > 1.f) {
        auto drawn = [&] {
            RenderedPicture r = RenderedPictures::load(path, scale);
            surface = r.surface;
            baseWidth = r.baseWidth;
            baseHeight = r.baseHeight;
        };
        // The SVG is tried at most once, either here before the 2x file or below after it: a scale
        // of 3 tries SVG, 2x, 1x, and a scale of 2 tries 2x, SVG, 1x.
        if (wanted > 2.f) drawn();
        if (!surface) {
            surface = twiceSize(decode("@2x/" + path, true));
            if (surface) {
                baseWidth = surface->w / 2;
                baseHeight = surface->h / 2;
            }
        }
        if (!surface && wanted <= 2.f) drawn();
    }
    if (!surface) surface = decode(path, false);
    bool placeholder = false;
    if (!surface) {
        // Nothing is cached in strict mode, so a later call looks for the file again. A
        // placeholder is cached like a picture and stays until its entry is dropped.
        if (strict_) return nullptr;
        surface = placeholderSurface();
        placeholder = true;
        std::fprintf(stderr, "missing picture shown as a placeholder: %s\n", path.c_str());
    }
    Texture* t = Texture::createFromSurface(surface, path);
    if (!t) return nullptr;
    t->placeholder_ = placeholder;
    // These replace the defaults from createFromSurface, which took the stored size as the 1x size
    // and so a density of 1.
    if (!placeholder && baseWidth > 0 && baseHeight > 0) {
        t->baseWidth_ = baseWidth;
        t->baseHeight_ = baseHeight;
    }
    // The cache's own reference, given back by the removal methods; without it the autoreleased
    // texture could die while still in the map.
    t->retain();
    textures_[path] = t;
    log_.add("load " + path);
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

Size TextureCache::textureSize(const std::string& path) {
    Texture* t = addImage(path);
    // These are stored pixels, so a picture loaded from its 2x file reports twice the size of its
    // 1x file.
    return t ? t->pixelSize() : Size();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The one remaining reference is the cache's own. The log line comes before the erase
        // because it reads the entry's key.
        if (it->second->referenceCount() == 1) {
            log_.add("drop " + it->first);
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::trimUnusedTextures(std::size_t keepBytes) {
    // Paths are copied because removing an entry destroys its key, and removal happens only after
    // the walk over the map has ended.
    std::vector<std::pair<uint64_t, std::string>> unused;  // (serial, path): load order
    std::size_t bytes = 0;
    for (const auto& [path, t] : textures_)
        if (t->referenceCount() == 1) {
            unused.emplace_back(t->serial(), path);
            bytes += static_cast<std::size_t>(t->pixelsWide()) * static_cast<std::size_t>(t->pixelsHigh()) * 4;
        }
    std::sort(unused.begin(), unused.end());
    for (const auto& [serial, path] : unused) {
        // With three unused textures of 4 MB each and 8 MB to keep, the total of 12 MB drops the
        // oldest one and then stops.
        if (bytes <= keepBytes) break;
        Texture* t = textures_[path];
        bytes -= static_cast<std::size_t>(t->pixelsWide()) * static_cast<std::size_t>(t->pixelsHigh()) * 4;
        removeTextureForKey(path);
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = textures_.find(path);
    if (it == textures_.end()) return;
    log_.add("drop " + path);
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeAll() {
    // Textures still retained elsewhere live on after this; the cache only gives up its own
    // references, and no drop lines are logged.
    for (auto& [path, t] : textures_) t->release();
    textures_.clear();
}

std::vector<std::string> TextureCache::cachedPaths() const {
    std::vector<std::string> out;
    for (auto& [path, t] : textures_) out.push_back(path);
    return out;
}

}  // namespace engine
