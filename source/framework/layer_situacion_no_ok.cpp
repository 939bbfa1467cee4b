#include "source/framework/layer_situacion_no_ok.h"

#include <cstdio>

#include "engine/director.h"
#include "engine/sprite.h"
#include "source/app/ad_helper.h"
#include "source/framework/layer_base.h"

namespace {

const char* const kPictures[7][3] = {
    {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/nino.png"},
    {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/nina.png"},
    {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/error/castor_asustado.png"},
    {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/error/pato_asustado.png"},
    {"hardbridge/nino.png", "hardbridge/error/tirachinas.png", "hardbridge/error/castor_asustado.png"},
    {"hardbridge/nina.png", "hardbridge/error/tirachinas.png", "hardbridge/error/pato_asustado.png"},
    {"hardbridge/perro.png", "hardbridge/error/ladrando.png", "hardbridge/error/ladrando.png"},
};

}  // namespace

const char* const* LayerSituacionNoOk::picturesFor(int codigo) {
    if (codigo < 0 || codigo > 6) return nullptr;
    return kPictures[codigo];
}

LayerSituacionNoOk::~LayerSituacionNoOk() { removeListener(); }

LayerSituacionNoOk* LayerSituacionNoOk::mostrar(TipoSituacionProblema codigo) {
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = d->getRunningScene();
    if (!scene || scene->getChildByTag(TAG_SITUACION)) return nullptr;
    if (!picturesFor(static_cast<int>(codigo))) {
        std::fprintf(stderr, "LayerSituacionNoOk: no pictures for problem code %d\n", static_cast<int>(codigo));
        return nullptr;
    }
    auto* panel = new LayerSituacionNoOk();
    if (!panel->build(static_cast<int>(codigo))) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    panel->setContentSize(d->getWinSize());
    panel->setTag(TAG_SITUACION);
    scene->addChild(panel, Z_ORDER);
    AdHelper::showIntersitial();
    return panel;
}

bool LayerSituacionNoOk::build(int codigo) {
    engine::Director* d = engine::Director::getInstance();
    const engine::Size win = d->getWinSize();
    const engine::Size vs = d->getVisibleSize();
    const engine::Vec2 origin = d->getVisibleOrigin();
    if (!initWithColor(engine::Color4B{100, 100, 100, 180}, win.width, win.height)) return false;

    engine::ColorLayer* holder = engine::ColorLayer::create(engine::Color4B{0, 0, 0, 10}, vs.width, vs.height);
    if (!holder) return true;
    addChild(holder, 50);
    engine::Sprite* board = engine::Sprite::create("ui/panel_brown.png");
    if (!board) return true;
    board->setPosition(origin.x + 0.5f * vs.width, origin.y + 0.5f * vs.height);
    holder->addChild(board);
    const engine::Size bs = board->getContentSize();
    const float xs[3] = {0.22f, 0.5f, 0.77f};
    const char* const* row = picturesFor(codigo);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* picture = engine::Sprite::create(row[i]);
        if (!picture) continue;
        picture->setPosition(xs[i] * bs.width, 0.5f * bs.height);
        picture->setScale(1.4f);
        board->addChild(picture);
    }
    return true;
}

void LayerSituacionNoOk::ocultar(engine::Node* sender) {
    if (auto* self = dynamic_cast<LayerSituacionNoOk*>(sender)) {
        if (self->getParent()) self->removeFromParentAndCleanup(true);
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (auto* panel = dynamic_cast<LayerSituacionNoOk*>(scene->getChildByTag(TAG_SITUACION)))
        panel->removeFromParentAndCleanup(true);
}

void LayerSituacionNoOk::onEnter() {
    engine::ColorLayer::onEnter();
    removeListener();
    listener_ = LayerBase::addBlockingListener(this, typeName(), TOUCH_PRIORITY, [this](engine::Touch*) {
        // Closing removes this panel; keep it until the handler is over and touch nothing after.
        engine::RefPtr<LayerSituacionNoOk> keep(this);
        ocultar(this);
    });
}

void LayerSituacionNoOk::onExit() {
    removeListener();
    engine::ColorLayer::onExit();
}

void LayerSituacionNoOk::removeListener() {
    if (!listener_) return;
    engine::Director::getInstance()->getTouchDispatcher().removeListener(listener_);
    listener_.reset();
}
