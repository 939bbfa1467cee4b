/*
 * Builds the button from textures in the director's cache and drives it from a touch listener. The
 * touch handlers, setEnabled() and onExit() only change the state flags and then call refresh(),
 * the one place that picks a picture from them. The listener lives from onEnter() to onExit() and
 * is a new object each time the button enters.
 */
#include "engine/image_button.h"

#include "engine/director.h"

namespace engine {

ImageButton::ImageButton() = default;
ImageButton::~ImageButton() = default;

ImageButton* ImageButton::create(const std::string& normalPath, const std::string& selectedPath,
                                 const std::string& disabledPath, Callback onActivate) {
    TextureCache& cache = Director::getInstance()->getTextureCache();
    Texture* normal = cache.addImage(normalPath);
    if (!normal) return nullptr;
    Texture* selected = selectedPath.empty() ? nullptr : cache.addImage(selectedPath);
    Texture* disabled = disabledPath.empty() ? nullptr : cache.addImage(disabledPath);
    auto* b = new ImageButton();
    if (!b->initWithTextures(normal, selected, disabled, std::move(onActivate))) {
        // The new object starts with one reference of its own: release() drops it on failure,
        // autorelease() gives it to the pool on success.
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool ImageButton::initWithTextures(Texture* normal, Texture* selected, Texture* disabled, Callback onActivate) {
    if (!normal) return false;
    normal_ = normal;
    // All three pointers end up non-null, so refresh() can hand any of them to show() without a
    // check.
    selectedTex_ = selected ? selected : normal;
    disabled_ = disabled ? disabled : normal;
    callback_ = std::move(onActivate);
    if (!initWithTexture(normal, Rect(Vec2(), normal->pixelSize()))) return false;
    // Taken before the first show(), which writes size_ back as the content size.
    size_ = getContentSize();
    return true;
}

void ImageButton::show(Texture* texture) {
    if (getTexture() != texture) setTexture(texture);
    setContentSize(size_);  // the hit area stays the normal picture's
}

// Disabled wins over selected.
void ImageButton::refresh() {
    if (!enabled_)
        show(disabled_.get());
    else
        show(selected_ ? selectedTex_.get() : normal_.get());
}

void ImageButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) pressed_ = selected_ = false;
    refresh();
}

bool ImageButton::hit(const Touch* touch) const {
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const Size& s = getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).containsPoint(p);
}

void ImageButton::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<ImageButton> keep(this);
    Callback fn = callback_;  // the callback may replace itself
    fn(this);
}

void ImageButton::onEnter() {
    Sprite::onEnter();
    // A second onEnter() with no onExit() between keeps the listener already registered.
    if (listener_) return;
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) {
        if (!enabled_ || !hit(t)) return false;
        pressed_ = selected_ = true;
        refresh();
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) {
        if (!pressed_) return;
        selected_ = hit(t);
        refresh();
    };
    listener_->onTouchEnded = [this](Touch* t) {
        if (!pressed_) return;
        const bool inside = hit(t);
        // The press is cleared and the picture restored before activate(), so the callback sees a
        // finished press and this handler touches nothing afterwards.
        pressed_ = selected_ = false;
        refresh();
        if (inside) activate();
    };
    listener_->onTouchCancelled = [this](Touch*) {
        pressed_ = selected_ = false;
        refresh();
    };
    Director::getInstance()->getTouchDispatcher().addListenerWithSceneGraphPriority(listener_.get(), this);
}

void ImageButton::onExit() {
    if (listener_) {
        Director::getInstance()->getTouchDispatcher().removeListener(listener_.get());
        listener_.reset();
    }
    pressed_ = selected_ = false;
    refresh();
    Sprite::onExit();
}

}  // namespace engine
