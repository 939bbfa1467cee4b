/*
 * Gives a button its centred text and notes its id before the base release runs.
 */
#include "source/framework/label_button.h"

int LabelButton::CLICKADO = -1;

LabelButton::LabelButton() = default;
LabelButton::~LabelButton() = default;

bool LabelButton::initLabel(const std::string& text, int id) {
    id_ = id;
    setTag(id);
    text_ = engine::Label::createWithTTF(text, "fonts/KGBlankSpaceSketch.ttf", 60.f);
    if (text_) {
        // create() runs initBoton first, so the button's size is read after it: 200 x 80 puts the
        // text at (100, 40).
        const engine::Size s = getContentSize();
        text_->setPosition(s.width / 2.f, s.height / 2.f);
        addChild(text_, 4);
    }
    return true;
}

void LabelButton::onTouchEnded(engine::Touch* touch) {
    CLICKADO = id_;
    Boton::onTouchEnded(touch);  // may remove this button: nothing follows
}
