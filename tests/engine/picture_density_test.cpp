// Pictures at the window's density: the texture cache takes a picture's "@2x/" file when the
// window shows more than 1.25 pixels per design point, and the picture drawn from its "@svg/"
// source at the window's own scale above 2.5 (or above 1.25 when it has no 2x file). A sprite or
// a nine-slice panel made from any of them has the same size in points as from the 1x file. A
// picture falls back to its 2x, then its 1x file when its SVG is missing or cannot be drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/nine_slice.h"
#include "engine/rendered_pictures.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "temp_files.h"
#include "test_support.h"

using namespace engine;

namespace {

// Which file a picture was loaded from.
enum class From { OneX, TwoX, Drawn };

struct DensityCase {
    int width, height;  // the window, in pixels (the design is 960 x 640 points)
    From withAll;       // a picture with a 2x file and an SVG
    From withoutTwoX;   // a picture with an SVG but no 2x file
};

std::ostream& operator<<(std::ostream& os, const DensityCase& c) { return os << c.width << "x" << c.height; }

class PictureDensityTest : public enginetest::EngineTest, public ::testing::WithParamInterface<DensityCase> {
protected:
    PictureDensityTest() {
        viewWidth_ = GetParam().width;
        viewHeight_ = GetParam().height;
    }
    void SetUp() override {
        dir_ = enginetest::makeTempDir("density");
        for (const char* d : {"/@2x/ui", "/ui", "/@svg/ui", "/cache"}) std::filesystem::create_directories(dir_ + d);
        // The same picture in three colours, so that a screenshot tells which file was drawn.
        solid(dir_ + "/ui/pic.png", 12, 8, 255, 0, 0);
        solid(dir_ + "/@2x/ui/pic.png", 24, 16, 0, 0, 255);
        svg(dir_ + "/@svg/ui/pic.svg", 12, 8, "#ffff00");
        solid(dir_ + "/ui/plain.png", 10, 6, 0, 255, 0);
        solid(dir_ + "/ui/broken.png", 8, 4, 0, 255, 0);
        enginetest::writeAll(dir_ + "/@2x/ui/broken.png", "not a picture");
        solid(dir_ + "/ui/quiz.png", 30, 20, 0, 255, 0);
        svg(dir_ + "/@svg/ui/quiz.svg", 30, 20, "#ffff00");
        solid(dir_ + "/ui/badsvg.png", 14, 10, 255, 0, 0);
        solid(dir_ + "/@2x/ui/badsvg.png", 28, 20, 0, 0, 255);
        enginetest::writeAll(dir_ + "/@svg/ui/badsvg.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=");
        roots_ = Files::resourceRoots();
        Files::setResourceRoots({dir_});
        RenderedPictures::setCacheDirectory(dir_ + "/cache");
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        RenderedPictures::setCacheDirectory("");
        Files::setResourceRoots(roots_);
        std::filesystem::remove_all(dir_);
    }
    static void svg(const std::string& path, int w, int h, const std::string& fill) {
        enginetest::writeAll(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
                                       "\" height=\"" + std::to_string(h) + "\"><rect width=\"" + std::to_string(w) +
                                       "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>");
    }
    // The density a texture from `from` should have at this window.
    static float densityOf(From from) {
        if (from == From::OneX) return 1.f;
        if (from == From::TwoX) return 2.f;
        return Director::getInstance()->getPixelsPerPoint();
    }
    static void solid(const std::string& path, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
    }
    std::string dir_;
    std::vector<std::string> roots_;
};

TEST_P(PictureDensityTest, TheCachePicksTheDensityAndSizesInPointsStayTheSame) {
    const DensityCase c = GetParam();
    struct Picture {
        const char* path;
        From from;
        Size points;
    };
    const Picture pictures[] = {
        {"ui/pic.png", c.withAll, {12, 8}},
        {"ui/plain.png", From::OneX, {10, 6}},           // no 2x file, no SVG: the 1x file
        {"ui/broken.png", From::OneX, {8, 4}},           // a 2x file that cannot be used gives way
        {"ui/quiz.png", c.withoutTwoX, {30, 20}},        // only an SVG beside the 1x file
        {"ui/badsvg.png", c.withAll == From::OneX ? From::OneX : From::TwoX, {14, 10}},  // SVG broken
    };
    for (const Picture& p : pictures) {
        Sprite* sprite = Sprite::create(p.path);
        ASSERT_NE(sprite, nullptr) << p.path;
        Texture* t = sprite->getTexture();
        EXPECT_FALSE(t->isPlaceholder()) << p.path;
        const float d = densityOf(p.from);
        // A drawn picture has whole pixels: each side within half a pixel of the exact scale.
        EXPECT_NEAR(t->pixelsWide(), p.points.width * d, 0.5f) << p.path;
        EXPECT_NEAR(t->pixelsHigh(), p.points.height * d, 0.5f) << p.path;
        EXPECT_EQ(sprite->getContentSize(), p.points) << p.path << ": the size in points of the 1x file";
        EXPECT_EQ(t->baseSize(), p.points) << p.path;
    }

    // Insets in the 1x file's pixels: the corners are 3 x 2 points at any density.
    NineSliceSprite* panel = NineSliceSprite::create("ui/pic.png", Rect(3, 2, 6, 4));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(12, 8));
    const float dx = panel->getTexture()->density(), dy = panel->getTexture()->densityY();
    EXPECT_NEAR(dx, densityOf(c.withAll), 0.05f);
    const Rect insets = panel->getCapInsets();
    EXPECT_FLOAT_EQ(insets.origin.x, 3 * dx);
    EXPECT_FLOAT_EQ(insets.origin.y, 2 * dy);
    EXPECT_FLOAT_EQ(insets.size.width, 6 * dx);
    EXPECT_FLOAT_EQ(insets.size.height, 4 * dy);
    panel->setPreferredSize({40, 30});
    EXPECT_EQ(panel->getContentSize(), Size(40, 30));
}

TEST_P(PictureDensityTest, TheChosenFileIsWhatTheWindowShows) {
    const DensityCase c = GetParam();
    Sprite* sprite = Sprite::create("ui/pic.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({100, 100});
    scene()->addChild(sprite);
    SDL_Surface* shot = frame();
    ASSERT_NE(shot, nullptr);
    const float ppp = Director::getInstance()->getPixelsPerPoint();
    int red = 0, blue = 0, yellow = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            const enginetest::Rgb p = enginetest::pixelAt(shot, x, y);
            red += p.r == 255 && p.g == 0 && p.b == 0;
            blue += p.r == 0 && p.g == 0 && p.b == 255;
            yellow += p.r == 255 && p.g == 255 && p.b == 0;
        }
    SDL_FreeSurface(shot);
    const int drawn = c.withAll == From::TwoX ? blue : c.withAll == From::Drawn ? yellow : red;
    EXPECT_EQ(red + blue + yellow, drawn) << "only the chosen file is drawn";
    EXPECT_NEAR(drawn, 12 * 8 * ppp * ppp, 12 * 8 * ppp * ppp * 0.15f) << "covering 12 x 8 points";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PictureDensityTest,
    ::testing::Values(DensityCase{960, 640, From::OneX, From::OneX},      // one pixel a point
                      DensityCase{1200, 800, From::OneX, From::OneX},     // 1.25: not above the threshold
                      DensityCase{1280, 854, From::TwoX, From::Drawn},    // just above it
                      DensityCase{2340, 1080, From::TwoX, From::Drawn},   // a wide phone-like window
                      DensityCase{1920, 1280, From::TwoX, From::Drawn},   // exactly 2
                      DensityCase{2560, 1600, From::TwoX, From::Drawn},   // 2.5: the 2x file still
                      DensityCase{3840, 2160, From::Drawn, From::Drawn},  // 3.375: drawn at its scale
                      DensityCase{5120, 2880, From::Drawn, From::Drawn}));

}  // namespace
