/*
 * Shows a picture puzzle with a spider dropping in from above and offers four picture answers on
 * coloured buttons. Unlike the fruit scene, it reads the row, builds the puzzle and loads the
 * reward in init, before the entry transition. prueba_ selects the image folder for the puzzle and
 * its answers, and correcta_ is what the base class compares a pick with. The base class drives
 * the answer panel and calls the overrides here for the buttons, the height limit and the shade.
 */
#include "source/puzzles/quiz/psico/psico_scene.h"

#include <cstdio>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"

engine::Scene* PsicoScene::scene() {
    engine::Scene* s = engine::Scene::create();
    PsicoScene* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

PsicoScene* PsicoScene::create() {
    auto* p = new PsicoScene();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Another scene may already have replaced instance_, so it is cleared only if it still points
// here.
PsicoScene::~PsicoScene() {
    if (instance_ == this) instance_ = nullptr;
}

bool PsicoScene::init() {
    if (!initQuiz(ESCENA_PSICO, quiz::Tipo::Psico, "PsicoScene")) return false;
    instance_ = this;
    respondido_ = false;
    if (engine::Sprite* fondo = ponerFondo("psico/background.png", Z_FONDO)) {
        oscuro_ = engine::Sprite::create("psico/background_black.png");
        if (oscuro_) {
            // The dark picture copies the background's position and scale so that it covers it
            // exactly; at opacity 0 it waits for sombra. Without a background there is none, and
            // sombra does nothing.
            oscuro_->setPosition(fondo->getPosition());
            oscuro_->setScale(fondo->getScaleX());
            oscuro_->setOpacity(0);
            addChild(oscuro_, Z_OSCURO);
        }
    }
    // Both values must be set before use: prueba_ forms the paths in crearEscena and decorarBoton.
    // Without a row correcta_ stays 0, which no button matches, and no solve button is made.
    if (leerNivel()) {
        prueba_ = quiz::aEntero(nivel_.textonivel);
        correcta_ = quiz::respuestaPsico(nivel_.solucion);
        crearEscena();
    }
    cargarRecompensa(engine::Vec2(0.08f * visibleSize.width, 0.7f * visibleSize.height), 1);
    LogicSQLHelper::getInstance()->sumarIntentoSQL(idNivel_);
    return true;
}

void PsicoScene::onEnterTransitionDidFinish() {
    // init has already counted once, so a visit that gets this far adds 2.
    LogicSQLHelper::getInstance()->sumarIntentoSQL(idNivel_);
    QuizPanelScene::onEnterTransitionDidFinish();
}

void PsicoScene::crearEscena() {
    botonResolver_ = crearBotonResolver("psico/solve_button.png",
                                        LanguageManager::getInstance()->getStringForKey("PSICOSCENE_BUTTON", "PSICOSCENE_BUTTON"));
    if (botonResolver_) addChild(botonResolver_, Z_PRUEBA + 1);

    char ruta[96];
    std::snprintf(ruta, sizeof ruta, "psico/pruebas/%i/prueba%i.png", prueba_, prueba_);
    imagenPrueba_ = engine::Sprite::create(ruta);
    if (imagenPrueba_) {
        imagenPrueba_->setPosition(engine::Vec2(0.5f * visibleSize.width, 0.6f * visibleSize.height));
        addChild(imagenPrueba_, Z_PRUEBA);
    }

    arana_ = engine::Sprite::create("psico/arana.png");
    if (arana_) {
        const float h = arana_->getContentSize().height;
        // An even draw puts the spider to the right or the left of the middle.
        const float x = (getFloat(0.f, 1.f) < 0.5f ? 0.7f : 0.25f) * visibleSize.width;
        arana_->setPosition(engine::Vec2(x, visibleSize.height + 0.5f * h));
        // It starts just above the top edge and drops 0.7 of its height: with h 200 on a screen of
        // 1000 its centre goes from 1100 to 960, leaving 140 of it in view.
        arana_->runAction(engine::MoveBy::create(SPIDER_DROP, engine::Vec2(0.f, -0.7f * h)));
        addChild(arana_, Z_PRUEBA);
    }
}

const char* PsicoScene::imagenBoton(int n) const {
    switch (n) {
        case 1: return "psico/button_psico_verde.png";
        case 2: return "psico/button_psico_naranja.png";
        case 3: return "psico/button_psico_azul.png";
        // Answer 4 lands here, as would a number out of range, so the result is never null.
        default: return "psico/button_psico_morado.png";
    }
}

void PsicoScene::decorarBoton(Boton* boton, int n) {
    char ruta[96];
    switch (n) {
        case 1: std::snprintf(ruta, sizeof ruta, "psico/pruebas/%i/%i_opcion1.png", prueba_, prueba_); break;
        case 2: std::snprintf(ruta, sizeof ruta, "psico/pruebas/%i/%i_opcion2.png", prueba_, prueba_); break;
        case 3: std::snprintf(ruta, sizeof ruta, "psico/pruebas/%i/%i_opcion3.png", prueba_, prueba_); break;
        case 4: std::snprintf(ruta, sizeof ruta, "psico/pruebas/%i/%i_opcion4.png", prueba_, prueba_); break;
        default: return;
    }
    // If the picture can't be loaded the button stays bare but can still be picked.
    if (engine::Sprite* dibujo = engine::Sprite::create(ruta)) {
        const engine::Size b = boton->getContentSize();
        dibujo->setPosition(engine::Vec2(0.5f * b.width, 0.5f * b.height));
        boton->addChild(dibujo, 1);
    }
}

float PsicoScene::techoRespuestas() const {
    if (!imagenPrueba_) return QuizPanelScene::techoRespuestas();
    // The picture is a direct child of the scene, so its box is already in scene coordinates:
    // centred at 600 and 400 high, it ends at 400.
    return imagenPrueba_->getBoundingBox().minY();
}

void PsicoScene::sombra(bool mostrar) {
    if (!oscuro_) return;
    oscuro_->stopAllActions();
    // The casts give both branches one type, which the conditional operator needs.
    oscuro_->runAction(mostrar ? static_cast<engine::Action*>(engine::FadeIn::create(SLIDE))
                               : static_cast<engine::Action*>(engine::FadeOut::create(SLIDE)));
}

bool PsicoScene::primeraVictoria() { return abrirRuleta(1, true); }

std::string PsicoScene::textoFallo() const {
    return LanguageManager::getInstance()->getStringForKey("PSICOSCENE_GAMEOVER", "Sorry, you choosed a incorrect answer");
}

void PsicoScene::Help(engine::Node* sender) {
    textoHelp = LanguageManager::getInstance()->getStringForKey("PSICOSCENE_HELP",
                                                               "Click solve button and choose the right answer!");
    BaseScene::Help(sender);
}
