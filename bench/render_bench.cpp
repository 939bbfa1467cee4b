// Drawing benchmarks: the engine's sprite batching against two hand-written baselines that use
// SDL directly, all on the same 1136 x 640 software-rendered surface.
//
//   BM_EngineSprites_OneTexture/N    N sprites, one texture, drawn by Director::drawFrame()
//   BM_EngineSprites_FourTextures/N  N sprites, four textures (each quarter of the children
//                                    shares one), drawn by Director::drawFrame()
//   BM_RawGeometry_*/N               baseline (a): the same quads prepared once and sent with one
//                                    SDL_RenderGeometry call per texture, each quad split along
//                                    its top-left to bottom-right diagonal (on screen), the layout
//                                    SDL's software renderer recognises as a rectangle and blits
//   BM_RawGeometryRasterised_*/N     the same quads split along the other diagonal, which SDL's
//                                    software renderer rasterises as triangles (what the engine
//                                    paid before it chose the blit diagonal)
//                                    (bottom-left to top-right): isolates the engine's CPU cost
//   BM_RenderCopyEx_*/N              baseline (b): one SDL_RenderCopyExF per sprite
//
// Every iteration is one full frame: SDL_RenderClear, the draws, and SDL_RenderFlush so that no
// variant can leave queued work to a later iteration. This file also holds main(): it starts
// SDL with the dummy video driver, makes the shared off-screen view and, before timing,
// checks that the ways of drawing produce the same pixels (--skip_pixel_check skips that).
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench_view.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "platform/views.h"

namespace {

constexpr int kViewWidth = 1136;
constexpr int kViewHeight = 640;
constexpr int kTextureSide = 64;

platform::SurfaceView* g_view = nullptr;

/// One sprite of the test picture: centre in design points (y up) and uniform scale.
struct Placement {
    float x, y, scale;
    int texture;  // index into the texture list
};

/// N placements spread over the screen; with `textures` > 1 each consecutive share of the list
/// (a quarter for four) uses one texture, so the draw order has `textures` runs.
std::vector<Placement> makePlacements(int n, int textures) {
    std::mt19937 rng(12345u);
    std::uniform_real_distribution<float> px(0.f, static_cast<float>(kViewWidth));
    std::uniform_real_distribution<float> py(0.f, static_cast<float>(kViewHeight));
    std::uniform_real_distribution<float> ps(0.5f, 1.5f);
    std::vector<Placement> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float x = px(rng), y = py(rng), s = ps(rng);
        const int t = static_cast<int>(static_cast<long long>(i) * textures / n);
        out.push_back({x, y, s, t});
    }
    return out;
}

/// A 64 x 64 picture: an opaque tinted disc with a soft (partly transparent) rim and fully
/// transparent corners, with a checker pattern so sampling errors would show.
std::vector<uint32_t> makePicture(int variant) {
    static const uint32_t tints[4][3] = {{230, 80, 60}, {70, 200, 90}, {60, 110, 230}, {230, 200, 50}};
    const uint32_t* tint = tints[variant % 4];
    std::vector<uint32_t> px(static_cast<std::size_t>(kTextureSide * kTextureSide));
    const float c = (kTextureSide - 1) / 2.f;
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
            const float d = SDL_sqrtf(dx * dx + dy * dy) / c;  // 0 centre, 1 edge
            uint32_t a = 255;
            if (d > 1.f) a = 0;
            else if (d > 0.8f) a = static_cast<uint32_t>(255.f * (1.f - d) / 0.2f);
            const bool check = ((x / 8) + (y / 8)) % 2 == 0;
            const uint32_t k = check ? 255 : 180;
            const uint32_t r = tint[0] * k / 255, g = tint[1] * k / 255, b = tint[2] * k / 255;
            px[static_cast<std::size_t>(y * kTextureSide + x)] = (r << 24) | (g << 16) | (b << 8) | a;
        }
    }
    return px;
}

/// The textures (kept alive by the caller's RefPtrs).
std::vector<engine::RefPtr<engine::Texture>> makeTextures(int count) {
    std::vector<engine::RefPtr<engine::Texture>> out;
    for (int i = 0; i < count; ++i) {
        const std::vector<uint32_t> px = makePicture(i);
        out.emplace_back(engine::Texture::createFromPixels(kTextureSide, kTextureSide, px.data(),
                                                           "bench-texture-" + std::to_string(i)));
    }
    return out;
}

/// Pixel rectangle (origin top-left, y down) of a placement: what the engine computes from the
/// sprite's transform (anchor at the centre, y flipped by the root context).
SDL_FRect pixelRect(const Placement& p) {
    const float half = kTextureSide * 0.5f * p.scale;
    // Corners on whole pixels, as the engine puts upright quads.
    const float x0 = std::round(p.x - half), x1 = std::round(p.x + half);
    const float y0 = std::round(static_cast<float>(kViewHeight) - p.y - half);
    const float y1 = std::round(static_cast<float>(kViewHeight) - p.y + half);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// The engine's scene of N sprites, run by the director and applied (one frame without drawing).
struct EngineScene {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    EngineScene(int n, int textureCount) : textures(makeTextures(textureCount)) {
        engine::Director* d = engine::Director::getInstance();
        d->setView(g_view);
        engine::Scene* scene = engine::Scene::create();
        for (const Placement& p : makePlacements(n, textureCount)) {
            engine::Sprite* s = engine::Sprite::createWithTexture(textures[static_cast<std::size_t>(p.texture)]);
            s->setPosition(p.x, p.y);
            s->setScale(p.scale);
            scene->addChild(s);
        }
        d->runWithScene(scene);
        d->mainLoop(0.f, false);
    }
    ~EngineScene() {
        engine::Director::reset();
        engine::AutoreleasePool::drain();
        textures.clear();
    }
    EngineScene(const EngineScene&) = delete;
    EngineScene& operator=(const EngineScene&) = delete;
};

/// How a quad is split into two triangles.
enum class Split {
    TopLeftDiagonal,  // triangles share the on-screen top-left / bottom-right corners
    OtherDiagonal,    // corners BL, BR, TR, TL, triangles (0,1,2) (0,2,3): rasterised as triangles
};

/// The quads of N placements grouped per texture, vertices in the engine's order
/// (bottom-left, bottom-right, top-right, top-left on screen).
struct RawQuads {
    std::vector<engine::RefPtr<engine::Texture>> textures;
    std::vector<SDL_Texture*> sdlTextures;
    std::vector<std::vector<SDL_Vertex>> vertices;  // per texture
    std::vector<std::vector<int>> indices;          // per texture
    std::vector<Placement> placements;

    RawQuads(int n, int textureCount, Split split) : textures(makeTextures(textureCount)), placements(makePlacements(n, textureCount)) {
        SDL_Renderer* sdl = g_view->renderer().sdl();
        for (auto& t : textures) sdlTextures.push_back(t->sdlTexture(sdl));
        vertices.resize(textures.size());
        indices.resize(textures.size());
        const SDL_Color white{255, 255, 255, 255};
        for (const Placement& p : placements) {
            const SDL_FRect r = pixelRect(p);
            auto& v = vertices[static_cast<std::size_t>(p.texture)];
            auto& ix = indices[static_cast<std::size_t>(p.texture)];
            const int base = static_cast<int>(v.size());
            // bottom-left, bottom-right, top-right, top-left (on screen), as the engine emits them.
            v.push_back({{r.x, r.y + r.h}, white, {0.f, 1.f}});
            v.push_back({{r.x + r.w, r.y + r.h}, white, {1.f, 1.f}});
            v.push_back({{r.x + r.w, r.y}, white, {1.f, 0.f}});
            v.push_back({{r.x, r.y}, white, {0.f, 0.f}});
            if (split == Split::OtherDiagonal) {
                const int q[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
                ix.insert(ix.end(), q, q + 6);
            } else {
                const int q[6] = {base, base + 1, base + 3, base + 1, base + 2, base + 3};
                ix.insert(ix.end(), q, q + 6);
            }
        }
    }
    ~RawQuads() { engine::AutoreleasePool::drain(); }
    RawQuads(const RawQuads&) = delete;
    RawQuads& operator=(const RawQuads&) = delete;
};

/// The clear every variant does, as Renderer::beginFrame does it.
void clearFrame(SDL_Renderer* sdl) {
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

void drawRawGeometry(SDL_Renderer* sdl, const RawQuads& q) {
    clearFrame(sdl);
    for (std::size_t t = 0; t < q.sdlTextures.size(); ++t) {
        if (q.indices[t].empty()) continue;
        SDL_RenderGeometry(sdl, q.sdlTextures[t], q.vertices[t].data(), static_cast<int>(q.vertices[t].size()),
                           q.indices[t].data(), static_cast<int>(q.indices[t].size()));
    }
    SDL_RenderFlush(sdl);
}

void drawCopyEx(SDL_Renderer* sdl, const RawQuads& q, const std::vector<SDL_FRect>& rects) {
    clearFrame(sdl);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SDL_Texture* t = q.sdlTextures[static_cast<std::size_t>(q.placements[i].texture)];
        SDL_RenderCopyExF(sdl, t, nullptr, &rects[i], 0.0, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderFlush(sdl);
}

void drawEngine() {
    engine::Director::getInstance()->drawFrame();
    SDL_RenderFlush(g_view->renderer().sdl());
}

void setQuadCounters(benchmark::State& state, int n) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    state.counters["quads/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate);
}

void engineSprites(benchmark::State& state, int textureCount) {
    const int n = static_cast<int>(state.range(0));
    EngineScene scene(n, textureCount);
    // Once, outside the timed loop: the batching must give one call per run of equal texture.
    drawEngine();
    const engine::RenderStats stats = g_view->renderer().stats();
    if (stats.drawCalls != textureCount || stats.quads != n) {
        state.SkipWithError(("expected " + std::to_string(textureCount) + " draw calls and " + std::to_string(n) +
                             " quads, got " + std::to_string(stats.drawCalls) + " and " + std::to_string(stats.quads))
                                .c_str());
        return;
    }
    for (auto _ : state) drawEngine();
    setQuadCounters(state, n);
    state.counters["drawCalls"] = g_view->renderer().stats().drawCalls;
}

void rawGeometry(benchmark::State& state, int textureCount, Split split) {
    const int n = static_cast<int>(state.range(0));
    RawQuads q(n, textureCount, split);
    SDL_Renderer* sdl = g_view->renderer().sdl();
    for (auto _ : state) drawRawGeometry(sdl, q);
    setQuadCounters(state, n);
    state.counters["drawCalls"] = static_cast<double>(q.sdlTextures.size());
}

void renderCopyEx(benchmark::State& state, int textureCount) {
    const int n = static_cast<int>(state.range(0));
    RawQuads q(n, textureCount, Split::TopLeftDiagonal);
    std::vector<SDL_FRect> rects;
    for (const Placement& p : q.placements) rects.push_back(pixelRect(p));
    SDL_Renderer* sdl = g_view->renderer().sdl();
    for (auto _ : state) drawCopyEx(sdl, q, rects);
    setQuadCounters(state, n);
    state.counters["drawCalls"] = n;
}

void BM_EngineSprites_OneTexture(benchmark::State& state) { engineSprites(state, 1); }
void BM_EngineSprites_FourTextures(benchmark::State& state) { engineSprites(state, 4); }
void BM_RawGeometry_OneTexture(benchmark::State& state) { rawGeometry(state, 1, Split::TopLeftDiagonal); }
void BM_RawGeometry_FourTextures(benchmark::State& state) { rawGeometry(state, 4, Split::TopLeftDiagonal); }
void BM_RawGeometryRasterised_OneTexture(benchmark::State& state) { rawGeometry(state, 1, Split::OtherDiagonal); }
void BM_RawGeometryRasterised_FourTextures(benchmark::State& state) { rawGeometry(state, 4, Split::OtherDiagonal); }
void BM_RenderCopyEx_OneTexture(benchmark::State& state) { renderCopyEx(state, 1); }
void BM_RenderCopyEx_FourTextures(benchmark::State& state) { renderCopyEx(state, 4); }

#define QUANDRIX_SPRITE_COUNTS ->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_EngineSprites_OneTexture) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_RawGeometry_OneTexture) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_RawGeometryRasterised_OneTexture) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_RenderCopyEx_OneTexture) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_EngineSprites_FourTextures) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_RawGeometry_FourTextures) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_RawGeometryRasterised_FourTextures) QUANDRIX_SPRITE_COUNTS;
BENCHMARK(BM_RenderCopyEx_FourTextures) QUANDRIX_SPRITE_COUNTS;
#undef QUANDRIX_SPRITE_COUNTS

/// Number of differing pixels between two frames of equal size.
long differingPixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    long diff = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const uint32_t*>(a->pixels) + y * (a->pitch / 4);
        const auto* rb = static_cast<const uint32_t*>(b->pixels) + y * (b->pitch / 4);
        for (int x = 0; x < a->w; ++x) diff += ra[x] != rb[x] ? 1 : 0;
    }
    return diff;
}

/// Before timing: the engine and the raw quads split the way the engine splits them (along the
/// blit diagonal) must draw the same picture; the other ways are only reported (rectangle blits
/// and triangle rasterising may differ along the edges).
bool checkSamePixels() {
    bool ok = true;
    for (int textureCount : {1, 4}) {
        const int n = 1000;
        SDL_Surface* engineFrame = nullptr;
        {
            EngineScene scene(n, textureCount);
            drawEngine();
            engineFrame = g_view->readPixels();
        }
        RawQuads same(n, textureCount, Split::OtherDiagonal);
        RawQuads q(n, textureCount, Split::TopLeftDiagonal);
        std::vector<SDL_FRect> rects;
        for (const Placement& p : q.placements) rects.push_back(pixelRect(p));
        SDL_Renderer* sdl = g_view->renderer().sdl();
        drawRawGeometry(sdl, same);
        SDL_Surface* sameFrame = g_view->readPixels();
        drawRawGeometry(sdl, q);
        SDL_Surface* rawFrame = g_view->readPixels();
        drawCopyEx(sdl, q, rects);
        SDL_Surface* copyFrame = g_view->readPixels();
        const long dSame = differingPixels(engineFrame, sameFrame);
        const long dRaw = differingPixels(engineFrame, rawFrame);
        const long dCopy = differingPixels(engineFrame, copyFrame);
        const long dRawCopy = differingPixels(rawFrame, copyFrame);
        std::fprintf(stderr,
                     "pixel check, %d texture(s), %d sprites, differing pixels: engine vs raw other diagonal %ld, "
                     "engine vs raw %ld, engine vs copyex %ld, raw vs copyex %ld\n",
                     textureCount, n, dSame, dRaw, dCopy, dRawCopy);
        if (dRaw != 0) ok = false;
        for (SDL_Surface* f : {engineFrame, sameFrame, rawFrame, copyFrame}) SDL_FreeSurface(f);
    }
    return ok;
}

}  // namespace

platform::SurfaceView* benchView() { return g_view; }

int main(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        platform::SurfaceView view(kViewWidth, kViewHeight, "engine_bench");
        if (!view.ok()) {
            SDL_Quit();
            return 1;
        }
        g_view = &view;
        // --skip_pixel_check: leave out the start-up comparison (for profiling runs).
        bool pixelCheck = true;
        int kept = 1;
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) == "--skip_pixel_check") pixelCheck = false;
            else argv[kept++] = argv[i];
        }
        argc = kept;
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        if (pixelCheck && !checkSamePixels()) {
            std::fprintf(stderr, "the engine and the raw baseline drew different pictures\n");
            status = 1;
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        engine::Director::reset();
        engine::AutoreleasePool::drain();
        g_view = nullptr;
    }
    SDL_Quit();
    return status;
}
