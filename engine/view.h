// The view: where frames are shown. The platform supplies the kind of view (a desktop window,
// or an off-screen surface when headless) through a factory, and the application asks for one
// by title when the director has none.
#pragma once

#include <functional>
#include <string>

#include <SDL.h>

#include "engine/types.h"

namespace engine {

class Renderer;

/// Something frames are drawn to.
class View {
public:
    virtual ~View() = default;
    /// The drawable size in pixels.
    virtual Size frameSize() const = 0;
    /// The renderer drawing into this view.
    virtual Renderer& renderer() = 0;
    /// Shows the frame just drawn.
    virtual void present() = 0;
    /// The current frame's pixels as a new RGBA surface (caller frees it), or null.
    virtual SDL_Surface* readPixels() = 0;
    /// The title.
    virtual const std::string& title() const = 0;
    /// Whether the view fills the screen.
    virtual bool isFullscreen() const { return false; }
    /// Fills the screen or goes back to a window; a view that cannot stays as it is.
    virtual void setFullscreen(bool on) { (void)on; }

    /// Sets how views are made (the platform calls this before the application starts).
    static void setFactory(std::function<View*(const std::string& title)> factory);
    /// Makes a view with the platform's factory (owned by the platform), or null without one.
    static View* create(const std::string& title);
};

}  // namespace engine
