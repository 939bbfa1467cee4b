// TwoFrogs: Logic level 1, the two-colour frogs. Five stones across a pond, two green frogs on
// the left, two brown ones on the right; a tapped frog slides to the next stone or jumps over
// one frog, greens to the right and browns to the left, until the colours have swapped sides.
//
// The rules live in FrogsModel (no engine); this scene owns the pond, the four Frogtwo sprites,
// the music and the hint, and turns each move the rules allow into the frog's jump and splash.
//
// Flow
// - A tap on a frog and a hint step take the same road: Frogtwo::moveToStone -> moverRana ->
//   FrogsModel::apply -> Frogtwo::saltarA. The occupancy changes at take-off, so a frog tapped
//   while another is in the air already sees where that one is going.
// - On each landing checkFinish(): only when every stone but the middle one is taken is the
//   position judged; solved sets exito, and the base's checkFinish shows the success panel and
//   records the stars (never lowered: 3).
// - No position loses. A position with no move left stays until the player retries.
// - The hint restores the start and taps the frogs of FrogsModel::twoFrogsHintSteps(), one step
//   per tick of a 2 s timer held in selectorHint; the tick past the last step ends the timer.
//
// Decisions
// - The script runs on the base's selectorHint timer, so the base's HintStop cancels it, and an
//   accepted hint first cancels any script left, then starts its own: there is never more than
//   one script, however quickly the hint is stopped and asked again.
// - The hint starts only when the base granted it (pistaConcedida()): an unpaid hint moves
//   nothing.
// - getInstance() is the level-1 scene initialised last; a scene clears it only when it still
//   points at itself (a Retry builds the new scene before the old one goes).
// - A frog still in the air when the exit transition starts never lands (buttons stop their
//   actions then), so leaving mid-jump judges nothing and shows no panel on the next screen.
#pragma once

#include <vector>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/base_scene.h"
#include "source/puzzles/frogs/frogs_model.h"
#include "source/puzzles/frogs/frogtwo.h"

class TwoFrogs : public BaseScene {
public:
    static constexpr const char* NOMBRE = "TwoFrogs";
    static constexpr const char* FONDO = "frogs/frogs_fondo2.png";
    static constexpr const char* IMAGEN_VERDE = "frogs/frog_green.png";
    static constexpr const char* IMAGEN_MARRON = "frogs/frog_brown.png";
    static constexpr const char* MUSICA = "sounds/fivefrogs/jungle.mp3";
    static constexpr const char* TEXTO_EXITO = "SUCCESS_MESSAGE";
    static constexpr const char* TEXTO_AYUDA = "HELP_TWO_FROGS";
    static constexpr float HINT_STEP_SECONDS = 2.f;
    static constexpr float RETRY_FADE_SECONDS = 0.5f;
    static constexpr int Z_FONDO = 0;
    static constexpr int Z_RANAS = 1;

    /// A new scene holding a new TwoFrogs; null when it cannot be built.
    static engine::Scene* scene();
    static TwoFrogs* create();
    /// The level-1 scene initialised last that has not gone yet, or null.
    static TwoFrogs* getInstance() { return instancia_frogs2; }

    bool init() override;
    const char* typeName() const override { return NOMBRE; }
    void onEnterTransitionDidFinish() override;

    /// A new level-1 scene through a 0.5 s cross-fade.
    void Retry(engine::Node* sender) override;
    /// When granted: back to the start, the hint notice, and the script every 2 s.
    void HintCallback(bool accepted) override;
    /// One step of the script (the timer's tick calls it).
    void HintStart(engine::Node* sender) override;

    using BaseScene::checkFinish;
    /// The win check after a frog has landed.
    virtual void checkFinish();

    /// The four frogs back on their starting stones, new sprites, the rules reset.
    void colocarRanas();
    /// Taps the frog named by its starting stone, exactly as the player's finger would (the
    /// button's sound aside): the hint's entry point.
    void tapFrog(int nombre);
    /// A frog's tap handler asks here: the rules decide, the frog jumps.
    void moverRana(Frogtwo* rana);

    // ---- read access for the tests ------------------------------------------------------------
    const FrogsModel& getModelo() const { return modelo; }
    /// The frog named by its starting stone (0, 1, 3, 4), or null.
    Frogtwo* getRana(int nombre) const;
    engine::Sprite* getFondo() const { return fondo; }
    /// True while the hint script's timer runs.
    bool guionEnMarcha() const { return selectorHint && isScheduled(selectorHint); }

    TwoFrogs() = default;

protected:
    ~TwoFrogs() override;

private:
    void tickGuion(float dt);
    void pararGuion();

    FrogsModel modelo{2};
    engine::Sprite* fondo = nullptr;   // a child of the scene
    std::vector<Frogtwo*> ranas;       // by starting stone; children of the scene, null on stone 2
    static inline TwoFrogs* instancia_frogs2 = nullptr;
};
