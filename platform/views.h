// The two kinds of view the program can show frames in.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/renderer.h"
#include "engine/view.h"

namespace platform {

/// Frames drawn by SDL's software renderer onto a surface: no display needed.
class SurfaceView : public engine::View {
public:
    /// A surface of width x height pixels; check ok() afterwards.
    SurfaceView(int width, int height, std::string title);
    ~SurfaceView() override;
    /// True when the surface and renderer exist.
    bool ok() const { return renderer_ != nullptr; }
    /// Gives the view a new size, as a window being resized would; false (the old size kept)
    /// when the new surface cannot be made. The old software renderer is kept until the view
    /// goes, so the textures it still owns stay valid until they are uploaded again.
    bool resize(int width, int height);
    engine::Size frameSize() const override;
    engine::Renderer& renderer() override { return *renderer_; }
    void present() override {}
    SDL_Surface* readPixels() override;
    const std::string& title() const override { return title_; }

private:
    void makeRenderer();
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::string title_;
    std::vector<std::pair<SDL_Renderer*, SDL_Surface*>> retired_;
};

/// A resizable desktop window with an accelerated renderer (software when none is available).
class WindowView : public engine::View {
public:
    /// Opens a window of width x height at (x, y) (centred by default); check ok() afterwards.
    WindowView(int width, int height, std::string title, int x = SDL_WINDOWPOS_CENTERED, int y = SDL_WINDOWPOS_CENTERED);
    ~WindowView() override;
    bool ok() const { return renderer_ != nullptr; }
    engine::Size frameSize() const override;
    engine::Renderer& renderer() override { return *renderer_; }
    void present() override;
    SDL_Surface* readPixels() override;
    const std::string& title() const override { return title_; }
    /// The SDL window.
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::string title_;
};

}  // namespace platform
