// GoatLettuceWolf: Logic level 2, the wolf, the goat and the lettuce. Two islands with the sea
// between them and a one-seat motor boat; everything starts on the left island and must reach the
// right one without the wolf being left with the goat, or the goat with the lettuce, on the
// island the boat is not at.
//
// The rules live in goat::RiverModel (no engine); this scene owns the pictures, the three Animal
// sprites and the Boat, the music and the hint, and turns each change the rules report into a
// jump or a crossing with its sounds.
//
// Flow
// - A tap on an animal and a hint step take the same road: Animal::click -> tocarAnimal ->
//   RiverModel::tocarAnimal -> the jump. A tap on the boat and a hint step: Boat::click ->
//   clickBoat -> RiverModel::tocarBarca -> Boat::move. A refused animal tap plays
//   "sounds/elevators/elevator_badselected.mp3"; a tap on the crossing boat does nothing.
// - checkFinish() (the win and loss check) runs at the end of every jump and twice on each
//   arrival: once with the passenger still aboard, once after it has been sent ashore. Solved
//   sets 3 stars and exito; a loss sets the text of GOAT_GAMEOVER_W_SHEEP or
//   GOAT_GAMEOVER_SH_LETTUCE and gameOver; the base then ends the level once.
// - The hint puts everything back, shows the hint notice (which blocks the player's taps) and
//   plays RiverModel::pasosHint(), one step per tick of a 2 s timer held in selectorHint; the tick
//   past the last step ends the timer. Steps take 1.5 s at most (1 s crossing, 0.5 s landing).
//
// Set-up: the base; this instance for getInstance(); the background (centred, scaled to cover
// the screen, z 0); the content scale factor 960 / visible width; the islands at (0.5 W, 0.3 H)
// z 3, drawn over the boat (z 2); the boat and the animals (goat z 3, lettuce z 6, wolf z 10);
// the help text. The beach music starts when the entry transition has finished.
//
// Decisions
// - The script runs on the base's selectorHint timer, so the base's HintStop cancels it, and an
//   accepted hint reschedules that one timer: however quickly the hint is stopped and asked
//   again, exactly one script runs.
// - The hint starts only when the base granted it (pistaConcedida()): an unpaid hint moves
//   nothing.
// - getInstance() is the level-2 scene initialised last; a scene clears it only when it still
//   points at itself, since a Retry builds the new scene before the old one goes. The pieces
//   never use it: they reach their own scene through their parent.
#pragma once

#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/base_scene.h"
#include "source/puzzles/goat/animal.h"
#include "source/puzzles/goat/boat.h"
#include "source/puzzles/goat/river_model.h"

class GoatLettuceWolf : public BaseScene {
public:
    static constexpr const char* NOMBRE = "GoatLettuceWolf";
    static constexpr const char* MUSIC = "sounds/cabralechuga/beach.mp3";
    static constexpr const char* SOUND_REFUSED = "sounds/elevators/elevator_badselected.mp3";
    static constexpr const char* IMAGE_BACKGROUND = "lobocabralechuga/background.png";
    static constexpr const char* IMAGE_ISLANDS = "lobocabralechuga/islands.png";
    static constexpr float HINT_STEP_SECONDS = 2.f;
    static constexpr int PASO_HINT_PARADO = 20;
    static constexpr int Z_BACKGROUND = 0;
    static constexpr int Z_BOAT = 2;
    static constexpr int Z_ISLANDS = 3;

    /// A new scene holding a new GoatLettuceWolf; null when it cannot be built.
    static engine::Scene* scene();
    static GoatLettuceWolf* create();
    /// The level-2 scene initialised last that has not gone yet, or null.
    static GoatLettuceWolf* getInstance();

    bool init() override;
    const char* typeName() const override { return NOMBRE; }
    void onEnterTransitionDidFinish() override;

    /// A new level-2 scene through a 0.5 s cross-fade.
    void Retry(engine::Node* sender) override;
    /// When granted: everything back to the start, the hint notice, the script every 2 s.
    void HintCallback(bool accepted) override;
    /// One step of the script (the timer's tick calls it).
    void HintStart(engine::Node* sender) override;
    /// Ends the script and the hint.
    void HintStop(engine::Node* sender) override;
    /// This level has no in-level tutorial.
    void TutorialStart(engine::Node* sender) override;

    using BaseScene::checkFinish;
    /// The win and loss check.
    virtual void checkFinish();

    /// The boat and the three animals, new, in the starting position; the rules reset.
    void crearPersonajes();
    /// Starts a crossing exactly as a tap on the boat does.
    void clickBoat();

    // ---- what the pieces report --------------------------------------------------------------
    /// An animal was tapped (by the player, the script or the boat's arrival).
    void tocarAnimal(Animal* animal);
    /// An animal's jump has ended (into the boat or onto a bank).
    void finSalto(Animal* animal, bool haciaBarca);
    /// The boat has arrived.
    void finCruce();

    // ---- read access for the tests ------------------------------------------------------------
    Boat* getBoat() const { return barco; }
    Animal* getAnimal(goat::Pieza pieza) const;
    const goat::RiverModel& getModelo() const { return modelo; }
    engine::Sprite* getFondo() const { return fondo; }
    engine::Sprite* getIslas() const { return islas; }
    const std::string& getTextoGameOver() const { return textoGameOver; }
    const std::string& getTextoHelp() const { return textoHelp; }
    /// True while the hint script's timer runs.
    bool guionEnMarcha() const { return selectorHint && isScheduled(selectorHint); }

    GoatLettuceWolf() = default;

protected:
    ~GoatLettuceWolf() override;

private:
    void aplicar(const goat::Cambio& cambio);
    void tickGuion(float dt);

    goat::RiverModel modelo;
    engine::Sprite* fondo = nullptr;  // children of the scene
    engine::Sprite* islas = nullptr;
    Boat* barco = nullptr;
    Animal* cabra = nullptr;
    Animal* lobo = nullptr;
    Animal* lechuga = nullptr;
};
