#include "source/app/placeholder_scene.h"

#include "engine/director.h"
#include "engine/label.h"
#include "source/app/language_manager.h"

PlaceholderScene* PlaceholderScene::create(const std::string& name, const engine::Color4B& background) {
    auto* scene = new PlaceholderScene();
    if (!scene->init() || !scene->initPlaceholder(name, background)) {
        // When either step fails, this gives up the reference that came with new, and the caller
        // gets null with nothing to free.
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool PlaceholderScene::initPlaceholder(const std::string& name, const engine::Color4B& background) {
    name_ = name;
    setName(name);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::ColorLayer::create(background, vs.width, vs.height));
    // A font that cannot be loaded gives a label that draws nothing; never a crash.
    engine::Label* label = engine::Label::createWithTTF(name, GetFont(), 48.f);
    if (label) {
        // Half the visible size on each axis: a 960 by 640 view puts the label at 480, 320.
        label->setPosition(vs.width / 2.f, vs.height / 2.f);
        addChild(label, 1);
    }
    return true;
}

engine::Scene* PlaceholderScene::title() { return create("TitlePlaceholder", {38, 92, 140, 255}); }

engine::Scene* PlaceholderScene::tutorial() { return create("TutorialPlaceholder", {120, 70, 140, 255}); }

engine::Scene* PlaceholderScene::logicSelector() { return create("LogicSelectorPlaceholder", {46, 120, 70, 255}); }
