#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/texture.h"

namespace engine {

namespace {
// Scaled copies kept at once (each the size of a picture as it is shown).
constexpr std::size_t kScaledCopies = 48;
// Pixels the scaled copies may hold beyond those (bytes).
constexpr std::size_t kScaledBytes = std::size_t{96} << 20;
// Translucent fills smaller than this are left to SDL's own blended fill.
constexpr int kStripMinArea = 64 * 64;
// Rows of a fill strip: a fill is copied from it a band at a time.
constexpr int kStripRows = 64;
// Fill strips kept at once (one per colour and width).
constexpr std::size_t kStrips = 4;

// True when a picture's pixels carry their own opacity.
bool hasAlphaChannel(const SDL_Surface* surface) {
    return surface && surface->format && surface->format->BytesPerPixel == 4 && surface->format->Amask != 0;
}

// Multiplies every pixel by a colour and opacity, as SDL's colour and alpha modulation does when
// it lays the picture on: the result laid on unmodulated gives the same pixels.
void bakeTint(SDL_Surface* s, const Color4B& tint) {
    const SDL_PixelFormat* f = s->format;
    if (f->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
    const uint32_t mul[4] = {tint.r, tint.g, tint.b, tint.a};
    const uint32_t masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    const uint8_t shifts[4] = {f->Rshift, f->Gshift, f->Bshift, f->Ashift};
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                const uint32_t v = (row[x] & masks[c]) >> shifts[c];
                out |= ((v * mul[c] + 127u) / 255u) << shifts[c];
            }
            row[x] = out;
        }
    }
    SDL_UnlockSurface(s);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : turnedPictures_(sdl), sdl_(sdl) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::string(info.name) == "software";
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Size Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

DrawContext Renderer::rootContext(const Size& visibleSize) const {
    const Size out = outputSize();
    const float s = visibleSize.height > 0.f ? out.height / visibleSize.height : 1.f;
    const float sx = visibleSize.width > 0.f ? out.width / visibleSize.width : s;
    DrawContext ctx;
    ctx.world = Transform::translation(0.f, out.height) * Transform::scale(sx, -s);
    return ctx;
}

Renderer::~Renderer() {
    for (auto& [key, e] : scaled_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    for (Strip& s : strips_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    if (layer_) SDL_DestroyTexture(layer_);
    if (still_) SDL_DestroyTexture(still_);
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    for (Picture& p : pictures_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

void Renderer::setTargetFormat(uint32_t format) {
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a) || bpp != 32) return;
    const Uint32 opaque = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
    if (opaque == SDL_PIXELFORMAT_UNKNOWN) return;
    targetFormat_ = format;
    if (opaque == opaqueFormat_) return;
    opaqueFormat_ = opaque;
    for (Strip& s : strips_)
        if (s.texture) SDL_DestroyTexture(s.texture);
    strips_.clear();
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = nullptr;
    dropStill();
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropKey_ = 0;
}

bool Renderer::beginTarget(SDL_Texture* target, const Color4B& clear, const SDL_Rect* only) {
    if (inTarget_) return false;
    flush();
    if (SDL_SetRenderTarget(sdl_, target) != 0) return false;
    inTarget_ = true;
    // The target has its own clips; the window's come back with endTarget.
    saved_ = clips_;
    clips_.clear();
    if (only) clips_.push_back(*only);
    applyClip();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    if (only) SDL_RenderFillRect(sdl_, only);  // a clear ignores the clip
    else SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::endTarget() {
    if (!inTarget_) return;
    flush();
    inTarget_ = false;
    SDL_SetRenderTarget(sdl_, nullptr);
    clips_ = saved_;
    saved_.clear();
    applyClip();
}

bool Renderer::beginLayer() {
    if (!fastTranslucency_ || inTarget_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (layer_ && (layerW_ != w || layerH_ != h)) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    if (!layer_) {
        layer_ = SDL_CreateTexture(sdl_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!layer_) return false;
        layerW_ = w;
        layerH_ = h;
    }
    if (!beginTarget(layer_, {0, 0, 0, 255})) return false;
    inLayer_ = true;
    layerUsed_ = true;
    return true;
}

void Renderer::endLayer(uint8_t alpha, const SDL_Rect& area) {
    if (!inLayer_) return;
    inLayer_ = false;
    endTarget();
    if (alpha == 0 || area.w <= 0 || area.h <= 0) return;
    SDL_SetTextureBlendMode(layer_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(layer_, alpha);
    SDL_RenderCopy(sdl_, layer_, &area, &area);
    ++drawn_;
    ++stats_.copies;
}

bool Renderer::beginStill() {
    if (!fastTranslucency_ || inTarget_) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (still_ && (stillW_ != w || stillH_ != h)) dropStill();
    if (!still_) {
        still_ = SDL_CreateTexture(sdl_, opaqueFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!still_) return false;
        stillW_ = w;
        stillH_ = h;
    }
    if (!beginTarget(still_, {0, 0, 0, 255})) return false;
    inStill_ = true;
    stillUsed_ = true;
    return true;
}

void Renderer::endStill() {
    if (!inStill_) return;
    inStill_ = false;
    endTarget();
}

bool Renderer::hasStill() const {
    int w = 0, h = 0;
    return still_ && !inStill_ && SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w == stillW_ && h == stillH_;
}

void Renderer::drawStill(uint8_t alpha) {
    if (!hasStill()) return;
    stillUsed_ = true;
    if (alpha == 0) return;
    flush();
    SDL_SetTextureBlendMode(still_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(still_, alpha);
    SDL_RenderCopy(sdl_, still_, nullptr, nullptr);
    ++stats_.copies;
}

void Renderer::dropStill() {
    if (inStill_) endStill();
    if (still_) SDL_DestroyTexture(still_);
    still_ = nullptr;
    stillW_ = stillH_ = 0;
}

bool Renderer::canStartBackdrop() const {
    // One clip at most: the scene's viewport, which the backdrop is laid on through as well.
    return software_ && fastTranslucency_ && !inTarget_ && clips_.size() <= 1 && drawn_ == 0 && indices_.empty();
}

bool Renderer::hasBackdrop(uint64_t key) const {
    if (!backdrop_ || key == 0 || backdropKey_ != key) return false;
    const SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, 0, 0} : clips_.back();
    if (!SDL_RectEquals(&clip, &backdropClip_)) return false;
    int w = 0, h = 0;
    return SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w == backdropW_ && h == backdropH_;
}

bool Renderer::drawBackdrop(uint64_t key) {
    if (!canStartBackdrop() || !hasBackdrop(key)) return false;
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, backdrop_, nullptr, nullptr);
    backdropUsed_ = true;
    ++drawn_;
    ++stats_.backdrops;
    return true;
}

bool Renderer::beginBackdrop(uint64_t key, const SDL_Rect* part) {
    if (!canStartBackdrop()) return false;
    if (part) {
        // Only a part of the one kept is drawn again.
        SDL_Rect within{0, 0, backdropW_, backdropH_}, area{};
        if (!hasBackdrop(key) || !SDL_IntersectRect(part, &within, &area)) return false;
        if (!beginTarget(backdrop_, clear_, &area)) return false;
        inBackdrop_ = true;
        backdropUsed_ = true;
        ++stats_.backdropParts;
        return true;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    if (backdrop_ && (backdropW_ != w || backdropH_ != h)) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
    }
    if (!backdrop_) {
        // In the target's own format: drawn into, it takes the pixels the target would, and it
        // is laid on with a plain copy of the same layout.
        backdrop_ = SDL_CreateTexture(sdl_, targetFormat_, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!backdrop_) return false;
        backdropW_ = w;
        backdropH_ = h;
    }
    backdropKey_ = 0;  // until it is whole
    backdropClip_ = clips_.empty() ? SDL_Rect{0, 0, 0, 0} : clips_.back();
    if (!beginTarget(backdrop_, clear_)) return false;
    inBackdrop_ = true;
    backdropUsed_ = true;
    backdropKey_ = key;
    ++stats_.backdropTakes;
    return true;
}

void Renderer::endBackdrop() {
    if (!inBackdrop_) return;
    inBackdrop_ = false;
    endTarget();
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, backdrop_, nullptr, nullptr);
    ++drawn_;
}

SDL_Texture* Renderer::picture(uint64_t key, int w, int h, bool& fresh) {
    fresh = false;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
    Picture* entry = nullptr;
    for (Picture& p : pictures_)
        if (p.key == key) entry = &p;
    if (entry && (entry->w != w || entry->h != h)) {
        SDL_DestroyTexture(entry->texture);
        entry->texture = nullptr;
    }
    if (!entry) {
        pictures_.push_back(Picture{key, w, h, nullptr, frame_});
        entry = &pictures_.back();
    }
    entry->lastFrame = frame_;
    if (!entry->texture) {
        entry->texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!entry->texture) return nullptr;
        SDL_SetTextureBlendMode(entry->texture, SDL_BLENDMODE_BLEND);
        entry->w = w;
        entry->h = h;
        fresh = true;
    }
    return entry->texture;
}

bool Renderer::beginPicture(SDL_Texture* picture) { return beginTarget(picture, {0, 0, 0, 0}); }

void Renderer::endPicture() { endTarget(); }

void Renderer::drawPicture(SDL_Texture* picture, const Transform& world, const Rect& local, const Color4B& color) {
    if (color.a == 0 || !picture) return;
    ++drawn_;
    if (hasRun_ && (picture != current_ || mode_ != SDL_BLENDMODE_BLEND)) flush();
    current_ = picture;
    mode_ = SDL_BLENDMODE_BLEND;
    hasRun_ = true;
    Vec2 corners[4] = {world.apply({local.minX(), local.minY()}), world.apply({local.maxX(), local.minY()}),
                       world.apply({local.maxX(), local.maxY()}), world.apply({local.minX(), local.maxY()})};
    const bool turned = world.b != 0.f || world.c != 0.f;
    if (!turned)
        for (Vec2& p : corners) p = {std::round(p.x), std::round(p.y)};
    pushVertices(corners, Rect(0.f, 0.f, 1.f, 1.f), color, turned);
    ++stats_.quads;
}

void Renderer::pushVertices(const Vec2 (&p)[4], const Rect& uv, const Color4B& color, bool turned) {
    const SDL_Color c{color.r, color.g, color.b, color.a};
    const int base = static_cast<int>(vertices_.size());
    // uv: v grows downward in the image, local y grows upward.
    vertices_.push_back({{p[0].x, p[0].y}, c, {uv.minX(), uv.maxY()}});
    vertices_.push_back({{p[1].x, p[1].y}, c, {uv.maxX(), uv.maxY()}});
    vertices_.push_back({{p[2].x, p[2].y}, c, {uv.maxX(), uv.minY()}});
    vertices_.push_back({{p[3].x, p[3].y}, c, {uv.minX(), uv.minY()}});
    // SDL's software renderer blits a pair of triangles as one rectangle (much faster than
    // rasterising them) when they share the on-screen top-left/bottom-right diagonal. That blit
    // handles mirroring but not a picture turned by 90 or 270 degrees, which is still an
    // axis-aligned rectangle on screen. So: unturned quads are split along that diagonal, turned
    // ones along the other. Both splits cover the same quad.
    const bool p0p2IsBlitDiagonal = (p[2].x - p[0].x) * (p[2].y - p[0].y) > 0.f;
    static const int kSplitA[6] = {0, 1, 2, 0, 2, 3};  // shares p0-p2
    static const int kSplitB[6] = {0, 1, 3, 1, 2, 3};  // shares p1-p3
    const int* split = (p0p2IsBlitDiagonal != turned) ? kSplitA : kSplitB;
    for (int i = 0; i < 6; ++i) indices_.push_back(base + split[i]);
}

SDL_Texture* Renderer::stripOf(const Color4B& color, int w) {
    for (Strip& s : strips_)
        if (s.r == color.r && s.g == color.g && s.b == color.b && s.w >= w) {
            s.lastFrame = frame_;
            return s.texture;
        }
    if (strips_.size() >= kStrips) {
        auto oldest = std::min_element(strips_.begin(), strips_.end(),
                                       [](const Strip& l, const Strip& r) { return l.lastFrame < r.lastFrame; });
        SDL_DestroyTexture(oldest->texture);
        strips_.erase(oldest);
    }
    // As wide as the output, so that one strip serves every fill of that colour.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    const int stripW = std::max(w, outW);
    SDL_PixelFormat* format = SDL_AllocFormat(opaqueFormat_);
    if (!format) return nullptr;
    const Uint32 pixel = SDL_MapRGB(format, color.r, color.g, color.b);
    SDL_FreeFormat(format);
    SDL_Texture* tex = SDL_CreateTexture(sdl_, opaqueFormat_, SDL_TEXTUREACCESS_STATIC, stripW, kStripRows);
    if (!tex) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(stripW) * kStripRows, pixel);
    if (SDL_UpdateTexture(tex, nullptr, pixels.data(), stripW * 4) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    strips_.push_back(Strip{color.r, color.g, color.b, stripW, tex, frame_});
    return tex;
}

void Renderer::fillThroughStrip(const SDL_Rect& dst, const Color4B& color) {
    SDL_Texture* strip = stripOf(color, dst.w);
    if (!strip) {
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(sdl_, &dst);
        return;
    }
    SDL_SetTextureAlphaMod(strip, color.a);
    for (int y = 0; y < dst.h; y += kStripRows) {
        const int rows = std::min(kStripRows, dst.h - y);
        const SDL_Rect from{0, 0, dst.w, rows};
        const SDL_Rect to{dst.x, dst.y + y, dst.w, rows};
        SDL_RenderCopy(sdl_, strip, &from, &to);
    }
}

DrawContext Renderer::rootContext(const Size& layout, const Rect& viewport) const {
    if (layout.width <= 0.f || layout.height <= 0.f) return rootContext(layout);
    DrawContext ctx;
    ctx.world = Transform::translation(viewport.origin.x, viewport.origin.y + viewport.size.height) *
                Transform::scale(viewport.size.width / layout.width, -viewport.size.height / layout.height);
    return ctx;
}

void Renderer::beginFrame(const Color4B& clear) {
    stats_ = {};
    drawn_ = 0;
    clear_ = clear;
    ++frame_;
    keepsNext_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::endFrame() {
    if (inLayer_) endLayer(0, SDL_Rect{});
    endStill();
    if (inBackdrop_) {
        inBackdrop_ = false;
        backdropKey_ = 0;
    }
    endTarget();
    flush();
    turnedPictures_.endFrame();
    // A node's picture lives while the node is drawn from it.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        if (it->lastFrame < frame_) {
            if (it->texture) SDL_DestroyTexture(it->texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    // A layer is the size of the whole output: it is kept only while frames use it.
    if (layer_ && !layerUsed_) {
        SDL_DestroyTexture(layer_);
        layer_ = nullptr;
    }
    layerUsed_ = false;
    // So is a still.
    if (still_ && !stillUsed_) dropStill();
    stillUsed_ = false;
    if (backdrop_ && !backdropUsed_) {
        SDL_DestroyTexture(backdrop_);
        backdrop_ = nullptr;
        backdropKey_ = 0;
    }
    backdropUsed_ = false;
}

Color4B Renderer::colorOf(const DrawContext& ctx) {
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {to8(ctx.red), to8(ctx.green), to8(ctx.blue), to8(ctx.opacity)};
}

void Renderer::drawQuad(Texture* texture, const Transform& world, const Rect& local, const Rect& uv,
                        const Color4B& color) {
    if (color.a == 0) return;
    ++drawn_;
    SDL_Texture* tex = texture ? texture->sdlTexture(sdl_) : nullptr;
    if (texture && !tex) return;
    if (hasRun_ && (tex != current_ || mode_ != SDL_BLENDMODE_BLEND)) flush();
    current_ = tex;
    mode_ = SDL_BLENDMODE_BLEND;
    hasRun_ = true;
    Vec2 p0 = world.apply({local.minX(), local.minY()});
    Vec2 p1 = world.apply({local.maxX(), local.minY()});
    Vec2 p2 = world.apply({local.maxX(), local.maxY()});
    Vec2 p3 = world.apply({local.minX(), local.maxY()});
    const bool turned = world.b != 0.f || world.c != 0.f;
    // A quad wholly outside the clip draws nothing: a long map's rows of cells out of sight
    // cost no call at all.
    if (!clips_.empty() && outsideClip(p0, p1, p2, p3)) {
        ++stats_.quads;
        return;
    }
    if (!turned) {
        // Upright quads land on whole pixels. Quads that meet (the pieces of a 9-slice panel,
        // tiles) then share their edges exactly instead of leaving a hairline between them.
        for (Vec2* p : {&p0, &p1, &p2, &p3}) *p = {std::round(p->x), std::round(p->y)};
        if (software_ && copyRect(texture, tex, p0, p2, uv, color)) {
            ++stats_.quads;
            return;
        }
        // copyRect may have flushed the run this quad was to join.
        current_ = tex;
        mode_ = SDL_BLENDMODE_BLEND;
        hasRun_ = true;
    } else if (software_ && turnedCopies_ && texture && copyResampled(texture, {p0, p1, p2, p3}, uv, color)) {
        ++stats_.quads;
        return;
    }
    pushVertices({p0, p1, p2, p3}, uv, color, turned);
    ++stats_.quads;
}

bool Renderer::outsideClip(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) const {
    const SDL_Rect& c = clips_.back();
    const float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    const float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    // A pixel of margin: the edge pixels a quad touches without covering their centres.
    return maxX < static_cast<float>(c.x) - 1.f || minX > static_cast<float>(c.x + c.w) + 1.f ||
           maxY < static_cast<float>(c.y) - 1.f || minY > static_cast<float>(c.y + c.h) + 1.f;
}

// The software renderer's rectangle roads for an upright quad from corner a to corner b (pixels).
// False when the quad must go the triangle way (a mirrored picture, one without pixels).
bool Renderer::copyRect(Texture* texture, SDL_Texture* tex, const Vec2& a, const Vec2& b, const Rect& uv,
                        const Color4B& color) {
    const int x0 = static_cast<int>(std::min(a.x, b.x)), x1 = static_cast<int>(std::max(a.x, b.x));
    const int y0 = static_cast<int>(std::min(a.y, b.y)), y1 = static_cast<int>(std::max(a.y, b.y));
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return true;  // nothing to cover
    if (!texture) {
        flush();
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
        SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (color.a < 255 && fastTranslucency_ && dst.w * dst.h >= kStripMinArea) fillThroughStrip(dst, color);
        else SDL_RenderFillRect(sdl_, &dst);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        ++stats_.fills;
        return true;
    }
    // a is the quad's (minX, minY) corner in local points, drawn at the bottom of the picture:
    // a picture is upright and unmirrored when a is left of and below b on screen (y down).
    if (!(a.x < b.x && a.y > b.y) || !texture->surface()) return false;
    const float tw = static_cast<float>(texture->pixelsWide()), th = static_cast<float>(texture->pixelsHigh());
    SDL_Rect src{static_cast<int>(std::lround(uv.minX() * tw)), static_cast<int>(std::lround(uv.minY() * th)), 0, 0};
    src.w = static_cast<int>(std::lround(uv.maxX() * tw)) - src.x;
    src.h = static_cast<int>(std::lround(uv.maxY() * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return false;
    SDL_Texture* from = tex;
    SDL_Rect fromRect = src;
    Color4B mod = color;
    const bool scaled = src.w != dst.w || src.h != dst.h;
    // SDL lays a picture with see-through pixels on quickly only at its own colours: tinted or
    // at an opacity it takes its slowest road (ten times a plain blend). Such a picture shown
    // the same way again is kept with the tint in its pixels, as a scaled one is.
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    const bool bakes = !white && fastTranslucency_ && hasAlphaChannel(texture->surface());
    bool baked = false;  // the kept copy carries the colour's opacity: it is no longer opaque
    if (scaled || bakes) {
        // Scaling every frame is the dearest copy there is: a size that is asked for again is
        // scaled once and kept.
        SDL_Texture* kept = scaledCopy(texture, src, dst.w, dst.h, bakes ? color : Color4B{255, 255, 255, 255});
        if (kept) {
            from = kept;
            fromRect = SDL_Rect{0, 0, dst.w, dst.h};
            if (bakes) {
                mod = {255, 255, 255, 255};
                baked = true;
            }
        } else if (scaled) {
            // A size not kept (an animation scales it every frame) is resampled for this frame alone.
            return turnedCopies_ && copyResampled(texture, {a, {b.x, a.y}, b, {a.x, b.y}}, uv, color);
        }
    }
    flush();
    const bool plain = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255 && texture->isOpaque() &&
                       !(baked && color.a < 255);
    SDL_SetTextureBlendMode(from, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(from, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(from, mod.a);
    SDL_RenderCopy(sdl_, from, &fromRect, &dst);
    // The triangle way reads the colour from its vertices: leave the texture as it found it.
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
    ++stats_.copies;
    return true;
}

// A turned picture on the software renderer, or one scaled to a new size every frame, from its
// upright resampled copy (rotated_copy.h). False when there is none (no pixels, nothing on
// screen, the keep is full): triangles then.
bool Renderer::copyResampled(Texture* texture, const Vec2 (&corners)[4], const Rect& uv, const Color4B& color) {
    if (!texture->surface()) return false;
    SDL_Rect bounds{0, 0, 0, 0};
    if (SDL_Texture* target = SDL_GetRenderTarget(sdl_)) SDL_QueryTexture(target, nullptr, nullptr, &bounds.w, &bounds.h);
    else SDL_GetRendererOutputSize(sdl_, &bounds.w, &bounds.h);
    // SDL's triangles put their corners on whole pixels (dropping the fraction); so do these.
    Vec2 at[4];
    for (int i = 0; i < 4; ++i) at[i] = {std::trunc(corners[i].x), std::trunc(corners[i].y)};
    SDL_Rect box{};
    SDL_Texture* copy = turnedPictures_.copyFor(texture->serial(), texture->surface(), uv, at, bounds, box);
    if (!copy) return false;
    flush();
    SDL_SetTextureColorMod(copy, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(copy, color.a);
    const SDL_Rect part{0, 0, box.w, box.h};  // the copy's picture may be larger than it
    SDL_RenderCopy(sdl_, copy, &part, &box);
    ++stats_.turned;
    return true;
}

SDL_Texture* Renderer::scaledCopy(Texture* texture, const SDL_Rect& src, int w, int h, const Color4B& tint) {
    const uint32_t tintKey = (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a;
    const ScaledKey key{texture->serial(), src.x, src.y, src.w, src.h, w, h, tintKey};
    auto found = scaled_.find(key);
    Scaled* entry = nullptr;
    if (found == scaled_.end()) {
        if (scaled_.size() >= kScaledCopies || scaledBytes_ > kScaledBytes) dropStaleScaledCopies();
        entry = &scaled_.emplace(key, Scaled{nullptr, frame_, 0}).first->second;
        // A part of a picture shown at a new size in the frame before too is being scaled by
        // an animation: that size may never come again, so it is not kept yet. A part first
        // shown now (a popup appears, a zoom has ended) is kept at once.
        if (shownAtNewSizeLastFrame(key)) {
            keepsNext_ = true;
            return nullptr;
        }
    } else {
        entry = &found->second;
        const bool again = entry->lastFrame + 1 >= frame_;
        entry->lastFrame = frame_;
        if (entry->texture) return entry->texture;
        if (!again) {
            keepsNext_ = true;
            return nullptr;
        }
    }
    // Kept: scale it now, once. Nearest-pixel sampling, as the
    // triangles sample: the kept copy looks exactly as the picture did before it was kept
    // (smooth scaling of unpremultiplied pixels would also darken the edges of cut-outs).
    SDL_Surface* from = texture->surface();
    // On the software renderer a texture's pixels are a surface of its own: the copy is scaled
    // straight into them, not into a surface cleared, filled and then copied over. (Elsewhere a
    // streaming texture would keep a second copy of its pixels for its whole life.)
    SDL_Texture* made = software_ ? SDL_CreateTexture(sdl_, from->format->format, SDL_TEXTUREACCESS_STREAMING, w, h) : nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (made && SDL_LockTexture(made, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(made);
        made = nullptr;
    }
    SDL_Surface* to = made ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, from->format->format)
                           : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, from->format->format);
    const auto giveUp = [&] {
        if (to) SDL_FreeSurface(to);
        if (made) {
            SDL_UnlockTexture(made);
            SDL_DestroyTexture(made);
        }
        return nullptr;
    };
    if (!to) return giveUp();
    // A part reaching past the picture's edge leaves pixels the blit does not write.
    if (made && (src.x < 0 || src.y < 0 || src.x + src.w > from->w || src.y + src.h > from->h)) SDL_FillRect(to, nullptr, 0);
    SDL_Rect s = src;
    SDL_BlendMode before = SDL_BLENDMODE_BLEND;
    SDL_GetSurfaceBlendMode(from, &before);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    const int rc = SDL_BlitScaled(from, &s, to, nullptr);
    SDL_SetSurfaceBlendMode(from, before);
    if (rc != 0) return giveUp();
    if (tintKey != 0xffffffffu) bakeTint(to, tint);
    if (made) {
        SDL_FreeSurface(to);
        SDL_UnlockTexture(made);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        entry->texture = made;
    } else {
        entry->texture = SDL_CreateTextureFromSurface(sdl_, to);
        SDL_FreeSurface(to);
    }
    if (entry->texture) {
        entry->bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        scaledBytes_ += entry->bytes;
    }
    return entry->texture;
}

bool Renderer::shownAtNewSizeLastFrame(const ScaledKey& key) {
    ScaledKey part = key;
    part.w = part.h = 0;
    part.tint = 0;  // a fading or flashing picture is as new every frame as a zooming one
    if (newSizes_.size() > 4096)
        for (auto it = newSizes_.begin(); it != newSizes_.end();)
            it = it->second + 2 < frame_ ? newSizes_.erase(it) : std::next(it);
    uint64_t& last = newSizes_[part];
    const bool animating = last != 0 && last + 1 == frame_;
    if (last != frame_) last = frame_;
    return animating;
}

// The cache holds what the frames use: a scene that shows more sizes than kScaledCopies at once
// (a map of many cells at a large window) keeps them all, as long as they fit in the byte budget.
// What the last two frames did not ask for goes first, oldest first, while there are too many or
// they hold too much; then, over the budget, the oldest of the rest.
void Renderer::dropStaleScaledCopies() {
    std::vector<std::pair<uint64_t, ScaledKey>> byAge;
    byAge.reserve(scaled_.size());
    for (const auto& [key, e] : scaled_) byAge.emplace_back(e.lastFrame, key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    std::size_t keep = scaled_.size();
    for (const auto& [lastFrame, key] : byAge) {
        const bool stale = lastFrame + 1 < frame_;
        if (scaledBytes_ <= kScaledBytes && (keep < kScaledCopies || !stale)) break;
        auto it = scaled_.find(key);
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        scaledBytes_ -= it->second.bytes;
        scaled_.erase(it);
        --keep;
    }
}

void Renderer::dropScaledCopiesNotInLastFrame() {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            scaledBytes_ -= it->second.bytes;
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    newSizes_.clear();
}

void Renderer::drawTriangles(Texture* texture, const SDL_Vertex* vertices, int count) {
    drawTriangles(texture, vertices, count, SDL_BLENDMODE_BLEND);
}

void Renderer::drawTriangles(Texture* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode mode) {
    if (count <= 0) return;
    ++drawn_;
    SDL_Texture* tex = texture ? texture->sdlTexture(sdl_) : nullptr;
    if (texture && !tex) return;
    if (hasRun_ && (tex != current_ || mode != mode_)) flush();
    current_ = tex;
    mode_ = mode;
    hasRun_ = true;
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + count);
    for (int i = 0; i < count; ++i) indices_.push_back(base + i);
}

void Renderer::flush() {
    if (!indices_.empty()) {
        // SDL records the blend mode with each queued draw, so it can be put back at once.
        if (mode_ != SDL_BLENDMODE_BLEND) {
            if (current_) SDL_SetTextureBlendMode(current_, mode_);
            else SDL_SetRenderDrawBlendMode(sdl_, mode_);
        }
        SDL_RenderGeometry(sdl_, current_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        if (mode_ != SDL_BLENDMODE_BLEND) {
            if (current_) SDL_SetTextureBlendMode(current_, SDL_BLENDMODE_BLEND);
            else SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
        ++stats_.drawCalls;
    }
    vertices_.clear();
    indices_.clear();
    hasRun_ = false;
    current_ = nullptr;
    mode_ = SDL_BLENDMODE_BLEND;
}

void Renderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        // SDL reads an empty clip as "no clip"; clip to a pixel outside the target instead.
        const SDL_Rect outside{-2, -2, 1, 1};
        SDL_RenderSetClipRect(sdl_, &outside);
    } else {
        SDL_RenderSetClipRect(sdl_, &clips_.back());
    }
}

void Renderer::pushClip(const SDL_Rect& pixels) {
    flush();
    SDL_Rect r = pixels;
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &pixels, &out)) out = SDL_Rect{0, 0, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

}  // namespace engine
