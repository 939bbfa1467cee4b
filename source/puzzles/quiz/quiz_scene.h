// QuizScene: what the three quiz scenes of the Elixir map share, on top of BaseScene.
//
// - The level's row, read by its id (Variables::LEVELS_ELIXIR_CLICKADO) with one query.
// - The reward display: a timer picture with one to three elixir icons and the x2/x3 signs, the
//   energy ring, and on a first visit the 50 s countdown that takes the reward from 3 to 2
//   (half the time gone) and to 1 (time up). The reward count is the base's star count.
// - The first win: the pending result the map pays, then the prize wheel with the reward count.
// - Back leaves for the map (0.5 s cross-fade); Retry builds the same kind again at once.
//
// Decisions
// - Without a row (an id that does not exist) a win never stores a pending result nor opens
//   the wheel: nothing can be paid for a level that is not there.
// - The countdown is one repeating timer on the scene, so leaving the scene stops it.
#pragma once

#include <string>

#include "engine/progress.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/base_scene.h"
#include "source/puzzles/quiz/quiz_rules.h"

class QuizScene : public BaseScene {
public:
    /// The scene numbers of the kinds (their level-table numbers).
    static constexpr int ESCENA_SERIES = 15;
    static constexpr int ESCENA_PSICO = 16;
    static constexpr int ESCENA_FRUTAS = 17;
    /// The changeable parts of the reward display.
    static constexpr int TAG_ICONO_2 = 840;
    static constexpr int TAG_ICONO_3 = 841;
    static constexpr int TAG_X2 = 8472;
    static constexpr int TAG_X3 = 29402;
    static constexpr float ESCALA_RECOMPENSA = 0.7f;
    /// The least room between the screen's left edge and the reward display's signs.
    static constexpr float MARGEN_RECOMPENSA = 4.f;
    static constexpr const char* IMAGE_BACK = "elixircomun/temporizador_back.png";
    static constexpr const char* IMAGE_RING = "elixircomun/temporizador_energy.png";
    static constexpr const char* IMAGE_ELIXIR = "elixircomun/elixir_s.png";
    static constexpr const char* IMAGE_X2 = "elixircomun/x2.png";
    static constexpr const char* IMAGE_X3 = "elixircomun/x3.png";
    static constexpr const char* IMAGE_ZOOM = "elixircomun/zoom.png";
    static constexpr const char* IMAGE_ZOOM_LESS = "elixircomun/zoom-less.png";
    static constexpr const char* SOUND_ZOOM = "sounds/serieslogic/zoom.mp3";
    static constexpr const char* SOUND_SOLVE = "sounds/serieslogic/insert_letter.mp3";
    static constexpr const char* SOUND_ANSWER = "sounds/ui/elegirrespuesta.mp3";
    static constexpr const char* SOUND_CLOSE = "sounds/ui/popup_close.mp3";

    /// A new scene for the scene number 15, 16 or 17 on the level chosen last; null otherwise.
    static engine::Scene* scene(int escena);
    /// "SeriesScene", "PsicoScene", "FrutasScene", or "" for any other number.
    static const char* nombreQuiz(int escena);

    const char* typeName() const override { return "QuizScene"; }
    void Back(engine::Node* sender) override;
    void Retry(engine::Node* sender) override;

    // ---- read access for tests ----------------------------------------------------------------
    const quiz::Nivel& getNivel() const { return nivel_; }
    int getIdNivel() const { return idNivel_; }
    int getEscena() const { return escena_; }
    const quiz::RelojRecompensa& getReloj() const { return reloj_; }
    bool cuentaAtrasEnMarcha() const { return cuentaAtras_; }
    engine::Sprite* getRecompensa() const { return recompensa_; }
    engine::ProgressTimer* getAnillo() const { return anillo_; }
    /// True once the row said the level was passed before this visit.
    bool getSuperadoAntes() const { return superadoAntes_; }

    /// The countdown's once-a-second tick.
    void countDown(float dt);

    QuizScene() = default;

protected:
    ~QuizScene() override = default;

    /// The base's init and what every quiz sets: name, kind Elixir, the share button.
    bool initQuiz(int escena, quiz::Tipo tipo, const char* nombre);
    /// Reads the row of the level chosen last; true when there was one.
    bool leerNivel();
    /// The scene's background, centred and scaled to cover the visible area.
    engine::Sprite* ponerFondo(const char* imagen, int z);
    /// Builds the reward display for the row just read and starts the countdown when due.
    void cargarRecompensa(const engine::Vec2& donde, int zFondo);
    /// The display's icons and signs for a count of 1, 2 or 3.
    void dibujarIconos(int cuenta);
    /// Moves the display's signs in from the screen's left edge where they would stand off it.
    void meterSignos();
    void pararCuentaAtras();
    /// A first win: the map's pending result (with these elixirs until the wheel decides),
    /// an optional touch blocker, then the wheel with the reward count. False without a row.
    bool abrirRuleta(int estrellasPendientes, bool bloquear);

    quiz::Nivel nivel_;
    quiz::Tipo tipo_ = quiz::Tipo::Series;
    quiz::RelojRecompensa reloj_;
    int escena_ = 0;
    int idNivel_ = 0;
    bool superadoAntes_ = false;
    bool cuentaAtras_ = false;
    engine::Sprite* recompensa_ = nullptr;   // a child of the scene
    engine::ProgressTimer* anillo_ = nullptr;  // a child of the display
};
