#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"

namespace engine {

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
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

DrawContext Renderer::rootContext(const Size& layout, const Rect& viewport) const {
    if (layout.width <= 0.f || layout.height <= 0.f) return rootContext(layout);
    DrawContext ctx;
    ctx.world = Transform::translation(viewport.origin.x, viewport.origin.y + viewport.size.height) *
                Transform::scale(viewport.size.width / layout.width, -viewport.size.height / layout.height);
    return ctx;
}

void Renderer::beginFrame(const Color4B& clear) {
    stats_ = {};
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::endFrame() { flush(); }

Color4B Renderer::colorOf(const DrawContext& ctx) {
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {to8(ctx.red), to8(ctx.green), to8(ctx.blue), to8(ctx.opacity)};
}

void Renderer::drawQuad(Texture* texture, const Transform& world, const Rect& local, const Rect& uv,
                        const Color4B& color) {
    if (color.a == 0) return;
    SDL_Texture* tex = texture ? texture->sdlTexture(sdl_) : nullptr;
    if (texture && !tex) return;
    if (hasRun_ && (tex != current_ || mode_ != SDL_BLENDMODE_BLEND)) flush();
    current_ = tex;
    mode_ = SDL_BLENDMODE_BLEND;
    hasRun_ = true;
    const SDL_Color c{color.r, color.g, color.b, color.a};
    Vec2 p0 = world.apply({local.minX(), local.minY()});
    Vec2 p1 = world.apply({local.maxX(), local.minY()});
    Vec2 p2 = world.apply({local.maxX(), local.maxY()});
    Vec2 p3 = world.apply({local.minX(), local.maxY()});
    const bool turned = world.b != 0.f || world.c != 0.f;
    if (!turned) {
        // Upright quads land on whole pixels. Quads that meet (the pieces of a 9-slice panel,
        // tiles) then share their edges exactly instead of leaving a hairline between them.
        for (Vec2* p : {&p0, &p1, &p2, &p3}) *p = {std::round(p->x), std::round(p->y)};
    }
    const int base = static_cast<int>(vertices_.size());
    // uv: v grows downward in the image, local y grows upward.
    vertices_.push_back({{p0.x, p0.y}, c, {uv.minX(), uv.maxY()}});
    vertices_.push_back({{p1.x, p1.y}, c, {uv.maxX(), uv.maxY()}});
    vertices_.push_back({{p2.x, p2.y}, c, {uv.maxX(), uv.minY()}});
    vertices_.push_back({{p3.x, p3.y}, c, {uv.minX(), uv.minY()}});
    // SDL's software renderer blits a pair of triangles as one rectangle (much faster than
    // rasterising them) when they share the on-screen top-left/bottom-right diagonal. That blit
    // handles mirroring but not a picture turned by 90 or 270 degrees, which is still an
    // axis-aligned rectangle on screen. So: unturned quads are split along that diagonal, turned
    // ones along the other. Both splits cover the same quad.
    const bool p0p2IsBlitDiagonal = (p2.x - p0.x) * (p2.y - p0.y) > 0.f;
    static const int kSplitA[6] = {0, 1, 2, 0, 2, 3};  // shares p0-p2
    static const int kSplitB[6] = {0, 1, 3, 1, 2, 3};  // shares p1-p3
    const int* split = (p0p2IsBlitDiagonal != turned) ? kSplitA : kSplitB;
    for (int i = 0; i < 6; ++i) indices_.push_back(base + split[i]);
    ++stats_.quads;
}

void Renderer::drawTriangles(Texture* texture, const SDL_Vertex* vertices, int count) {
    drawTriangles(texture, vertices, count, SDL_BLENDMODE_BLEND);
}

void Renderer::drawTriangles(Texture* texture, const SDL_Vertex* vertices, int count, SDL_BlendMode mode) {
    if (count <= 0) return;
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
