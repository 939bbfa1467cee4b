// SandClockScene: see the header.
#include "source/puzzles/sandclock/sand_clock_scene.h"

#include <algorithm>
#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_info.h"
#include "source/puzzles/sandclock/sandclock_layout.h"

namespace cl = sandclock_layout;
using sandclock::SandClockModel;

namespace {

/// The boiler: a piece with the model's number BOILER.
class Boiler : public PuzzlePiece {
public:
    // The pot carries the number BOILER, by which perform tells its tap from a glass's. A failed
    // initPiece gives nullptr, and the scene then goes on without a pot.
    static Boiler* create(const Boton::Binding& onTap) {
        auto* b = new Boiler();
        if (!b->initPiece(sandclock::BOILER, onTap, SandClockScene::IMAGE_BOILER)) {
            b->release();
            return nullptr;
        }
        b->autorelease();
        return b;
    }
    const char* typeName() const override { return "Boiler"; }
};

}  // namespace

// The list is static, so the returned reference stays valid. The last field is the piece a step is
// about, or -1 for the first and last steps, which speak of the whole puzzle. TUTORIAL_STEPS
// states the number of entries separately, so change both together.
const std::vector<LogicPuzzleScene::TutorialStep>& SandClockScene::tutorialSteps() const {
    static const std::vector<TutorialStep> steps = {
        {"SANDCLOCK_TUTORIAL0",
         "You have 2 sandglasses, you can turn unlimited times. You have to use them to calculate 15 minutes of "
         "boiling",
         "", -1},
        {"SANDCLOCK_TUTORIAL1", "The first of the sandglasses lasts 7 minutes.", SandClock::IMAGE,
         sandclock::LEFT_GLASS},
        {"SANDCLOCK_TUTORIAL2", "The second one lasts 11 minutes.", SandClock::IMAGE, sandclock::RIGHT_GLASS},
        {"SANDCLOCK_TUTORIAL3",
         "Click the boiler when you want to start boiling. Once clicked, sandglasses also start to run",
         IMAGE_BOILER, sandclock::BOILER},
        {"SANDCLOCK_TUTORIAL4",
         "When a sandglass ends, the boiling is paused.Once paused, you can turn the sanglass/es and continue "
         "boiling",
         "", -1},
    };
    return steps;
}

float SandClockScene::tutorialHandSeconds() const { return cl::kHandSeconds; }

float SandClockScene::hintStepSeconds() const { return cl::kHintSeconds; }

const LogicPuzzleScene::PuzzleInfo& SandClockScene::puzzleInfo() const {
    static const PuzzleInfo info{MUSIC, IMAGE_BACKGROUND, "HELP_SANDCLOCK", "", true};
    return info;
}

// The table, pot and counter made here stay when the puzzle is rebuilt; placeGlasses replaces only
// the glasses. Each pointer may stay null if its creation fails, which is why later code checks
// it.
void SandClockScene::buildScenery() {
    table = engine::Sprite::create("sandclock/mesa.png");
    if (table) {
        table->setPosition(layout::at(cl::kTable));
        addChild(table, cl::Z_TABLE);
    }
    boiler = Boiler::create(pieceTap());
    if (boiler) {
        boiler->setPosition(layout::at(cl::kBoiler));
        addChild(boiler, cl::Z_PIECE);
    }
    counter = engine::Label::createWithTTF("0 /15", GetFont(), 70.f, engine::Size(0.f, 100.f), engine::TextHAlign::Left);
    if (counter) {
        // Anchored at its left edge, the text grows to the right when "9 /15" becomes "10 /15",
        // and the clock picture hung on that edge keeps its place.
        counter->setAnchorPoint(engine::Vec2(0.f, 0.5f));
        counter->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        counter->setPosition(layout::at(cl::kCounter));
        addChild(counter, cl::Z_COUNTER);
        if (engine::Sprite* clock = engine::Sprite::create("sandclock/reloj.png")) {
            clock->setScale(0.5f);
            clock->setPosition(engine::Vec2(-clock->getContentSize().width * 0.3f, counter->getContentSize().height * 0.5f));
            counter->addChild(clock);
        }
    }
}

SandClock* SandClockScene::getGlass(int glass) const {
    return glass >= 0 && glass < sandclock::NUM_GLASSES ? glasses[static_cast<std::size_t>(glass)] : nullptr;
}

void SandClockScene::iniciarScene() {
    // A run under way stops with everything it started: the ticks, the steam, the bubbling.
    stopRun();
    // The model is replaced before placeGlasses, which reads the sand and the minutes from it.
    model = SandClockModel();
    placeGlasses();
}

// Makes the glasses anew from the model, so the model must already hold the position to show. The
// counter also turns white again, since a run past the target leaves it reddened.
void SandClockScene::placeGlasses() {
    for (SandClock*& g : glasses) {
        if (g) g->removeFromParent();
        g = nullptr;
    }
    const layout::DesignPoint at[] = {cl::kLeftGlass, cl::kRightGlass};
    const float scales[] = {cl::kLeftScale, cl::kRightScale};
    for (int i = 0; i < sandclock::NUM_GLASSES; ++i) {
        SandClock* g = SandClock::create(pieceTap(), i, SandClockModel::total(i), scales[i], model.timeLeft(i));
        if (!g) continue;
        g->setPosition(layout::at(at[i]));
        addChild(g, cl::Z_PIECE);
        glasses[static_cast<std::size_t>(i)] = g;
    }
    if (counter) counter->setTextColor(engine::Color4B(255, 255, 255, 255));
    showCounter();
}

void SandClockScene::restore(const Snapshot& s) {
    // The run has to end before the position changes; a tick still scheduled would count a minute
    // on the restored position.
    stopRun();
    model.restore(valueOf<sandclock::SandPosition>(s));
    placeGlasses();
}

bool SandClockScene::deadEnd() {
    // The explorer starts from a fresh model, not the current one, and is kept, so later questions
    // only look up the position at hand.
    if (!deadEnds_) deadEnds_ = std::make_unique<puzzle::DeadEnds<SandClockModel>>(SandClockModel());
    return deadEnds_->isDeadEnd(model.position());
}

// Can be called with no run under way, as a rebuild and an undo do. It silences every effect, not
// just the bubbling, and gives back the pot that botonClock disabled.
void SandClockScene::stopRun() {
    unschedule(ENGINE_SELECTOR(SandClockScene::cuentaAtras));
    boilingEffect(false);
    engine::Audio::instance().stopAllEffects();
    if (boiler) boiler->setEnabled(true);
}

void SandClockScene::showCounter() {
    if (counter) counter->setString(std::to_string(model.minutesBoiled()) + " /15");
}

void SandClockScene::boilingEffect(bool on) {
    // Old steam is removed for either value, so switching on twice leaves one cloud. Switching off
    // does not touch the looping sound; stopRun ends that.
    if (steam) {
        steam->removeFromParent();
        steam = nullptr;
    }
    if (!on) return;
    steam = engine::ParticleSystem::create(STEAM);
    if (steam && boiler) {
        steam->setPosition(boiler->getPosition() + engine::Vec2(0.f, boiler->getContentSize().height * 0.5f));
        addChild(steam, cl::Z_STEAM);
    }
    engine::Audio::instance().playEffect(SOUND_BOILING, true);
}

void SandClockScene::perform(const puzzle::HintStep& step) {
    if (step.piece == sandclock::BOILER)
        botonClock();
    else
        turn(step.piece);
}

void SandClockScene::turn(int glass) {
    // The model decides first, and a refused turn changes nothing on screen. An allowed one
    // already brings the sand to show after the turn, but the model hears turnEnded only when the
    // half-turn is over.
    const sandclock::Turn t = model.turn(glass);
    if (!t.allowed()) {
        engine::Audio::instance().playEffect(SOUND_REFUSED);
        return;
    }
    engine::Audio::instance().playEffect(SOUND_TURN);
    if (SandClock* g = getGlass(glass)) g->toggleVerticalPosition(t.timeLeft, [this, glass] { model.turnEnded(glass); });
}

// Only Started goes on past the switch; the other answers return without touching the clock, the
// steam or the glasses. When both glasses are empty, a box tells the player to turn them, with a
// small glass that turns for 1 s and rests for 3.
void SandClockScene::botonClock() {
    const sandclock::Boil b = model.boil();
    switch (b.kind) {
        case sandclock::Boil::Kind::Ignored: return;
        case sandclock::Boil::Kind::Refused: engine::Audio::instance().playEffect(SOUND_REFUSED); return;
        case sandclock::Boil::Kind::BothEmpty: {
            LayerInfo* info = LayerInfo::mostrar(LanguageManager::getInstance()->getStringForKey("SANDCLOCK_GIRAR_RELOJES"));
            if (!info || !info->getCanvas()) return;
            const engine::Size cs = info->getCanvas()->getContentSize();
            if (engine::Sprite* g = engine::Sprite::create(SandClock::IMAGE)) {
                g->setScale(0.2f);
                g->setPosition(engine::Vec2(cs.width * 0.5f, cs.height * 0.2f));
                g->runAction(engine::RepeatForever::create(
                    engine::Sequence::create({engine::RotateBy::create(1.f, 180.f), engine::DelayTime::create(3.f)})));
                info->getCanvas()->addChild(g, 2);
            }
            return;
        }
        case sandclock::Boil::Kind::Started: break;
    }
    boilingEffect(true);
    // The first tick comes after a whole interval, so the counter does not jump when the pot is
    // tapped.
    schedule(ENGINE_SELECTOR(SandClockScene::cuentaAtras), cl::kSecondsPerMinute);
    // The sand starts from the amounts the model gave for the start of the run; a glass at 0 stays
    // still.
    for (int i = 0; i < sandclock::NUM_GLASSES; ++i)
        if (SandClock* g = getGlass(i)) g->startTime(b.timeLeftAtStart[static_cast<std::size_t>(i)]);
    // The pot takes no taps until stopRun enables it again.
    if (boiler) boiler->setEnabled(false);
}

// Counts one minute, shows it, and closes the run when the model says so. From two full glasses
// the 7-minute one runs out first: after seven ticks the counter reads 7 /15, and the glasses stop
// at 0 and 4.
void SandClockScene::cuentaAtras(float dt) {
    (void)dt;
    const sandclock::Tick t = model.tick();
    if (!t.counted) return;
    if (t.overTarget && counter) counter->setTextColor(engine::Color4B(200, 100, 100, 255));
    showCounter();
    if (!t.runEnded) return;
    // stopRun comes before checkFinish because it stops all effects and would cut off a sound
    // begun by the finish. The glasses are set in between, so they show their final sand when the
    // result is judged.
    stopRun();
    for (int i = 0; i < sandclock::NUM_GLASSES; ++i)
        if (SandClock* g = getGlass(i)) g->stopTime(model.timeLeft(i));
    checkFinish();
}

void SandClockScene::onExit() {
    // The bubbling is a looping effect and would otherwise play on after the scene is left in the
    // middle of a run.
    engine::Audio::instance().stopAllEffects();
    LogicPuzzle<SandClockScene>::onExit();
}

engine::Vec2 SandClockScene::undoButtonPlace() const {
    return engine::Vec2(0.3f * visibleSize.width, 0.9f * visibleSize.height);
}
