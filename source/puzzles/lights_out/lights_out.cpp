// LightsOut: see the header.
#include "source/puzzles/lights_out/lights_out.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/actions.h"
#include "engine/random.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_fin_juego.h"
#include "source/framework/layer_hint_ok.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/lights_out/lights_layout.h"

namespace L = lights_layout;
using lights::LightsModel;

const LogicPuzzleScene::PuzzleInfo& LightsOut::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_LIGHTSOUT", "LIGHTSOUT_SUCESS", true};
    return info;
}

void LightsOut::buildScenery() {
    counter = engine::Sprite::create(IMAGE_COUNTER);
    if (counter) {
        counter->setPosition(layout::at(L::kCounter));
        addChild(counter, L::Z_COUNTER);
        const engine::Size s = counter->getContentSize();
        etiquetaMovimientos = engine::Label::createWithTTF("", GetFont(), COUNTER_SIZE, s, engine::TextHAlign::Center,
                                                           engine::TextVAlign::Center);
        if (etiquetaMovimientos) {
            etiquetaMovimientos->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
            etiquetaMovimientos->setPosition(engine::Vec2(0.5f * s.width, 0.5f * s.height));
            counter->addChild(etiquetaMovimientos, L::Z_COUNTER_LABEL);
        }
    }
}

void LightsOut::buildPuzzle() {
    for (Diamond* d : diamantes)
        if (d) d->removeFromParent();
    model = LightsModel(LightsModel::pickBoard(static_cast<unsigned long>(engine::Rand48::game().nextNonNegative())));
    diamantes.assign(lights::CELLS, nullptr);
    // The diamond's scale fits it in its cell.
    if (engine::Sprite* probe = engine::Sprite::create(Diamond::IMAGE_LIT)) {
        const engine::Size t = probe->getContentSize();
        if (t.width > 0.f && t.height > 0.f)
            escalaDiamante = std::min(layout::width(L::kCellWidth) / t.width, L::kCellHeight / t.height);
    }
    for (int c = 0; c < lights::CELLS; ++c) {
        const int row = LightsModel::rowOf(c), column = LightsModel::columnOf(c);
        Diamond* d = Diamond::create(pieceTap(), c, model.isLit(row, column), escalaDiamante);
        if (!d) continue;
        d->setPosition(layout::at(L::cell(row, column)));
        addChild(d, L::Z_DIAMONDS);
        diamantes[static_cast<std::size_t>(c)] = d;
    }
    updateCounter();
}

Diamond* LightsOut::getDiamond(int row, int column) const {
    if (row < 0 || row >= lights::SIZE || column < 0 || column >= lights::SIZE) return nullptr;
    return diamantes[static_cast<std::size_t>(LightsModel::cell(row, column))];
}

void LightsOut::updateCounter() {
    if (etiquetaMovimientos) etiquetaMovimientos->setString(std::to_string(model.touchesLeft()));
}

void LightsOut::resetNivel() {
    for (int c = 0; c < lights::CELLS; ++c) {
        Diamond* d = diamantes[static_cast<std::size_t>(c)];
        if (!d) continue;
        d->calmar();
        const int row = LightsModel::rowOf(c), column = LightsModel::columnOf(c);
        d->reset([this, row, column] { return model.isLit(row, column); });
    }
}

void LightsOut::perform(const puzzle::HintStep& step) {
    const int row = LightsModel::rowOf(step.piece), column = LightsModel::columnOf(step.piece);
    Diamond* touched = getDiamond(row, column);
    if (!touched || step.piece < 0) return;
    const bool pointed = model.hintActive();
    const lights::Touch t = model.touch(row, column);
    if (t.kind == lights::Touch::Kind::Ignored) return;
    updateCounter();
    if (pointed) touched->calmar();
    if (t.kind == lights::Touch::Kind::Lost) {
        judge();
        return;
    }
    for (int c : t.cells)
        if (Diamond* d = diamantes[static_cast<std::size_t>(c)])
            d->mostrar(model.isLit(LightsModel::rowOf(c), LightsModel::columnOf(c)));
    touched->pop();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WIN_CHECK_SECONDS), engine::CallFunc::create([this] { judge(); })}));
    if (pointed) HintStart(nullptr);
}

void LightsOut::judge() {
    if (terminado) return;
    if (model.outcome().isWon()) {
        LayerFinJuego::mostrar();
        LayerHintWithButton::ocultar();
    }
    checkFinish();
}

void LightsOut::HintCallback(bool accepted) {
    // The base asks for the hint (and its price); the pointing is this scene's own.
    BaseScene::HintCallback(accepted);
    if (!accepted || !pistaConcedida()) return;
    if (selectorHint) unschedule(selectorHint);
    for (Diamond* d : diamantes)
        if (d) d->calmar();
    model.startHint();
    updateCounter();
    resetNivel();
    enHint = true;
    LayerHintOk::mostrar(false);
    const std::string text = LanguageManager::getInstance()->getStringForKey("LIGHTSOUT_TOUCH_BLINKING",
                                                                             "Touch the blinking diamonds");
    if (LayerInfo* info = LayerInfo::mostrar(text)) {
        if (engine::Sprite* light = engine::Sprite::create(Diamond::IMAGE_LIT)) {
            light->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleBy::create(0.5f, 0.9f), engine::ScaleBy::create(0.5f, 1.f / 0.9f)})));
            info->setSprite(light);
        }
    }
    selectorHint = ENGINE_SELECTOR(LightsOut::HintStartTemp);
    scheduleOnce(selectorHint, FIRST_POINTER_SECONDS);
}

void LightsOut::HintStartTemp(float dt) {
    (void)dt;
    HintStart(nullptr);
}

void LightsOut::HintStart(engine::Node* sender) {
    (void)sender;
    const int next = model.nextHintTarget();
    if (next < 0) return;
    if (Diamond* d = diamantes[static_cast<std::size_t>(next)]) d->pulsar();
}

void LightsOut::HintStop(engine::Node* sender) {
    model.stopHint();
    BaseScene::HintStop(sender);
    for (int c = 0; c < lights::CELLS; ++c) {
        Diamond* d = diamantes[static_cast<std::size_t>(c)];
        if (!d) continue;
        d->calmar();
        d->mostrar(model.isLit(LightsModel::rowOf(c), LightsModel::columnOf(c)));
    }
}
