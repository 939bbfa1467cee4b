/*
 * Runs the number series puzzle, from building the board and keypad to judging the typed number.
 * Key presses edit tecleado_, and each change is copied to the answer label; ok compares its
 * number with solucion_, which init took from the row. A right answer sets resuelto_, which shuts
 * off typing, deleting and zooming, stops the countdown and leads to checkFinish after a delay. A
 * wrong one charges the shared clock and leaves the typed digits in place. The controls have to
 * exist before the row is read, since the series text goes straight into a label on the board.
 */
#include "source/puzzles/quiz/series/series_scene.h"

#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "source/app/ad_helper.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/layer_block.h"

engine::Scene* SeriesScene::scene() {
    engine::Scene* s = engine::Scene::create();
    SeriesScene* layer = create();
    if (!s || !layer) return nullptr;
    s->addChild(layer);
    return s;
}

// A failed init drops the object at once; a good one goes to the autorelease pool, so the caller
// has to attach it to a parent to keep it.
SeriesScene* SeriesScene::create() {
    auto* p = new SeriesScene();
    if (!p->init()) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

SeriesScene::~SeriesScene() {
    // On Retry the new scene is built, and registers itself, before the old one is destroyed.
    // Without this test the old destructor would wipe the new scene's pointer.
    if (instance_ == this) instance_ = nullptr;
}

bool SeriesScene::init() {
    if (!initQuiz(ESCENA_SERIES, quiz::Tipo::Series, "SeriesScene")) return false;
    instance_ = this;
    zoomed_ = false;
    ponerFondo("series/background.png", 0);
    crearControles();
    if (leerNivel()) {
        // Stored as a number so that ok compares values, not text: a stored "012" is matched by a
        // typed 12.
        solucion_ = quiz::aEntero(nivel_.solucion);
        if (labelSerie_) labelSerie_->setString(nivel_.textonivel);
        cargarRecompensa(engine::Vec2(0.15f * visibleSize.width, 0.7f * visibleSize.height), 1);
    }
    // A missing row does not fail the init; the scene opens with its placeholder and without a
    // reward display.
    return true;
}

void SeriesScene::crearControles() {
    const float vw = visibleSize.width, vh = visibleSize.height;
    // A transparent holder for the board, its text and its zoom button, so that zoom can scale and
    // move them together while the keypad stays where it is.
    contenedor_ = engine::ColorLayer::create(engine::Color4B(0, 0, 0, 0), vw, 0.48f * vh);
    if (contenedor_) {
        contenedor_->setPosition(engine::Vec2(0.f, 0.55f * vh));
        addChild(contenedor_, Z_HOLDER);
        imagen_ = engine::Sprite::create("series/fondo_serie.png");
        if (imagen_) {
            const engine::Size p = imagen_->getContentSize();
            // The holder is 0.48 of the height, so 0.42 of it is about 0.20; with its origin at
            // 0.55 the board's centre lies near 0.75 of the height, about 481 of 640 points.
            imagen_->setPosition(engine::Vec2(0.5f * vw, 0.42f * contenedor_->getContentSize().height));
            contenedor_->addChild(imagen_, 29);
            botonZoom_ = Boton::createBoton(this, &SeriesScene::zoom, IMAGE_ZOOM);
            if (botonZoom_) {
                botonZoom_->setSound(SOUND_ZOOM);
                botonZoom_->setPosition(engine::Vec2(p.width, p.height - 0.5f * botonZoom_->getContentSize().height));
                imagen_->addChild(botonZoom_, 5);
            }
            labelSerie_ = engine::Label::createWithTTF(PLACEHOLDER, FONT, 65.f,
                                                       engine::Size(0.85f * p.width, 0.4f * p.height),
                                                       engine::TextHAlign::Center, engine::TextVAlign::Center);
            if (labelSerie_) {
                // A long series is made smaller to fit the box of 85% by 40% of the board instead
                // of running over its edges.
                labelSerie_->setOverflow(engine::LabelOverflow::Shrink);
                labelSerie_->enableOutline(engine::Color4B(76, 58, 8, 255), 4);
                labelSerie_->setPosition(engine::Vec2(0.5f * p.width, 0.5f * p.height));
                imagen_->addChild(labelSerie_, 4);
            }
        }
    }

    const float xs[5] = {0.087f, 0.227f, 0.367f, 0.507f, 0.647f};
    for (int d = 0; d <= 9; ++d) {
        // Digits 1..5 on the upper row, 6..9 and 0 on the lower one.
        const int indice = d == 0 ? 9 : d - 1;
        // The remainder picks the column and indice < 5 the row: digit 7 has index 6, so column 1
        // (0.227 of the width) on the lower row; digit 0 has index 9 and ends that row at 0.647.
        const float x = xs[indice % 5] * vw;
        const float y = (indice < 5 ? 0.44f : 0.24f) * vh;
        // The last argument is the digit itself, which opcionElegida gets back through
        // LabelButton::CLICKADO.
        LabelButton* b = LabelButton::create(this, &SeriesScene::opcionElegida,
                                             "series/boton_" + std::to_string(d) + ".png", "", d);
        if (!b) continue;
        b->setScale(0.5f);
        b->setSound(SOUND_KEY);
        b->setPosition(engine::Vec2(x, y));
        addChild(b, 2);
        // A key that could not be created leaves its entry null, so getTecla can return null for a
        // valid digit too.
        teclas_[static_cast<size_t>(d)] = b;
    }

    cajaRespuesta_ = engine::Sprite::create("series/fondo_texto.png");
    if (cajaRespuesta_) {
        const engine::Size c = cajaRespuesta_->getContentSize();
        cajaRespuesta_->setPosition(engine::Vec2(0.85f * vw, 0.48f * vh));
        addChild(cajaRespuesta_, 2);
        labelRespuesta_ = engine::Label::createWithTTF(" ", FONT, 50.f, engine::Size(0.8f * c.width, c.height),
                                                       engine::TextHAlign::Right, engine::TextVAlign::Center);
        if (labelRespuesta_) {
            labelRespuesta_->setTextColor(engine::Color4B(0, 0, 0, 255));
            labelRespuesta_->setPosition(cajaRespuesta_->getPosition());
            // Added to the scene and not to the box, so the box's tint and the hint's pulse leave
            // the digits unchanged; the height of 3 keeps them above the box at 2.
            addChild(labelRespuesta_, 3);
        }
    }
    botonOk_ = Boton::createBoton(this, &SeriesScene::ok, "series/ok.png");
    if (botonOk_) {
        botonOk_->setSound(SOUND_ANSWER);
        botonOk_->setPosition(engine::Vec2(0.79f * vw, 0.3f * vh));
        addChild(botonOk_, 2);
    }
    botonBorrar_ = Boton::createBoton(this, &SeriesScene::borrar, "series/delete.png");
    if (botonBorrar_) {
        botonBorrar_->setSound(SOUND_DELETE);
        botonBorrar_->setPosition(engine::Vec2(0.91f * vw, 0.3f * vh));
        addChild(botonBorrar_, 2);
    }
}

LabelButton* SeriesScene::getTecla(int digito) const {
    if (digito < 0 || digito > 9) return nullptr;
    return teclas_[static_cast<size_t>(digito)];
}

void SeriesScene::onEnterTransitionDidFinish() {
    QuizScene::onEnterTransitionDidFinish();
    // nivel_ was read in init, before this call, so its intentos does not include the present
    // visit.
    LogicSQLHelper::getInstance()->sumarIntentoSQL(idNivel_);
}

void SeriesScene::mostrarTecleado() {
    if (labelRespuesta_) labelRespuesta_->setString(tecleado_.vacia() ? " " : tecleado_.texto());
}

// ---- typing ---------------------------------------------------------------------------------------------

void SeriesScene::opcionElegida(engine::Node* sender) {
    (void)sender;
    if (resuelto_) return;
    // With five digits already typed escribir refuses the sixth and the label is left as it is.
    if (tecleado_.escribir(LabelButton::CLICKADO)) mostrarTecleado();
}

void SeriesScene::borrar(engine::Node* sender) {
    (void)sender;
    if (resuelto_) return;
    if (tecleado_.borrar()) mostrarTecleado();
}

void SeriesScene::ok(engine::Node* sender) {
    (void)sender;
    // Tested first because an empty text has the value 0: without this return it would be judged
    // as the answer 0, and could win or be charged as a miss. Here it costs nothing and just
    // flashes the box.
    if (tecleado_.vacia()) {
        if (cajaRespuesta_)
            cajaRespuesta_->runAction(engine::Sequence::create(
                {engine::TintTo::create(0.25f, 250, 180, 180), engine::TintTo::create(0.25f, 255, 255, 255)}));
        return;
    }
    if (resuelto_ || !nivel_.encontrado) return;
    if (tecleado_.valor() == solucion_) {
        // Set before the delay below, so during those two seconds a second OK cannot start another
        // ending.
        resuelto_ = true;
        exito = true;
        pararCuentaAtras();
        if (LayerBlock* block = LayerBlock::create()) addChild(block, 5);
        if (engine::ColorLayer* velo = engine::ColorLayer::create(engine::Color4B(237, 217, 182, 150),
                                                                  visibleSize.width, visibleSize.height))
            addChild(velo, Z_VEIL);
        doctor_ = engine::Sprite::create("series/doctor.png");
        if (doctor_) {
            const engine::Size d = doctor_->getContentSize();
            // Starts wholly beyond the left edge and slides to stand against it: a picture 200
            // wide moves its centre from -100 to 100. The "OK!" label is its child and travels
            // along.
            doctor_->setPosition(engine::Vec2(-0.5f * d.width, 0.5f * d.height));
            doctor_->runAction(engine::MoveTo::create(DOCTOR_SLIDE, engine::Vec2(0.5f * d.width, 0.5f * d.height)));
            if (engine::Label* okLabel = engine::Label::createWithTTF("OK!", FONT, 40.f)) {
                okLabel->setTextColor(engine::Color4B(0, 0, 0, 255));
                okLabel->setPosition(engine::Vec2(0.7f * d.width, 0.8f * d.height));
                doctor_->addChild(okLabel, 1);
            }
            addChild(doctor_, Z_DOCTOR);
        }
        // The 2 s wait includes the 0.4 s slide, so the doctor stands still for about 1.6 s before
        // the ending.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(FINISH_DELAY), engine::CallFunc::create([this] { checkFinish(nullptr); })}));
        return;
    }
    engine::Audio::instance().playEffect(SOUND_BAD);
    // Takes 50 / 3, about 16.7 s. The ring and the stars follow when countDown next runs; on a
    // visit without a countdown nothing ticks, so the miss has no effect on the reward.
    reloj_.penalizar();
    if (imagen_) {
        // Tint and shake are separate actions that play together, 1.2 s and 0.6 s long. Both end
        // on fixed neutral values, white and 0 degrees, so misses in quick succession still leave
        // the board straight and in its own colours.
        imagen_->runAction(engine::Sequence::create(
            {engine::TintTo::create(0.7f, 200, 100, 100), engine::TintTo::create(0.5f, 255, 255, 255)}));
        imagen_->runAction(engine::Sequence::create({engine::RotateTo::create(0.2f, -5.f),
                                                     engine::RotateTo::create(0.2f, 5.f),
                                                     engine::RotateTo::create(0.2f, 0.f)}));
    }
    AdHelper::showIntersitial();
}

void SeriesScene::checkFinish(engine::Node* sender) {
    if (terminado) return;
    // A first win goes to the wheel, with 1 elixir pending meanwhile; no blocker is asked for
    // because ok has already added one. A level passed before, or a false from abrirRuleta, falls
    // through to the base's ending.
    if (exito && !superadoAntes_ && abrirRuleta(1, false)) return;
    BaseScene::checkFinish(sender);
}

// ---- zoom -----------------------------------------------------------------------------------------------

void SeriesScene::zoom(engine::Node* sender) {
    (void)sender;
    // zooming_ holds off a second press for the 0.3 s of the movement; otherwise opposite scale
    // and move actions would run on the holder at the same time.
    if (resuelto_ || zooming_ || !contenedor_ || !imagen_) return;
    zooming_ = true;
    scheduleOnce(ENGINE_SELECTOR(SeriesScene::zoomStop), ZOOM_TIME);
    if (!zoomed_) {
        // Scales until the board fills 85% of the visible width: a board 600 wide on a 960 screen
        // gives 0.85 * 960 / 600 = 1.36.
        contenedor_->runAction(engine::ScaleTo::create(ZOOM_TIME, 0.85f * visibleSize.width / imagen_->getContentSize().width));
        contenedor_->runAction(engine::MoveTo::create(ZOOM_TIME, engine::Vec2(0.f, 0.35f * visibleSize.height)));
        if (botonZoom_) {
            botonZoom_->setTexture(IMAGE_ZOOM_LESS);
            // The button grows with the holder, so it is halved meanwhile: at a holder scale of
            // 1.36 it appears at 0.68 of its size.
            botonZoom_->runAction(engine::ScaleTo::create(ZOOM_TIME, 0.5f));
        }
        if (botonCompartir) botonCompartir->setEnabled(false);
    } else {
        contenedor_->runAction(engine::ScaleTo::create(ZOOM_TIME, 1.f));
        contenedor_->runAction(engine::MoveTo::create(ZOOM_TIME, engine::Vec2(0.f, 0.55f * visibleSize.height)));
        if (botonZoom_) {
            botonZoom_->setTexture(IMAGE_ZOOM);
            botonZoom_->runAction(engine::ScaleTo::create(ZOOM_TIME, 1.f));
        }
        if (botonCompartir) botonCompartir->setEnabled(true);
    }
    // Switched at the start of the movement, so estaZoom tells the state being moved to, not the
    // one on screen.
    zoomed_ = !zoomed_;
}

void SeriesScene::zoomStop(float dt) {
    (void)dt;
    zooming_ = false;
}

// ---- hint and help --------------------------------------------------------------------------------------

void SeriesScene::hintGranted() {
    // Replaces whatever was typed. resuelto_ stays false, so the player still has to press OK and
    // the countdown keeps running until then.
    tecleado_.fijar(std::to_string(solucion_));
    mostrarTecleado();
    if (cajaRespuesta_)
        cajaRespuesta_->runAction(
            engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.15f), engine::ScaleTo::create(0.5f, 1.f)}));
    HintStop(nullptr);
}

void SeriesScene::Help(engine::Node* sender) {
    // Set before the base's Help is called, so that the text is in place when the base takes over.
    textoHelp = LanguageManager::getInstance()->getStringForKey("HELP_SERIES", "HELP_SERIES");
    BaseScene::Help(sender);
}
