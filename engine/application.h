// The application interface: the platform creates one application object and drives it
// through these callbacks, always on the main thread.
#pragma once

namespace engine {

/// Bit depths asked for the drawing context before the view exists.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

/// What the platform calls; the game derives its application from it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Asked before the view is made.
    virtual ContextAttributes contextAttributes() { return {}; }
    /// Launching has finished: set up the view and run the first scene. Return false to quit.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background (minimised, focus lost).
    virtual void applicationDidEnterBackground() = 0;
    /// The app is coming back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    /// The application alive now, or null.
    static Application* getInstance();
};

}  // namespace engine
