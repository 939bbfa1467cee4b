// The cost of labels and particles in a frame:
//
//   BM_FrameWithLabelsAndParticles   a scene of 50 outlined labels (changing one text a frame, as
//                                    a countdown does) and 2,000 live particles, stepped and drawn
//   BM_FrameWithoutThem              the same scene's background and sprites alone, stepped and drawn
//
// Both draw a full 1136 x 640 frame with the software renderer; read the ratio of the two.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_view.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

engine::Texture* tile() {
    static uint32_t px[32 * 32];
    for (int i = 0; i < 32 * 32; ++i) px[i] = ((i / 32 + i % 32) % 8 < 4) ? 0xffd23fffu : 0x5cb85cffu;
    return engine::Texture::createFromPixels(32, 32, px, "bench/tile");
}

struct FrameScene {
    std::vector<engine::Label*> labels;
    FrameScene(bool withLabelsAndParticles) {
        engine::Director* d = engine::Director::getInstance();
        d->setView(benchView());
        engine::Rand48::particles().seed(5);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::ColorLayer::create({135, 206, 235, 255}));
        engine::Texture* t = tile();
        for (int i = 0; i < 40; ++i) {
            engine::Sprite* s = engine::Sprite::createWithTexture(t);
            s->setPosition(static_cast<float>(30 + (i % 10) * 110), static_cast<float>(60 + (i / 10) * 150));
            scene->addChild(s);
        }
        if (withLabelsAndParticles) {
            for (int i = 0; i < 50; ++i) {
                engine::Label* l = engine::Label::createWithTTF("Level " + std::to_string(i + 1), kFont, 24);
                l->enableOutline({58, 42, 26, 255}, 2);
                l->setPosition(static_cast<float>(60 + (i % 10) * 105), static_cast<float>(40 + (i / 10) * 120));
                scene->addChild(l);
                labels.push_back(l);
            }
            for (int i = 0; i < 4; ++i) {
                engine::ParticleSystem* p = engine::ParticleSystem::createExplosion();
                p->setTotalParticles(500);
                p->setDuration(-1);  // keeps emitting, so the count stays near its cap
                p->setEmissionRate(500);
                p->setLife(1);
                p->setLifeVar(0);
                p->setStartSize(12);
                p->setPosition(static_cast<float>(200 + i * 250), 320);
                scene->addChild(p, 5);
            }
        }
        d->runWithScene(scene);
        for (int i = 0; i < 90; ++i) d->mainLoop(kFrame, false);  // particles reach their cap
    }
    ~FrameScene() { engine::Director::reset(); }
};

void runFrames(benchmark::State& state, bool withThem) {
    FrameScene scene(withThem);
    int frame = 0;
    for (auto _ : state) {
        if (!scene.labels.empty()) scene.labels[0]->setString("00:" + std::to_string(frame % 60));
        engine::Director::getInstance()->mainLoop(kFrame, true);
        ++frame;
    }
    state.counters["drawCalls"] = benchView()->renderer().stats().drawCalls;
}

void BM_FrameWithLabelsAndParticles(benchmark::State& state) { runFrames(state, true); }
void BM_FrameWithoutThem(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(BM_FrameWithLabelsAndParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutThem)->Unit(benchmark::kMillisecond);

}  // namespace
