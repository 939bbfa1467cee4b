/*
 * Builds a one-layer scene that shows a level number and puzzle name, and leaves it for the Logic
 * selector through Back, which both the button and the back key call.
 */
#include "source/menus/puzzle_placeholder.h"

#include "engine/director.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/framework/puzzle_hooks.h"

PuzzlePlaceholder* PuzzlePlaceholder::create(int n, const std::string& puzzle) {
    auto* layer = new PuzzlePlaceholder();
    if (!layer->init() || !layer->initPlaceholder(n, puzzle)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* PuzzlePlaceholder::scene(int n, const std::string& puzzle) {
    engine::Scene* s = engine::Scene::create();
    PuzzlePlaceholder* layer = create(n, puzzle);
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

// The label and the button are optional: when either cannot be made the layer still opens, and the
// back key still leads out.
bool PuzzlePlaceholder::initPlaceholder(int n, const std::string& puzzle) {
    nivel_ = n;
    puzzle_ = puzzle;
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::ColorLayer::create(engine::Color4B(60, 60, 110, 255), vs.width, vs.height));
    if (engine::Label* label =
            engine::Label::createWithTTF("Level " + std::to_string(n) + ": " + puzzle, GetFont(), 48.f)) {
        label->setPosition(vs.width / 2.f, vs.height / 2.f);
        addChild(label, 1);
    }
    botonBack_ = Boton::createBoton(this, &PuzzlePlaceholder::Back, "ui/back.png");
    if (botonBack_) {
        botonBack_->setPosition(0.1f * vs.width, 0.9f * vs.height);
        botonBack_->setSound("sounds/ui/click1.mp3");
        addChild(botonBack_, 31);
    }
    setKeypadEnabled(true);
    return true;
}

void PuzzlePlaceholder::Back(engine::Node* sender) {
    (void)sender;
    // The button and the key can both fire during the 0.5 s fade; without this check a second call
    // would build another selector and start another replacement.
    if (leaving_) return;
    if (engine::Scene* next = LevelSelectors::sceneFor(LOGICA)) {
        // Set only once a selector exists, so a null from sceneFor leaves the way back open to
        // another try.
        leaving_ = true;
        engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
    }
}

void PuzzlePlaceholder::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back) Back(nullptr);
}
