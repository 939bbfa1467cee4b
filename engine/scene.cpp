/*
 * Sets up the nodes a screen is built from: a scene, a plain container and a filled rectangle. The
 * container turns input into virtual calls: it registers listeners with the director's touch
 * dispatcher whose lambdas call its own handlers, so a subclass overrides just what it needs.
 * Those lambdas capture a bare pointer to the layer, so the listeners are taken off when input is
 * disabled and again in the destructor.
 */
#include "engine/scene.h"

#include "engine/director.h"
#include "engine/renderer.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    Director::getInstance()->beginSceneLayout();
    // Kept apart from the content size, so getLayoutSize still reports the size at build time if
    // the content size is changed later.
    layoutSize_ = Director::getInstance()->getWindowVisibleSize();
    setContentSize(layoutSize_);
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

Layer::Layer() = default;

Layer::~Layer() {
    TouchDispatcher& td = Director::getInstance()->getTouchDispatcher();
    if (touchListener_) td.removeListener(touchListener_);
    if (keyListener_) td.removeKeyListener(keyListener_);
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // The call is virtual, so an override such as ScrollView's runs here, before the subclass has
    // finished its own setup.
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setTouchEnabled(bool on, bool swallow) {
    TouchDispatcher& td = Director::getInstance()->getTouchDispatcher();
    // Dropping the old listener first keeps at most one registered per layer, and lets a second
    // call with on still true change the swallow flag.
    if (touchListener_) {
        td.removeListener(touchListener_);
        touchListener_.reset();
    }
    if (!on) return;
    TouchListener* l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    l->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    td.addListenerWithSceneGraphPriority(l, this);
    touchListener_ = l;
}

bool Layer::onTouchBegan(Touch*) { return false; }
void Layer::onTouchMoved(Touch*) {}
void Layer::onTouchEnded(Touch*) {}
void Layer::onTouchCancelled(Touch*) {}

void Layer::setKeypadEnabled(bool on) {
    TouchDispatcher& td = Director::getInstance()->getTouchDispatcher();
    if (keyListener_) {
        td.removeKeyListener(keyListener_);
        keyListener_.reset();
    }
    if (!on) return;
    KeyListener* k = KeyListener::create();
    k->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
    k->onKeyPress = [this](const KeyPress& press) { onKeyPress(press); };
    td.addKeyListener(k, this);
    keyListener_ = k;
}

void Layer::onKeyReleased(KeyCode) {}

void Layer::onKeyPress(const KeyPress&) {}

ColorLayer* ColorLayer::create(const Color4B& color) {
    const Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    auto* l = new ColorLayer();
    if (!l->initWithColor(color, width, height)) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    setContentSize({width, height});
    // The colour is split: {255, 0, 0, 128} becomes tint (255, 0, 0) and opacity 128, and
    // getFillColor joins the two again.
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

Color4B ColorLayer::getFillColor() const {
    const Color3B c = getColor();
    return {c.r, c.g, c.b, getOpacity()};
}

void ColorLayer::draw(Renderer& renderer, const DrawContext& self) {
    const Size s = getContentSize();
    renderer.drawQuad(nullptr, self.world, Rect(0.f, 0.f, s.width, s.height), Rect(0.f, 0.f, 1.f, 1.f),
                      Renderer::colorOf(self));
}

}  // namespace engine
