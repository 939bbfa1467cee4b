// Pictures drawn from their SVG sources and the disk cache that keeps them: a second load reads
// the drawing back, a changed source or a damaged entry is drawn again, a cache that cannot be
// written still gives the picture, and nothing is drawn over the ceiling.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/rendered_pictures.h"
#include "engine/svg_render.h"
#include "temp_files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The fill goes into the attribute as it is, without escaping. A caller can therefore close the
// quote and add another attribute, as the half-transparent test below does.
std::string svgOf(int w, int h, const std::string& fill) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
           std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" fill=\"" + fill + "\"/></svg>";
}

// Gives each test its own folder of sources and its own cache. The resource roots, cache folder
// and log are static state shared by the whole process, so SetUp points them at the test's folder
// and TearDown puts the roots back.
class RenderedPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = enginetest::makeTempDir("rendered");
        fs::create_directories(dir_ + "/assets/@svg/ui");
        // Saved before they are replaced; TearDown needs them to restore the roots for tests that
        // run later in this process.
        roots_ = Files::resourceRoots();
        Files::setResourceRoots({dir_ + "/assets"});
        cache_ = dir_ + "/cache/";
        RenderedPictures::setCacheDirectory(cache_);
        RenderedPictures::clearLog();
        // The 20 x 10 red picture most tests load. A source at @svg/ui/ok.svg is asked for as
        // ui/ok.png.
        source("ui/ok.svg", svgOf(20, 10, "#ff0000"));
    }
    void TearDown() override {
        RenderedPictures::setCacheDirectory("");
        Files::setResourceRoots(roots_);
        fs::remove_all(dir_);
    }
    void source(const std::string& rel, const std::string& text) { enginetest::writeAll(dir_ + "/assets/@svg/" + rel, text); }
    // Loads a picture, keeps the colour of its middle pixel, frees it; the log's last line.
    std::string load(const std::string& path, float scale, int* w = nullptr, int* h = nullptr,
                     uint32_t* rgba = nullptr) {
        // The base size is expected to be 20 x 10, so this helper suits only pictures of that
        // size. When nothing is drawn the out values keep what they held, and an empty log gives
        // an empty string.
        RenderedPicture r = RenderedPictures::load(path, scale);
        if (r.surface) {
            if (w) *w = r.surface->w;
            if (h) *h = r.surface->h;
            // Steps down by the pitch, since a surface's rows may be longer than width times four
            // bytes.
            const auto* px = static_cast<const uint8_t*>(r.surface->pixels) + (r.surface->h / 2) * r.surface->pitch +
                             (r.surface->w / 2) * 4;
            // Packs the bytes as 0xRRGGBBAA. Red is widened to uint32_t first, as shifting it by
            // 24 in an int could overflow.
            if (rgba) *rgba = uint32_t{px[0]} << 24 | uint32_t{px[1]} << 16 | uint32_t{px[2]} << 8 | px[3];
            EXPECT_EQ(r.baseWidth, 20);
            EXPECT_EQ(r.baseHeight, 10);
            SDL_FreeSurface(r.surface);
        }
        const std::vector<std::string> log = RenderedPictures::log();
        return log.empty() ? "" : log.back();
    }
    // The cache entries of a picture folder.
    std::vector<std::string> entries(const std::string& folder) const {
        std::vector<std::string> out;
        // With an error code, a folder that does not exist gives an empty list instead of an
        // exception. The order of the names is unspecified.
        std::error_code ec;
        for (fs::directory_iterator it(cache_ + folder, ec), end; !ec && it != end; it.increment(ec))
            out.push_back(it->path().filename().string());
        return out;
    }
    std::string dir_, cache_;
    std::vector<std::string> roots_;
};

TEST_F(RenderedPicturesTest, DrawnOnceThenReadFromTheCache) {
    int w = 0, h = 0;
    uint32_t rgba = 0;
    // 20 x 3.375 = 67.5 and 10 x 3.375 = 33.75, each side rounded on its own to 68 and 34.
    EXPECT_EQ(load("ui/ok.png", 3.375f, &w, &h, &rgba), "drawn ui/ok.png 68x34");
    EXPECT_EQ(w, 68);
    EXPECT_EQ(h, 34);
    EXPECT_EQ(rgba, 0xff0000ffu);
    ASSERT_EQ(entries("ui/ok").size(), 1u);
    EXPECT_EQ(load("ui/ok.png", 3.375f, &w, &h, &rgba), "cached ui/ok.png 68x34");
    EXPECT_EQ(rgba, 0xff0000ffu);
    // Another window size is another entry beside it.
    EXPECT_EQ(load("ui/ok.png", 4.f), "drawn ui/ok.png 80x40");
    EXPECT_EQ(entries("ui/ok").size(), 2u);
}

TEST_F(RenderedPicturesTest, AnEntryFromAnotherVersionOfTheSourceIsNotUsed) {
    EXPECT_EQ(load("ui/ok.png", 3.f), "drawn ui/ok.png 60x30");
    const std::vector<std::string> before = entries("ui/ok");
    source("ui/ok.svg", svgOf(20, 10, "#0000ff"));  // the same size, another drawing
    uint32_t rgba = 0;
    EXPECT_EQ(load("ui/ok.png", 3.f, nullptr, nullptr, &rgba), "drawn ui/ok.png 60x30");
    EXPECT_EQ(rgba, 0x0000ffffu) << "the new drawing, not the cached one";
    const std::vector<std::string> after = entries("ui/ok");
    ASSERT_EQ(after.size(), 1u) << "the old version's entry is removed";
    // Path, size and scale are unchanged, so the new name can come only from the changed source.
    EXPECT_NE(after, before);
    EXPECT_EQ(load("ui/ok.png", 3.f, nullptr, nullptr, &rgba), "cached ui/ok.png 60x30");
    EXPECT_EQ(rgba, 0x0000ffffu);
}

TEST_F(RenderedPicturesTest, ADamagedOrWrongEntryIsDrawnAgainAndWrittenOver) {
    // Each way to spoil an entry is a plain function pointer, so the lambdas can capture nothing
    // and get all they need from the file's path.
    struct Damage {
        const char* what;
        void (*spoil)(const std::string& file);
    };
    const Damage damages[] = {
        {"not a picture", [](const std::string& f) { enginetest::writeAll(f, "garbage"); }},
        {"cut short", [](const std::string& f) { enginetest::writeAll(f, enginetest::readAll(f).substr(0, 40)); }},
        {"empty", [](const std::string& f) { enginetest::writeAll(f, ""); }},
        {"another size's entry", [](const std::string& f) { enginetest::writeAll(f, enginetest::readAll(f + ".3x")); }},
    };
    load("ui/ok.png", 3.f);  // a sound entry of another size, to copy over this one
    ASSERT_EQ(entries("ui/ok").size(), 1u);
    // Taken while the 3x entry is the only one, so the first name is certain to be it.
    const std::string other = cache_ + "ui/ok/" + entries("ui/ok")[0];
    for (const Damage& d : damages) {
        load("ui/ok.png", 2.f);
        const std::vector<std::string> names = entries("ui/ok");
        ASSERT_EQ(names.size(), 2u) << d.what;
        // The folder may list the two entries in either order, so the 2x one is found as the name
        // that is not the 3x one.
        const std::string file = cache_ + "ui/ok/" + (names[0] == fs::path(other).filename() ? names[1] : names[0]);
        // A copy of the sound 3x entry beside the target, for the "another size's entry" case to
        // read. It is removed before the load so that it does not count as an entry in the next
        // round.
        enginetest::writeAll(file + ".3x", enginetest::readAll(other));
        d.spoil(file);
        fs::remove(file + ".3x");
        int w = 0;
        uint32_t rgba = 0;
        EXPECT_EQ(load("ui/ok.png", 2.f, &w, nullptr, &rgba), "drawn ui/ok.png 40x20") << d.what;
        EXPECT_EQ(w, 40) << d.what;
        EXPECT_EQ(rgba, 0xff0000ffu) << d.what;
        // Reading it back as cached shows that the redrawing replaced the spoilt file; it also
        // leaves a sound entry for the next case.
        EXPECT_EQ(load("ui/ok.png", 2.f), "cached ui/ok.png 40x20") << d.what << ": the entry was written over";
    }
}

TEST_F(RenderedPicturesTest, ACacheThatCannotBeWrittenStillGivesThePicture) {
    // A plain file cannot have a folder beneath it, so the cache directory set next can never be
    // created.
    enginetest::writeAll(dir_ + "/blocker", "a file where the cache folder should be");
    RenderedPictures::setCacheDirectory(dir_ + "/blocker/pictures");
    int w = 0;
    EXPECT_EQ(load("ui/ok.png", 3.f, &w), "drawn ui/ok.png 60x30");
    EXPECT_EQ(w, 60);
    EXPECT_EQ(load("ui/ok.png", 3.f, &w), "drawn ui/ok.png 60x30") << "drawn again, nothing kept";
}

TEST_F(RenderedPicturesTest, NoDrawingWithoutAUsableSource) {
    source("ui/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\"");
    source("ui/nosize.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>");
    struct Case {
        const char* path;
        float scale;
        bool logged;  // a source that is there but cannot be drawn is said
    };
    // Only the broken source and the one without a size log a failure. A missing source, a scale
    // of 1 or less, an absolute path and another extension give no picture and no such line.
    const Case cases[] = {
        {"ui/missing.png", 3.f, false}, {"ui/broken.png", 3.f, true}, {"ui/nosize.png", 3.f, true},
        {"ui/ok.png", 1.f, false},      {"ui/ok.png", 0.5f, false},   {"/abs/ok.png", 3.f, false},
        {"ui/ok.jpg", 3.f, false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or a failure logged by the one before would be taken for this
        // one's.
        RenderedPictures::clearLog();
        RenderedPicture r = RenderedPictures::load(c.path, c.scale);
        EXPECT_EQ(r.surface, nullptr) << c.path << " at " << c.scale;
        if (r.surface) SDL_FreeSurface(r.surface);
        const std::vector<std::string> log = RenderedPictures::log();
        // rfind with position 0 tests whether the line starts with "failed ".
        EXPECT_EQ(!log.empty() && log.back().rfind("failed ", 0) == 0, c.logged) << c.path;
    }
}

TEST_F(RenderedPicturesTest, AVeryLargePictureIsDrawnWithinTheCeiling) {
    // A long scrolling picture: 960 x 2400 points would be 3240 x 8100 pixels at 3.375.
    source("ui/long.svg", svgOf(960, 2400, "#00ff00"));
    // Loaded directly, because the helper expects a base size of 20 x 10.
    RenderedPicture r = RenderedPictures::load("ui/long.png", 3.375f);
    ASSERT_NE(r.surface, nullptr);
    EXPECT_LE(r.surface->h, kMaxRenderedSide);
    // 2400 x 1.6 is 3840, so the height must lie above that and within the ceiling, while the base
    // size stays the source's own.
    EXPECT_GT(r.surface->h, 2400 * 1.6) << "still sharper than the 1x file";
    EXPECT_LE(static_cast<std::size_t>(r.surface->w) * r.surface->h * 4, kMaxRenderedBytes);
    EXPECT_EQ(r.baseWidth, 960);
    EXPECT_EQ(r.baseHeight, 2400);
    SDL_FreeSurface(r.surface);
}

TEST_F(RenderedPicturesTest, ThePathNeverLeavesTheCacheFolder) {
    // The folder has to exist for the system to resolve the ".." that follows it in the path.
    fs::create_directories(dir_ + "/assets/@svg/ui/sub");
    source("ui/sub/../ok.svg", svgOf(20, 10, "#ff0000"));
    EXPECT_EQ(load("ui/sub/../ok.png", 2.f), "drawn ui/sub/../ok.png 40x20");
    EXPECT_EQ(load("ui/sub/../ok.png", 2.f), "drawn ui/sub/../ok.png 40x20") << "not cached";
    // The picture is given but nothing is stored: not under ui/sub, nor under ui/ok, where the
    // resolved path would lead.
    EXPECT_TRUE(entries("ui").empty());
}

TEST(SvgRender, SidesRoundedOneByOneStillFillTheWholePicture) {
    // 12 x 8 at 3.375 is 40.5 x 27: drawn 41 x 27, with no transparent column at either edge.
    const std::string text = svgOf(12, 8, "#336699");
    SDL_Surface* s = renderSvg(std::vector<uint8_t>(text.begin(), text.end()), 41, 27);
    ASSERT_NE(s, nullptr);
    // Counts pixels that are not fully opaque. One scale of 3.375 for both sides would fill just
    // 40.5 of the 41 columns and leave an edge partly clear.
    int clear = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) clear += static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] != 255;
    EXPECT_EQ(clear, 0);
    SDL_FreeSurface(s);
}

TEST(SvgRender, EdgesKeepTheirColourWithStraightAlpha) {
    // A half-transparent fill: stored with straight alpha, its colour is the fill's own.
    const std::string text = svgOf(4, 4, "#ff8000\" fill-opacity=\"0.5");
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    int w = 0, h = 0;
    ASSERT_TRUE(svgDeclaredSize(bytes, w, h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    SDL_Surface* s = renderSvg(bytes, 8, 8);
    ASSERT_NE(s, nullptr);
    // Pixel (4, 4) of the 8 x 8 drawing, well inside, so edge smoothing plays no part.
    // Premultiplied storage would give about 128 and 64 for red and green instead of 255 and 128.
    const auto* px = static_cast<const uint8_t*>(s->pixels) + 4 * s->pitch + 4 * 4;
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 2);
    EXPECT_EQ(px[2], 0);
    EXPECT_NEAR(px[3], 128, 1);
    SDL_FreeSurface(s);
    // A side of zero gives no surface.
    EXPECT_EQ(renderSvg(bytes, 0, 8), nullptr);
}

}  // namespace
