// Shared helpers for engine tests: a fresh director per test and frame stepping.
#pragma once

#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/scene.h"

namespace enginetest {

constexpr float kFrame = 1.0f / 60.0f;

/// Runs n frames of exactly 1/60 s without drawing.
inline void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(kFrame, false);
}

/// Each test gets a fresh director with a running, empty scene (a frame has run, so it is on stage).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        liveBefore_ = engine::Ref::liveCount();
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        step(1);
    }
    void TearDown() override {
        engine::Director::reset();
        EXPECT_EQ(engine::Ref::liveCount(), liveBefore_) << "reference-counted objects leaked";
    }
    engine::Scene* scene() const { return scene_; }

private:
    engine::Scene* scene_ = nullptr;
    long liveBefore_ = 0;
};

}  // namespace enginetest
