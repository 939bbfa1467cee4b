/*
 * Shows a fruit equation on a panel that can be zoomed and offers four text answers on wooden
 * buttons. init prepares the background and the hidden shade; once the entry transition ends, the
 * row is read into respuestas_ and correcta_, and crearEscena builds the panel, picture and solve
 * button. From there the base class runs the answer panel and calls the overrides here for images,
 * labels, height limit and shade. Of the two zoom flags, zoomed_ picks the direction and zooming_
 * blocks a new zoom until the running one ends.
 */
#include "source/puzzles/quiz/frutas/frutas_scene.h"

#include <cstdio>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"

engine::Scene* FrutasScene::scene() {
    engine::Scene* s = engine::Scene::create();
    FrutasScene* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

// The object starts with one reference: a failed init releases it, a good one hands it to the
// autorelease pool, so the caller must give it a parent or retain it.
FrutasScene* FrutasScene::create() {
    auto* p = new FrutasScene();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

// A new scene can take instance_ before the old one is destroyed, so only the current holder may
// clear it.
FrutasScene::~FrutasScene() {
    if (instance_ == this) instance_ = nullptr;
}

bool FrutasScene::init() {
    if (!initQuiz(ESCENA_FRUTAS, quiz::Tipo::Frutas, "FrutasScene")) return false;
    instance_ = this;
    zoomed_ = false;
    zooming_ = false;
    respondido_ = false;
    ponerFondo("frutas/background.png", Z_FONDO);
    // The alpha of 200 is overridden by opacity 0 below, so the layer starts unseen until sombra
    // fades it in.
    sombra_ = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 200), visibleSize.width, visibleSize.height);
    if (sombra_) {
        sombra_->setPosition(engine::Vec2(0.f, 0.f));
        sombra_->setOpacity(0);
        addChild(sombra_, Z_SOMBRA);
    }
    return true;
}

void FrutasScene::onEnterTransitionDidFinish() {
    if (leerNivel()) {
        // prueba_ must be set before crearEscena, which builds the picture's path from it.
        prueba_ = quiz::aEntero(nivel_.textonivel);
        respuestas_ = quiz::respuestasFrutas(nivel_.pattern, nivel_.solucion);
        correcta_ = respuestas_.correcta;
        if (respuestas_.incompleto)
            std::fprintf(stderr, "FrutasScene: level %i has fewer than four answers: '%s'\n", idNivel_,
                         nivel_.pattern.c_str());
        crearEscena();
        cargarRecompensa(engine::Vec2(0.08f * visibleSize.width, 0.7f * visibleSize.height), 2);
    }
    // Counted after leerNivel, so the row just read holds the attempts from before this visit; it
    // is counted even when no row could be read.
    LogicSQLHelper::getInstance()->sumarIntentoSQL(idNivel_);
    QuizPanelScene::onEnterTransitionDidFinish();
}

void FrutasScene::crearEscena() {
    panelPuzzle_ = engine::Sprite::create("frutas/panel.png");
    if (panelPuzzle_) {
        const engine::Size p = panelPuzzle_->getContentSize();
        // The panel's top edge meets the top of the screen. The zoom button and the picture are
        // its children, placed in panel coordinates, so they move and scale with it.
        panelPuzzle_->setPosition(engine::Vec2(0.5f * visibleSize.width, visibleSize.height - 0.5f * p.height));
        addChild(panelPuzzle_, Z_PANEL_PUZZLE);
        botonZoom_ = Boton::createBoton(this, &FrutasScene::zoom, IMAGE_ZOOM);
        if (botonZoom_) {
            const engine::Size z = botonZoom_->getContentSize();
            botonZoom_->setSound(SOUND_ZOOM);
            botonZoom_->setPosition(engine::Vec2(p.width - 0.5f * z.width, p.height - 0.5f * z.height));
            panelPuzzle_->addChild(botonZoom_, 2);
        }
        char ruta[64];
        std::snprintf(ruta, sizeof ruta, "frutas/pruebas/%i.png", prueba_);
        imagenPrueba_ = engine::Sprite::create(ruta);
        if (imagenPrueba_) {
            // The 0.6 is used again in techoRespuestas; the two must change together.
            imagenPrueba_->setPosition(engine::Vec2(0.5f * p.width, 0.6f * p.height));
            panelPuzzle_->addChild(imagenPrueba_, 1);
        }
    }
    botonResolver_ = crearBotonResolver("frutas/solve_button.png",
                                        LanguageManager::getInstance()->getStringForKey("SOLVE_BUTTON", "SOLVE_BUTTON"));
    if (botonResolver_) addChild(botonResolver_, Z_RESOLVER);
}

const char* FrutasScene::imagenBoton(int n) const {
    (void)n;
    return "frutas/boton_madera.png";
}

void FrutasScene::decorarBoton(Boton* boton, int n) {
    // respuestas_ is empty until a row has been read; the size check then gives a blank label
    // instead of indexing past the end.
    const std::string& texto = respuestas_.textos.size() == 4 ? respuestas_.textos[static_cast<size_t>(n - 1)] : "";
    const engine::Size b = boton->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(texto, GetFont(), 60.f, b, engine::TextHAlign::Center,
                                                        engine::TextVAlign::Center);
    if (!label) return;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label->setOverflow(engine::LabelOverflow::Shrink);
    label->setPosition(engine::Vec2(0.5f * b.width, 0.5f * b.height));
    label->setTag(TAG_LABEL);
    boton->addChild(label, 2);
}

float FrutasScene::techoRespuestas() const {
    if (!panelPuzzle_ || !imagenPrueba_) return QuizPanelScene::techoRespuestas();
    // Where the picture rests on the unzoomed panel, wherever a zoom has taken it.
    const engine::Size p = panelPuzzle_->getContentSize();
    const float fondoPanel = visibleSize.height - p.height;
    // With a screen 1000 high, a panel of 500 and a picture of 300, this gives 500 + 300 - 150 =
    // 650.
    return fondoPanel + 0.6f * p.height - 0.5f * imagenPrueba_->getContentSize().height * imagenPrueba_->getScaleY();
}

void FrutasScene::sombra(bool mostrar) {
    if (!sombra_) return;
    // A fade still running the other way would fight the new one over the opacity, so it is
    // stopped first.
    sombra_->stopAllActions();
    sombra_->runAction(engine::FadeTo::create(SLIDE, mostrar ? 200 : 0));
}

// Replaces the base version, which fades the button's children along with it. The label is found
// by the tag decorarBoton gave it.
void FrutasScene::apagarRespuesta(Boton* boton) {
    // The text goes at once; the wood fades.
    if (engine::Node* label = boton->getChildByTag(TAG_LABEL)) label->setVisible(false);
    boton->runAction(engine::FadeOut::create(HINT_STEP));
}

bool FrutasScene::primeraVictoria() { return abrirRuleta(estrellas, false); }

std::string FrutasScene::textoFallo() const {
    return LanguageManager::getInstance()->getStringForKey("FrutasScene_GAMEOVER", "Sorry, you choosed a incorrect answer");
}

void FrutasScene::Help(engine::Node* sender) {
    textoHelp =
        LanguageManager::getInstance()->getStringForKey("HELP_FRUTAS", "Click solve button and choose the right answer!");
    BaseScene::Help(sender);
}

// ---- the zoom -------------------------------------------------------------------------------------------

void FrutasScene::zoom(engine::Node* sender) {
    (void)sender;
    // A second tap during the animation would start rival moves on the same nodes and flip zoomed_
    // too early.
    if (zooming_ || !panelPuzzle_) return;
    zooming_ = true;
    const engine::Size p = panelPuzzle_->getContentSize();
    const engine::Size z = botonZoom_ ? botonZoom_->getContentSize() : engine::Size(0.f, 0.f);
    // Appended to the scaling only; the move runs beside it for the same ZOOM_TIME, so both are
    // over when zoomStop clears the flag.
    auto fin = engine::CallFunc::create([this] { zoomStop(); });
    if (!zoomed_) {
        // The panel grows to the full screen width: one 800 wide on a screen of 1200 scales to
        // 1.5.
        panelPuzzle_->runAction(
            engine::Sequence::create({engine::ScaleTo::create(ZOOM_TIME, visibleSize.width / p.width), fin}));
        panelPuzzle_->runAction(
            engine::MoveTo::create(ZOOM_TIME, engine::Vec2(0.5f * visibleSize.width, 0.5f * visibleSize.height)));
        if (botonZoom_) {
            botonZoom_->setTexture(IMAGE_ZOOM_LESS);
            // Half the panel's height falls on the screen's centre line once the panel is centred,
            // so the button stays in view even if the enlarged panel is taller than the screen.
            botonZoom_->runAction(engine::MoveTo::create(ZOOM_TIME, engine::Vec2(p.width - 0.5f * z.width, 0.5f * p.height)));
            botonZoom_->runAction(engine::ScaleTo::create(ZOOM_TIME, 0.5f));
        }
        if (botonResolver_)
            botonResolver_->runAction(engine::MoveTo::create(
                0.1f, engine::Vec2(0.5f * visibleSize.width, -botonResolver_->getContentSize().height)));
    } else {
        panelPuzzle_->runAction(engine::Sequence::create({engine::ScaleTo::create(ZOOM_TIME, 1.f), fin}));
        panelPuzzle_->runAction(
            engine::MoveTo::create(ZOOM_TIME, engine::Vec2(0.5f * visibleSize.width, visibleSize.height - 0.5f * p.height)));
        if (botonZoom_) {
            botonZoom_->setTexture(IMAGE_ZOOM);
            botonZoom_->runAction(
                engine::MoveTo::create(ZOOM_TIME, engine::Vec2(p.width - 0.5f * z.width, p.height - 0.5f * z.height)));
            botonZoom_->runAction(engine::ScaleTo::create(ZOOM_TIME, 1.f));
        }
        if (botonResolver_)
            botonResolver_->runAction(
                engine::MoveTo::create(0.1f, engine::Vec2(0.5f * visibleSize.width, 0.25f * visibleSize.height)));
    }
    // Flipped as the animation starts, so estaZoom tells the state being moved to, not the one on
    // screen.
    zoomed_ = !zoomed_;
}

void FrutasScene::zoomStop() { zooming_ = false; }
