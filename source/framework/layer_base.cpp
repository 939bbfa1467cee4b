/*
 * Carries the parts of a popup's life that need no template: building the colour layer,
 * registering and dropping its touch listener, placing it in the running scene, and drawing two
 * shared panels. Initialisation ends by making the listener, which calls back into the popup
 * through a raw pointer, so both leaving the stage and destruction remove it. The header's
 * showPopup relies on present() and playSound() here for its last steps.
 */
#include "source/framework/layer_base.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

// The listener's lambdas hold a plain `this`, so it must be gone before the object is.
LayerBase::~LayerBase() { removeListener(); }

bool LayerBase::init() { return initWithColor(engine::Color4B{0, 0, 0, 0}); }

bool LayerBase::initWithColor(const engine::Color4B& color) {
    // The testing switch is tested before anything is built, so a forced failure leaves no
    // listener behind.
    if (!initAllowed()) return false;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    if (!engine::ColorLayer::initWithColor(color, vs.width, vs.height)) return false;
    addEventListener();
    return true;
}

void LayerBase::addEventListener() {
    // Dropping the old listener first makes a repeated call a replacement, not a second
    // registration; calling again is also how a changed priority takes effect.
    removeListener();
    engine::TouchListener* listener = engine::TouchListener::create();
    // The listener gets the flag's value as it is now, while the lambdas below read swallow_ at
    // each event. After setSwallow, calling addEventListener() again brings the two in line.
    listener->setSwallowTouches(swallow_);
    // The call goes through the virtual method, so a derived popup's override decides whether the
    // touch is claimed.
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    // A popup that keeps touches from the scene keeps the wheel from its lists too.
    listener->onScroll = [this](const engine::Vec2&, const engine::Vec2&) { return swallow_; };
    listener->traceName = typeName();
    registerListener(listener, this, priority_);
    listener_ = listener;
}

void LayerBase::registerListener(engine::TouchListener* listener, engine::Node* owner, int priority) {
    engine::TouchDispatcher& td = engine::Director::getInstance()->getTouchDispatcher();
    // -1 is a marker here and not a priority: it selects scene graph order, so no caller can ask
    // for a fixed priority of -1.
    if (priority == -1) {
        td.addListenerWithSceneGraphPriority(listener, owner);
    } else {
        td.addListenerWithFixedPriority(listener, priority, owner);
    }
}

engine::TouchListener* LayerBase::addBlockingListener(engine::Node* owner, const char* name, int priority,
                                                      std::function<void(engine::Touch*)> onEnded) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->traceName = name;
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onScroll = [](const engine::Vec2&, const engine::Vec2&) { return true; };
    listener->onTouchMoved = [](engine::Touch*) {};
    // An empty onEnded is replaced by a lambda that does nothing, so the listener holds a callable
    // either way.
    listener->onTouchEnded = onEnded ? std::move(onEnded) : [](engine::Touch*) {};
    registerListener(listener, owner, priority);
    return listener;
}

void LayerBase::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getTouchDispatcher().removeListener(listener_);
    // Clearing the reference makes later calls return early, so onExit followed by the destructor
    // removes the listener once.
    listener_.reset();
}

bool LayerBase::onTouchBegan(engine::Touch*) { return swallow_; }

bool LayerBase::containsTouchLocation(engine::Touch* touch) {
    // The point is measured from the anchor, so the rectangle is centred on zero: a 400 x 200
    // content rect accepts x from -200 to 200 and y from -100 to 100.
    const engine::Vec2 p = convertToNodeSpaceAR(touch->getLocation());
    const engine::Rect r(-contentRect_.width / 2.f, -contentRect_.height / 2.f, contentRect_.width,
                         contentRect_.height);
    return r.containsPoint(p);
}

// The listener was made at initialisation, and nothing here makes it again on entry: a popup put
// back on stage needs addEventListener() called.
void LayerBase::onExit() {
    stopAllActions();
    removeListener();
    engine::ColorLayer::onExit();
}

void LayerBase::Menu(engine::Node*) {
    engine::Scene* next = LevelSelectors::sceneFor(tipoNivel_);
    if (next) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}

void LayerBase::Reload(engine::Node*) {
    if (PuzzleHooks* puzzle = PuzzleHooks::current()) puzzle->Retry(nullptr);
}

// Neither the popup nor the running scene is tested for null here; showPopup checks both
// beforehand, and any other caller must do the same. The tag set here is what openPopup later
// searches for.
void LayerBase::present(LayerBase* popup, int tag, int z) {
    engine::Director* d = engine::Director::getInstance();
    popup->setContentSize(d->getWinSize());
    popup->setTag(tag);
    d->getRunningScene()->addChild(popup, z);
}

void LayerBase::playSound(const char* sound) {
    if (sound && *sound) engine::Audio::instance().playEffect(sound);
}

engine::NineSliceSprite* LayerBase::addSlidingPanel(const engine::Size& area, int tag, float seconds) {
    engine::NineSliceSprite* panel = engine::NineSliceSprite::create("ui/levels/panel.png");
    if (!panel) return nullptr;
    panel->setPreferredSize(engine::Size(0.7f * area.width, 0.7f * area.height));
    // For an area of 1000 x 600 the panel measures 700 x 420 and moves from (-500, 300) to (500,
    // 300). With a centred anchor its right edge starts at -150, wholly outside the area.
    panel->setPosition(-0.5f * area.width, 0.5f * area.height);
    addChild(panel, 0, tag);
    panel->runAction(engine::EaseInOut::create(
        engine::MoveTo::create(seconds, engine::Vec2(0.5f * area.width, 0.5f * area.height)), 3.f));
    return panel;
}

void LayerBase::crearPanelTextoAlto(const std::string& texto, engine::Sprite*& canvas, engine::Label*& label) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Cleared before anything can fail, so the caller never reads a stale label pointer: a missing
    // picture leaves both outputs null, a failed label leaves only the canvas.
    label = nullptr;
    canvas = engine::Sprite::create("ui/info_panel.png");
    if (!canvas) return;
    canvas->setPosition(0.5f * win.width, 0.8f * win.height);
    addChild(canvas);
    // The text box is derived from the panel's own size: a 500 x 200 panel gives a box 400 wide
    // and 0.76 x 200 = 152 high, with 24 free at each end.
    const engine::Size cs = canvas->getContentSize();
    // The panel's frame takes about 0.08 of its height at top and bottom: the text box keeps
    // clear of it, so a first line never touches the frame.
    label = engine::Label::createWithTTF(texto, GetFont(), 20.f,
                                         engine::Size(0.8f * cs.width, (1.f - 2.f * MARGEN_PANEL_TEXTO) * cs.height),
                                         engine::TextHAlign::Center, engine::TextVAlign::Top);
    if (!label) return;
    label->setTextColor(engine::Color4B{116, 90, 62, 255});
    label->setPosition(0.5f * cs.width, 0.5f * cs.height);
    canvas->addChild(label, 2);
}
