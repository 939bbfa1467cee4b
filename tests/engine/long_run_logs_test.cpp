// What the engine records for tests must not grow with the length of a game: the texture cache's
// loads and drops and the settings store's writes keep only their recent lines, in order.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/recent_log.h"
#include "engine/texture.h"
#include "temp_files.h"
#include "test_support.h"

using namespace engine;

namespace {

std::vector<std::string> numbered(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i < to; ++i) out.push_back("line " + std::to_string(i));
    return out;
}

struct RecentCase {
    std::size_t keep;
    int added;
    int oldestKept;  // the first line still there
};

class RecentLogTest : public ::testing::TestWithParam<RecentCase> {};

TEST_P(RecentLogTest, KeepsTheLastLinesInOrderAndNeverMoreThanTwiceItsKeep) {
    const RecentCase c = GetParam();
    RecentLog log(c.keep);
    std::size_t most = 0;
    for (int i = 0; i < c.added; ++i) {
        log.add("line " + std::to_string(i));
        most = std::max(most, log.lines().size());
    }
    EXPECT_LE(most, 2 * c.keep);
    EXPECT_EQ(log.lines(), numbered(c.oldestKept, c.added));
    log.clear();
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, RecentLogTest,
                         ::testing::Values(RecentCase{4, 3, 0},      // fewer than it keeps: all of them
                                           RecentCase{4, 8, 0},      // exactly twice: all of them
                                           RecentCase{4, 9, 4},      // one more: the last four and it
                                           RecentCase{4, 1000, 992}, RecentCase{512, 100000, 99328}));

// A long game goes through the title many times, and the title drops the pictures no one uses:
// the cache's log of loads and drops stays short however often that happens.
class TextureLogTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        dir_ = enginetest::makeTempDir("texture-log");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        EXPECT_EQ(IMG_SavePNG(s, (dir_ + "/pic.png").c_str()), 0);
        SDL_FreeSurface(s);
        roots_ = Files::resourceRoots();
        Files::setResourceRoots({dir_});
        EngineTest::SetUp();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Files::setResourceRoots(roots_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::vector<std::string> roots_;
};

TEST_F(TextureLogTest, LoadsAndDropsOfALongGameKeepOnlyTheRecentOnes) {
    TextureCache& cache = Director::getInstance()->getTextureCache();
    const std::size_t most = 2 * TextureCache::kLogKept;
    for (std::size_t i = 0; i < 3 * most; ++i) {
        ASSERT_NE(cache.addImage("pic.png"), nullptr);
        enginetest::step();  // the new texture's autorelease ends: only the cache holds it
        cache.removeUnusedTextures();
        ASSERT_LE(cache.log().size(), most);
    }
    ASSERT_GE(cache.log().size(), TextureCache::kLogKept);
    const std::vector<std::string>& log = cache.log();
    EXPECT_EQ(log.back(), "drop pic.png");
    EXPECT_EQ(log[log.size() - 2], "load pic.png");
    EXPECT_TRUE(cache.cachedPaths().empty());
}

}  // namespace

namespace {

// When a scene goes, the pictures no one shows any more are kept only up to a budget, the most
// recently loaded first; a picture a node still shows is never dropped.
TEST_F(TextureLogTest, TrimmingUnusedPicturesKeepsTheNewestWithinTheBudgetAndEveryOneInUse) {
    TextureCache& cache = Director::getInstance()->getTextureCache();
    const std::vector<uint32_t> px(4 * 4, 0xffffffffu);
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_EQ(IMG_SavePNG(s, (dir_ + "/" + name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    RefPtr<Texture> held(cache.addImage("a.png"));  // oldest, but in use
    for (const char* name : {"b.png", "c.png", "d.png"}) ASSERT_NE(cache.addImage(name), nullptr);
    enginetest::step();
    cache.trimUnusedTextures(2 * 4 * 4 * 4);  // room for two unused 4 x 4 pictures
    EXPECT_EQ(cache.cachedPaths(), (std::vector<std::string>{"a.png", "c.png", "d.png"}));
    cache.trimUnusedTextures(0);
    EXPECT_EQ(cache.cachedPaths(), (std::vector<std::string>{"a.png"}));
}

}  // namespace
