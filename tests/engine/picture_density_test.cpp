// Pictures at twice their size: the texture cache takes a picture's "@2x/" file only when the
// window shows more than 1.25 pixels per design point, and a sprite or a nine-slice panel made
// from it has the same size in points as from the 1x file. A picture without a 2x file is shown
// from its 1x file at any window size, and so is one whose 2x file cannot be used.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "temp_files.h"
#include "test_support.h"

using namespace engine;

namespace {

struct DensityCase {
    int width, height;  // the window, in pixels (the design is 960 x 640 points)
    int density;        // the density the cache should pick for a picture with a 2x file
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
        std::filesystem::create_directories(dir_ + "/@2x/ui");
        std::filesystem::create_directories(dir_ + "/ui");
        // The same picture in two colours, so that a screenshot tells which file was drawn.
        solid(dir_ + "/ui/pic.png", 12, 8, 255, 0, 0);
        solid(dir_ + "/@2x/ui/pic.png", 24, 16, 0, 0, 255);
        solid(dir_ + "/ui/plain.png", 10, 6, 0, 255, 0);
        solid(dir_ + "/ui/broken.png", 8, 4, 0, 255, 0);
        enginetest::writeAll(dir_ + "/@2x/ui/broken.png", "not a picture");
        roots_ = Files::resourceRoots();
        Files::setResourceRoots({dir_});
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::setResourceRoots(roots_);
        std::filesystem::remove_all(dir_);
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
    Sprite* sprite = Sprite::create("ui/pic.png");
    ASSERT_NE(sprite, nullptr);
    ASSERT_FALSE(sprite->getTexture()->isPlaceholder());
    EXPECT_EQ(sprite->getTexture()->density(), c.density);
    EXPECT_EQ(sprite->getTexture()->pixelsWide(), 12 * c.density);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8)) << "the size in points of the 1x file";

    Sprite* plain = Sprite::create("ui/plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture()->density(), 1) << "no 2x file: the 1x file";
    EXPECT_EQ(plain->getContentSize(), Size(10, 6));

    Sprite* broken = Sprite::create("ui/broken.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_FALSE(broken->getTexture()->isPlaceholder()) << "a 2x file that cannot be used gives way to the 1x file";
    EXPECT_EQ(broken->getTexture()->density(), 1);
    EXPECT_EQ(broken->getContentSize(), Size(8, 4));

    // Insets in the 1x file's pixels: the corners are 3 x 2 points at either density.
    NineSliceSprite* panel = NineSliceSprite::create("ui/pic.png", Rect(3, 2, 6, 4));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(12, 8));
    const float d = static_cast<float>(c.density);
    EXPECT_EQ(panel->getCapInsets(), Rect(3 * d, 2 * d, 6 * d, 4 * d));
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
    int red = 0, blue = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            const enginetest::Rgb p = enginetest::pixelAt(shot, x, y);
            red += p.r == 255 && p.g == 0 && p.b == 0;
            blue += p.r == 0 && p.g == 0 && p.b == 255;
        }
    SDL_FreeSurface(shot);
    const int drawn = c.density == 2 ? blue : red, other = c.density == 2 ? red : blue;
    EXPECT_EQ(other, 0) << "only the chosen file is drawn";
    EXPECT_NEAR(drawn, 12 * 8 * ppp * ppp, 12 * 8 * ppp * ppp * 0.15f) << "covering 12 x 8 points";
}

INSTANTIATE_TEST_SUITE_P(Windows, PictureDensityTest,
                         ::testing::Values(DensityCase{960, 640, 1},    // one pixel a point
                                           DensityCase{1200, 800, 1},   // 1.25: not above the threshold
                                           DensityCase{1280, 854, 2},   // just above it
                                           DensityCase{2340, 1080, 2},  // a wide phone-like window
                                           DensityCase{1920, 1280, 2}));

}  // namespace
