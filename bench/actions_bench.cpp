// Action benchmarks: the cost of one frame's update with N running actions.
//
//   BM_ActionsUpdate/N      N nodes in the running scene, each running
//                           RepeatForever(Sequence(MoveBy there, MoveBy back)); one iteration is
//                           Director::mainLoop(1/60 s, no drawing)
//   BM_FrameWithoutActions/N  the same scene and loop with no action: the frame's fixed cost, to
//                           subtract when reading the per-action cost
//
// main() lives in render_bench.cpp.
#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

/// A running scene of N plain nodes, each optionally with the back-and-forth move.
struct ActionScene {
    ActionScene(int n, bool withActions) {
        engine::Director* d = engine::Director::getInstance();
        d->setView(nullptr);
        engine::Scene* scene = engine::Scene::create();
        for (int i = 0; i < n; ++i) {
            engine::Node* node = engine::Node::create();
            node->setPosition(static_cast<float>(i % 1000), static_cast<float>(i / 1000));
            scene->addChild(node);
            if (withActions) {
                // Different lengths so the nodes do not all turn round in the same frame.
                const float t = 0.25f + 0.05f * static_cast<float>(i % 16);
                node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::MoveBy::create(t, {40.f, 10.f}), engine::MoveBy::create(t, {-40.f, -10.f})})));
            }
        }
        d->runWithScene(scene);
        d->mainLoop(0.f, false);  // applies the scene; the actions start moving next frame
        d->mainLoop(kFrame, false);
    }
    ~ActionScene() {
        engine::Director::reset();
        engine::AutoreleasePool::drain();
    }
    ActionScene(const ActionScene&) = delete;
    ActionScene& operator=(const ActionScene&) = delete;
};

void setActionCounters(benchmark::State& state, int n) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    // Seconds per node and frame, shown with an SI prefix (n = nanoseconds).
    state.counters["per_node"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ActionsUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ActionScene scene(n, true);
    engine::Director* d = engine::Director::getInstance();
    for (auto _ : state) d->mainLoop(kFrame, false);
    setActionCounters(state, n);
}

void BM_FrameWithoutActions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ActionScene scene(n, false);
    engine::Director* d = engine::Director::getInstance();
    for (auto _ : state) d->mainLoop(kFrame, false);
    setActionCounters(state, n);
}

BENCHMARK(BM_ActionsUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutActions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
