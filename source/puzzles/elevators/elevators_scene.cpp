// ElevatorsScene: see the header.
#include "source/puzzles/elevators/elevators_scene.h"

#include <cstddef>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/elevators/elevators_layout.h"

namespace L = elevators_layout;
using elevators::ElevatorsModel;

namespace {

const char* fallbackFor(const std::string& key) {
    if (key == "ELEVATORS_PICK_2_ELEVATORS") return "Pick 2 elevators to move!";
    if (key == "ELEVATORS_PICK_ANOTHER") return "Pick another one to move!";
    if (key == "ELEVATORS_CLICK_LEFT") return "Click up/down on the left panel!";
    if (key == "ELEVATORS_WAIT") return "Wait...";
    if (key == "ELEVATORS_UP_49") return "There are not floors up 49";
    if (key == "ELEVATORS_UNDER_0") return "There are not floors under 0";
    // An unknown key stands for itself. The pointer belongs to the caller's string and is good
    // only as long as that string lives.
    return key.c_str();
}

std::string text(const std::string& key) { return LanguageManager::getInstance()->getStringForKey(key, fallbackFor(key)); }

}  // namespace

const LogicPuzzleScene::PuzzleInfo& ElevatorsScene::puzzleInfo() const {
    // The façade is not a full-screen cover picture: the scene hangs it from the top edge itself.
    static const PuzzleInfo info{MUSIC, "", "HELP_ELEVATORS", "", true};
    return info;
}

// Makes the two backdrops that buildPuzzle() fills: the arrows become children of panelBotones and
// the prompt a child of panelTexto. If either picture is missing, the step that fills it returns
// without doing anything.
void ElevatorsScene::buildScenery() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // The façade hangs from the top edge, as wide as the screen, not scaled.
    fachada = engine::Sprite::create(IMAGE_BACKGROUND);
    if (fachada) {
        // Anchored at the middle of its top edge, so placing it at the top of the visible area
        // lets it hang down whatever its height.
        fachada->setAnchorPoint(engine::Vec2(0.5f, 1.f));
        fachada->setPosition(engine::Vec2(origin.x + 0.5f * vs.width, origin.y + vs.height));
        addChild(fachada, L::Z_BACKGROUND);
    }
    panelBotones = engine::Sprite::create(IMAGE_PANEL);
    if (panelBotones) {
        const engine::Vec2 at = layout::at(0.f, L::kPanelY);
        // The position is the panel's centre, so half its width is added to bring its left side to
        // the screen's edge.
        panelBotones->setPosition(engine::Vec2(at.x + 0.5f * panelBotones->getContentSize().width, at.y));
        addChild(panelBotones, L::Z_PANEL);
    }
    panelTexto = engine::Sprite::create(IMAGE_PROMPT);
    if (panelTexto) {
        panelTexto->setPosition(layout::at(L::kPrompt));
        addChild(panelTexto, L::Z_PROMPT_BACKDROP);
    }
}

void ElevatorsScene::buildPuzzle() {
    pintarElevators();
    pinarBotonesLateral();
    pintarAvisoSeleccionarElevator();
}

// Can run again on a board in use: the old cars leave the scene and the list is emptied before new
// ones are made. The model is reset before the loop because each new car reads its starting floor
// from it.
void ElevatorsScene::pintarElevators() {
    for (Elevator* e : ascensores)
        if (e) e->removeFromParent();
    ascensores.assign(static_cast<std::size_t>(model.count()), nullptr);
    model.reset();
    // A car's index in the list is its number in the model. One whose picture fails leaves a null
    // in its slot, so the others keep their numbers; the second bound keeps n inside kCars.
    for (int n = 0; n < model.count() && n < L::kCarCount; ++n) {
        Elevator* e = Elevator::create(pieceTap(), n, model.floor(n));
        if (!e) continue;
        e->setPosition(layout::at(L::kCars[n]));
        addChild(e, L::Z_CARS);
        ascensores[static_cast<std::size_t>(n)] = e;
    }
    // The floor strip: its top edge meets the cars' bottom edge.
    if (!suelo) {
        suelo = engine::Sprite::create(IMAGE_FLOOR);
        if (suelo) addChild(suelo, L::Z_FLOOR);
    }
    // Measured from the first car, as all cars stand at the same height. Going down half a car and
    // half a strip from the car's centre gives the strip's centre: with a car 200 high at 320 and
    // a strip 40 high, 320 - 100 - 20 = 200.
    if (suelo && ascensores[0]) {
        const engine::Vec2 car = ascensores[0]->getPosition();
        suelo->setPosition(engine::Vec2(layout::at(480.f, 0.f).x, car.y - 0.5f * ascensores[0]->getContentSize().height -
                                                                      0.5f * suelo->getContentSize().height));
    }
}

void ElevatorsScene::pinarBotonesLateral() {
    if (!panelBotones) return;
    // Takes away the arrows of an earlier set-up, so a rebuild does not stack new ones over them.
    panelBotones->removeAllChildren();
    const engine::Size ps = panelBotones->getContentSize();
    botonSubir = Boton::createBoton(this, &ElevatorsScene::clickUp, IMAGE_UP);
    botonBajar = Boton::createBoton(this, &ElevatorsScene::clickDown, IMAGE_DOWN);
    if (botonSubir) {
        botonSubir->setPosition(engine::Vec2(L::kUpOnPanel[0] * ps.width, L::kUpOnPanel[1] * ps.height));
        botonSubir->setSound(SOUND_ARROW);
        panelBotones->addChild(botonSubir, L::Z_ON_PANEL);
    }
    if (botonBajar) {
        botonBajar->setPosition(engine::Vec2(L::kDownOnPanel[0] * ps.width, L::kDownOnPanel[1] * ps.height));
        botonBajar->setSound(SOUND_ARROW);
        panelBotones->addChild(botonBajar, L::Z_ON_PANEL);
    }
    // Nothing is picked yet, so the arrows start dimmed.
    desactivarBotones();
}

void ElevatorsScene::activarBotones() {
    if (botonSubir) botonSubir->setOpacity(255);
    if (botonBajar) botonBajar->setOpacity(255);
}

// Dimming is only a look: the arrows are not disabled here. A press with fewer than two picks
// still reaches the model, which refuses it quietly.
void ElevatorsScene::desactivarBotones() {
    if (botonSubir) botonSubir->setOpacity(120);
    if (botonBajar) botonBajar->setOpacity(120);
}

// The text is read from the model, so callers change the model first and call this afterwards. The
// label is made anew each time instead of being edited, because its font size depends on the
// message.
void ElevatorsScene::pintarAvisoSeleccionarElevator() {
    if (!panelTexto) return;
    panelTexto->removeAllChildren();
    if (engine::Node* old = getChildByTag(TAG_PROMPT)) old->removeFromParent();
    const std::string key = model.promptKey();
    const bool wait = key == "ELEVATORS_WAIT";
    const engine::Size s = panelTexto->getContentSize();
    // 23 points at least: the prompts are read, not decoration; a long one shrinks to the panel.
    engine::Label* label = engine::Label::createWithTTF(text(key), GetFont(), wait ? 28.f : 23.f, s, engine::TextHAlign::Center,
                                                        engine::TextVAlign::Top);
    if (!label) return;
    label->setOverflow(engine::LabelOverflow::Shrink);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label->setPosition(engine::Vec2(L::kPromptOnBackdrop[0] * s.width, L::kPromptOnBackdrop[1] * s.height));
    label->setTag(TAG_PROMPT);
    panelTexto->addChild(label, L::Z_PROMPT);
}

// Reads the prompt back from the label found by its tag; with no panel or no label the answer is
// an empty string.
std::string ElevatorsScene::getAviso() const {
    if (!panelTexto) return "";
    auto* label = dynamic_cast<engine::Label*>(panelTexto->getChildByTag(TAG_PROMPT));
    return label ? label->getString() : "";
}

std::string ElevatorsScene::refusalText(bool up, const std::vector<int>& failing) const {
    // The reason, then the sum of each car that would leave, on the plate's own numbers: the
    // player sees which cars to pick differently without counting floors.
    const elevators::Building& b = model.building();
    std::string out = text(ElevatorsModel::alertKey(up));
    for (const int car : failing) {
        // A refused move leaves the floors alone, so this is still the floor the car stands on. A
        // car at 45 going up adds the line "45 + 8 = 53", one at 10 going down adds "10 - 13 =
        // -3".
        const int from = model.floor(car);
        out += "\n" + std::to_string(from) + (up ? " + " : " - ") + std::to_string(up ? b.up : b.down) + " = " +
               std::to_string(up ? from + b.up : from - b.down);
    }
    return out;
}

Elevator* ElevatorsScene::getElevator(int n) const {
    if (n < 0 || n >= static_cast<int>(ascensores.size())) return nullptr;
    return ascensores[static_cast<std::size_t>(n)];
}

void ElevatorsScene::clickUp(engine::Node* sender) {
    (void)sender;
    // An arrow press takes the form of a hint step, so a finger and the script share the same code
    // in perform().
    play(puzzle::HintStep::tap(ElevatorsModel::UP_BUTTON));
}

void ElevatorsScene::clickDown(engine::Node* sender) {
    (void)sender;
    play(puzzle::HintStep::tap(ElevatorsModel::DOWN_BUTTON));
}

void ElevatorsScene::perform(const puzzle::HintStep& step) {
    // Cars are numbered from 0 and the arrows are 100 and 101, so the piece number alone tells
    // them apart.
    if (step.piece == ElevatorsModel::UP_BUTTON || step.piece == ElevatorsModel::DOWN_BUTTON)
        press(step.piece == ElevatorsModel::UP_BUTTON);
    else
        pick(step.piece);
}

void ElevatorsScene::pick(int car) {
    Elevator* e = getElevator(car);
    // Checked before the model is asked, so a car that has no picture is never selected.
    if (!e) return;
    const elevators::Pick p = model.tap(car);
    switch (p.kind) {
        // Nothing changed in the model, so arrows and prompt stay as they are.
        case elevators::Pick::Kind::Ignored: return;
        case elevators::Pick::Kind::Selected: e->seleccionar(); break;
        case elevators::Pick::Kind::Deselected:
            e->deseleccionar();
            engine::Audio::instance().playEffect(SOUND_REFUSED);
            break;
        case elevators::Pick::Kind::Refused: engine::Audio::instance().playEffect(SOUND_REFUSED); break;
    }
    // Taken from the selection and not from the kind of pick: a refused third tap leaves two
    // selected, and the arrows must stay lit.
    if (model.selection().size() == 2)
        activarBotones();
    else
        desactivarBotones();
    pintarAvisoSeleccionarElevator();
}

void ElevatorsScene::press(bool up) {
    Boton* arrow = up ? botonSubir : botonBajar;
    // The script's presses show on the arrow, since no finger does.
    if (hintScriptRunning() && arrow)
        arrow->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.3f), engine::ScaleTo::create(0.5f, 1.f)}));
    // Asks and moves in one call. From here on an allowed move has its new floors in the model,
    // while the plates still show the old ones.
    const elevators::Move m = model.move(up);
    if (m.refusal == elevators::MoveRefusal::OutOfRange) {
        engine::Audio::instance().playEffect(SOUND_REFUSED);
        // The selection survives this refusal, so the arrows stay lit and the player can try the
        // other direction or drop a car.
        LayerInfo::mostrar(refusalText(up, m.failing));
        return;
    }
    // What is left are the quiet refusals: a move still running, or not exactly two cars picked.
    if (!m.allowed()) return;
    for (std::size_t i = 0; i < m.elevators.size(); ++i) {
        const int car = m.elevators[i];
        // viajar() also ends the pick's pulse. The callback keeps the car's number, which is what
        // the model needs to clear its moving flag.
        if (Elevator* e = getElevator(car)) e->viajar(m.to[i], [this, car] { arrived(car); });
    }
    // The move has emptied the selection and the model is busy, so the arrows dim and the prompt
    // changes to the waiting text.
    desactivarBotones();
    pintarAvisoSeleccionarElevator();
}

// Runs once for each car of a move. The first report only clears that car's flag; the second finds
// the model at rest and goes on to the prompt and the verdict, so each move is judged once.
void ElevatorsScene::arrived(int car) {
    model.arrived(car);
    if (model.busy()) return;  // its partner is still on the way
    pintarAvisoSeleccionarElevator();
    if (model.outcome().isWon()) {
        // After a win the arrows take no more presses.
        if (botonSubir) botonSubir->setEnabled(false);
        if (botonBajar) botonBajar->setEnabled(false);
    }
    checkFinish();
}

void ElevatorsScene::restore(const Snapshot& s) {
    // The snapshot holds only floors, and the model comes back with nothing selected or moving.
    // The cars are then brought into line with it: pulse off, plate at the restored floor, arrows
    // dimmed.
    model.restore(valueOf<std::vector<int>>(s));
    for (int n = 0; n < model.count(); ++n)
        if (Elevator* e = getElevator(n)) {
            e->deseleccionar();
            e->setPiso(model.floor(n));
        }
    desactivarBotones();
    pintarAvisoSeleccionarElevator();
}

bool ElevatorsScene::deadEnd() {
    // Exploring gives up at once (tens of millions of positions): every question is a forward
    // search of at most 2000 positions, kept small so the frame after a move does not stall, and
    // answered only when it decides.
    if (!deadEnds_)
        deadEnds_ = std::make_unique<puzzle::DeadEnds<ElevatorsModel>>(ElevatorsModel(model.building()), 1, 2000);
    return deadEnds_->isDeadEnd(model.position());
}

engine::Vec2 ElevatorsScene::undoButtonPlace() const {
    // Fractions of the visible size, with y counted from the bottom: on a 960 by 640 area this is
    // (864, 64), near the lower right corner.
    return engine::Vec2(0.9f * visibleSize.width, 0.1f * visibleSize.height);
}
