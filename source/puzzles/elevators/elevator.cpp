// Elevator: see the header.
#include "source/puzzles/elevators/elevator.h"

#include <string>
#include <utility>

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/puzzles/elevators/elevators_layout.h"

namespace {

constexpr int kTagPulse = 71;
const engine::Color3B kUpPlate(69, 131, 67);
const engine::Color3B kDownPlate(255, 0, 0);

}  // namespace

// Returns an autoreleased car, so the caller has to add it to a parent to keep it. A missing plate
// or font leaves a car without a number, which still keeps its floor in planta. setPiso() comes
// last because the label it writes to must exist by then.
Elevator* Elevator::create(const Boton::Binding& onTap, int number, int piso) {
    auto* e = new Elevator();
    if (!e->initPiece(number, onTap, IMAGE)) {
        e->release();
        return nullptr;
    }
    e->autorelease();
    const engine::Size s = e->getContentSize();
    e->panelContador = engine::Sprite::create(IMAGE_PLATE);
    if (e->panelContador) {
        e->panelContador->setPosition(engine::Vec2(elevators_layout::kPlateOnCar[0] * s.width,
                                                   elevators_layout::kPlateOnCar[1] * s.height));
        e->addChild(e->panelContador);
        const engine::Size ps = e->panelContador->getContentSize();
        e->etiquetaPiso = engine::Label::createWithTTF("", GetFont(), LABEL_SIZE);
        if (e->etiquetaPiso) {
            e->etiquetaPiso->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
            e->etiquetaPiso->setPosition(engine::Vec2(0.5f * ps.width, 0.5f * ps.height));
            e->panelContador->addChild(e->etiquetaPiso);
        }
    }
    e->setPiso(piso);
    return e;
}

void Elevator::setPiso(int piso) {
    planta = piso;
    if (etiquetaPiso) etiquetaPiso->setString(std::to_string(piso));
}

// Two actions run side by side: the tint repeats every 1.5 s until it is stopped, the pop ends by
// itself after 0.4 s.
void Elevator::seleccionar() {
    auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::TintTo::create(0.75f, 255, 200, 255), engine::TintTo::create(0.75f, 255, 170, 255)}));
    pulse->setTag(kTagPulse);
    runAction(pulse);
    runAction(engine::Sequence::create({engine::EaseInOut::create(engine::ScaleTo::create(0.2f, 1.2f), 3.f),
                                        engine::EaseInOut::create(engine::ScaleTo::create(0.2f, 1.f), 3.f)}));
    engine::Audio::instance().playEffect(SOUND_SELECT);
}

void Elevator::deseleccionar() {
    // This may cut the pop or the tint halfway, so scale and colour are put back by hand.
    stopAllActions();
    setScale(1.f);
    setColor(engine::Color3B::white());
}

void Elevator::viajar(int to, std::function<void()> arrived) {
    deseleccionar();
    // The distance is kept without sign and the direction in paso: from 17 to 25 gives 8 steps of
    // +1, from 26 to 13 gives 13 steps of -1.
    pasosRestantes = to > planta ? to - planta : planta - to;
    paso = to > planta ? 1 : -1;
    alLlegar = std::move(arrived);
    if (panelContador) panelContador->setColor(paso > 0 ? kUpPlate : kDownPlate);
    // Already at the floor: the iteration is called directly, skips its counting part and reports
    // the arrival at once.
    if (pasosRestantes == 0) {
        pisoIteration(0.f);
        return;
    }
    schedule(ENGINE_SELECTOR(Elevator::pisoIteration), FLOOR_SECONDS);
}

void Elevator::pisoIteration(float dt) {
    (void)dt;
    if (pasosRestantes > 0) {
        engine::Audio::instance().playEffect(SOUND_FLOOR);
        --pasosRestantes;
        setPiso(planta + paso);
    }
    // The tick that shows the last floor also falls through to the end of the journey, with no
    // extra wait.
    if (pasosRestantes > 0) return;
    unschedule(ENGINE_SELECTOR(Elevator::pisoIteration));
    if (panelContador) panelContador->setColor(engine::Color3B::white());
    // Taken out first: the call may remove this car (a hint restarting the puzzle).
    std::function<void()> done = std::move(alLlegar);
    // Cleared before the call, since a moved-from function has no specified content and the
    // callback may start another journey.
    alLlegar = nullptr;
    if (done) done();
}

void Elevator::onExitTransitionDidStart() {
    unschedule(ENGINE_SELECTOR(Elevator::pisoIteration));
    // Dropping the callback keeps a stopped journey from reporting to the scene.
    alLlegar = nullptr;
    PuzzlePiece::onExitTransitionDidStart();
}
