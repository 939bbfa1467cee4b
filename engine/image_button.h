// Image buttons: a menu-style item made of three pictures (normal, selected, disabled).
//
// Decisions
// - The button is a sprite showing one of its pictures. Its content size (and so its hit area)
//   is the normal picture's and does not change while it is pressed or disabled: the selected
//   and disabled pictures are drawn over that same rectangle. An empty selected or disabled
//   path means "the normal picture again".
// - While it runs it has a swallowing scene-graph touch listener (registered on enter, removed
//   on exit), so it is offered touches in drawing order like any scene-graph listener.
// - A touch is claimed when it begins inside the content rectangle (node space, edges
//   included) while the button is enabled. Opacity and visibility are not looked at, as for
//   every touch hit test in the engine.
// - While claimed, the selected picture shows as long as the finger is inside and the normal
//   one when it moves out. The callback fires only when the touch ends inside and the button is
//   still enabled; a cancelled touch never fires.
// - The button is retained around its callback, so the callback may remove it (or its whole
//   scene) safely.
// - setEnabled(false) shows the disabled picture at once and drops a press in progress; so does
//   leaving the stage.
#pragma once

#include <functional>
#include <string>

#include "engine/sprite.h"
#include "engine/touch.h"

namespace engine {

/// A tappable sprite with normal, selected and disabled pictures.
class ImageButton : public Sprite {
public:
    /// What runs when the button is activated.
    using Callback = std::function<void(ImageButton*)>;
    /// A button of three pictures (empty selected/disabled paths reuse the normal one).
    static ImageButton* create(const std::string& normalPath, const std::string& selectedPath,
                               const std::string& disabledPath, Callback onActivate);
    /// Initialises with the three textures (selected/disabled may be null: the normal one).
    bool initWithTextures(Texture* normal, Texture* selected, Texture* disabled, Callback onActivate);
    /// Class name shown in tree dumps.
    const char* typeName() const override { return "ImageButton"; }

    /// Enables or disables the button (disabled shows its picture and ignores touches).
    void setEnabled(bool enabled);
    /// True unless disabled.
    bool isEnabled() const { return enabled_; }
    /// True while a claimed touch is inside the button.
    bool isSelected() const { return selected_; }
    /// Replaces the callback.
    void setCallback(Callback onActivate) { callback_ = std::move(onActivate); }
    /// Runs the callback as a completed tap would (no-op when disabled).
    void activate();

    /// Starts listening to touches.
    void onEnter() override;
    /// Stops listening and drops a press in progress.
    void onExit() override;

    /// Use create(); public only so factories can allocate (the destructor stays protected).
    ImageButton();

protected:
    ~ImageButton() override;

private:
    bool hit(const Touch* touch) const;
    void show(Texture* texture);
    void refresh();

    RefPtr<Texture> normal_, selectedTex_, disabled_;
    Size size_;
    Callback callback_;
    RefPtr<TouchListener> listener_;
    bool enabled_ = true;
    bool pressed_ = false;   // a claimed touch is in progress
    bool selected_ = false;  // ... and is inside
};

}  // namespace engine
