#include "source/menus/levelsv2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/picture_preloader.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "source/app/ad_helper.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_block.h"
#include "source/framework/puzzle_hooks.h"
#include "source/menus/layer_desbloqueado_nivel.h"
#include "source/menus/level_table.h"

namespace {

constexpr const char* kLotes[Levelsv2::NUM_LOTES] = {
    "levelsv2/item_madera.png",
    "levelsv2/elixir_cerebro.png",
    "levelsv2/elixir_fresa.png",
    "levelsv2/elixir_energia.png",
    "levelsv2/elixir_locked.png",
    "levelsv2/elixir_item_small_inside_wood.png",
    "levelsv2/elixir_item_small_inside_wood_hole.png",
    "levelsv2/elixir_item_small.png",
};

constexpr float kColumnaX[Levelsv2::COLUMNAS] = {0.165f, 0.5f, 0.835f};

// A cream rim around the dark letters: it keeps their holes open and sets them off the panel.
const engine::Color4B kContornoPanel(251, 241, 220, 255);
const engine::Color4B kTextoPanel(74, 46, 20, 255);
const engine::Color4B kContornoFaltan(193, 39, 37, 255);

// The requirement the map stops announcing: no Logic level is left to open.
int sentinela() { return LogicSQLHelper::getElixiresRequeridosNivelLogica(1000); }

}  // namespace

engine::Scene* Levelsv2::scene() {
    engine::Scene* scene = engine::Scene::create();
    Levelsv2* layer = create();
    if (!scene || !layer) return nullptr;
    scene->setName("Levelsv2");
    scene->addChild(layer);
    return scene;
}

Levelsv2* Levelsv2::create() {
    auto* layer = new Levelsv2();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int Levelsv2::escenaDeTipo(int tipo) {
    switch (tipo) {
        case 1: return 15;  // number series
        case 2: return 17;  // fruit equations
        case 3: return 16;  // picture test
        default: return 0;
    }
}

engine::Texture* Levelsv2::textura(Lote lote) const {
    if (lote < 0 || lote >= NUM_LOTES || !lotes[lote]) return nullptr;
    return lotes[lote]->getTexture();
}

bool Levelsv2::init() {
    engine::Director* director = engine::Director::getInstance();
    visibleSize = director->getVisibleSize();
    // Set before anything is drawn, so the shared part's pictures take the map's scale too.
    director->setContentScaleFactor(960.f / visibleSize.width);
    if (!LevelsBase::init()) return false;
    setColor(engine::Color3B(229, 209, 170));
    setOpacity(255);

    fondo = engine::Sprite::create("levelsv2/background.png");
    if (fondo) {
        const engine::Size fs = fondo->getContentSize();
        if (fs.width > 0.f && fs.height > 0.f)
            fondo->setScale(std::max(visibleSize.width / fs.width, visibleSize.height / fs.height));
        fondo->setPosition(0.5f * visibleSize.width, 0.5f * visibleSize.height);
        addChild(fondo, 0, TAG_FONDO);
    }

    engine::Audio::instance().stopBackgroundMusic(true);

    offsetInicial = 0.f;
    offsetEncontrado = false;
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    elixiresMostrados = store->getElixiresGanados();
    elixiresFaltan = store->getElixiresParaSiguienteNivel();
    requisitoSiguiente = elixiresMostrados + elixiresFaltan;

    scrollView = engine::ScrollView::create(engine::Size(visibleSize.width, 0.9f * visibleSize.height));
    if (!scrollView) return false;
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    for (int i = 0; i < NUM_LOTES; ++i) {
        lotes[i] = engine::SpriteBatch::create(kLotes[i], CAPACIDAD_LOTE);
        if (lotes[i]) addChild(lotes[i]);
    }
    if (!lotes[LOTE_MADERA]) return false;

    dibujarFijos();

    if (contarNiveles()) setNumeroNiveles(numeroLeido);
    // Both queries have returned: nothing of SQLite runs any more.
    SQLiteHelper::closeDB();

    setKeypadEnabled(true);
    // Each elixir opens one of the three quizzes: their pictures are decoded while the map is up.
    engine::PicturePreloader::instance().preload({"frutas/", "psico/", "series/"});
    return true;
}

void Levelsv2::dibujarFijos() {
    barraSuperior = Boton::createBoton(this, &Levelsv2::sinAccion, "levelsv2/madero_superior.png");
    float altoBarra = 0.f;
    if (barraSuperior) {
        barraSuperior->noActionLaunch();
        altoBarra = barraSuperior->getContentSize().height;
        barraSuperior->setPosition(0.5f * visibleSize.width, visibleSize.height - 0.5f * altoBarra);
        addChild(barraSuperior, 3);
        // The back button lies wholly on the plank, which is lower on a narrow window.
        if (botonBackBase) {
            const float apoyo = visibleSize.height - altoBarra + 0.5f * botonBackBase->getBoundingBox().size.height;
            if (botonBackBase->getPositionY() < apoyo) botonBackBase->setPositionY(apoyo);
        }
        if (engine::Sprite* titulo = engine::Sprite::create("levelsv2/elixir_mode.png")) {
            const engine::Size bs = barraSuperior->getContentSize();
            titulo->setPosition(0.5f * bs.width, 0.6f * bs.height);
            barraSuperior->addChild(titulo, 1);
        }
        // The elixir counter sits on the plank's right-hand part, level with the back button
        // on its left, instead of hanging over the plank's rounded end.
        if (engine::Sprite* contador = getContadorElixires()) {
            const engine::Rect plank = barraSuperior->getBoundingBox();
            const engine::Rect badge = contador->getBoundingBox();
            const float margen = 0.12f * plank.size.height;
            contador->setPosition(plank.maxX() - margen - 0.5f * badge.size.width, plank.midY());
        }
    }

    panelIzquierdo = engine::Sprite::create("levelsv2/panel_izquierdo.png");
    if (!panelIzquierdo) return;
    const engine::Size ps = panelIzquierdo->getContentSize();
    const float escala = ps.height > 0.f ? (visibleSize.height - 0.9f * altoBarra) / ps.height : 1.f;
    panelIzquierdo->setScale(escala);
    panelIzquierdo->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panelIzquierdo->setPosition(0.f, 0.f);
    addChild(panelIzquierdo, 2);

    // The texts keep their size in points: they undo the panel's scale, and their boxes are
    // fractions of the panel as drawn.
    const float inversa = escala > 0.f ? 1.f / escala : 1.f;
    LanguageManager* textos = LanguageManager::getInstance();
    auto texto = [&](const std::string& s, float size, float y, float lines = 2.3f) {
        // Two lines at most: a longer text shrinks rather than running into the explorer.
        engine::Label* l = engine::Label::createWithTTF(s, GetFont(), size,
                                                        engine::Size(0.78f * ps.width * escala, lines * size),
                                                        engine::TextHAlign::Center, engine::TextVAlign::Center);
        if (!l) return l;
        l->setOverflow(engine::LabelOverflow::Shrink);
        // Dark ink in a light rim: white letters on the cream panel would read only by their rim.
        l->setTextColor(kTextoPanel);
        l->enableOutline(kContornoPanel, 3);
        l->setScale(inversa);
        l->setPosition(0.5f * ps.width, y * ps.height);
        panelIzquierdo->addChild(l, 3);
        return l;
    };
    for (engine::Label* l : {texto(textos->getStringForKey("LEVELS_V2_YOU_NEED"), 30.f, 0.9f),
                             texto(textos->getStringForKey("LEVELS_V2_TO_UNLOCK", "LEVELS_V2_TO_UNLOCK"), 25.f, 0.61f),
                             texto(textos->getStringForKey("LOGIC_MODE", "LOGIC_MODE"), 30.f, 0.515f)})
        if (l) nodosFaltan.push_back(l);
    // Once every Logic level is paid for there is no "next" one: the panel says so instead.
    labelTodoAbierto = texto(textos->getStringForKey("LEVELS_V2_ALL_OPEN", "LEVELS_V2_ALL_OPEN"), 30.f, 0.53f, 4.6f);
    if (labelTodoAbierto) labelTodoAbierto->setVisible(false);

    if (engine::Sprite* icono = engine::Sprite::create("levelsv2/elixir_m.png")) {
        icono->setPosition(0.5f * ps.width, 0.755f * ps.height);
        panelIzquierdo->addChild(icono, 2);
        const engine::Size is = icono->getContentSize();
        labelFaltan = engine::Label::createWithTTF("", GetFont(), 35.f);
        if (labelFaltan) {
            labelFaltan->setTextColor(engine::Color4B(255, 255, 255, 255));
            labelFaltan->enableOutline(kContornoFaltan, 3);
            labelFaltan->setPosition(0.5f * is.width, 0.35f * is.height);
            icono->addChild(labelFaltan, 3);
        }
    }
    mostrarFaltan(false);

    if (engine::Sprite* explorador = engine::Sprite::create("levelsv2/explorer_small.png")) {
        // A little smaller than drawn: a last text on two lines (Korean, Russian) keeps clear of
        // the hat.
        explorador->setAnchorPoint(engine::Vec2(0.5f, 0.f));
        explorador->setScale(0.88f);
        explorador->setPosition(0.5f * ps.width, 0.035f * ps.height);
        panelIzquierdo->addChild(explorador, 2);
    }
    // The leaves frame the explorer's feet; the panel's top is under the back button.
    if (engine::Sprite* hojas = engine::Sprite::create("levelsv2/hojas_izquierda.png")) {
        hojas->setPosition(0.2f * ps.width, 0.02f * ps.height);
        panelIzquierdo->addChild(hojas, 4);
    }
    if (engine::Sprite* hojas = engine::Sprite::create("levelsv2/hojas_izquierda.png")) {
        hojas->setFlippedX(true);
        hojas->setScale(0.6f);
        hojas->setPosition(0.8f * ps.width, 0.07f * ps.height);
        panelIzquierdo->addChild(hojas, 4);
    }
}

void Levelsv2::mostrarFaltan(bool pulso) {
    const bool todoAbierto = requisitoSiguiente >= sentinela();
    for (engine::Node* n : nodosFaltan) n->setVisible(!todoAbierto);
    if (labelTodoAbierto) labelTodoAbierto->setVisible(todoAbierto);
    if (labelFaltan) labelFaltan->setVisible(!todoAbierto);
    if (!labelFaltan || todoAbierto) return;
    labelFaltan->setString(std::to_string(std::max(0, elixiresFaltan)));
    if (pulso) pulsar(labelFaltan);
}

void Levelsv2::pulsar(engine::Node* n) {
    if (!n) return;
    n->runAction(engine::Sequence::create({engine::EaseInOut::create(engine::ScaleTo::create(0.1f, 1.1f), 3.f),
                                           engine::EaseInOut::create(engine::ScaleTo::create(0.1f, 1.f), 3.f)}));
}

// ---- building -------------------------------------------------------------------------------------

bool Levelsv2::contarNiveles() {
    numeroLeido = 0;
    return SQLiteHelper::execute("SELECT count(idnivel) as numero from niveles",
                                 [this](const SQLRow& row) { return cargarNumeroNiveles(row); });
}

int Levelsv2::cargarNumeroNiveles(const SQLRow& row) {
    numeroLeido = row.integer("numero");
    return 0;
}

void Levelsv2::setNumeroNiveles(int numero) {
    numeroNiveles = std::max(0, numero);
    crearScroll(numeroNiveles);
}

void Levelsv2::crearScroll(int numero) {
    engine::Texture* madera = textura(LOTE_MADERA);
    if (!madera || !scrollView) return;
    {
        // The row height is the plank's height in points, as a sprite of it measures it, or its
        // height as a cell shows it when a wide window stretches the cells beyond it.
        engine::Sprite* medida = engine::Sprite::createWithTexture(madera);
        const float anchoPanel = panelIzquierdo ? panelIzquierdo->getBoundingBox().size.width : 0.f;
        const engine::Size ms = medida ? medida->getContentSize() : engine::Size();
        const float escalaCelda = ms.width > 0.f ? (0.95f * visibleSize.width - anchoPanel) / COLUMNAS / ms.width : 1.f;
        altoFila = static_cast<int>(std::ceil(ms.height * std::max(1.f, escalaCelda)));
    }
    const float anchoPanel = panelIzquierdo ? panelIzquierdo->getBoundingBox().size.width : 0.f;
    const int filas = (numero + COLUMNAS - 1) / COLUMNAS;
    contenedor = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 0), 0.95f * visibleSize.width - anchoPanel,
                                            static_cast<float>(altoFila) * static_cast<float>(filas));
    if (!contenedor) return;
    contenedor->setAnchorPoint(engine::Vec2(0.5f, 0.5f));

    // The view ends where the top plank and the elixir counter begin: both are drawn over it,
    // and the first row must show whole when the map is at its top.
    float altoVista = 0.9f * visibleSize.height;
    if (barraSuperior) altoVista = std::min(altoVista, visibleSize.height - barraSuperior->getContentSize().height);
    if (contadorElixires) altoVista = std::min(altoVista, contadorElixires->getBoundingBox().minY());
    scrollView->setViewSize(engine::Size(visibleSize.width - anchoPanel, altoVista));
    scrollView->setPosition(anchoPanel, 0.f);
    scrollView->setContainer(contenedor);
    if (!scrollView->getParent()) addChild(scrollView.get(), 1);

    indice = 1;
    fila = 0;
    columna = 0;
    celdasCreadas = 0;
    anteriorSuperado = false;
    const bool leidas = pintarNiveles();
    // The first scroll and the pending result wait for a map that was read.
    if (leidas && celdasCreadas > 0) {
        scheduleOnce(ENGINE_SELECTOR(Levelsv2::ponerEnSuSitioOffset), RETRASO_OFFSET);
        scheduleOnce(ENGINE_SELECTOR(Levelsv2::cargarAnimacionNivelSuperado), RETRASO_RESULTADO);
    }
}

bool Levelsv2::pintarNiveles() {
    return SQLiteHelper::execute("SELECT  idnivel,tiponivel,superado,locked,estrellas from niveles ORDER BY idnivel",
                                 [this](const SQLRow& row) { return cargarNiveltexto(row); });
}

int Levelsv2::cargarNiveltexto(const SQLRow& row) {
    creaItemNivel(row.integer("idnivel"), row.integer("tiponivel"), row.integer("superado") == 1,
                  row.integer("locked") == 1, row.integer("estrellas"));
    return 0;
}

void Levelsv2::creaItemNivel(int id, int tipo, bool superado, bool locked, int estrellas) {
    if (!contenedor) return;
    desbloqueados[id] = !locked;
    std::map<int, bool>* columnas[COLUMNAS] = {&superadoColumna0, &superadoColumna1, &superadoColumna2};
    (*columnas[columna])[id] = superado;

    LevelButton* celda =
        LevelButton::createLevelButtonWithTexture(this, &Levelsv2::onClickNivel, textura(LOTE_MADERA), tipo, id);
    if (celda) {
        const engine::Size cs = contenedor->getContentSize();
        const engine::Size s = celda->getContentSize();
        const float escala = s.width > 0.f ? cs.width / COLUMNAS / s.width : 1.f;
        const float y = cs.height - (static_cast<float>(altoFila) * static_cast<float>(fila) +
                                     0.5f * s.height * std::max(1.f, escala));
        celda->setPosition(cs.width * kColumnaX[columna], y);
        if (s.width > 0.f) celda->setScale(escala);

        if (engine::Label* numero = engine::Label::createWithBMFont("font.fnt", std::to_string(indice))) {
            numero->setScale(0.6f);
            numero->setPosition(0.5f * s.width, 0.22f * s.height);
            celda->addChild(numero, 2, LevelButton::TAG_NUMERO);
        }
        contenedor->addChild(celda, 3, indice);
        pintarElixir(celda, id, tipo, superado, locked, estrellas);
        ++celdasCreadas;

        if (!offsetEncontrado && !superado && (anteriorSuperado || fila == 0)) {
            offsetInicial = static_cast<float>(altoFila / 2) - y;
            offsetEncontrado = true;
        }
    }
    anteriorSuperado = superado;

    if (++columna >= COLUMNAS) {
        columna = 0;
        ++fila;
    }
    ++indice;
}

void Levelsv2::pintarElixir(LevelButton* celda, int id, int tipo, bool superado, bool locked, int estrellas) {
    (void)id;
    if (!celda) return;
    if (superado)
        celda->pintarElixiresGanados(this, estrellas);
    else
        celda->pintarTipo(this, false, locked, tipo);
}

LevelButton* Levelsv2::getCelda(int id) const {
    if (!contenedor) return nullptr;
    // Cells are tagged with their position, which is their id while the ids run 1, 2, 3, ...
    // without gaps; a table with gaps still finds the cell that has the id.
    auto* celda = dynamic_cast<LevelButton*>(contenedor->getChildByTag(id));
    if (celda && celda->getId() == id) return celda;
    for (engine::Node* n : contenedor->getChildren())
        if (auto* c = dynamic_cast<LevelButton*>(n); c && c->getId() == id) return c;
    return nullptr;
}

bool Levelsv2::isDesbloqueado(int id) const {
    const auto it = desbloqueados.find(id);
    return it != desbloqueados.end() && it->second;
}

// ---- scrolls ------------------------------------------------------------------------------------------

engine::Vec2 Levelsv2::enRango(float y) const {
    if (!scrollView) return engine::Vec2(0.f, y);
    const engine::Vec2 lo = scrollView->minContainerOffset();
    const engine::Vec2 hi = scrollView->maxContainerOffset();
    return engine::Vec2(0.f, std::clamp(y, std::min(lo.y, hi.y), std::max(lo.y, hi.y)));
}

engine::Vec2 Levelsv2::offsetParaCelda(float yCelda) const { return enRango(static_cast<float>(altoFila) - yCelda); }

void Levelsv2::ponerEnSuSitioOffset(float dt) {
    (void)dt;
    // With offsetInicial = altoFila / 2 - y this is the cell's own scroll, altoFila - y; with no
    // cell to play it is the bottom of the map.
    if (scrollView) scrollView->setContentOffset(enRango(static_cast<float>(altoFila) / 2.f + offsetInicial), true);
}

void Levelsv2::scrollACelda(LevelButton* celda) {
    if (!celda || !scrollView) return;
    scrollView->setContentOffset(offsetParaCelda(celda->getPositionY()), true);
}

void Levelsv2::hacerScrollUnlock() { scrollACelda(celdaDesbloqueo); }

// ---- the result of a solved quiz ---------------------------------------------------------------------------

void Levelsv2::cargarAnimacionNivelSuperado(float dt) {
    (void)dt;
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    if (!store->comprobarResultadoPendiente()) return;
    const int id = store->getAnimacionDesbloqueoPendienteIdNivel();
    const int n = store->getAnimacionDesbloqueoPendienteEstrellas();

    // Recorded first: a result the database refused stays pending, unpaid and unshown, and the
    // next visit tries again.
    if (!store->grabarResultadoPendiente(id, n)) {
        std::fprintf(stderr, "Levelsv2: the result of level %i could not be recorded; it stays pending\n", id);
        return;
    }

    if (LevelButton* celda = getCelda(id)) celda->animarElixirRecienSuperado(this, n);
    animarContadoresElixirRecienSuperado(n, id);
    comprobarFilaCompleta(id);

    // Paid and cleared in one save: a kill between the two would lose or double the elixirs.
    engine::Settings::Batch batch;
    store->setAnimacionDesbloqueoPendiente(false, 0, 0);
    store->addElixiresUsuario(n);
}

void Levelsv2::animarContadoresElixirRecienSuperado(int elixires, int id) {
    scrollACelda(getCelda(id));
    if (elixires < 1) return;
    std::vector<engine::FiniteTimeAction*> pasos;
    for (int i = 0; i < elixires; ++i) {
        pasos.push_back(engine::DelayTime::create(PAUSA_CONTADOR));
        pasos.push_back(engine::CallFunc::create([this] { sumarElixirContadores(); }));
    }
    runAction(engine::Sequence::create(pasos));
}

void Levelsv2::sumarElixirContadores() {
    ++elixiresMostrados;
    if (labelElixires) {
        labelElixires->setString(std::to_string(elixiresMostrados));
        pulsar(labelElixires);
    }
    engine::Audio::instance().playEffect(SOUND_PLUS);

    const int antes = elixiresFaltan--;
    if (elixiresFaltan >= 0) mostrarFaltan(true);
    // Only the step that reaches the requirement announces it, and only a real Logic level.
    if (antes != 1 || elixiresFaltan != 0 || requisitoSiguiente >= sentinela()) return;
    engine::Node* escena = getParent();
    if (!escena) return;
    if (LayerBlock* bloqueo = LayerBlock::create()) escena->addChild(bloqueo, Z_BLOQUEO, TAG_BLOQUEO);
    runAction(engine::Sequence::create({engine::DelayTime::create(RETRASO_DESBLOQUEO),
                                        engine::CallFunc::create([this] { mostrarDesbloqueoNivel(); })}));
}

void Levelsv2::mostrarDesbloqueoNivel() {
    if (engine::Node* escena = getParent()) {
        while (engine::Node* bloqueo = escena->getChildByTag(TAG_BLOQUEO)) escena->removeChild(bloqueo, true);
    }
    LayerDesbloqueadoNivel::mostrar();
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    elixiresFaltan = store->getElixiresParaSiguienteNivel();
    requisitoSiguiente = store->getElixiresGanados() + elixiresFaltan;
    mostrarFaltan(false);
}

void Levelsv2::comprobarFilaCompleta(int id) {
    int columnaId = -1;
    if (superadoColumna0.count(id)) columnaId = 0;
    else if (superadoColumna1.count(id)) columnaId = 1;
    else if (superadoColumna2.count(id)) columnaId = 2;
    if (columnaId < 0) return;  // no cell: no row to complete
    std::map<int, bool>* columnas[COLUMNAS] = {&superadoColumna0, &superadoColumna1, &superadoColumna2};
    (*columnas[columnaId])[id] = true;

    const int f = id - columnaId;
    for (int c = 0; c < COLUMNAS; ++c) {
        if (c == columnaId) continue;
        const auto it = columnas[c]->find(f + c);
        if (it == columnas[c]->end() || !it->second) return;
    }
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    for (int next = f + 3; next <= f + 5; ++next) {
        store->setNivelDesbloqueado(next);
        if (desbloqueados.count(next)) desbloqueados[next] = true;
    }
    celdaDesbloqueo = getCelda(f + 5);
    if (celdaDesbloqueo) {
        runAction(engine::Sequence::create({engine::DelayTime::create(RETRASO_SCROLL_UNLOCK),
                                            engine::CallFunc::create([this] { hacerScrollUnlock(); })}));
    }
}

// ---- taps and lifecycle -----------------------------------------------------------------------------------

void Levelsv2::onClickNivel(engine::Node* sender) {
    if (saliendo) return;
    const int id = Variables::LEVELS_ELIXIR_CLICKADO;
    // The cell that was tapped; a call from elsewhere looks the level up.
    auto* celda = dynamic_cast<LevelButton*>(sender);
    if (!celda || celda->getId() != id) celda = getCelda(id);
    if (!isDesbloqueado(id)) {
        if (celda) {
            celda->runAction(engine::Sequence::create({engine::RotateTo::create(0.25f, 10.f),
                                                       engine::RotateTo::create(0.25f, -10.f),
                                                       engine::RotateTo::create(0.25f, 0.f)}));
        }
        return;
    }
    const int escena = escenaDeTipo(celda ? celda->getTipo() : 0);
    if (escena == 0) return;
    Variables::CURRENT_SCENE = escena;
    engine::Audio::instance().playEffect(SOUND_SELECT);
    const LevelEntry* kind = level_table::byNumber(escena);
    if (engine::Scene* next = kind ? kind->create(*kind) : nullptr) {
        saliendo = true;
        engine::Director::getInstance()->replaceSceneWithFade(next, FADE_SECONDS);
    }
}

void Levelsv2::Back(engine::Node* sender) {
    if (saliendo) return;
    LevelsBase::Back(sender);
}

void Levelsv2::onKeyReleased(engine::KeyCode key) { (void)key; }

void Levelsv2::draw(engine::Renderer& renderer, const engine::DrawContext& self) {
    // The background picture is scaled to cover the screen: while it is shown whole and opaque
    // over the backdrop, filling the backdrop first would only be painted over.
    if (self.opacity >= 1.f && fondo && fondo->isVisible() && fondo->getRotation() == 0.f && fondo->getOpacity() == 255 &&
        fondo->getColor() == engine::Color3B(255, 255, 255) && fondo->getTexture() && fondo->getTexture()->isOpaque()) {
        const engine::Rect box = fondo->getBoundingBox();
        const engine::Size s = getContentSize();
        if (box.minX() <= 0.f && box.minY() <= 0.f && box.maxX() >= s.width && box.maxY() >= s.height) return;
    }
    LevelsBase::draw(renderer, self);
}

void Levelsv2::onEnterTransitionDidFinish() {
    LevelsBase::onEnterTransitionDidFinish();
    AdHelper::getInstance()->showBanner();
}

void Levelsv2::onExitTransitionDidStart() {
    saliendo = true;
    unscheduleAllCallbacks();
    stopAllActions();
    LevelsBase::onExitTransitionDidStart();
}

void Levelsv2::onExit() {
    setKeypadEnabled(false);
    LevelsBase::onExit();
}

void installElixirMap() { LevelSelectors::setElixirMap([] { return Levelsv2::scene(); }); }
