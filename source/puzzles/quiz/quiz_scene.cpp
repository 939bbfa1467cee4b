/*
 * Builds the parts the quiz kinds have in common: set-up, the level's row, the background, the
 * reward display with its countdown, and the way to the prize wheel. A kind's init has to call
 * initQuiz first, because it sets the id that leerNivel queries and the kind that both the passed
 * flag and the reward rules depend on. cargarRecompensa then turns the row into a display and,
 * when the rules say so, starts countDown, which lowers the star count and fades icons found by
 * tag. abrirRuleta later hands that star count to the wheel, so whatever the last tick stored is
 * what the player spins for.
 */
#include "source/puzzles/quiz/quiz_scene.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions.h"
#include "engine/director.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/sqlite_helper.h"
#include "source/app/variables.h"
#include "source/framework/layer_block.h"
#include "source/framework/puzzle_layout.h"
#include "source/menus/layer_ganar_item.h"
#include "source/puzzles/quiz/frutas/frutas_scene.h"
#include "source/puzzles/quiz/psico/psico_scene.h"
#include "source/puzzles/quiz/series/series_scene.h"

const char* QuizScene::nombreQuiz(int escena) {
    switch (escena) {
        case ESCENA_SERIES: return "SeriesScene";
        case ESCENA_PSICO: return "PsicoScene";
        case ESCENA_FRUTAS: return "FrutasScene";
        default: return "";
    }
}

// Returns null for an unknown number, and Retry relies on that to stay on the current scene
// instead of replacing it with nothing.
engine::Scene* QuizScene::scene(int escena) {
    switch (escena) {
        case ESCENA_SERIES: return SeriesScene::scene();
        case ESCENA_PSICO: return PsicoScene::scene();
        case ESCENA_FRUTAS: return FrutasScene::scene();
        default: return nullptr;
    }
}

bool QuizScene::initQuiz(int escena, quiz::Tipo tipo, const char* nombre) {
    // A quiz screen is stacked in height (buttons, picture, keypad or solve button), and the
    // height is always 640 points: its pictures keep their design size on a wider screen, where
    // growing with the width would pile them onto each other, and shrink with a narrower one.
    engine::Director* director = engine::Director::getInstance();
    const float ancho = director->getVisibleSize().width;
    // The factor is 1 at the design width or wider and rises below it: a visible width of 0.8
    // design widths gives 1.25, which draws the pictures at 80% of their size. The test on ancho
    // avoids a division by zero.
    if (ancho > 0.f) director->setContentScaleFactor(layout::kDesignWidth / std::min(ancho, layout::kDesignWidth));
    setLevelNumber(escena);  // the base keys the hint and its records by the kind's number
    if (!BaseScene::init()) return false;
    escena_ = escena;
    tipo_ = tipo;
    nombreEscena = nombre;
    tipoNivel = ELIXIR;
    mostrarCompartir = true;
    cuentaAtras_ = false;
    // The chosen level is copied here, so the query, the attempt count and the pending result all
    // use the same id even if the global changes while the scene is open.
    idNivel_ = Variables::LEVELS_ELIXIR_CLICKADO;
    return true;
}

bool QuizScene::leerNivel() {
    // Starting from an empty row matters: when the query finds nothing the callback does not run,
    // and encontrado has to be false then.
    nivel_ = quiz::Nivel();
    // The fixed text takes 36 characters and an int at most 11, so 96 bytes hold the query and its
    // terminator with room to spare.
    char sql[96];
    std::snprintf(sql, sizeof sql, "SELECT * from niveles where idnivel=%i", idNivel_);
    SQLiteHelper::execute(sql, [this](const SQLRow& row) {
        nivel_.encontrado = true;
        nivel_.idnivel = row.integer("idnivel");
        nivel_.textonivel = row.text("textonivel");
        nivel_.solucion = row.text("solucion");
        nivel_.pattern = row.text("pattern");
        nivel_.superado = row.integer("superado");
        nivel_.estrellas = row.integer("estrellas");
        nivel_.intentos = row.integer("intentos");
        return 0;
    });
    // Fruit levels count as passed at exactly 1, the other kinds at any non-zero value: a superado
    // of 2 is passed for a series but not for a fruit level. This flag decides later whether a win
    // opens the wheel.
    superadoAntes_ = tipo_ == quiz::Tipo::Frutas ? nivel_.superado == 1 : nivel_.superado != 0;
    return nivel_.encontrado;
}

engine::Sprite* QuizScene::ponerFondo(const char* imagen, int z) {
    engine::Sprite* fondo = engine::Sprite::create(imagen);
    if (!fondo) return nullptr;
    const engine::Size s = fondo->getContentSize();
    fondo->setPosition(engine::Vec2(0.5f * visibleSize.width, 0.5f * visibleSize.height));
    // The larger ratio covers the area, cropping the other direction: a 1000x500 picture on an
    // 800x600 area has ratios 0.8 and 1.2, takes 1.2 and becomes 1200x600. A picture without size
    // keeps its scale, as the division would fail.
    if (s.width > 0.f && s.height > 0.f)
        fondo->setScale(std::max(visibleSize.width / s.width, visibleSize.height / s.height));
    addChild(fondo, z);
    return fondo;
}

// ---- the reward display -------------------------------------------------------------------------

void QuizScene::cargarRecompensa(const engine::Vec2& donde, int zFondo) {
    const quiz::Recompensa r = quiz::recompensaInicial(tipo_, nivel_);
    // Set before any early return, so the scene has its reward count even when no display is
    // built.
    setStars(r.cuenta);
    if (!r.mostrar) return;
    recompensa_ = engine::Sprite::create(IMAGE_BACK);
    if (!recompensa_) return;
    recompensa_->setScale(ESCALA_RECOMPENSA);
    addChild(recompensa_, zFondo);
    dibujarIconos(r.iconos);
    recompensa_->setPosition(donde);
    // Needs both the icons and the final position in place: it finds the signs by tag and measures
    // them from where the display stands.
    meterSignos();
    // Leaving here also skips the countdown below, so a reward that ticks must have its ring flag
    // set too.
    if (!r.anillo) return;
    if (engine::Sprite* energia = engine::Sprite::create(IMAGE_RING)) {
        anillo_ = engine::ProgressTimer::create(energia);
        if (anillo_) {
            anillo_->setType(engine::ProgressType::Radial);
            // Inside the display, under its x2 / x3 signs: near the screen's edge the signs move
            // in over the ring, and a ring drawn above them would hide half of the "3".
            const engine::Size b = recompensa_->getContentSize();
            anillo_->setPosition(engine::Vec2(0.5f * b.width, 0.5f * b.height));
            anillo_->setPercentage(r.anilloLleno ? 100.f : 0.f);
            recompensa_->addChild(anillo_, 1);
        }
    }
    // Outside the ring's own block on purpose of order: the clock still runs when the ring's
    // picture could not be created, and countDown checks anillo_ for that case.
    if (r.cuentaAtras) {
        reloj_.empezar(r.cuenta);
        cuentaAtras_ = true;
        schedule(ENGINE_SELECTOR(QuizScene::countDown), 1.f);
    }
}

void QuizScene::meterSignos() {
    if (!recompensa_) return;
    // The x2 / x3 signs stand on the display's left edge; near the screen's edge they move in
    // over the ring just enough to stay whole.
    const float escala = recompensa_->getScaleX();
    const float izquierdaDisplay =
        recompensa_->getPositionX() - escala * recompensa_->getAnchorPoint().x * recompensa_->getContentSize().width;
    for (int tag : {TAG_X2, TAG_X3}) {
        engine::Node* signo = recompensa_->getChildByTag(tag);
        if (!signo || escala <= 0.f) continue;
        // The sign's box is in the display's unscaled coordinates, so it is scaled to the scene
        // before comparing, and the shift is divided by the scale on the way back. With the
        // display's edge at 10, scale 0.7 and a sign starting at -20, the sign begins at -4; it
        // lacks 8 points to the margin of 4 and moves 8 / 0.7, about 11.4, inside the display.
        const float izquierda = izquierdaDisplay + escala * signo->getBoundingBox().minX();
        if (izquierda < MARGEN_RECOMPENSA)
            signo->setPositionX(signo->getPositionX() + (MARGEN_RECOMPENSA - izquierda) / escala);
    }
}

void QuizScene::dibujarIconos(int cuenta) {
    if (!recompensa_ || cuenta < 1) return;
    const engine::Size b = recompensa_->getContentSize();
    // x and y are fractions of the display's size; tag 0 marks an icon that countDown does not
    // need to find.
    struct Icono {
        float x, y, escala, giro;
        int tag;
    };
    auto poner = [this, &b](const Icono& i) {
        engine::Sprite* s = engine::Sprite::create(IMAGE_ELIXIR);
        if (!s) return;
        s->setPosition(engine::Vec2(i.x * b.width, i.y * b.height));
        s->setScale(i.escala);
        s->setRotation(i.giro);
        if (i.tag) s->setTag(i.tag);
        recompensa_->addChild(s, 1);
    };
    auto signo = [this, &b](const char* imagen, int tag, bool visible) {
        engine::Sprite* s = engine::Sprite::create(imagen);
        if (!s) return;
        s->setPosition(engine::Vec2(0.f, 0.9f * b.height));
        s->setScale(1.5f);
        s->setTag(tag);
        if (!visible) s->setOpacity(0);
        recompensa_->addChild(s, 2);
    };
    if (cuenta == 1) {
        poner({0.5f, 0.5f, 0.8f, -20.f, 0});
        return;
    }
    // The first icon has no tag because it stays to the end; the second fades at the drop to 2 and
    // the third at the drop to 1.
    poner({0.32f, 0.38f, 0.6f, 40.f, 0});
    poner({0.7f, 0.4f, 0.6f, -40.f, TAG_ICONO_2});
    // Created transparent so that countDown can fade it in once x3 has gone.
    signo(IMAGE_X2, TAG_X2, false);
    if (cuenta >= 3) {
        poner({0.5f, 0.7f, 0.6f, 90.f, TAG_ICONO_3});
        signo(IMAGE_X3, TAG_X3, true);
    }
}

void QuizScene::countDown(float dt) {
    (void)dt;
    if (!cuentaAtras_) return;
    const quiz::RelojRecompensa::Tic t = reloj_.tic();
    // The ring moves for one second, the same as the timer's interval, so consecutive ticks join
    // into a steady motion.
    if (anillo_) anillo_->runAction(engine::ProgressFromTo::create(1.f, t.desde, t.hasta));
    engine::Node* b = recompensa_;
    // Gives null when the display or the tagged part was not created, which is why each use below
    // tests it.
    auto nodo = [b](int tag) { return b ? b->getChildByTag(tag) : nullptr; };
    if (t.a2) {
        if (engine::Node* n = nodo(TAG_ICONO_2)) n->runAction(engine::FadeTo::create(1.f, 0));
        if (engine::Node* n = nodo(TAG_X3))
            n->runAction(engine::Spawn::create({engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.5f, 0.f)}));
        // The 0.7 s wait lets x3 finish its 0.5 s exit before x2 appears in the same place.
        if (engine::Node* n = nodo(TAG_X2))
            n->runAction(engine::Sequence::create({engine::DelayTime::create(0.7f), engine::FadeIn::create(0.8f)}));
    }
    if (t.a1) {
        if (engine::Node* n = nodo(TAG_ICONO_3)) n->runAction(engine::FadeTo::create(1.f, 0));
        if (engine::Node* n = nodo(TAG_X2)) {
            // The fade-in started at the drop to 2 lasts 1.5 s with its wait, so a drop to 1 one
            // tick later would find it still running and fighting the fade-out.
            n->stopAllActions();
            n->runAction(engine::Spawn::create({engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.5f, 0.f)}));
        }
    }
    setStars(reloj_.cuenta());
    if (reloj_.parado()) pararCuentaAtras();
}

// Can be called again without effect. The star count stays at the value of the last tick, which is
// how a right answer fixes the reward.
void QuizScene::pararCuentaAtras() {
    if (!cuentaAtras_) return;
    cuentaAtras_ = false;
    unschedule(ENGINE_SELECTOR(QuizScene::countDown));
}

// ---- the first win ------------------------------------------------------------------------------

bool QuizScene::abrirRuleta(int estrellasPendientes, bool bloquear) {
    // False tells the caller that nothing was stored or opened, so it can go on with the ordinary
    // ending.
    if (!nivel_.encontrado) return false;
    LogicSQLHelper::getInstance()->setAnimacionDesbloqueoPendiente(true, idNivel_, estrellasPendientes);
    if (bloquear) {
        if (LayerBlock* block = LayerBlock::create()) addChild(block, 5);
    }
    // Passes the current star count, not estrellasPendientes, which goes into the pending result
    // stored above.
    LayerGanarItem::mostrar(estrellas);
    return true;
}

// ---- navigation ---------------------------------------------------------------------------------

void QuizScene::Back(engine::Node* sender) { BaseScene::Back(sender); }

// The new scene takes its level from the global again, not from this scene's idNivel_.
void QuizScene::Retry(engine::Node* sender) {
    (void)sender;
    if (engine::Scene* s = scene(escena_)) engine::Director::getInstance()->replaceScene(s);
}
