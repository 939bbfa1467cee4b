// QuizPanelScene: the picture test and the fruit equations, which share their road: a puzzle
// picture, a rocking "solve" button, and an answer panel of four buttons that slides up from
// the bottom edge. One pick decides: the right one wins, any other loses the level at once.
//
// - showButtons: an older panel goes; the shade fades in; a new panel slides up in 0.5 s with
//   the four answers and a swinging close button; the solve button slides down.
// - closeButtons: the panel slides out of sight in 0.5 s; then the solve button comes back
//   and the shade fades out.
// - A pick (opcion1..4) is taken once; 0.2 s later checkFinish runs: a first win stores the
//   pending result and opens the prize wheel, anything else goes through the base.
// - The hint (paid through the base) opens the answers, fades the three wrong ones out and
//   then removes them, leaving the right one to tap; then the base's buttons come back.
//
// Decisions
// - A panel that is closing takes no pick and no second close: its buttons are disabled the
//   moment it starts to leave.
// - When no answer is right (a solution the answers do not contain) the hint removes nothing,
//   so there is always something left to tap.
// - The countdown stops at the pick: the reward is what the player had when choosing.
#pragma once

#include <array>

#include "engine/scene.h"
#include "source/puzzles/quiz/quiz_scene.h"

class QuizPanelScene : public QuizScene {
public:
    static constexpr float SLIDE = 0.5f;
    static constexpr float PICK_DELAY = 0.2f;
    static constexpr float HINT_STEP = 0.5f;
    static constexpr int TAG_PICK_ACTION = 7102;
    static constexpr int Z_CLOSE = 2;

    const char* typeName() const override { return "QuizPanelScene"; }

    void showButtons(engine::Node* sender);
    void closeButtons(engine::Node* sender);
    void removePanel(engine::Node* sender);
    void opcion1(engine::Node* sender) { (void)sender; opcionClickada(1); }
    void opcion2(engine::Node* sender) { (void)sender; opcionClickada(2); }
    void opcion3(engine::Node* sender) { (void)sender; opcionClickada(3); }
    void opcion4(engine::Node* sender) { (void)sender; opcionClickada(4); }
    /// Judges a pick of answer n (1..4); ignored once answered.
    void opcionClickada(int n);

    using BaseScene::checkFinish;
    void checkFinish(engine::Node* sender) override;
    void Hint(engine::Node* sender) override;

    // ---- read access for tests ----------------------------------------------------------------
    engine::ColorLayer* getPanel() const { return panel_; }
    /// Answer button n (1..4) of the panel, or null (none shown, or removed by the hint).
    Boton* getBotonRespuesta(int n) const;
    Boton* getBotonCerrar() const { return botonCerrar_; }
    Boton* getBotonResolver() const { return botonResolver_; }
    int getCorrecta() const { return correcta_; }
    bool estaRespondido() const { return respondido_; }
    bool estaCerrando() const { return cerrando_; }

    QuizPanelScene() = default;

protected:
    ~QuizPanelScene() override = default;

    // ---- what the kinds decide --------------------------------------------------------------------
    /// The picture of answer button n (1..4).
    virtual const char* imagenBoton(int n) const = 0;
    virtual const char* imagenCerrar() const = 0;
    /// Puts answer n's content (picture or text) on its button.
    virtual void decorarBoton(Boton* boton, int n) = 0;
    /// How high the answer panel may reach: the bottom edge of the puzzle picture where it
    /// rests (no bound by default).
    virtual float techoRespuestas() const;
    /// The panel's z on the scene.
    virtual int zPanel() const = 0;
    /// The shade behind the panel: shown (opacity target) or hidden, over 0.5 s.
    virtual void sombra(bool mostrar) = 0;
    /// What the hint does to a wrong answer's button at its first step.
    virtual void apagarRespuesta(Boton* boton);
    /// A first win: the pending result and the wheel; false when nothing could be stored.
    virtual bool primeraVictoria() = 0;
    /// The game-over text of a wrong pick.
    virtual std::string textoFallo() const = 0;

    /// A rocking "solve" button with a text at (0.5 VW, 0.25 VH), opening the answers.
    Boton* crearBotonResolver(const char* imagen, const std::string& texto);

    int correcta_ = 0;
    bool respondido_ = false;
    bool cerrando_ = false;
    engine::ColorLayer* panel_ = nullptr;  // children of the scene
    std::array<Boton*, 4> botones_{};
    Boton* botonCerrar_ = nullptr;
    Boton* botonResolver_ = nullptr;

private:
    void hintGranted() override;
    void hintDeclined() override;
    void hintTick(float dt);
    /// Step 1 fades the wrong answers out, step 2 removes them.
    void hintStep(int paso);
};
