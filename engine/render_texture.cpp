/*
 * Captures the running scene in three stages: drawn into a temporary target texture and read back
 * as a surface, encoded as PNG into a byte vector, then written to disk. The encoder sees the
 * vector through SDL_RWops callbacks, which reach their Sink through the hidden data pointer. Each
 * stage frees what it made before the next failure can return, and fail() turns a failure into the
 * empty string.
 */
#include "engine/render_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/renderer.h"
#include "engine/scene.h"

namespace engine {

namespace {

// An SDL_RWops that appends to a growing byte vector (SDL only offers fixed-size memory ones).
struct Sink {
    std::vector<uint8_t> bytes;
    // May lie past the end of bytes after a seek: a read there returns 0, and a write fills the
    // gap with zeros.
    size_t pos = 0;
};

Sink* sinkOf(SDL_RWops* rw) { return static_cast<Sink*>(rw->hidden.unknown.data1); }

Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(sinkOf(rw)->bytes.size()); }

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink* s = sinkOf(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(s->pos);
    if (whence == RW_SEEK_END) base = static_cast<Sint64>(s->bytes.size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    s->pos = static_cast<size_t>(to);
    return to;
}

size_t sinkRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
    Sink* s = sinkOf(rw);
    if (size == 0 || s->pos >= s->bytes.size()) return 0;
    // Whole items only: with 10 bytes left and a size of 4, two items are copied and pos moves by
    // 8.
    const size_t n = std::min(count, (s->bytes.size() - s->pos) / size);
    std::memcpy(out, s->bytes.data() + s->pos, n * size);
    s->pos += n * size;
    return n;
}

size_t sinkWrite(SDL_RWops* rw, const void* in, size_t size, size_t count) {
    Sink* s = sinkOf(rw);
    const size_t n = size * count;
    // Grows only by what passes the end: with 8 bytes held and pos at 4, writing 6 overwrites 4
    // and extends the vector to 10.
    if (s->pos + n > s->bytes.size()) s->bytes.resize(s->pos + n);
    std::memcpy(s->bytes.data() + s->pos, in, n);
    s->pos += n;
    return count;
}

int sinkClose(SDL_RWops* rw) {
    // Frees the SDL_RWops alone; the Sink belongs to saveSceneAsPNG, which still needs its bytes
    // after the close.
    SDL_FreeRW(rw);
    return 0;
}

std::string fail(const char* why) {
    std::fprintf(stderr, "saving the scene as a PNG failed: %s\n", why);
    return {};
}

// Draws the scene into a new W x H target and returns its pixels (RGBA), or null.
SDL_Surface* drawOffScreen(Renderer& renderer, Scene* scene, int w, int h) {
    SDL_Renderer* sdl = renderer.sdl();
    renderer.flush();  // pending quads belong to whatever target was current
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl);
    SDL_Surface* out = nullptr;
    if (SDL_SetRenderTarget(sdl, target) == 0) {
        renderer.beginFrame({0, 0, 0, 255});
        // Design points (y up) to the target's pixels (y down), one pixel a point.
        DrawContext ctx;
        // The scale applies first, then the shift: with h = 640, y = 0 lands on 640 and y = 640 on
        // 0.
        ctx.world = Transform::translation(0.f, static_cast<float>(h)) * Transform::scale(1.f, -1.f);
        scene->visit(renderer, ctx);
        // Flushes the last batched quads. The read below must follow it and come before the
        // previous target returns, because SDL reads pixels from the current target.
        renderer.endFrame();
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (out && SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
        SDL_SetRenderTarget(sdl, previous);
    }
    SDL_DestroyTexture(target);
    return out;
}

}  // namespace

std::string RenderTexture::saveSceneAsPNG(const std::string& fileName) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    if (!scene) return fail("no running scene");
    Renderer* renderer = director->getRenderer();
    if (!renderer) return fail("no renderer");
    // The scene's own layout, one pixel a point, whatever shape the window has now.
    const Size visible = scene->getLayoutSize();
    const int w = static_cast<int>(std::lround(visible.width)), h = static_cast<int>(std::lround(visible.height));
    if (w <= 0 || h <= 0) return fail("the visible area is empty");

    SDL_Surface* pixels = drawOffScreen(*renderer, scene, w, h);
    if (!pixels) return fail(SDL_GetError());

    Sink sink;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(pixels);
        return fail(SDL_GetError());
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    // The final 1 has SDL_image close rw through sinkClose, so rw must not be used or freed
    // afterwards.
    const int encoded = IMG_SavePNG_RW(pixels, rw, 1);
    SDL_FreeSurface(pixels);
    if (encoded != 0 || sink.bytes.empty()) return fail(IMG_GetError());

    const std::string path = Files::writableDirectory() + fileName;
    if (!Files::writeFileAtomically(path, sink.bytes.data(), sink.bytes.size())) return fail(("cannot write " + path).c_str());
    return path;
}

}  // namespace engine
