// Whether a picture has see-through pixels decides whether the renderer lays it on blended or as
// a plain copy: a wrong "opaque" paints black where the picture is clear. The answer is the same
// whether the texture scans its pixels itself or takes it from the decoding.
#include <gtest/gtest.h>

#include <SDL.h>


#include "engine/ref.h"
#include "engine/texture.h"

namespace {

struct Case {
    const char* what;
    int w, h;
    int clearX, clearY;  // a pixel with alpha below 255, or -1 for none
    uint8_t alpha;
    bool opaque;
};

SDL_Surface* picture(const Case& c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < c.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < c.w; ++x)
            row[x] = SDL_MapRGBA(s->format, 10, 200, 30, (x == c.clearX && y == c.clearY) ? c.alpha : 255);
    }
    return s;
}

TEST(TextureOpacityTest, OnlyPicturesWithoutASeeThroughPixelAreOpaque) {
    const Case cases[] = {
        {"every pixel opaque", 37, 5, -1, -1, 0, true},
        {"the first pixel clear", 37, 5, 0, 0, 0, false},
        {"the last pixel nearly opaque", 37, 5, 36, 4, 254, false},
        {"one pixel in the middle half clear", 64, 64, 31, 40, 128, false},
        {"a single opaque pixel", 1, 1, -1, -1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool noted : {false, true}) {
            SCOPED_TRACE(noted ? "noted at decoding" : "scanned by the texture");
            SDL_Surface* owned = picture(c);
            ASSERT_NE(owned, nullptr);
            if (noted) engine::Texture::noteOpacity(owned);
            engine::Texture* t = engine::Texture::createFromSurface(owned, "case");
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->isOpaque(), c.opaque);
            EXPECT_EQ(owned->userdata, nullptr);  // the note is the texture's now
        }
    }
    engine::AutoreleasePool::drain();
}

}  // namespace
