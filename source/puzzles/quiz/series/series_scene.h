// SeriesScene: the number series of the Elixir map (scene 15, level kind 1). The series text
// (one term missing) is shown on a board with a zoom; the player types the missing number on a
// ten-key pad (at most five digits), deletes, and presses OK. A right answer brings the doctor
// with "OK!" and, 2 s later, the wheel on a first win or the success panel; a wrong one buzzes,
// shakes the board, costs a third of the countdown and asks for an interstitial. There is no
// game over.
//
// The row is read in init; the visit is counted when the entry transition has finished.
//
// Decisions
// - Without a row the board keeps its placeholder and OK does nothing: no answer can win a
//   level that does not exist.
// - The hint writes the answer and then gives the base's buttons back at once.
#pragma once

#include <array>
#include <string>

#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/framework/label_button.h"
#include "source/puzzles/quiz/quiz_scene.h"

class SeriesScene : public QuizScene {
public:
    static constexpr float ZOOM_TIME = 0.3f;
    static constexpr float DOCTOR_SLIDE = 0.4f;
    static constexpr float FINISH_DELAY = 2.f;
    static constexpr int Z_HOLDER = 30;
    static constexpr int Z_VEIL = 30;
    static constexpr int Z_DOCTOR = 31;
    static constexpr const char* PLACEHOLDER = "1, 2 ,3 ,4 ,5, ....";
    static constexpr const char* SOUND_BAD = "sounds/serieslogic/bad.mp3";
    static constexpr const char* SOUND_DELETE = "sounds/serieslogic/delete.mp3";
    static constexpr const char* SOUND_KEY = "sounds/serieslogic/insert_letter.mp3";
    static constexpr const char* FONT = "fonts/KGBlankSpaceSketch.ttf";

    static engine::Scene* scene();
    static SeriesScene* create();
    static SeriesScene* getInstance() { return instance_; }
    const char* typeName() const override { return "SeriesScene"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void Help(engine::Node* sender) override;

    /// A keypad digit (the digit is in LabelButton::CLICKADO).
    void opcionElegida(engine::Node* sender);
    void borrar(engine::Node* sender);
    void ok(engine::Node* sender);
    void zoom(engine::Node* sender);
    void zoomStop(float dt);
    using BaseScene::checkFinish;
    void checkFinish(engine::Node* sender) override;

    // ---- read access for tests ----------------------------------------------------------------
    int getSolucion() const { return solucion_; }
    const std::string& getTecleado() const { return tecleado_.texto(); }
    bool estaResuelto() const { return resuelto_; }
    bool estaZoom() const { return zoomed_; }
    LabelButton* getTecla(int digito) const;
    Boton* getBotonOk() const { return botonOk_; }
    Boton* getBotonBorrar() const { return botonBorrar_; }
    Boton* getBotonZoom() const { return botonZoom_; }
    engine::Label* getLabelSerie() const { return labelSerie_; }
    engine::Label* getLabelRespuesta() const { return labelRespuesta_; }
    engine::Sprite* getCajaRespuesta() const { return cajaRespuesta_; }
    engine::Sprite* getImagen() const { return imagen_; }
    engine::Node* getContenedor() const { return contenedor_; }
    engine::Sprite* getDoctor() const { return doctor_; }

    SeriesScene() = default;

protected:
    ~SeriesScene() override;

private:
    void crearControles();
    void mostrarTecleado();
    int solucion_ = 0;
    quiz::RespuestaTecleada tecleado_;
    bool resuelto_ = false;
    bool zoomed_ = false;
    bool zooming_ = false;
    std::array<LabelButton*, 10> teclas_{};  // children of the scene
    Boton* botonOk_ = nullptr;
    Boton* botonBorrar_ = nullptr;
    Boton* botonZoom_ = nullptr;
    engine::Label* labelSerie_ = nullptr;
    engine::Label* labelRespuesta_ = nullptr;
    engine::Sprite* cajaRespuesta_ = nullptr;
    engine::Sprite* imagen_ = nullptr;
    engine::ColorLayer* contenedor_ = nullptr;
    engine::Sprite* doctor_ = nullptr;
    static inline SeriesScene* instance_ = nullptr;

    /// Writes the answer, then gives the base's buttons back at once.
    void hintGranted() override;
};
