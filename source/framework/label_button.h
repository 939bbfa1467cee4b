// LabelButton: a Boton with a text, which remembers which one was released last.
//
// The text is a TrueType label in "fonts/KGBlankSpaceSketch.ttf" at size 60, centred on the
// button, at z 4. The id is also the node's tag. On release the button first stores its id in
// LabelButton::CLICKADO and then runs the Boton release, so the callback reads which label
// button it came from.
//
// Decisions
// - CLICKADO is written on every release the button receives, also when the tap is dropped
//   (the finger travelled, or the button was disabled meanwhile): it names the label button
//   released last, not the one that fired last.
// - The label does not take the button's opacity unless the caller turns cascading on.
#pragma once

#include <string>

#include "source/framework/boton.h"

class LabelButton : public Boton {
public:
    /// The id of the label button released last (-1 before any); kept for the process's life.
    static int CLICKADO;

    /// A label button calling target->callback(sender); autoreleased, null when it cannot be made.
    template <class T, class M>
    static LabelButton* create(T* target, void (M::*callback)(engine::Node*), const std::string& image,
                               const std::string& text, int id) {
        auto* b = new LabelButton();
        if (!b->initBoton(target, callback, image) || !b->initLabel(text, id)) {
            b->release();
            return nullptr;
        }
        b->autorelease();
        return b;
    }

    /// Always true.
    static bool isLocked() { return true; }

    const char* typeName() const override { return "LabelButton"; }
    /// The id given at creation.
    int getId() const { return id_; }
    /// The text label.
    engine::Label* getLabel() const { return text_; }

    void onTouchEnded(engine::Touch* touch) override;

    /// Use create(); public only so it can allocate.
    LabelButton();

protected:
    ~LabelButton() override;

private:
    bool initLabel(const std::string& text, int id);

    int id_ = 0;
    engine::Label* text_ = nullptr;  // a child
};
