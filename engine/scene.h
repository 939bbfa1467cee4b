// Scenes and layers: the roots of what is shown.
//
// Scenes, layers and colour layers are placed by their bottom-left corner (they ignore the anchor
// for position; the anchor, (0.5, 0.5), is only the pivot of scale and rotation). They start
// with the visible size as their content size.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/touch.h"

namespace engine {

/// The root of a screen; the director runs one at a time.
class Scene : public Node {
public:
    /// A new autoreleased scene of the visible size.
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }
    /// The visible size when the scene was built: the shape it is laid out for. The director
    /// fits this into the window, whatever shape the window has taken since.
    Size getLayoutSize() const { return layoutSize_; }

private:
    Size layoutSize_;
};

/// A plain container that can listen to touches and the back key.
class Layer : public Node {
public:
    /// A new autoreleased layer of the visible size.
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

    /// Registers (or drops) a swallowing scene-graph touch listener calling the handlers below.
    void setTouchEnabled(bool on, bool swallow = true);
    bool isTouchEnabled() const { return touchListener_.get() != nullptr; }
    /// Touch began; return true to claim. Default: false.
    virtual bool onTouchBegan(Touch* touch);
    /// A claimed touch moved.
    virtual void onTouchMoved(Touch* touch);
    /// A claimed touch ended.
    virtual void onTouchEnded(Touch* touch);
    /// A claimed touch was cancelled.
    virtual void onTouchCancelled(Touch* touch);

    /// Starts (or stops) hearing keys; the back key calls onKeyReleased(KeyCode::Back).
    void setKeypadEnabled(bool on);
    bool isKeypadEnabled() const { return keyListener_.get() != nullptr; }
    /// A key went up.
    virtual void onKeyReleased(KeyCode key);
    /// A key was pressed with modifiers (shortcuts). Default: nothing.
    virtual void onKeyPress(const KeyPress& press);

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    Layer();

protected:
    ~Layer() override;

private:
    RefPtr<TouchListener> touchListener_;
    RefPtr<KeyListener> keyListener_;
};

/// A layer filled with one RGBA colour.
class ColorLayer : public Layer {
public:
    /// A new autoreleased colour layer of the visible size.
    static ColorLayer* create(const Color4B& color);
    /// A new autoreleased colour layer of the given size.
    static ColorLayer* create(const Color4B& color, float width, float height);
    /// Initialises with a colour and size.
    bool initWithColor(const Color4B& color, float width, float height);
    const char* typeName() const override { return "ColorLayer"; }
    /// The fill as RGBA (tint and opacity).
    Color4B getFillColor() const;
    void draw(Renderer& renderer, const DrawContext& self) override;
};

}  // namespace engine
