#include "platform/views.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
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

}  // namespace platform
