// The headless runtime end to end: the demo starts, a screenshot holds its real pixels, and
// frames drawn at other window shapes keep the fixed-height layout.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "platform/demo.h"
#include "platform/headless.h"
#include "tests/engine/temp_files.h"

namespace {

using enginetest::makeTempDir;

struct Pixel {
    int r, g, b;
};

Pixel at(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Pixel px{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return px;
}

class HeadlessTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(HeadlessTest, ScreenshotShowsTheDemoScene) {
    const auto [w, h] = GetParam();
    const std::string dir = makeTempDir("headless");
    platform::Options o;
    o.headless = true;
    o.width = w;
    o.height = h;
    o.dataDir = dir + "/data";
    o.seed = 7;
    platform::HeadlessRuntime rt(o);
    ASSERT_TRUE(rt.ok());
    ASSERT_TRUE(rt.launch(platform::createDemoApplication));
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().height, 640.f);
    EXPECT_NEAR(engine::Director::getInstance()->getVisibleSize().width, 640.f * w / h, 1e-3);
    rt.wait(0.5);
    const std::string png = dir + "/shot.png";
    ASSERT_TRUE(rt.screenshot(png));
    SDL_Surface* img = IMG_Load(png.c_str());
    ASSERT_NE(img, nullptr) << IMG_GetError();
    EXPECT_EQ(img->w, w);
    EXPECT_EQ(img->h, h);
    // Sky at the top left, grass along the bottom.
    const Pixel sky = at(img, 5, 5);
    EXPECT_EQ(sky.r, 135);
    EXPECT_EQ(sky.g, 206);
    EXPECT_EQ(sky.b, 235);
    const Pixel grass = at(img, 5, h - 5);
    EXPECT_EQ(grass.g, 176);
    // The frog's green body beside its belly: 48 picture pixels right of its centre, which sits
    // at 40 % of the width and 200 of 640 points up; pictures shrink by the content scale factor.
    const double visibleWidth = 640.0 * w / h, factor = 960.0 / visibleWidth, pxPerPoint = h / 640.0;
    const Pixel frog = at(img, static_cast<int>(w * 0.4 + 48.0 / factor * pxPerPoint), static_cast<int>(h - 200.0 * pxPerPoint));
    EXPECT_GT(frog.g, 150);
    EXPECT_LT(frog.r, 120) << "frog pixel " << frog.r << "," << frog.g << "," << frog.b;
    SDL_FreeSurface(img);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, HeadlessTest,
                         ::testing::Values(std::make_pair(960, 640), std::make_pair(1136, 640),
                                           std::make_pair(2340, 1080)));

}  // namespace
