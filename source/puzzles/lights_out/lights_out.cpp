// LightsOut: see the header.
#include "source/puzzles/lights_out/lights_out.h"

#include <algorithm>
#include <cstddef>

#include "engine/actions.h"
#include "engine/random.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_fin_juego.h"
#include "source/framework/layer_hint_with_button.h"
#include "source/puzzles/lights_out/lights_layout.h"

namespace L = lights_layout;
using lights::LightsModel;

// Puts the model on screen as diamonds, sounds and a counter. buildScenery() draws the board
// number and makes the counter; buildPuzzle() relies on both when it makes the model and a diamond
// per cell. A touch reaches perform(), which changes the model first and then has the diamonds and
// the label copy it; restoring a snapshot keeps the same order. judge() then looks for an end, at
// once for a loss and after a delay otherwise.
const LogicPuzzleScene::PuzzleInfo& LightsOut::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_LIGHTSOUT", "LIGHTSOUT_SUCESS", true};
    return info;
}

void LightsOut::buildScenery() {
    // Drawn here and not in buildPuzzle(), so rebuilding the puzzle keeps the same board.
    board_ = LightsModel::pickBoard(static_cast<unsigned long>(engine::Rand48::game().nextNonNegative()));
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
    // A rebuild must take the old diamonds off the scene before assign() below drops the list of
    // them.
    for (Diamond* d : diamantes)
        if (d) d->removeFromParent();
    model = LightsModel(board_);
    diamantes.assign(lights::CELLS, nullptr);
    // The diamond's scale fits it in its cell.
    if (engine::Sprite* probe = engine::Sprite::create(Diamond::IMAGE_LIT)) {
        // The probe only supplies the picture's size and is not added to the scene. The smaller
        // ratio makes the picture fit both ways; a zero size keeps the previous scale instead of
        // dividing by zero.
        const engine::Size t = probe->getContentSize();
        if (t.width > 0.f && t.height > 0.f)
            escalaDiamante = std::min(layout::width(L::kCellWidth) / t.width, L::kCellHeight / t.height);
    }
    for (int c = 0; c < lights::CELLS; ++c) {
        const int row = LightsModel::rowOf(c), column = LightsModel::columnOf(c);
        Diamond* d = Diamond::create(pieceTap(), c, model.isLit(row, column), escalaDiamante);
        // The slot stays null, which is why the code that walks diamantes checks each pointer.
        if (!d) continue;
        d->setPosition(layout::at(L::cell(row, column)));
        addChild(d, L::Z_DIAMONDS);
        diamantes[static_cast<std::size_t>(c)] = d;
    }
    updateCounter();
}

Diamond* LightsOut::getDiamond(int row, int column) const {
    // Column 5 of row 0 would otherwise pass as cell 5, the first of row 1.
    if (row < 0 || row >= lights::SIZE || column < 0 || column >= lights::SIZE) return nullptr;
    return diamantes[static_cast<std::size_t>(LightsModel::cell(row, column))];
}

void LightsOut::updateCounter() {
    if (etiquetaMovimientos) etiquetaMovimientos->setString(std::to_string(model.touchesLeft()));
}

void LightsOut::resetNivel() {
    for (int c = 0; c < lights::CELLS; ++c) {
        Diamond* d = diamantes[static_cast<std::size_t>(c)];
        const bool lit = model.isLit(LightsModel::rowOf(c), LightsModel::columnOf(c));
        if (d && d->getLuzActive() != lit) d->mostrar(lit);
    }
}

void LightsOut::restore(const Snapshot& s) {
    model.restore(valueOf<lights::LightsPosition>(s));
    resetNivel();
    updateCounter();
}

engine::Vec2 LightsOut::undoButtonPlace() const {
    return engine::Vec2(0.85f * visibleSize.width, 0.5f * visibleSize.height);
}

bool LightsOut::animating() const {
    // The delayed win check is no movement: it judges whatever the board is when it runs.
    for (const Diamond* d : diamantes)
        if (d && d->getNumberOfRunningActions() > 0) return true;
    return false;
}

void LightsOut::perform(const puzzle::HintStep& step) {
    const int row = LightsModel::rowOf(step.piece), column = LightsModel::columnOf(step.piece);
    Diamond* touched = getDiamond(row, column);
    // Tested before model.touch(), so a step with no diamond on screen costs no touch.
    if (!touched || step.piece < 0) return;
    const lights::Touch t = model.touch(row, column);
    if (t.kind == lights::Touch::Kind::Ignored) return;
    // Ahead of the loss branch, so the counter shows -1 when the level is lost.
    updateCounter();
    if (t.kind == lights::Touch::Kind::Lost) {
        judge();
        return;
    }
    for (int c : t.cells)
        if (Diamond* d = diamantes[static_cast<std::size_t>(c)])
            d->mostrar(model.isLit(LightsModel::rowOf(c), LightsModel::columnOf(c)));
    touched->pop();
    // Each switching touch starts its own timer, and none is cancelled here. If the board is lit
    // and then touched again half a second later, the first check sees the board after that second
    // touch and finds no win.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WIN_CHECK_SECONDS), engine::CallFunc::create([this] { judge(); })}));
}

puzzle::Hint LightsOut::hint() const {
    puzzle::Hint h = puzzle::Hint::guide(LightsModel::hintScript(model.board()), "LIGHTSOUT_TOUCH_BLINKING");
    h.noticePicture = Diamond::IMAGE_LIT;
    return h;
}

void LightsOut::judge() {
    // Checks from several touches can still be pending when one of them ends the level.
    if (terminado) return;
    if (model.outcome().isWon()) {
        LayerFinJuego::mostrar();
        LayerHintWithButton::ocultar();
    }
    checkFinish();
}
