// What a picture drawn for a dense window costs when a scene loads it, against the PNG the build
// ships (the baseline): the 1023 x 767 frogs' pond background, the largest kind of picture.
//
//   BM_Picture_DecodeShippedPng2x   decoding the 2x PNG the build makes (2046 x 1534): the baseline
//   BM_Picture_DrawSvg/S            drawing the SVG at S times its size with librsvg (S = 2, 4)
//   BM_Picture_FromDiskCache/S      a later start: the drawing read back from the disk cache
//   BM_Picture_DecodePng/S          the same drawing kept as a PNG instead: what the cache would
//                                   cost in that format
//
// Read the ratios to the baseline, never the absolute times.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/rendered_pictures.h"
#include "engine/svg_render.h"

namespace {

constexpr const char* kPicture = "frogs/frogs_fondo.png";

// The source and a scratch folder, set up once for every benchmark of this file.
struct Pictures {
    std::string dir;
    std::vector<uint8_t> svg;
    int w = 0, h = 0;
    Pictures() {
        char pattern[] = "/tmp/quandrix-bench-pictures-XXXXXX";
        dir = ::mkdtemp(pattern) ? pattern : "/tmp";
        std::filesystem::create_directories(dir + "/assets/@svg/frogs");
        std::ifstream in(QUANDRIX_BENCH_PICTURE, std::ios::binary);
        svg.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        std::ofstream(dir + "/assets/@svg/frogs/frogs_fondo.svg", std::ios::binary)
            .write(reinterpret_cast<const char*>(svg.data()), static_cast<std::streamsize>(svg.size()));
        engine::svgDeclaredSize(svg, w, h);
        for (int s : {2, 4}) {
            SDL_Surface* drawn = engine::renderSvg(svg, w * s, h * s);
            if (drawn) IMG_SavePNG(drawn, png(s).c_str());
            SDL_FreeSurface(drawn);
        }
        engine::Files::setResourceRoots({dir + "/assets"});
        engine::RenderedPictures::setCacheDirectory(dir + "/cache");
    }
    ~Pictures() { std::filesystem::remove_all(dir); }
    std::string png(int s) const { return dir + "/drawn-" + std::to_string(s) + "x.png"; }
};

Pictures& pictures() {
    static Pictures p;
    return p;
}

void BM_Picture_DecodeShippedPng2x(benchmark::State& state) {
    const std::string file = pictures().png(2);  // the same pixels rsvg-convert --zoom=2 writes
    for (auto _ : state) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) state.SkipWithError("no 2x PNG");
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(s);
        SDL_FreeSurface(rgba);
    }
}

void BM_Picture_DrawSvg(benchmark::State& state) {
    const Pictures& p = pictures();
    const int s = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SDL_Surface* drawn = engine::renderSvg(p.svg, p.w * s, p.h * s);
        if (!drawn) state.SkipWithError("not drawn");
        SDL_FreeSurface(drawn);
    }
}

void BM_Picture_FromDiskCache(benchmark::State& state) {
    const float s = static_cast<float>(state.range(0));
    SDL_FreeSurface(engine::RenderedPictures::load(kPicture, s).surface);  // fills the cache
    for (auto _ : state) {
        engine::RenderedPicture r = engine::RenderedPictures::load(kPicture, s);
        if (!r.surface) state.SkipWithError("not loaded");
        SDL_FreeSurface(r.surface);
    }
    const std::vector<std::string> log = engine::RenderedPictures::log();
    if (log.empty() || log.back().rfind("cached ", 0) != 0) state.SkipWithError("not read from the cache");
}

void BM_Picture_DecodePng(benchmark::State& state) {
    const std::string file = pictures().png(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_Surface* s = IMG_Load(file.c_str());
        if (!s) state.SkipWithError("no PNG");
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(s);
        SDL_FreeSurface(rgba);
    }
}

}  // namespace

BENCHMARK(BM_Picture_DecodeShippedPng2x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture_DrawSvg)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture_FromDiskCache)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Picture_DecodePng)->Arg(4)->Unit(benchmark::kMillisecond);
