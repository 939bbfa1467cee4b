// FrutasScene: the fruit equations of the Elixir map (scene 17, level kind 2). Picture n of
// frutas/pruebas sits on a wooden panel with a zoom button; behind the solve button
// four wooden buttons carry the answers, the parts of the row's pattern ("a:b:c:d"). The right
// answer is the part equal to solucion.
//
// The row is read when the entry transition has finished (the puzzle and the reward display
// are built then), and the visit is counted once, after it. On a first visit the reward count
// always starts at 3.
//
// Decisions
// - A pattern with fewer than four parts shows blank buttons for the missing ones, which are
//   never right; the row is reported once on stderr.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/puzzles/quiz/quiz_panel_scene.h"

class FrutasScene : public QuizPanelScene {
public:
    static constexpr int Z_FONDO = 1;
    static constexpr int Z_SOMBRA = 2;
    static constexpr int Z_PANEL_PUZZLE = 30;
    static constexpr int Z_RESOLVER = 31;
    static constexpr int Z_PANEL = 32;
    static constexpr float ZOOM_TIME = 0.3f;
    static constexpr int TAG_LABEL = 77;

    static engine::Scene* scene();
    static FrutasScene* create();
    static FrutasScene* getInstance() { return instance_; }
    const char* typeName() const override { return "FrutasScene"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void Help(engine::Node* sender) override;

    void zoom(engine::Node* sender);
    void zoomStop();

    int getPrueba() const { return prueba_; }
    const quiz::Respuestas& getRespuestas() const { return respuestas_; }
    engine::Sprite* getPanelPuzzle() const { return panelPuzzle_; }
    engine::Sprite* getImagenPrueba() const { return imagenPrueba_; }
    Boton* getBotonZoom() const { return botonZoom_; }
    bool estaZoom() const { return zoomed_; }
    bool estaHaciendoZoom() const { return zooming_; }
    engine::ColorLayer* getSombra() const { return sombra_; }

    FrutasScene() = default;

protected:
    ~FrutasScene() override;

    const char* imagenBoton(int n) const override;
    const char* imagenCerrar() const override { return "frutas/close_button.png"; }
    void decorarBoton(Boton* boton, int n) override;
    int zPanel() const override { return Z_PANEL; }
    float techoRespuestas() const override;
    void sombra(bool mostrar) override;
    void apagarRespuesta(Boton* boton) override;
    bool primeraVictoria() override;
    std::string textoFallo() const override;

private:
    void crearEscena();
    int prueba_ = 0;
    quiz::Respuestas respuestas_;
    bool zoomed_ = false;
    bool zooming_ = false;
    engine::Sprite* panelPuzzle_ = nullptr;  // children of the scene
    engine::Sprite* imagenPrueba_ = nullptr;
    Boton* botonZoom_ = nullptr;
    engine::ColorLayer* sombra_ = nullptr;
    static inline FrutasScene* instance_ = nullptr;
};
