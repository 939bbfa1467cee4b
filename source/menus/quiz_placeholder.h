// QuizPlaceholder: stands in for the three quiz scenes of the Elixir map (number series 15,
// picture test 16, fruit equations 17) until they are built. It is a real puzzle scene of the
// Elixir kind: it reads its level's row, counts the visit, and offers a right and a wrong answer.
// A right answer on a level not solved before goes the quiz road: the pending result is stored,
// the prize wheel decides the elixirs, the success panel leads back to the map, which pays them.
// A wrong answer ends in the game-over panel; a right answer on a solved level in the success
// panel directly. Its hint points at the right answer and then gives the buttons back: a quiz's
// hint must end with the base's HintStop, or the back, help and hint buttons stay off screen.
#pragma once
#include <string>

#include "engine/label.h"
#include "engine/scene.h"
#include "source/framework/base_scene.h"
#include "source/framework/boton.h"

class QuizPlaceholder : public BaseScene {
public:
    /// The stars (wheel sectors) a right answer earns.
    static constexpr int REWARD = 3;

    /// A new scene for the quiz scene number `escena` (15, 16 or 17) on the level
    /// Variables::LEVELS_ELIXIR_CLICKADO; null for any other number.
    static engine::Scene* scene(int escena);
    /// The class name of the quiz scene number `escena` ("SeriesScene", "PsicoScene",
    /// "FrutasScene"); "" for any other number.
    static const char* nombreQuiz(int escena);

    static QuizPlaceholder* create(int escena);
    const char* typeName() const override { return "QuizPlaceholder"; }

    /// The right answer pulses for this long before the buttons come back.
    static constexpr float HINT_SECONDS = 1.5f;

    void Retry(engine::Node* sender) override;
    /// When granted: the right answer pulses, then HintStop.
    void HintCallback(bool accepted) override;
    void onEnterTransitionDidFinish() override;

    /// The answer buttons.
    void acertar(engine::Node* sender);
    void fallar(engine::Node* sender);

    int getEscena() const { return escena_; }
    int getIdNivel() const { return idNivel_; }
    /// The row's "superado" when the scene was built.
    bool getSuperadoAntes() const { return superadoAntes_; }
    Boton* getBotonAcertar() const { return botonAcertar_; }
    Boton* getBotonFallar() const { return botonFallar_; }

    QuizPlaceholder() = default;

protected:
    ~QuizPlaceholder() override = default;

private:
    bool initQuiz(int escena);
    int escena_ = 0;
    int idNivel_ = 0;
    int tipo_ = 0;
    bool superadoAntes_ = false;
    bool respondido_ = false;
    Boton* botonAcertar_ = nullptr;
    Boton* botonFallar_ = nullptr;
};
