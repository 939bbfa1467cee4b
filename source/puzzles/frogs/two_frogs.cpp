// TwoFrogs: see the header for the flow and the decisions.
#include "source/puzzles/frogs/two_frogs.h"

#include <algorithm>
#include <cstddef>

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_hint_ok.h"

engine::Scene* TwoFrogs::scene() {
    engine::Scene* s = engine::Scene::create();
    TwoFrogs* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

TwoFrogs* TwoFrogs::create() { return engine::createAutoreleased<TwoFrogs>(); }

TwoFrogs::~TwoFrogs() {
    if (instancia_frogs2 == this) instancia_frogs2 = nullptr;
}

bool TwoFrogs::init() {
    if (!BaseScene::init()) return false;
    instancia_frogs2 = this;
    nombreEscena = NOMBRE;
    tipoNivel = LOGICA;

    // The pond covers the screen: centred, scaled by the larger ratio, cropped on the other axis.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    fondo = engine::Sprite::create(FONDO);
    if (fondo) {
        const engine::Size fs = fondo->getContentSize();
        if (fs.width > 0.f && fs.height > 0.f)
            fondo->setScale(std::max(vs.width / fs.width, vs.height / fs.height));
        fondo->setPosition(engine::Vec2(origin.x + 0.5f * vs.width, origin.y + 0.5f * vs.height));
        addChild(fondo, Z_FONDO);
    }
    // Pieces keep their share of the screen width on every screen.
    director->setContentScaleFactor(960.f / vs.width);

    colocarRanas();

    LanguageManager* texts = LanguageManager::getInstance();
    textoExito = texts->getStringForKey("SUCCESS_MESSAGE", "SUCCESS_MESSAGE");
    textoHelp = texts->getStringForKey("HELP_TWO_FROGS");
    mostrarRetry = true;
    return true;
}

void TwoFrogs::onEnterTransitionDidFinish() {
    engine::Audio::instance().playBackgroundMusic(MUSICA, true);
    BaseScene::onEnterTransitionDidFinish();
}

void TwoFrogs::colocarRanas() {
    for (Frogtwo*& rana : ranas) {
        if (rana) rana->removeFromParent();
        rana = nullptr;
    }
    modelo.reset();
    ranas.assign(static_cast<std::size_t>(modelo.stoneCount()), nullptr);
    // Created in this order: the greens on 0 and 1, then the browns on 3 and 4.
    for (int piedra = 0; piedra < modelo.stoneCount(); ++piedra) {
        const int nombre = modelo.frogAt(piedra);
        if (nombre == FrogsModel::NONE) continue;
        const bool verde = modelo.isGreen(nombre);
        Frogtwo* rana = Frogtwo::create(verde ? IMAGEN_VERDE : IMAGEN_MARRON, verde, piedra);
        if (!rana) continue;
        addChild(rana, Z_RANAS);
        ranas[static_cast<std::size_t>(nombre)] = rana;
    }
}

Frogtwo* TwoFrogs::getRana(int nombre) const {
    if (nombre < 0 || nombre >= static_cast<int>(ranas.size())) return nullptr;
    return ranas[static_cast<std::size_t>(nombre)];
}

void TwoFrogs::tapFrog(int nombre) {
    if (Frogtwo* rana = getRana(nombre)) rana->moveToStone(nullptr);
}

void TwoFrogs::moverRana(Frogtwo* rana) {
    if (!rana || getRana(rana->getNombre()) != rana) return;
    const FrogMove m = modelo.apply(rana->getNombre());
    if (!m.allowed()) return;  // refused silently: the button's own sound was all
    rana->saltarA(m.to);
}

void TwoFrogs::checkFinish() {
    if (!modelo.isSettled()) return;
    if (modelo.isSolved()) exito = true;
    BaseScene::checkFinish(nullptr);
}

void TwoFrogs::Retry(engine::Node* sender) {
    (void)sender;
    if (engine::Scene* next = scene())
        engine::Director::getInstance()->replaceSceneWithFade(next, RETRY_FADE_SECONDS);
}

// ---- hint -------------------------------------------------------------------------------------

void TwoFrogs::HintCallback(bool accepted) {
    BaseScene::HintCallback(accepted);
    if (!accepted || !pistaConcedida()) return;
    pararGuion();
    colocarRanas();
    pasoHint = 1;
    enHint = true;
    LayerHintOk::mostrar(true);
    selectorHint = ENGINE_SELECTOR(TwoFrogs::tickGuion);
    schedule(selectorHint, HINT_STEP_SECONDS);
}

void TwoFrogs::pararGuion() {
    if (selectorHint) unschedule(selectorHint);
    selectorHint = nullptr;
}

void TwoFrogs::tickGuion(float dt) {
    (void)dt;
    HintStart(nullptr);
}

void TwoFrogs::HintStart(engine::Node* sender) {
    (void)sender;
    const std::vector<int>& steps = FrogsModel::twoFrogsHintSteps();
    const int count = static_cast<int>(steps.size());
    if (pasoHint < 1 || pasoHint > count) {
        // Past the last step (or cancelled): the script is over. The notice stays until the
        // player closes it.
        pararGuion();
        return;
    }
    const int nombre = steps[static_cast<std::size_t>(pasoHint - 1)];
    ++pasoHint;
    tapFrog(nombre);
}
