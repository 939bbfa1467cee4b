// A tiny puzzle on the puzzle scene base, for the base's tests: three switches (stars) to turn on
// from left to right. A switch turned on out of turn loses; the third one in turn wins. The hint
// replays the solution one switch every 0.5 s through the same entry point as a tap.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "source/framework/base_scene.h"
#include "source/framework/boton.h"
#include "source/framework/layer_hint_ok.h"

namespace gametest {

class SwitchPuzzle : public BaseScene {
public:
    static constexpr int SWITCHES = 3;
    static constexpr float HINT_STEP = 0.5f;
    static constexpr const char* MUSIC = "sounds/fivefrogs/jungle.mp3";
    static constexpr const char* OFF = "ui/levels/star_off.png";
    static constexpr const char* ON = "ui/levels/star_on.png";

    /// How the puzzle is built (the same for every instance until changed).
    struct Config {
        TipoNivel kind = LOGICA;
        bool retryWithFade = true;
        bool retryButton = true;
        bool shareButton = false;
    };
    static Config& config() {
        static Config c;
        return c;
    }

    /// A new puzzle playing scene number `level` (as the level table gives a scene its level).
    static SwitchPuzzle* create(int level) {
        auto* p = new SwitchPuzzle();
        p->setLevelNumber(level);
        if (!p->init()) {
            p->release();
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    /// A new scene holding a new puzzle playing `level`; null when the puzzle cannot be built.
    static engine::Scene* scene(int level, SwitchPuzzle** made = nullptr) {
        engine::Scene* s = engine::Scene::create();
        SwitchPuzzle* p = create(level);
        if (!s || !p) return nullptr;
        s->addChild(p);
        if (made) *made = p;
        return s;
    }

    bool init() override {
        if (!BaseScene::init()) return false;
        nombreEscena = "SwitchPuzzle";
        tipoNivel = config().kind;
        textoHelp = "Turn the stars on from left to right.";
        textoGameOver = "Wrong order: the left ones first.";
        mostrarRetry = config().retryButton;
        mostrarCompartir = config().shareButton;
        for (int i = 0; i < SWITCHES; ++i) {
            Boton* b = Boton::createBoton(this, &SwitchPuzzle::tapSwitch, OFF);
            if (!b) return false;
            b->setTag(i);
            b->setScale(2.f);
            b->setPosition(convertirAVisible(engine::Vec2(300.f + 180.f * static_cast<float>(i), 300.f)));
            addChild(b, 5);
            switches_.push_back(b);
        }
        reset();
        return true;
    }
    const char* typeName() const override { return "SwitchPuzzle"; }

    void onEnterTransitionDidFinish() override {
        BaseScene::onEnterTransitionDidFinish();
        engine::Audio::instance().playBackgroundMusic(MUSIC);
    }

    /// A switch was tapped (the player, or the hint script).
    void tapSwitch(engine::Node* sender) {
        if (terminado || !sender) return;
        const int i = sender->getTag();
        if (i < 0 || i >= SWITCHES || on_[static_cast<std::size_t>(i)]) return;
        on_[static_cast<std::size_t>(i)] = true;
        switches_[static_cast<std::size_t>(i)]->setTexture(ON);
        if (i != next_) {
            gameOver = true;
        } else if (++next_ == SWITCHES) {
            exito = true;
        }
        checkFinish(nullptr);
    }

    void Retry(engine::Node* sender) override {
        (void)sender;
        ++retries_;
        engine::Scene* s = scene(getLevelNumber());
        if (!s) return;
        if (config().retryWithFade)
            engine::Director::getInstance()->replaceSceneWithFade(s, 0.5f);
        else
            engine::Director::getInstance()->replaceScene(s);
    }

    void hintGranted() override {
        reset();
        LayerHintOk::mostrar(true);
        beginHint(ENGINE_SELECTOR(SwitchPuzzle::hintStep), HINT_STEP, false);
    }

    /// Step n (from 1) turns switch n - 1 on.
    void hintStep(float dt) {
        (void)dt;
        const int i = getPasoHint() - 1;
        if (i < 0 || i >= SWITCHES) return;
        setPasoHint(i + 2);
        tapSwitch(switches_[static_cast<std::size_t>(i)]);
        if (i + 1 == SWITCHES) HintStop(nullptr);
    }

    void HelpClose(engine::Node* sender) override {
        (void)sender;
        ++helpCloses_;
    }

    // ---- for the tests -------------------------------------------------------------------------
    Boton* switchAt(int i) const { return switches_[static_cast<std::size_t>(i)]; }
    bool isOn(int i) const { return on_[static_cast<std::size_t>(i)]; }
    int retries() const { return retries_; }
    int helpCloses() const { return helpCloses_; }
    bool scriptScheduled() const { return hintTimerRunning(); }
    void startTutorialWith(engine::Node* n) { beginTutorial(n); }
    void setTextoExito(std::string t) { textoExito = std::move(t); }
    void setGameOverMin(bool on) { gameOverMin = on; }

private:
    void reset() {
        on_.assign(SWITCHES, false);
        next_ = 0;
        exito = false;
        gameOver = false;
        for (Boton* b : switches_) b->setTexture(OFF);
    }

    std::vector<Boton*> switches_;  // children of the puzzle
    std::vector<bool> on_;
    int next_ = 0;
    int retries_ = 0;
    int helpCloses_ = 0;
};

}  // namespace gametest
