/*
 * Ties a claim-everything touch listener to the layer's time on stage: entering registers it
 * through LayerBase, leaving or destruction removes it.
 */
#include "source/framework/layer_block.h"

#include "engine/director.h"
#include "source/framework/layer_base.h"

LayerBlock* LayerBlock::create() { return engine::createAutoreleased<LayerBlock>(); }

LayerBlock::~LayerBlock() { removeListener(); }

bool LayerBlock::init() {
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    return initWithColor(engine::Color4B{0, 0, 0, 0}, vs.width, vs.height);
}

void LayerBlock::onEnter() {
    engine::ColorLayer::onEnter();
    // Guards against two registrations should the layer enter again with a listener still held.
    removeListener();
    listener_ = LayerBase::addBlockingListener(this, "LayerBlock", -1);
}

void LayerBlock::onExit() {
    removeListener();
    engine::ColorLayer::onExit();
}

// Safe to repeat: the reset makes the second call, from the destructor after onExit, return at
// once.
void LayerBlock::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getTouchDispatcher().removeListener(listener_);
    listener_.reset();
}
