// Translucent frames on the software renderer, each against the old road in the same run
// (Renderer::setFastTranslucency(false)):
//
//   BM_CrossFadeFrame/1   a frame in the middle of a 0.5 s cross-fade between two scenes of a
//                         full-screen picture and 60 sprites each (the outgoing one held still)
//   BM_CrossFadeFrame/0   the same frame, the outgoing scene drawn live under a blended layer
//   BM_TintedPictures/1   a full-screen background and 12 large cut-out pictures at opacity 200
//                         and tinted grey (kept with the tint in their pixels)
//   BM_TintedPictures/0   the same, each blended with SDL's colour and alpha modulation
//
// Read the ratio of /0 to /1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_view.h"
#include "engine/director.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A picture of w x h: a disc of colour with see-through corners when `cutOut`, else opaque.
engine::Texture* picture(int w, int h, bool cutOut, uint32_t seed) {
    std::vector<uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) - w / 2.f) / (w / 2.f), dy = (static_cast<float>(y) - h / 2.f) / (h / 2.f);
            const bool inside = !cutOut || dx * dx + dy * dy < 1.f;
            const uint32_t r = (static_cast<uint32_t>(x) * 3 + seed) & 0xff, g = (static_cast<uint32_t>(y) * 5 + seed) & 0xff;
            px[static_cast<std::size_t>(y * w + x)] = (r << 24) | (g << 16) | (0x60u << 8) | (inside ? 0xffu : 0u);
        }
    return engine::Texture::createFromPixels(w, h, px.data(), "bench/picture");
}

engine::Scene* busyScene(uint32_t seed) {
    engine::Scene* s = engine::Scene::create();
    engine::Sprite* back = engine::Sprite::createWithTexture(picture(1136, 640, false, seed));
    back->setPosition(568, 320);
    s->addChild(back);
    engine::Texture* t = picture(96, 96, true, seed + 7);
    for (int i = 0; i < 60; ++i) {
        engine::Sprite* p = engine::Sprite::createWithTexture(t);
        p->setPosition(static_cast<float>(60 + (i % 10) * 110), static_cast<float>(60 + (i / 10) * 100));
        s->addChild(p);
    }
    return s;
}

void BM_CrossFadeFrame(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->setView(benchView());
    d->getRenderer()->setFastTranslucency(state.range(0) != 0);
    d->runWithScene(busyScene(1));
    d->mainLoop(kFrame, true);
    // A fade long enough to outlast the iterations; every frame draws it.
    d->replaceSceneWithFade(busyScene(90), 3600.f);
    d->mainLoop(kFrame, true);
    for (auto _ : state) d->mainLoop(kFrame, true);
    benchView()->renderer().setFastTranslucency(true);
    engine::Director::reset();
}

void BM_TintedPictures(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->setView(benchView());
    d->getRenderer()->setFastTranslucency(state.range(0) != 0);
    engine::Scene* s = engine::Scene::create();
    engine::Sprite* back = engine::Sprite::createWithTexture(picture(1136, 640, false, 3));
    back->setPosition(568, 320);
    s->addChild(back);
    engine::Texture* t = picture(260, 360, true, 11);
    for (int i = 0; i < 12; ++i) {
        engine::Sprite* p = engine::Sprite::createWithTexture(t);
        p->setPosition(static_cast<float>(130 + (i % 6) * 175), static_cast<float>(170 + (i / 6) * 300));
        p->setOpacity(200);
        p->setColor({160, 160, 160});
        s->addChild(p);
    }
    d->runWithScene(s);
    for (auto _ : state) d->mainLoop(kFrame, true);
    benchView()->renderer().setFastTranslucency(true);
    engine::Director::reset();
}

BENCHMARK(BM_CrossFadeFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TintedPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
