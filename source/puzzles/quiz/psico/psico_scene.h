// PsicoScene: the picture test of the Elixir map (scene 16, level kind 3). Picture set n shows
// its puzzle (psico/pruebas/n/prueba<n>) under a dropping spider; behind the solve button its
// four picture answers (n_opcion1 to n_opcion4) on coloured buttons (1 green, 2 orange, 3 blue,
// 4 purple). The row's solucion (1..4) names the right one.
//
// The row is read and the reward display built in init; the visit is counted twice (in init
// and when the entry transition ends), as older installs did: only "more than zero" is read.
#pragma once

#include <string>

#include "engine/scene.h"
#include "engine/sprite.h"
#include "source/puzzles/quiz/quiz_panel_scene.h"

class PsicoScene : public QuizPanelScene {
public:
    static constexpr int Z_FONDO = 0;
    static constexpr int Z_OSCURO = 5;
    static constexpr int Z_PRUEBA = 5;
    static constexpr int Z_PANEL = 6;
    static constexpr float SPIDER_DROP = 1.f;

    static engine::Scene* scene();
    static PsicoScene* create();
    static PsicoScene* getInstance() { return instance_; }
    const char* typeName() const override { return "PsicoScene"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void Help(engine::Node* sender) override;

    /// The picture set number (textonivel).
    int getPrueba() const { return prueba_; }
    engine::Sprite* getImagenPrueba() const { return imagenPrueba_; }
    engine::Sprite* getArana() const { return arana_; }
    engine::Sprite* getOscuro() const { return oscuro_; }

    PsicoScene() = default;

protected:
    ~PsicoScene() override;

    const char* imagenBoton(int n) const override;
    const char* imagenCerrar() const override { return "psico/close_button.png"; }
    void decorarBoton(Boton* boton, int n) override;
    int zPanel() const override { return Z_PANEL; }
    float techoRespuestas() const override;
    void sombra(bool mostrar) override;
    bool primeraVictoria() override;
    std::string textoFallo() const override;

private:
    void crearEscena();
    int prueba_ = 0;
    engine::Sprite* imagenPrueba_ = nullptr;  // children of the scene
    engine::Sprite* arana_ = nullptr;
    engine::Sprite* oscuro_ = nullptr;
    static inline PsicoScene* instance_ = nullptr;
};
