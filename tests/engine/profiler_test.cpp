// The frame profiler counts what a tap or a key sets off (a new scene built by its handler) in
// the frame that follows it, as a window's frame holds the events it polled: the player waits
// for that frame. The handlers here hold the main thread for a known least time, so the frame
// that carries it is found without judging anyone's speed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/scene.h"
#include "engine/touch.h"
#include "platform/demo.h"
#include "platform/headless.h"
#include "tests/engine/temp_files.h"

namespace {

using enginetest::makeTempDir;

constexpr Uint32 kHeldMs = 40;

struct FrameLine {
    unsigned long long frame = 0;
    std::string scene;
    double input = 0;
};

std::vector<FrameLine> framesOf(const std::string& path) {
    std::vector<FrameLine> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        FrameLine f;
        fields >> f.frame >> f.scene >> f.input;
        out.push_back(f);
    }
    return out;
}

// The frames whose input holds the handler's time.
std::vector<unsigned long long> framesHolding(const std::vector<FrameLine>& frames) {
    std::vector<unsigned long long> out;
    for (const FrameLine& f : frames)
        if (f.input >= kHeldMs * 1000.0) out.push_back(f.frame);
    return out;
}

platform::Options profiled(const std::string& dir) {
    platform::Options o;
    o.headless = true;
    o.width = 960;
    o.height = 640;
    o.dataDir = dir + "/data";
    o.profile = dir + "/run.profile";
    return o;
}

TEST(FrameProfilerTest, ATapsWorkIsCountedInTheFrameAfterIt) {
    const std::string dir = makeTempDir("profiler-tap");
    unsigned long long tapFrame = 0;
    {
        platform::HeadlessRuntime rt(profiled(dir));
        ASSERT_TRUE(rt.ok());
        ASSERT_TRUE(rt.launch(platform::createDemoApplication));
        rt.wait(0.1);
        engine::Director* d = engine::Director::getInstance();
        engine::TouchListener* l = engine::TouchListener::create();
        l->onTouchBegan = [](engine::Touch*) { return true; };
        // What a button that opens a screen does: the new screen is built in the handler.
        l->onTouchEnded = [d](engine::Touch*) {
            SDL_Delay(kHeldMs);
            d->replaceScene(engine::Scene::create());
        };
        d->getTouchDispatcher().addListenerWithFixedPriority(l, -100, d->getRunningScene());
        rt.tap({480, 320});
        tapFrame = d->getFrameCount();  // the frame between the finger's press and its release
        rt.wait(0.1);
    }
    const std::vector<FrameLine> frames = framesOf(dir + "/run.profile");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(framesHolding(frames), std::vector<unsigned long long>{tapFrame + 1});
}

TEST(FrameProfilerTest, AKeysWorkIsCountedInTheFrameAfterIt) {
    const std::string dir = makeTempDir("profiler-key");
    unsigned long long pressFrame = 0;
    {
        platform::HeadlessRuntime rt(profiled(dir));
        ASSERT_TRUE(rt.ok());
        ASSERT_TRUE(rt.launch(platform::createDemoApplication));
        rt.wait(0.1);
        engine::Director* d = engine::Director::getInstance();
        pressFrame = d->getFrameCount() + 1;
        engine::KeyListener* l = engine::KeyListener::create();
        l->onKeyPressed = [](engine::KeyCode) { SDL_Delay(kHeldMs); };
        d->getTouchDispatcher().addKeyListener(l, d->getRunningScene());
        rt.key(engine::KeyCode::Space);
        rt.wait(0.1);
    }
    EXPECT_EQ(framesHolding(framesOf(dir + "/run.profile")), std::vector<unsigned long long>{pressFrame});
}

}  // namespace
