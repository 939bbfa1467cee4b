// Levelsv2: the Elixir-mode map. Every row of the table `niveles` becomes a LevelButton on the
// wooden planks, three to a row, in a vertical scroll view right of a panel that tells how many
// elixirs the next Logic level still needs. Built from the database on every visit; when a quiz
// has just been solved for the first time (the pending result of the progress store), the visit
// records it, pays its elixirs, animates the cell and the counters, unlocks the next row when
// the row is complete and announces a Logic level that has become affordable.
//
// Building
// - The count query only stores the count; the scroll and the cells are made after it has
//   returned, and the row query's callback only builds cells. The follow-ups (the first scroll
//   after 0.2 s, the pending result after 0.5 s) are scheduled once, after the row query has
//   returned successfully with at least one row; the connection is closed after both queries,
//   never from inside a callback. A database that cannot be read leaves the map empty and the
//   pending result waiting for a later visit.
// - Rows that are not a multiple of three still get their plank row: the container holds
//   ceil(count / 3) rows, so every cell lies inside it.
// - Lookups by level id (solved flags, unlocked flags, cells) treat a missing id as "not solved",
//   "locked" and "no cell".
// - The scroll view is a child of this layer, above the background: the background is scaled to
//   cover the screen, and a child of it would be scaled and moved with it.
// - The view starts right of the panel as drawn (the panel is scaled to the screen's height) and
//   ends below the top plank and the elixir counter, which are drawn over it: no cell hides
//   under them when the map is at its top.
// - Scrolls to a cell are kept inside the scroll range, so the map never opens on empty space
//   beyond its first or last row.
//
// The pending result
// - It is recorded first. When the database refuses the update the record stays pending, nothing
//   is paid and nothing is shown: the next visit tries again. An update that changes no row (an
//   id without a row) is a success, so such a result is still paid.
// - A result whose id has no cell skips the cell animation and the scrolls; it is still recorded
//   and paid, and the counters still count up.
// - The counters count up from the stored total in steps 0.35 s apart while the store already
//   holds the new total. The blocker (tag 1928, z 50) and the level-unlocked popup come once, on
//   the step where the missing count goes from 1 to 0, and not at all when the requirement
//   reached is the 1000 sentinel (no Logic level is left to open). The panel never shows a
//   negative count.
// - Leaving the map stops its timers, so nothing of a running animation reaches the next screen.
#pragma once

#include <map>

#include "engine/label.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "source/app/sqlite_helper.h"
#include "source/framework/boton.h"
#include "source/menus/level_button.h"
#include "source/menus/levels_base.h"

class Levelsv2 : public LevelsBase, public LevelButtonArt {
public:
    static constexpr int TAG_FONDO = 1021;
    static constexpr int TAG_BLOQUEO = 1928;
    static constexpr int Z_BLOQUEO = 50;
    static constexpr int COLUMNAS = 3;
    static constexpr int CAPACIDAD_LOTE = 150;

    static constexpr float RETRASO_OFFSET = 0.2f;
    static constexpr float RETRASO_RESULTADO = 0.5f;
    static constexpr float PAUSA_CONTADOR = 0.35f;
    static constexpr float RETRASO_DESBLOQUEO = 1.5f;
    static constexpr float RETRASO_SCROLL_UNLOCK = 1.f;

    static constexpr const char* SOUND_SELECT = "sounds/elixircomun/select.mp3";
    static constexpr const char* SOUND_PLUS = "sounds/elixircomun/itemplus.wav";

    /// A new scene holding one Levelsv2.
    static engine::Scene* scene();
    static Levelsv2* create();
    bool init() override;
    const char* typeName() const override { return "Levelsv2"; }

    /// The quiz scene number of a level kind (1: 15, 2: 17, 3: 16), 0 for any other kind.
    static int escenaDeTipo(int tipo);
    /// The texture of one of the batches (null before they exist).
    engine::Texture* textura(Lote lote) const override;

    /// Every cell's callback; the level is Variables::LEVELS_ELIXIR_CLICKADO.
    void onClickNivel(engine::Node* sender);

    // ---- building ---------------------------------------------------------------------------
    /// Runs the count query; true when it returned (the count is then stored for setNumeroNiveles).
    bool contarNiveles();
    void setNumeroNiveles(int numero);
    void crearScroll(int numero);
    /// Runs the row query; true when it returned without an error.
    bool pintarNiveles();
    void creaItemNivel(int id, int tipo, bool superado, bool locked, int estrellas);
    void pintarElixir(LevelButton* celda, int id, int tipo, bool superado, bool locked, int estrellas);
    /// The row callbacks of the two queries.
    int cargarNumeroNiveles(const SQLRow& row);
    int cargarNiveltexto(const SQLRow& row);

    // ---- the result and the scrolls ---------------------------------------------------------
    void cargarAnimacionNivelSuperado(float dt);
    void animarContadoresElixirRecienSuperado(int elixires, int id);
    void sumarElixirContadores();
    void mostrarDesbloqueoNivel();
    void hacerScrollUnlock();
    void ponerEnSuSitioOffset(float dt);

    void Back(engine::Node* sender) override;
    /// The back key does nothing on the map (the keypad is on, no key is handled).
    void onKeyReleased(engine::KeyCode key) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    /// The backdrop colour is filled only where the background picture would not hide it.
    void draw(engine::Renderer& renderer, const engine::DrawContext& self) override;

    // ---- what the screen shows ----------------------------------------------------------------
    engine::Sprite* getFondo() const { return fondo; }
    Boton* getBarraSuperior() const { return barraSuperior; }
    engine::Sprite* getPanelIzquierdo() const { return panelIzquierdo; }
    engine::Label* getLabelFaltan() const { return labelFaltan; }
    /// The panel's text once every Logic level is affordable (hidden until then).
    engine::Label* getLabelTodoAbierto() const { return labelTodoAbierto; }
    engine::ScrollView* getScrollView() const { return scrollView.get(); }
    engine::Node* getContenedor() const { return contenedor; }
    /// The cell of a level id, or null.
    LevelButton* getCelda(int id) const;
    int getNumeroNiveles() const { return numeroNiveles; }
    int getAltoFila() const { return altoFila; }
    int getElixiresMostrados() const { return elixiresMostrados; }
    int getElixiresFaltan() const { return elixiresFaltan; }
    float getOffsetInicial() const { return offsetInicial; }
    /// Whether the cell of a level id opens; a level without an entry is locked.
    bool isDesbloqueado(int id) const;
    /// The scroll offset that shows the cell at height yCelda of the container one row above
    /// the view's bottom (altoFila - yCelda), kept inside the scroll range.
    engine::Vec2 offsetParaCelda(float yCelda) const;
    /// An offset of height y kept inside the scroll range.
    engine::Vec2 enRango(float y) const;

    Levelsv2() = default;

protected:
    ~Levelsv2() override = default;

private:
    void dibujarFijos();
    void mostrarFaltan(bool pulso);
    void scrollACelda(LevelButton* celda);
    void comprobarFilaCompleta(int id);
    static void pulsar(engine::Node* n);
    // The top plank's action: it only absorbs touches.
    void sinAccion(engine::Node* sender) { (void)sender; }

    engine::Size visibleSize;
    engine::Sprite* fondo = nullptr;
    Boton* barraSuperior = nullptr;
    engine::Sprite* panelIzquierdo = nullptr;
    engine::Label* labelFaltan = nullptr;
    // "You need N more elixirs to unlock the next Logic level": its three texts, hidden with N
    // (the flask stays) and replaced by labelTodoAbierto when no Logic level is left to pay for.
    std::vector<engine::Node*> nodosFaltan;
    engine::Label* labelTodoAbierto = nullptr;
    engine::SpriteBatch* lotes[NUM_LOTES] = {};

    engine::RefPtr<engine::ScrollView> scrollView;
    engine::ColorLayer* contenedor = nullptr;

    int indice = 1;
    int fila = 0;
    int columna = 0;
    int altoFila = 0;
    int numeroNiveles = 0;
    int numeroLeido = 0;  // the count query's answer, read in its callback
    int celdasCreadas = 0;

    int elixiresMostrados = 0;
    int elixiresFaltan = 0;
    int requisitoSiguiente = 0;  // the requirement elixiresFaltan counts down to

    std::map<int, bool> superadoColumna0, superadoColumna1, superadoColumna2;
    std::map<int, bool> desbloqueados;

    LevelButton* celdaDesbloqueo = nullptr;  // a cell of the container, which holds it
    bool anteriorSuperado = false;
    bool offsetEncontrado = false;
    float offsetInicial = 0.f;
    bool saliendo = false;
};

/// Makes the Elixir map the scene that the popups and the quiz scenes lead to.
void installElixirMap();
