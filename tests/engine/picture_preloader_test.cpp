// Pictures decoded ahead on the preloader's worker: the texture cache takes them as they were
// decoded (the same pixels as its own decoding), a folder stands for its pictures, a new set lets
// the last one go, a file the worker could not decode is decoded and reported by the cache, and
// frames between scenes make their textures ahead, one a frame.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/picture_preloader.h"
#include "engine/scene.h"
#include "engine/texture.h"
#include "temp_files.h"
#include "test_support.h"

using namespace engine;

namespace {

class PicturePreloaderTest : public enginetest::EngineTest {
protected:
    PicturePreloaderTest() {
        viewWidth_ = 960;
        viewHeight_ = 640;
    }
    void SetUp() override {
        dir_ = enginetest::makeTempDir("preload");
        roots_ = Files::resourceRoots();
        Files::setResourceRoots({dir_});
        EngineTest::SetUp();
        std::filesystem::create_directories(dir_ + "/shelf/inner");
        writePicture("shelf/a.png", 30, 20, 0);
        writePicture("shelf/b.png", 12, 40, 1);
        writePicture("shelf/inner/c.png", 8, 8, 2);
        writePicture("alone.png", 16, 16, 3);
    }
    void TearDown() override {
        PicturePreloader::instance().clear();
        EngineTest::TearDown();
        Files::setResourceRoots(roots_);
        std::filesystem::remove_all(dir_);
    }
    // A picture with a gradient and some see-through pixels, different for each seed.
    void writePicture(const std::string& name, int w, int h, int seed) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<uint8_t>(x * 7 + seed * 40);
                p[1] = static_cast<uint8_t>(y * 5);
                p[2] = static_cast<uint8_t>(x * y + seed);
                p[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 128 : 255);
            }
        EXPECT_EQ(IMG_SavePNG(s, (dir_ + "/" + name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    static bool samePixels(SDL_Surface* a, SDL_Surface* b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                            static_cast<std::size_t>(a->w) * 4) != 0)
                return false;
        return true;
    }
    // The screen up for long enough that its set is decoded (after a scene change the caller
    // asked for, which takes a frame), and decoded.
    static void release(int sceneChangeFrames = 0) {
        drawnFrames(PicturePreloader::kFramesBeforeDecoding + sceneChangeFrames);
        PicturePreloader::instance().waitUntilIdle();
    }
    static void drawnFrames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(enginetest::kFrame, true);
    }
    std::string dir_;
    std::vector<std::string> roots_;
};

TEST_F(PicturePreloaderTest, TheCacheTakesPicturesDecodedAheadWithTheSamePixels) {
    PicturePreloader& preloader = PicturePreloader::instance();
    preloader.preload({"shelf/", "alone.png", "missing.png"});
    release();
    EXPECT_EQ(preloader.readyCount(), 3u) << "the folder's two pictures (not its subfolder's) and the file";

    TextureCache& cache = Director::getInstance()->getTextureCache();
    for (const char* name : {"shelf/a.png", "shelf/b.png", "alone.png"}) {
        Texture* ahead = cache.addImage(name);
        ASSERT_NE(ahead, nullptr);
        ASSERT_NE(ahead->surface(), nullptr);
        EXPECT_FALSE(ahead->isPlaceholder());
        // The cache's own decoding of the same file, for comparison.
        TextureCache plain;
        Texture* own = plain.addImage(name);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(samePixels(ahead->surface(), own->surface())) << name;
    }
    EXPECT_EQ(preloader.readyCount(), 0u) << "each was handed over once";
    // Already in the cache: not decoded again.
    preloader.preload({"shelf/a.png"});
    release();
    EXPECT_EQ(preloader.readyCount(), 0u);
}

TEST_F(PicturePreloaderTest, ANewSetLetsTheLastGo) {
    PicturePreloader& preloader = PicturePreloader::instance();
    preloader.preload({"shelf/"});
    release();
    EXPECT_EQ(preloader.readyCount(), 2u);
    preloader.preload({"alone.png"});
    release();
    EXPECT_EQ(preloader.readyCount(), 1u);
    EXPECT_EQ(preloader.take(Files::fullPathForResource("shelf/a.png")), nullptr);
    SDL_Surface* alone = preloader.take(Files::fullPathForResource("alone.png"));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->w, 16);
    SDL_FreeSurface(alone);
}

TEST_F(PicturePreloaderTest, AFileTheWorkerCannotDecodeIsReportedByTheCache) {
    enginetest::writeAll(dir_ + "/broken.png", "not a picture at all");
    PicturePreloader& preloader = PicturePreloader::instance();
    preloader.preload({"broken.png"});
    release();
    EXPECT_EQ(preloader.readyCount(), 0u);
    testing::internal::CaptureStderr();
    Texture* t = Director::getInstance()->getTextureCache().addImage("broken.png");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
}

TEST_F(PicturePreloaderTest, FramesBetweenScenesMakeTheTexturesAheadOneAFrame) {
    PicturePreloader& preloader = PicturePreloader::instance();
    TextureCache& cache = Director::getInstance()->getTextureCache();
    preloader.preload({"shelf/", "alone.png"});
    // Nothing is decoded until the screen has been up for a few drawn frames.
    drawnFrames(PicturePreloader::kFramesBeforeDecoding - 1);
    preloader.waitUntilIdle();
    EXPECT_EQ(preloader.readyCount(), 0u);
    EXPECT_EQ(cache.getTextureForKey("shelf/a.png"), nullptr);
    drawnFrames(1);
    preloader.waitUntilIdle();
    ASSERT_EQ(preloader.readyCount(), 3u);
    enginetest::step(1);
    EXPECT_EQ(preloader.readyCount(), 3u) << "only frames that draw make textures";
    drawnFrames(1);
    EXPECT_EQ(preloader.readyCount(), 2u);
    EXPECT_NE(cache.getTextureForKey("shelf/a.png"), nullptr) << "the first asked for, first";
    EXPECT_EQ(cache.getTextureForKey("alone.png"), nullptr);
    drawnFrames(2);
    EXPECT_EQ(preloader.readyCount(), 0u);
    Texture* alone = cache.getTextureForKey("alone.png");
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->isPlaceholder());
    EXPECT_EQ(alone->pixelsWide(), 16);
    // Asked for by a sprite afterwards: the same texture, not decoded again.
    EXPECT_EQ(cache.addImage("alone.png"), alone);
    drawnFrames(2);
    EXPECT_EQ(std::count(cache.log().begin(), cache.log().end(), "load alone.png"), 1);
}

// A big picture is decoded ahead but its texture waits for its first use; a set whose screen
// is no longer up is let go.
TEST_F(PicturePreloaderTest, BigPicturesWaitForTheirUseAndAnotherScreenLetsTheSetGo) {
    writePicture("big.png", 600, 500, 4);
    PicturePreloader& preloader = PicturePreloader::instance();
    TextureCache& cache = Director::getInstance()->getTextureCache();
    preloader.preload({"big.png", "alone.png"});
    release();
    drawnFrames(3);
    EXPECT_NE(cache.getTextureForKey("alone.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("big.png"), nullptr);
    EXPECT_EQ(preloader.readyCount(), 1u);
    Texture* big = cache.addImage("big.png");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->pixelsWide(), 600);
    EXPECT_EQ(preloader.readyCount(), 0u) << "taken when it was asked for";

    // A screen asks while it is built, comes up, and the player goes on to another.
    preloader.preload({"shelf/"});
    Director::getInstance()->replaceScene(Scene::create());
    release(1);
    EXPECT_EQ(preloader.readyCount(), 2u);
    drawnFrames(1);
    EXPECT_EQ(preloader.readyCount(), 1u);
    Director::getInstance()->replaceScene(Scene::create());
    drawnFrames(2);
    EXPECT_EQ(preloader.readyCount(), 0u) << "the player went elsewhere";
    EXPECT_EQ(cache.getTextureForKey("shelf/b.png"), nullptr);

    // A screen passed through at once never has its set decoded.
    preloader.preload({"alone.png"});
    Director::getInstance()->replaceScene(Scene::create());
    drawnFrames(1);
    Director::getInstance()->replaceScene(Scene::create());
    drawnFrames(PicturePreloader::kFramesBeforeDecoding + 2);
    preloader.waitUntilIdle();
    EXPECT_EQ(preloader.readyCount(), 0u);
    EXPECT_EQ(preloader.take(Files::fullPathForResource("alone.png")), nullptr);
}

}  // namespace

// In a window dense enough that pictures are drawn from their SVGs (3840x2160), the preloader
// decodes only what the cache would decode: the 2x file of a picture without an SVG, and nothing
// for one the cache draws on the main thread.
class DensePicturePreloaderTest : public PicturePreloaderTest {
protected:
    DensePicturePreloaderTest() {
        viewWidth_ = 3840;
        viewHeight_ = 2160;
    }
};

TEST_F(DensePicturePreloaderTest, OnlyTheFilesTheCacheWouldDecodeAreDecodedAhead) {
    std::filesystem::create_directories(dir_ + "/@2x/shelf");
    std::filesystem::create_directories(dir_ + "/@svg");
    writePicture("@2x/shelf/a.png", 60, 40, 4);
    writePicture("@2x/alone.png", 32, 32, 5);
    {
        std::FILE* f = std::fopen((dir_ + "/@svg/alone.svg").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                   "<rect width='16' height='16' fill='#36c'/></svg>", f);
        std::fclose(f);
    }
    PicturePreloader& preloader = PicturePreloader::instance();
    preloader.preload({"shelf/a.png", "alone.png"});
    release();
    EXPECT_EQ(preloader.readyCount(), 1u) << "the SVG-drawn picture is not decoded ahead";
    SDL_Surface* twice = preloader.take(Files::fullPathForResource("@2x/shelf/a.png"));
    ASSERT_NE(twice, nullptr) << "a picture without an SVG is decoded from its 2x file";
    EXPECT_EQ(twice->w, 60);
    SDL_FreeSurface(twice);
}
