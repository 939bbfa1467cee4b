/*
 * Builds what a level selector screen starts from: a transparent layer with a back button and a
 * badge counting the elixirs owned. Derived screens call init() first, then move or update the
 * pieces through the protected fields. The number comes from LogicSQLHelper, both when the label
 * is made and on each refresh.
 */
#include "source/menus/levels_base.h"

#include <string>

#include "engine/director.h"
#include "source/app/logic_sql_helper.h"
#include "source/menus/inicio.h"

bool LevelsBase::init() {
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    if (!initWithColor(engine::Color4B(0, 0, 0, 0), visibleSize.width, visibleSize.height)) return false;

    // Back is virtual, so a tap runs the derived screen's override, including its check for a
    // transition under way.
    botonBackBase = Boton::createBoton(this, &LevelsBase::Back, "ui/back.png");
    if (botonBackBase) {
        botonBackBase->setPosition(0.1f * visibleSize.width, 0.9f * visibleSize.height);
        botonBackBase->setSound("sounds/ui/click1.mp3");
        addChild(botonBackBase, Z_BACK);
    }

    // The counter is a plain sprite: it takes no taps.
    contadorElixires = engine::Sprite::create("elixircomun/back_numero_items.png");
    // A badge that cannot be created leaves the pointers null while init() still succeeds, so
    // users of these fields must test them.
    if (contadorElixires) {
        contadorElixires->setPosition(0.9f * visibleSize.width, 0.85f * visibleSize.height);
        addChild(contadorElixires, Z_CONTADOR);
        const engine::Size badge = contadorElixires->getContentSize();
        labelElixires = engine::Label::createWithTTF(
            std::to_string(LogicSQLHelper::getInstance()->getElixiresGanados()), "fonts/JungleFever.ttf", 40.f,
            engine::Size(0.8f * badge.width, 0.7f * badge.height), engine::TextHAlign::Right,
            engine::TextVAlign::Center);
        if (labelElixires) {
            labelElixires->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
            // Coordinates are the badge's own: at 200 by 80, the label's box is 160 by 56 and its
            // position (90, 40).
            labelElixires->setPosition(0.45f * badge.width, 0.5f * badge.height);
            contadorElixires->addChild(labelElixires, 3);
        }
        if (engine::Sprite* icon = engine::Sprite::create("elixircomun/elixir_item_small.png")) {
            icon->setPosition(0.12f * badge.width, 0.5f * badge.height);
            contadorElixires->addChild(icon);
        }
    }
    return true;
}

void LevelsBase::refrescarElixires() {
    if (labelElixires) labelElixires->setString(std::to_string(LogicSQLHelper::getInstance()->getElixiresGanados()));
}

engine::Scene* LevelsBase::titleScene() { return Inicio::scene(); }

void LevelsBase::Back(engine::Node* sender) {
    (void)sender;
    if (engine::Scene* next = titleScene()) engine::Director::getInstance()->replaceSceneWithFade(next, FADE_SECONDS);
}
