// The headless runtime end to end: the demo starts, a screenshot holds its real pixels, and
// frames drawn at other window shapes keep the fixed-height layout.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "engine/director.h"
#include "engine/scene.h"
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

namespace {

bool isBlack(const Pixel& p) { return p.r == 0 && p.g == 0 && p.b == 0; }

// The demo's screen shown while the window changes shape: it is drawn whole, scaled to fit and
// centred, with black bands where the shapes differ, and a pixel maps back to the point drawn there.
TEST(HeadlessResize, TheScreenShownFitsTheNewWindowAtOnce) {
    const std::string dir = makeTempDir("headless-resize");
    platform::Options o;
    o.headless = true;
    o.width = 1136;
    o.height = 640;
    o.dataDir = dir + "/data";
    platform::HeadlessRuntime rt(o);
    ASSERT_TRUE(rt.ok());
    ASSERT_TRUE(rt.launch(platform::createDemoApplication));
    rt.wait(0.2);
    engine::Director* d = engine::Director::getInstance();
    ASSERT_NE(d->getRunningScene(), nullptr);
    const engine::Size built = d->getRunningScene()->getLayoutSize();
    EXPECT_NEAR(built.width, 1136.f, 1e-3);

    struct Case {
        int w, h;
        int bandX, bandY;  // a pixel inside a band
        int skyX, skyY;    // a pixel just inside the fitted screen's top-left corner
    };
    // 700 x 700: the 1136 x 640 screen drawn 700 x 394 from y 153; 1200 x 500: 887.5 x 500 from x 156.
    for (const Case& c : {Case{700, 700, 350, 100, 5, 160}, Case{1200, 500, 100, 250, 162, 5}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ASSERT_TRUE(rt.resize(c.w, c.h));
        const std::string png = dir + "/resized.png";
        ASSERT_TRUE(rt.screenshot(png));
        SDL_Surface* img = IMG_Load(png.c_str());
        ASSERT_NE(img, nullptr) << IMG_GetError();
        EXPECT_EQ(img->w, c.w);
        EXPECT_EQ(img->h, c.h);
        EXPECT_TRUE(isBlack(at(img, c.bandX, c.bandY)));
        const Pixel sky = at(img, c.skyX, c.skyY);
        EXPECT_EQ(sky.r, 135);
        EXPECT_EQ(sky.g, 206);
        EXPECT_EQ(sky.b, 235);
        // Grass along the bottom of the fitted screen, and black past it (or beside it).
        const engine::Rect vp = d->viewportFor(built);
        EXPECT_EQ(at(img, static_cast<int>(vp.midX()), static_cast<int>(vp.maxY()) - 3).g, 176);
        SDL_FreeSurface(img);
        // The screen keeps its layout; pixels map through the fit.
        EXPECT_EQ(d->getRunningScene()->getLayoutSize().width, built.width);
        const engine::Vec2 centre = d->convertFromPixels(vp.midX(), vp.midY());
        EXPECT_NEAR(centre.x, 568.f, 0.5f);
        EXPECT_NEAR(centre.y, 320.f, 0.5f);
        const engine::Vec2 corner = d->convertFromPixels(vp.minX(), vp.maxY());
        EXPECT_NEAR(corner.x, 0.f, 0.5f);
        EXPECT_NEAR(corner.y, 0.f, 0.5f);
    }
    // What is built for the screen shown (a popup) takes its layout; a new screen is laid out
    // for the window's new shape.
    EXPECT_NEAR(d->getVisibleSize().width, 1136.f, 1e-3);
    EXPECT_NEAR(d->getWindowVisibleSize().width, 640.f * 1200.f / 500.f, 1e-3);
    engine::Scene* next = engine::Scene::create();
    EXPECT_NEAR(d->getVisibleSize().width, 640.f * 1200.f / 500.f, 1e-3);
    EXPECT_NEAR(next->getLayoutSize().width, 640.f * 1200.f / 500.f, 1e-3);
    d->replaceScene(next);
    rt.frames(1);
    EXPECT_EQ(d->getRunningScene(), next);
    EXPECT_NEAR(d->getVisibleSize().width, 640.f * 1200.f / 500.f, 1e-3);
}

// Windows narrower than 4:3, portrait ones too, show the 4:3 layout with bands above and below.
TEST(HeadlessResize, NarrowWindowsShowTheFourByThreeLayoutLetterboxed) {
    for (const auto& [w, h] : {std::make_pair(700, 700), std::make_pair(540, 960), std::make_pair(1024, 768)}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::string dir = makeTempDir("headless-narrow");
        platform::Options o;
        o.headless = true;
        o.width = w;
        o.height = h;
        o.dataDir = dir + "/data";
        platform::HeadlessRuntime rt(o);
        ASSERT_TRUE(rt.ok());
        ASSERT_TRUE(rt.launch(platform::createDemoApplication));
        engine::Director* d = engine::Director::getInstance();
        EXPECT_NEAR(d->getVisibleSize().width, 640.f * 4.f / 3.f, 1e-3);
        EXPECT_FLOAT_EQ(d->getVisibleSize().height, 640.f);
        const engine::Rect vp = d->viewportFor(d->getVisibleSize());
        EXPECT_NEAR(vp.size.width, static_cast<float>(w), 0.01f);
        EXPECT_NEAR(vp.size.height, w * 0.75f, 0.01f);
        EXPECT_NEAR(vp.minY(), (h - w * 0.75f) / 2.f, 0.01f);
        rt.wait(0.2);
        const std::string png = dir + "/shot.png";
        ASSERT_TRUE(rt.screenshot(png));
        SDL_Surface* img = IMG_Load(png.c_str());
        ASSERT_NE(img, nullptr) << IMG_GetError();
        const int top = static_cast<int>(vp.minY());
        if (top > 2) {
            EXPECT_TRUE(isBlack(at(img, w / 2, top / 2)));
            EXPECT_TRUE(isBlack(at(img, w / 2, h - 1 - top / 2)));
        }
        EXPECT_EQ(at(img, 5, top + 5).b, 235);
        SDL_FreeSurface(img);
        engine::Director::reset();
    }
}

}  // namespace
