#include "source/framework/layer_info.h"

#include <algorithm>

#include "source/app/language_manager.h"

namespace {
// The close button on the corner: 67 points on a 3:2 window (it was 42), near the 84 of the
// round buttons of the puzzle behind it, so it is as easy to hit.
constexpr float kCloseScale = 0.8f;
}  // namespace

LayerInfo* LayerInfo::create() { return createPopup<LayerInfo>(); }

bool LayerInfo::init() {
    if (!initWithColor(engine::Color4B{100, 100, 100, 180})) return false;
    // The puzzle under the veil stands still while the text is read: one picture of both.
    setFlattensWhatIsBehind(true);
    return true;
}

LayerInfo* LayerInfo::initLayer(std::string texto) {
    return buildPopup<LayerInfo>([&](LayerInfo* box) {
        box->setTexto(std::move(texto));
        box->dibujarContent();
        box->setSwallow(true);
    });
}

LayerInfo* LayerInfo::mostrar(std::string texto) {
    return showPopup<LayerInfo>(TAG_INFO, Z_ORDER, [&] { return initLayer(std::move(texto)); }, SOUND_OPEN);
}

void LayerInfo::ocultar(engine::Node*) { hidePopup<LayerInfo>(TAG_INFO, SOUND_CLOSE); }

void LayerInfo::close(engine::Node*) { ocultar(nullptr); }

void LayerInfo::dibujarContent() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentRect(win);

    canvas_ = engine::Sprite::create("ui/info_panel.png");
    if (!canvas_) return;
    canvas_->setPosition(0.5f * win.width, 0.5f * win.height);
    addChild(canvas_);
    const engine::Size cs = canvas_->getContentSize();

    closeButton_ = Boton::createBoton(this, &LayerInfo::close, "ui/close.png");
    if (closeButton_) {
        markDefaultButton(closeButton_);
        closeButton_->setPosition(0.05f * cs.width, cs.height);
        closeButton_->setScale(kCloseScale);
        canvas_->addChild(closeButton_, 1);
    }

    // The text's box starts under the close button on the top-left corner, so a first line as
    // wide as the box never runs under it; the box keeps its bottom edge.
    constexpr float kGap = 4.f;
    const float bottom = 0.285f * cs.height;
    float top = 0.915f * cs.height;
    if (closeButton_) top = std::min(top, closeButton_->getBoundingBox().minY() - kGap);
    label_ = engine::Label::createWithTTF(texto_, GetFont(), 20.f,
                                          engine::Size(0.85f * cs.width, std::max(0.f, top - bottom)),
                                          engine::TextHAlign::Center, engine::TextVAlign::Top);
    if (label_) {
        label_->setOverflow(engine::LabelOverflow::Shrink);
        label_->setTextColor(engine::Color4B{116, 90, 62, 255});
        label_->enableOutline(engine::Color4B{255, 255, 255, 255}, 2);
        label_->setPosition(0.5f * cs.width, 0.5f * (top + bottom));
        canvas_->addChild(label_, 2);
    }
}

void LayerInfo::setSprite(engine::Sprite* sprite) {
    if (!sprite || !canvas_) return;
    const engine::Size cs = canvas_->getContentSize();
    const engine::Size ps = sprite->getContentSize();
    sprite->setPosition(0.5f * cs.width, 0.35f * cs.height);
    if (ps.width > 0.f && ps.height > 0.f) {
        sprite->setScale(std::min(0.35f * cs.width / ps.width, 0.45f * cs.height / ps.height));
    }
    canvas_->addChild(sprite);
}

void LayerInfo::setBoton(Boton* boton) {
    if (!boton || !canvas_) return;
    const engine::Size cs = canvas_->getContentSize();
    boton->setPosition(0.5f * cs.width, 0.4f * cs.height);
    canvas_->addChild(boton);
}

void LayerInfo::set2Boton(Boton* left, Boton* right) {
    if (!canvas_) return;
    const engine::Size cs = canvas_->getContentSize();
    if (left) {
        left->setPosition(0.25f * cs.width, 0.4f * cs.height);
        canvas_->addChild(left);
    }
    if (right) {
        right->setPosition(0.75f * cs.width, 0.4f * cs.height);
        canvas_->addChild(right);
    }
}
