// The fast roads for translucency and zooms against the roads they replaced, each pair measured
// in the same run on the 1136 x 640 software-rendered surface, with a yardstick beside them:
//
//   BM_Yardstick_OpaqueCopy               one opaque full-screen picture copied in the target's
//                                         own layout (what every ratio below is read against)
//   BM_HalfOpacityCopy/twin|argb          one full-screen picture laid on at alpha 128: from its
//                                         opaque twin (no alpha channel, the target's layout)
//                                         against the picture itself (ARGB, SDL's blended copy)
//   BM_CrossFade/fast|slow                a frame half-way through a fade between two scenes of a
//                                         full-screen picture and 30 sprites: the incoming scene
//                                         drawn into a layer and laid on at the fade's opacity,
//                                         against every node drawn at that opacity
//   BM_DimmingLayer/fast|slow             a scene with a full-screen dimming layer over it: the
//                                         fill copied in bands from a strip against SDL's
//                                         blended fill; BM_DimmingLayer_Under is the scene alone
//   BM_ZoomingBoard/whole|pieces          a help board of 12 pictures and a text zooming in (a new scale
//                                         every frame): one picture of the board scaled by the
//                                         renderer against every piece scaled on its own;
//                                         BM_ZoomingBoard_Still is the board at rest
//
// Every iteration is one frame ending with SDL_RenderFlush. Before timing, each fast road's
// frame is compared with its slow road's: the counter "differing" is the number of pixels
// differing by more than 4 in a channel (for the fade, of two scenes that are one picture each;
// for the zoom, along the pieces' edges, where one scaling rounds otherwise than many).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench_view.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/ref.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kWidth = 1136;
constexpr int kHeight = 640;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint32_t> stripes(int w, int h, int shift) {
    std::vector<uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y * w + x)] = (static_cast<uint32_t>((x + shift) % 64 * 4) << 24) |
                                                      (static_cast<uint32_t>(y % 64 * 4) << 16) |
                                                      (static_cast<uint32_t>((x + y) % 128 * 2) << 8) | 0xffu;
    return px;
}

engine::Sprite* picture(int w, int h, int shift, const char* name) {
    const std::vector<uint32_t> px = stripes(w, h, shift);
    engine::Sprite* s = engine::Sprite::createWithTexture(engine::Texture::createFromPixels(w, h, px.data(), name));
    s->setAnchorPoint({0.f, 0.f});
    return s;
}

// A 64 x 64 disc with a soft rim: opaque in the middle, see-through at the edge.
engine::Texture* disc() {
    std::vector<uint32_t> px(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 31.5f;
            const uint32_t a = d > 1.f ? 0u : d > 0.8f ? static_cast<uint32_t>(255.f * (1.f - d) / 0.2f) : 255u;
            px[static_cast<std::size_t>(y * 64 + x)] = 0xd0603000u | a;
        }
    return engine::Texture::createFromPixels(64, 64, px.data(), "bench/disc");
}

// A full-screen picture and 30 sprites: a menu or a map as far as drawing goes.
engine::Scene* busyScene(int shift, int sprites = 30) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(picture(kWidth, kHeight, shift, shift ? "bench/back-b" : "bench/back-a"));
    engine::Texture* t = disc();
    for (int i = 0; i < sprites; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(t);
        s->setPosition(static_cast<float>(60 + (i % 10) * 105), static_cast<float>(110 + (i / 10) * 190));
        scene->addChild(s);
    }
    return scene;
}

engine::Renderer& renderer() { return benchView()->renderer(); }

void flushFrame() {
    engine::Director::getInstance()->drawFrame();
    SDL_RenderFlush(renderer().sdl());
}

long differing(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return -1;
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; x += 4)
            if (std::abs(pa[x] - pb[x]) > 4 || std::abs(pa[x + 1] - pb[x + 1]) > 4 || std::abs(pa[x + 2] - pb[x + 2]) > 4)
                ++n;
    }
    return n;
}

// The frame drawn once on each road; the pixels that differ between them.
long fastAgainstSlow(const std::function<void()>& draw) {
    renderer().setFastTranslucency(true);
    draw();
    SDL_Surface* fast = benchView()->readPixels();
    renderer().setFastTranslucency(false);
    draw();
    SDL_Surface* slow = benchView()->readPixels();
    renderer().setFastTranslucency(true);
    const long n = differing(fast, slow);
    SDL_FreeSurface(fast);
    SDL_FreeSurface(slow);
    return n;
}

void perFrame(benchmark::State& state) {
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// --- Raw copies, SDL only ---------------------------------------------------------------------

struct FullScreenPictures {
    SDL_Texture* argb = nullptr;   // the picture as pictures are: with an alpha channel
    SDL_Texture* same = nullptr;   // the same pixels in the target's own layout
    SDL_Texture* twin = nullptr;   // and without an alpha channel
    FullScreenPictures() {
        SDL_Renderer* sdl = renderer().sdl();
        const std::vector<uint32_t> px = stripes(kWidth, kHeight, 0);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(px.data()), kWidth, kHeight, 32,
                                                            kWidth * 4, SDL_PIXELFORMAT_RGBA8888);
        argb = textureIn(sdl, s, SDL_PIXELFORMAT_ARGB8888);
        same = textureIn(sdl, s, renderer().targetFormat());
        int bpp = 0;
        Uint32 r = 0, g = 0, b = 0, a = 0;
        SDL_PixelFormatEnumToMasks(renderer().targetFormat(), &bpp, &r, &g, &b, &a);
        twin = textureIn(sdl, s, SDL_MasksToPixelFormatEnum(32, r, g, b, 0));
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(same, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(argb, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(argb, 128);
        SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(twin, 128);
    }
    ~FullScreenPictures() {
        for (SDL_Texture* t : {argb, same, twin})
            if (t) SDL_DestroyTexture(t);
    }
    FullScreenPictures(const FullScreenPictures&) = delete;
    FullScreenPictures& operator=(const FullScreenPictures&) = delete;
    static SDL_Texture* textureIn(SDL_Renderer* sdl, SDL_Surface* s, uint32_t format) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
        SDL_Texture* t = c ? SDL_CreateTextureFromSurface(sdl, c) : nullptr;
        SDL_FreeSurface(c);
        return t;
    }
};

void copyFrame(SDL_Texture* under, SDL_Texture* over) {
    SDL_Renderer* sdl = renderer().sdl();
    SDL_RenderCopy(sdl, under, nullptr, nullptr);
    if (over) SDL_RenderCopy(sdl, over, nullptr, nullptr);
    SDL_RenderFlush(sdl);
}

void BM_Yardstick_OpaqueCopy(benchmark::State& state) {
    FullScreenPictures p;
    for (auto _ : state) copyFrame(p.same, nullptr);
    perFrame(state);
}

void BM_HalfOpacityCopy(benchmark::State& state) {
    FullScreenPictures p;
    SDL_Texture* over = state.range(0) ? p.twin : p.argb;
    state.SetLabel(state.range(0) ? "twin" : "argb");
    for (auto _ : state) copyFrame(p.same, over);
    perFrame(state);
}

// --- Through the engine -------------------------------------------------------------------------

// A fade held half-way: its length is so long that the frames timed do not move it.
struct HeldFade {
    explicit HeldFade(int sprites = 30) {
        engine::Director* d = engine::Director::getInstance();
        d->setView(benchView());
        d->runWithScene(busyScene(0, sprites));
        d->mainLoop(kFrame, false);
        d->replaceSceneWithFade(busyScene(17, sprites), 2000.f);
        d->mainLoop(kFrame, false);   // the fade starts
        d->mainLoop(1000.f, false);   // and is half-way
    }
    ~HeldFade() { engine::Director::reset(); }
    HeldFade(const HeldFade&) = delete;
    HeldFade& operator=(const HeldFade&) = delete;
};

void BM_CrossFade(benchmark::State& state) {
    {
        // The roads agree where the incoming scene is one opaque picture; over it, the old road
        // let the scene's background show through its sprites (a fade fades the scene whole).
        HeldFade plain(0);
        state.counters["differing"] = static_cast<double>(fastAgainstSlow(flushFrame));
    }
    HeldFade fade;
    if (!engine::Director::getInstance()->isTransitionInProgress()) {
        state.SkipWithError("the fade did not start");
        return;
    }
    const bool fast = state.range(0) != 0;
    state.SetLabel(fast ? "fast" : "slow");
    renderer().setFastTranslucency(fast);
    for (auto _ : state) flushFrame();
    renderer().setFastTranslucency(true);
    perFrame(state);
}

struct DimmedScene {
    explicit DimmedScene(bool dimmed) {
        engine::Director* d = engine::Director::getInstance();
        d->setView(benchView());
        engine::Scene* scene = busyScene(0);
        if (dimmed) scene->addChild(engine::ColorLayer::create({0, 0, 0, 150}), 10);
        d->runWithScene(scene);
        d->mainLoop(kFrame, false);
    }
    ~DimmedScene() { engine::Director::reset(); }
    DimmedScene(const DimmedScene&) = delete;
    DimmedScene& operator=(const DimmedScene&) = delete;
};

void BM_DimmingLayer(benchmark::State& state) {
    DimmedScene scene(true);
    state.counters["differing"] = static_cast<double>(fastAgainstSlow(flushFrame));
    const bool fast = state.range(0) != 0;
    state.SetLabel(fast ? "fast" : "slow");
    renderer().setFastTranslucency(fast);
    for (auto _ : state) flushFrame();
    renderer().setFastTranslucency(true);
    perFrame(state);
}

void BM_DimmingLayer_Under(benchmark::State& state) {
    DimmedScene scene(false);
    for (auto _ : state) flushFrame();
    perFrame(state);
}

// A slate with rounded, soft corners (so the picture has see-through pixels, as a nine-slice
// board's has).
engine::Sprite* board640x440() {
    constexpr int w = 640, h = 440, r = 24;
    std::vector<uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = static_cast<float>(std::max({r - x, x - (w - 1 - r), 0}));
            const float dy = static_cast<float>(std::max({r - y, y - (h - 1 - r), 0}));
            const float d = std::hypot(dx, dy) / static_cast<float>(r);
            const uint32_t a = d >= 1.f ? 0u : d > 0.85f ? static_cast<uint32_t>(255.f * (1.f - d) / 0.15f) : 245u;
            const uint32_t g = 70u + static_cast<uint32_t>((x / 16 + y / 16) % 2) * 6u;
            px[static_cast<std::size_t>(y * w + x)] = (0x2eu << 24) | (g << 16) | (0x3cu << 8) | a;
        }
    engine::Sprite* s = engine::Sprite::createWithTexture(engine::Texture::createFromPixels(w, h, px.data(), "bench/board"));
    s->setAnchorPoint({0.f, 0.f});
    return s;
}

// A board of 640 x 440 points with a title strip, a text, nine tiles and a close button, over a
// scene, as the help board is.
struct ZoomingBoard {
    engine::Node* board = nullptr;
    explicit ZoomingBoard(bool whole) {
        engine::Director* d = engine::Director::getInstance();
        d->setView(benchView());
        engine::Scene* scene = busyScene(0);
        engine::Sprite* panel = board640x440();
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(kWidth / 2.f, kHeight / 2.f);
        engine::Sprite* title = picture(520, 60, 40, "bench/title");
        title->setPosition(60, 360);
        panel->addChild(title);
        engine::Texture* tile = disc();
        for (int i = 0; i < 9; ++i) {
            engine::Sprite* s = engine::Sprite::createWithTexture(tile);
            s->setScale(1.5f);
            s->setPosition(static_cast<float>(140 + (i % 3) * 180), static_cast<float>(80 + (i / 3) * 95));
            panel->addChild(s);
        }
        engine::Label* text = engine::Label::createWithTTF(
            "Move every piece to the other side. Tap a piece to move it; the boat takes two at most "
            "and never crosses empty.",
            kFont, 26.f, engine::Size(560.f, 120.f));
        text->setPosition(320, 40);
        panel->addChild(text);
        engine::Sprite* close = engine::Sprite::createWithTexture(tile);
        close->setPosition(630, 430);
        panel->addChild(close);
        panel->setDrawnWholeWhileScaled(whole);
        scene->addChild(panel, 10);
        board = panel;
        d->runWithScene(scene);
        d->mainLoop(kFrame, false);
    }
    ~ZoomingBoard() { engine::Director::reset(); }
    ZoomingBoard(const ZoomingBoard&) = delete;
    ZoomingBoard& operator=(const ZoomingBoard&) = delete;
};

// Scales that do not come back soon, as a zoom's do not.
float zoomScale(long frame) {
    const double golden = 0.6180339887498949;
    const double f = static_cast<double>(frame) * golden;
    return static_cast<float>(0.3 + 0.69 * (f - std::floor(f)));
}

void BM_ZoomingBoard(benchmark::State& state) {
    const bool whole = state.range(0) != 0;
    state.SetLabel(whole ? "whole" : "pieces");
    long differ = 0;
    {
        // The same zoom frame drawn as one picture and as pieces.
        ZoomingBoard a(true);
        a.board->setScale(0.62f);
        flushFrame();
        flushFrame();
        SDL_Surface* one = benchView()->readPixels();
        a.board->setDrawnWholeWhileScaled(false);
        flushFrame();
        flushFrame();
        SDL_Surface* many = benchView()->readPixels();
        differ = differing(one, many);
        SDL_FreeSurface(one);
        SDL_FreeSurface(many);
    }
    ZoomingBoard z(whole);
    long frame = 0;
    for (auto _ : state) {
        z.board->setScale(zoomScale(++frame));
        flushFrame();
    }
    state.counters["differing"] = static_cast<double>(differ);
    perFrame(state);
}

void BM_ZoomingBoard_Still(benchmark::State& state) {
    ZoomingBoard z(true);
    flushFrame();
    for (auto _ : state) flushFrame();
    perFrame(state);
}

BENCHMARK(BM_Yardstick_OpaqueCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HalfOpacityCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrossFade)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DimmingLayer_Under)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DimmingLayer)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomingBoard_Still)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoomingBoard)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
