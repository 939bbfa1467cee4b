// Nine-slice panels: real pixels from the software renderer. Corners keep their size in points
// at any preferred size (and shrink without overlapping when the panel is smaller than them),
// edges and centre stretch, tint applies, and a missing picture is a placeholder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/nine_slice.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

class NineSliceTest : public enginetest::EngineTest {
protected:
    NineSliceTest() {
        viewWidth_ = 960;  // one pixel a point
        viewHeight_ = 640;
    }
    void SetUp() override {
        char pattern[] = "/tmp/quandrix-nine-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(dir_);
    }
    // A size x size picture whose corner squares (corner pixels a side) are red, the rest blue.
    std::string panelPicture(int size, int corner) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const bool cx = x < corner || x >= size - corner, cy = y < corner || y >= size - corner;
                uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = cx && cy ? 255 : 0;
                p[1] = 0;
                p[2] = cx && cy ? 0 : 255;
                p[3] = 255;
            }
        const std::string path = dir_ + "/panel" + std::to_string(size) + "_" + std::to_string(corner) + ".png";
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    Rgb at(SDL_Surface* s, int x, int y) const {
        const enginetest::Rgb c = enginetest::pixelAt(s, x, y);
        return {c.r, c.g, c.b};
    }
    std::string dir_;
};

TEST_F(NineSliceTest, CornersKeepTheirSizeInPointsAndShrinkOnlyWhenThePanelIsSmaller) {
    struct Case {
        const char* what;
        int picture, cornerPixels;
        bool explicitInsets;  // false: the default thirds
        float scaleFactor;
        int width, height;    // preferred size, points
        float cornerW, cornerH;  // expected corner size on screen, points
    };
    const Case cases[] = {
        {"wide", 30, 10, false, 1.f, 200, 100, 10, 10},
        {"tall", 30, 10, false, 1.f, 40, 300, 10, 10},
        {"barely larger", 30, 10, false, 1.f, 26, 24, 10, 10},
        {"smaller than the corners", 30, 10, false, 1.f, 12, 8, 6, 4},
        {"narrower than the corners only", 30, 10, false, 1.f, 16, 60, 8, 10},
        {"content scale 2 halves the corners", 30, 10, false, 2.f, 100, 80, 5, 5},
        {"explicit insets", 40, 6, true, 1.f, 120, 50, 6, 6},
    };
    for (const Case& c : cases) {
        Director::getInstance()->setContentScaleFactor(c.scaleFactor);
        const std::string path = panelPicture(c.picture, c.cornerPixels);
        const float cp = static_cast<float>(c.cornerPixels), inner = static_cast<float>(c.picture - 2 * c.cornerPixels);
        NineSliceSprite* n = c.explicitInsets ? NineSliceSprite::create(path, Rect(cp, cp, inner, inner))
                                              : NineSliceSprite::create(path);
        ASSERT_NE(n, nullptr) << c.what;
        n->setPreferredSize(Size(static_cast<float>(c.width), static_cast<float>(c.height)));
        EXPECT_EQ(n->getContentSize(), Size(static_cast<float>(c.width), static_cast<float>(c.height))) << c.what;
        n->setPosition(480, 320);
        scene()->addChild(n);

        SDL_Surface* f = frame();
        ASSERT_NE(f, nullptr);
        const int x0 = 480 - c.width / 2, x1 = x0 + c.width, y0 = 320 - c.height / 2, y1 = y0 + c.height;
        const int cw = static_cast<int>(c.cornerW), ch = static_cast<int>(c.cornerH);
        // Just inside each corner's inner edge: red, at all four corners.
        const int inX[2] = {x0 + cw - 2, x1 - cw + 1}, inY[2] = {y0 + ch - 2, y1 - ch + 1};
        for (int ix : inX)
            for (int iy : inY) EXPECT_EQ(at(f, ix, iy), kRed) << c.what << " corner at " << ix << "," << iy;
        // Just past a corner's inner edge, along the edges: blue when there is a middle at all.
        if (c.width > 2 * cw + 2) {
            EXPECT_EQ(at(f, x0 + cw + 1, y0 + 1), kBlue) << c.what << " bottom edge";
            EXPECT_EQ(at(f, x1 - cw - 2, y1 - 2), kBlue) << c.what << " top edge";
        }
        if (c.height > 2 * ch + 2) {
            EXPECT_EQ(at(f, x0 + 1, y0 + ch + 1), kBlue) << c.what << " left edge";
            EXPECT_EQ(at(f, x1 - 2, y1 - ch - 2), kBlue) << c.what << " right edge";
        }
        // Nothing outside the preferred size.
        EXPECT_EQ(at(f, x0 - 1, 320), kBlack) << c.what << " left of the panel";
        EXPECT_EQ(at(f, x1, 320), kBlack) << c.what << " right of the panel";
        EXPECT_EQ(at(f, 480, y0 - 1), kBlack) << c.what << " below the panel";
        EXPECT_EQ(at(f, 480, y1), kBlack) << c.what << " above the panel";
        SDL_FreeSurface(f);
        n->removeFromParent();
    }
}

TEST_F(NineSliceTest, NineQuadsInOneDrawCallTintedLikeAnyNode) {
    // One draw call on the triangle road (the rectangle road copies each piece on its own).
    Director::getInstance()->getRenderer()->setUsesRectangles(false);
    NineSliceSprite* n = NineSliceSprite::create(panelPicture(30, 10));
    n->setPreferredSize({300, 200});
    n->setPosition(480, 320);
    n->setColor({0, 255, 255});  // takes the red out of the corners, leaves the blue
    scene()->addChild(n);
    SDL_Surface* f = frame();
    ASSERT_NE(f, nullptr);
    const RenderStats stats = Director::getInstance()->getRenderer()->stats();
    EXPECT_EQ(stats.quads, 9);
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(at(f, 335, 225), kBlack) << "tinted corner";
    EXPECT_EQ(at(f, 480, 320), kBlue) << "tinted centre";
    SDL_FreeSurface(f);
    Director::getInstance()->getRenderer()->setUsesRectangles(true);
}

TEST_F(NineSliceTest, AMissingPictureIsThePlaceholderCutInThirds) {
    NineSliceSprite* n = NineSliceSprite::create(dir_ + "/no-such-panel.png");
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->getTexture(), nullptr);
    EXPECT_TRUE(n->getTexture()->isPlaceholder());
    const float third = static_cast<float>(n->getTexture()->pixelsWide()) / 3.f;
    EXPECT_EQ(n->getCapInsets(), Rect(third, third, third, third));
    n->setPreferredSize({10, 10});  // smaller than its corners
    n->setPosition(480, 320);
    scene()->addChild(n);
    SDL_Surface* f = frame();
    ASSERT_NE(f, nullptr);
    int lit = 0;
    for (int y = 315; y < 325; ++y)
        for (int x = 475; x < 485; ++x) lit += at(f, x, y) == kBlack ? 0 : 1;
    EXPECT_GT(lit, 0) << "the placeholder is drawn";
    EXPECT_EQ(at(f, 474, 320), kBlack) << "and nothing beyond its preferred size";
    SDL_FreeSurface(f);
}

}  // namespace
