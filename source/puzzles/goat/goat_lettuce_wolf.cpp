// GoatLettuceWolf: see the header.
#include "source/puzzles/goat/goat_lettuce_wolf.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/framework/layer_hint_ok.h"

namespace {

GoatLettuceWolf* instancia_goat = nullptr;

// The animals' spots, as fractions of the visible size: left bank, then right bank (its mirror).
struct Personaje {
    goat::Pieza pieza;
    float xIzquierda, xDerecha, y;
    const char* imagen;
    int z;
};
constexpr Personaje kPersonajes[] = {
    {goat::Pieza::Cabra, 0.0677083f, 0.9322917f, 0.46875f, "lobocabralechuga/sheep.png", 3},
    {goat::Pieza::Lobo, 0.0729167f, 0.9270833f, 0.265625f, "lobocabralechuga/wolf.png", 10},
    {goat::Pieza::Lechuga, 0.2552083f, 0.7447917f, 0.28125f, "lobocabralechuga/lettuce.png", 6},
};

}  // namespace

GoatLettuceWolf* GoatLettuceWolf::create() { return engine::createAutoreleased<GoatLettuceWolf>(); }

engine::Scene* GoatLettuceWolf::scene() {
    engine::Scene* s = engine::Scene::create();
    GoatLettuceWolf* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

GoatLettuceWolf* GoatLettuceWolf::getInstance() { return instancia_goat; }

GoatLettuceWolf::~GoatLettuceWolf() {
    if (instancia_goat == this) instancia_goat = nullptr;
}

bool GoatLettuceWolf::init() {
    if (!BaseScene::init()) return false;
    instancia_goat = this;
    nombreEscena = NOMBRE;
    tipoNivel = LOGICA;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size vs = director->getVisibleSize();
    fondo = engine::Sprite::create(IMAGE_BACKGROUND);
    if (fondo) {
        const engine::Size cs = fondo->getContentSize();
        if (cs.width > 0.f && cs.height > 0.f) fondo->setScale(std::max(vs.width / cs.width, vs.height / cs.height));
        fondo->setPosition(engine::Vec2(0.5f * vs.width, 0.5f * vs.height));
        addChild(fondo, Z_BACKGROUND);
    }
    director->setContentScaleFactor(960.f / vs.width);
    islas = engine::Sprite::create(IMAGE_ISLANDS);
    if (islas) {
        islas->setPosition(engine::Vec2(0.5f * vs.width, 0.3f * vs.height));
        addChild(islas, Z_ISLANDS);
    }
    crearPersonajes();
    textoHelp = LanguageManager::getInstance()->getStringForKey("HELP_GOAT", "HELP_GOAT");
    return true;
}

void GoatLettuceWolf::onEnterTransitionDidFinish() {
    engine::Audio::instance().playBackgroundMusic(MUSIC, true);
    BaseScene::onEnterTransitionDidFinish();
}

void GoatLettuceWolf::crearPersonajes() {
    // Removing the old pieces stops their jumps and the crossing with them (and its sound).
    for (engine::Node* n : {static_cast<engine::Node*>(barco), static_cast<engine::Node*>(cabra),
                            static_cast<engine::Node*>(lobo), static_cast<engine::Node*>(lechuga)})
        if (n) n->removeFromParent();
    barco = nullptr;
    cabra = lobo = lechuga = nullptr;
    modelo = goat::RiverModel();

    barco = Boat::create();
    if (barco) addChild(barco, Z_BOAT);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    for (const Personaje& p : kPersonajes) {
        Animal* a = Animal::create(p.pieza, engine::Vec2(p.xIzquierda * vs.width, p.y * vs.height),
                                   engine::Vec2(p.xDerecha * vs.width, p.y * vs.height), p.imagen);
        if (!a) continue;
        addChild(a, p.z);
        switch (p.pieza) {
            case goat::Pieza::Cabra: cabra = a; break;
            case goat::Pieza::Lobo: lobo = a; break;
            case goat::Pieza::Lechuga: lechuga = a; break;
        }
    }
}

Animal* GoatLettuceWolf::getAnimal(goat::Pieza pieza) const {
    switch (pieza) {
        case goat::Pieza::Cabra: return cabra;
        case goat::Pieza::Lobo: return lobo;
        case goat::Pieza::Lechuga: return lechuga;
    }
    return nullptr;
}

// ---- moves ------------------------------------------------------------------------------------

void GoatLettuceWolf::tocarAnimal(Animal* animal) {
    if (!animal) return;
    aplicar(modelo.tocarAnimal(animal->getPieza()));
}

void GoatLettuceWolf::clickBoat() { aplicar(modelo.tocarBarca()); }

void GoatLettuceWolf::aplicar(const goat::Cambio& cambio) {
    using Tipo = goat::Cambio::Tipo;
    switch (cambio.tipo) {
        case Tipo::Ninguno: return;
        case Tipo::Rechazo: engine::Audio::instance().playEffect(SOUND_REFUSED); return;
        case Tipo::Subir: {
            Animal* a = getAnimal(cambio.pieza);
            if (!a || !barco) return;
            barco->mountAnimal(a);
            a->subir(barco->getLastSeat());
            return;
        }
        case Tipo::Bajar: {
            Animal* a = getAnimal(cambio.pieza);
            if (!a) return;
            if (barco) barco->unMountAnimal(a);
            a->bajar(cambio.orilla);
            return;
        }
        case Tipo::Cruzar: {
            Animal* pasajero = cambio.pasajero ? getAnimal(*cambio.pasajero) : nullptr;
            if (barco) barco->move(cambio.orilla == goat::Lugar::Izquierda, pasajero);
            return;
        }
    }
}

void GoatLettuceWolf::finSalto(Animal* animal, bool haciaBarca) {
    if (!animal) return;
    modelo.finSalto(animal->getPieza());
    if (haciaBarca && barco && modelo.lugar(animal->getPieza()) == goat::Lugar::Barca) barco->sentarAnimal(animal);
    checkFinish();
}

void GoatLettuceWolf::finCruce() {
    checkFinish();  // the passenger is still aboard
    aplicar(modelo.llegada());
    checkFinish();
}

void GoatLettuceWolf::checkFinish() {
    const goat::Final final = modelo.resultado();
    switch (final) {
        case goat::Final::Jugando: break;
        case goat::Final::Ganado:
            estrellas = 3;
            exito = true;
            break;
        case goat::Final::LoboConCabra:
        case goat::Final::CabraConLechuga:
            textoGameOver = LanguageManager::getInstance()->getStringForKey(goat::RiverModel::claveTexto(final));
            gameOver = true;
            break;
    }
    BaseScene::checkFinish(nullptr);
}

// ---- retry and hint ---------------------------------------------------------------------------

void GoatLettuceWolf::Retry(engine::Node* sender) {
    (void)sender;
    if (engine::Scene* s = scene()) engine::Director::getInstance()->replaceSceneWithFade(s, FADE_SECONDS);
}

void GoatLettuceWolf::HintCallback(bool accepted) {
    BaseScene::HintCallback(accepted);
    if (!accepted || !pistaConcedida()) return;
    crearPersonajes();
    pasoHint = 1;
    enHint = true;
    LayerHintOk::mostrar(true);
    // One timer, rescheduled rather than added: a script still pending is replaced, never doubled.
    selectorHint = ENGINE_SELECTOR(GoatLettuceWolf::tickGuion);
    schedule(selectorHint, HINT_STEP_SECONDS);
}

void GoatLettuceWolf::tickGuion(float dt) {
    (void)dt;
    HintStart(nullptr);
}

void GoatLettuceWolf::HintStart(engine::Node* sender) {
    (void)sender;
    if (pasoHint >= 1 && pasoHint <= goat::NUM_PASOS_HINT) {
        const goat::PasoHint& paso = goat::RiverModel::pasosHint()[static_cast<std::size_t>(pasoHint - 1)];
        if (paso.toque == goat::PasoHint::Toque::Barca) {
            clickBoat();
        } else if (Animal* a = getAnimal(paso.pieza)) {
            a->click(nullptr);
        }
    }
    // The tick after the last step (or any tick outside the script) ends the script.
    if ((pasoHint < 1 || pasoHint > goat::NUM_PASOS_HINT) && selectorHint) unschedule(selectorHint);
    ++pasoHint;
}

void GoatLettuceWolf::HintStop(engine::Node* sender) {
    pasoHint = PASO_HINT_PARADO;
    BaseScene::HintStop(sender);
}

void GoatLettuceWolf::TutorialStart(engine::Node* sender) { (void)sender; }
