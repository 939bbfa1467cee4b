#include "platform/views.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "platform/window_behaviour.h"

namespace platform {

namespace {
// True when the window's pixels are drawn by the processor: SDL's own software renderer, or an
// OpenGL driver that rasterizes in software (Mesa's llvmpipe, softpipe, swrast: a machine without
// a graphics driver, a virtual display). Needs the renderer's GL context current, as it is just
// after the renderer is made. The name is written into `what`.
bool rasterizesInSoftware(SDL_Renderer* sdl, std::string& what) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name) return false;
    what = info.name;
    if (std::strcmp(info.name, "software") == 0) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    what += std::string(" (") + name + ")";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

bool envSwitch(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && *v != '0';
}

SDL_Surface* copyRendererPixels(SDL_Renderer* sdl) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl, &w, &h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        std::fprintf(stderr, "reading the frame failed: %s\n", SDL_GetError());
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}
}  // namespace

SurfaceView::SurfaceView(int width, int height, std::string title) : title_(std::move(title)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        std::fprintf(stderr, "cannot create the off-screen surface: %s\n", SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        std::fprintf(stderr, "cannot create the software renderer: %s\n", SDL_GetError());
        return;
    }
    makeRenderer();
}

void SurfaceView::makeRenderer() {
    renderer_ = std::make_unique<engine::Renderer>(sdl_);
    renderer_->setTargetFormat(surface_->format->format);
    // For measuring: the frames drawn as triangles only, as before the rectangle roads existed,
    // and translucency on SDL's own blended roads, as before the fast ones existed.
    if (envSwitch("QUANDRIX_RENDER_TRIANGLES")) renderer_->setUsesRectangles(false);
    if (envSwitch("QUANDRIX_RENDER_SLOW_TRANSLUCENCY")) renderer_->setFastTranslucency(false);
}

SurfaceView::~SurfaceView() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    for (auto& [sdl, surface] : retired_) {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

bool SurfaceView::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "cannot create the off-screen surface: %s\n", SDL_GetError());
        return false;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        std::fprintf(stderr, "cannot create the software renderer: %s\n", SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    if (sdl_) retired_.emplace_back(sdl_, surface_);
    surface_ = surface;
    sdl_ = sdl;
    makeRenderer();
    return true;
}

engine::Size SurfaceView::frameSize() const {
    return surface_ ? engine::Size(static_cast<float>(surface_->w), static_cast<float>(surface_->h)) : engine::Size();
}

SDL_Surface* SurfaceView::readPixels() { return sdl_ ? copyRendererPixels(sdl_) : nullptr; }

WindowView::WindowView(int width, int height, std::string title, int x, int y) : title_(std::move(title)) {
    window_ = SDL_CreateWindow(title_.c_str(), x, y, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::fprintf(stderr, "cannot open the window: %s\n", SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        std::fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
        return;
    }
    // A window of any shape shows pictures a little larger or smaller than their pixels (a 2x
    // picture at 1366x768 is drawn at 0.71): nearest-pixel sampling steps their outlines, so a
    // graphics card samples them smoothly, which costs it nothing. A software rasterizer pays for
    // every filtered pixel (a third more of a core on an idle animated screen), so it keeps
    // nearest sampling. SDL_RENDER_SCALE_QUALITY in the environment wins over both. Read by SDL
    // as each texture is made, so it is set before the first.
    std::string what;
    const bool soft = rasterizesInSoftware(sdl_, what);
    const char* quality = std::getenv("SDL_RENDER_SCALE_QUALITY");
    if (!quality || !*quality) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, soft ? "nearest" : "linear");
    engine::log::debug("renderer: %s, pictures sampled %s", what.c_str(),
                       quality && *quality ? quality : soft ? "nearest" : "linear");
    renderer_ = std::make_unique<engine::Renderer>(sdl_);
    renderer_->setTargetFormat(SDL_GetWindowPixelFormat(window_));
    if (envSwitch("QUANDRIX_RENDER_SLOW_TRANSLUCENCY")) renderer_->setFastTranslucency(false);
}

WindowView::~WindowView() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

engine::Size WindowView::frameSize() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void WindowView::present() {
    if (sdl_) SDL_RenderPresent(sdl_);
}

SDL_Surface* WindowView::readPixels() { return sdl_ ? copyRendererPixels(sdl_) : nullptr; }

bool WindowView::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowView::setFullscreen(bool on) {
    if (window_ && on != isFullscreen()) toggleFullscreen(window_);
}

}  // namespace platform
