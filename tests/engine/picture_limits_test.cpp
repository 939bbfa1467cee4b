// Pictures over the size limit are refused before they are decoded and show as a missing
// picture does; pictures within it load as before.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/picture_limits.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "temp_files.h"
#include "test_support.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Checks that a picture's size is judged from its header, once through Sprite::create and once by
// calling pictureSizeAcceptable directly. The fixture writes its pictures to a temporary
// directory: real PNGs encoded by SDL_image, or hand-built bytes that merely claim a size. The
// placeholder flag and the captured stderr then tell whether a picture was refused.
class PictureLimitsTest : public EngineTest {
protected:
    std::string dir_ = enginetest::makeTempDir("pictures");
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir_ + "'";
        // A non-fatal failure, so the base TearDown below still runs when the removal fails.
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
        EngineTest::TearDown();
    }
    // A real PNG of width x height pixels.
    std::string png(int width, int height) {
        const std::string path = dir_ + "/" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(s, nullptr);
        // EXPECT_NE does not stop the function, and the next call reads s->format, so a null
        // surface must leave here; the path then names a file that was not written.
        if (!s) return path;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }
    std::string file(const std::string& name, const std::string& bytes) {
        const std::string path = dir_ + "/" + name;
        enginetest::writeAll(path, bytes);
        return path;
    }
};

// Most significant byte first, as PNG stores its integers: 13 becomes 00 00 00 0D.
std::string be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG of a few dozen bytes whose header claims width x height pixels.
std::string claimedPng(uint32_t width, uint32_t height) {
    std::string b("\x89PNG\r\n\x1a\n", 8);
    // The explicit length keeps the zero bytes, at which a plain C string would end. The checksum
    // after the header is left zero, so the claimed size has to be refused without a successful
    // decode.
    b += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
    b += be32(10) + "IDAT" + std::string(10, '\0') + be32(0);
    b += be32(0) + "IEND" + be32(0xAE426082);
    return b;
}

// The start of a JPEG whose frame header claims width x height pixels.
std::string claimedJpeg(uint16_t width, uint16_t height) {
    std::string b("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    // A JPEG frame header holds the height before the width, high byte first: 9000 is 0x2328,
    // stored as 23 28.
    b += {static_cast<char>(height >> 8), static_cast<char>(height), static_cast<char>(width >> 8), static_cast<char>(width)};
    b += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
    return b;
}

TEST_F(PictureLimitsTest, PicturesOverTheLimitShowAsMissing) {
    struct Case {
        const char* what;
        std::function<std::string()> make;
        bool refused;
    };
    const Case cases[] = {
        {"a real 4096 x 16 PNG", [&] { return png(4096, 16); }, false},
        {"a real 4097 x 2 PNG", [&] { return png(4097, 2); }, true},
        {"a real 3 x 4100 PNG", [&] { return png(3, 4100); }, true},
        {"a 70-byte PNG claiming 8000 x 8000", [&] { return file("claim.png", claimedPng(8000, 8000)); }, true},
        {"a PNG claiming 4 billion pixels a side", [&] { return file("huge.png", claimedPng(0xFFFFFFFF, 1)); }, true},
        {"a JPEG claiming 9000 x 9000", [&] { return file("claim.jpg", claimedJpeg(9000, 9000)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.make();
        // The capture ends before the first assertion, so a failing ASSERT cannot leave stderr
        // redirected.
        testing::internal::CaptureStderr();
        Sprite* s = Sprite::create(path);
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture()->isPlaceholder(), c.refused);
        // A failed decode could also give a placeholder; the message shows the limit was the
        // reason, and must be absent for an accepted picture.
        EXPECT_EQ(err.find("over the limit") != std::string::npos, c.refused) << err;
        if (c.refused) {
            EXPECT_NE(err.find("missing picture shown as a placeholder: " + path), std::string::npos) << err;
        }
    }
}

TEST_F(PictureLimitsTest, TheLimitCountsSidesAndDecodedBytes) {
    std::string why;
    EXPECT_TRUE(pictureSizeAcceptable(4096, 4096, why));  // exactly 64 MB decoded
    // Only 4097 pixels in total, so the side alone causes the refusal.
    EXPECT_FALSE(pictureSizeAcceptable(4097, 1, why));
    EXPECT_FALSE(pictureSizeAcceptable(1, 4097, why));
    EXPECT_NE(why.find("1 x 4097"), std::string::npos) << why;
    // Headers too short to tell, and formats without a parser here, are left to the decoder.
    const std::string shortPng = claimedPng(8000, 8000).substr(0, 20);
    // Twenty bytes hold the signature (8), chunk length (4), chunk type (4) and width (4), but no
    // height.
    EXPECT_TRUE(pictureSizeAcceptable(reinterpret_cast<const uint8_t*>(shortPng.data()), shortPng.size(), why));
    const std::string gif = "GIF89a";
    EXPECT_TRUE(pictureSizeAcceptable(reinterpret_cast<const uint8_t*>(gif.data()), gif.size(), why));
}

}  // namespace
