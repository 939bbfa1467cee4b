/*
 * Runs the prize wheel, whose arrow decides how many stars, 1 to 3, the puzzle receives. mostrar
 * draws the wheel and calls arrancar, after which update feeds fixed steps to paso. When the arrow
 * stops, finRotacion fixes the result, ganarItem hands over the stars and irANiveles closes the
 * wheel and reports success. estado_ decides what a touch does: it brakes a spinning arrow or
 * leaves a finished wheel. A one-sector wheel skips the spin and goes straight to ganarItem.
 */
#include "source/menus/layer_ganar_item.h"

#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/random.h"
#include "source/app/logic_sql_helper.h"
#include "source/app/variables.h"
#include "source/framework/boton.h"
#include "source/framework/base_scene.h"

namespace {
// sectores names the wheel the icon belongs to; x and y are fractions of the wheel picture's size.
struct Icon {
    int sectores;
    int tag;
    float x, y, rotation, scale;
};
// Tags repeat between wheels but not within one, so finRotacion can find each icon by its tag. On
// the three-sector wheel, result 1 lights 380, result 2 lights 381 and 382, and result 3 lights
// 383 to 385.
constexpr Icon kIcons[] = {
    {1, 380, 0.5f, 0.5f, -15.f, 1.f},     {2, 381, 0.2f, 0.5f, -30.f, 0.8f},   {2, 382, 0.32f, 0.5f, 0.f, 0.8f},
    {2, 380, 0.7f, 0.5f, -15.f, 0.8f},    {3, 385, 0.2f, 0.55f, -100.f, 0.8f}, {3, 384, 0.25f, 0.65f, -80.f, 0.8f},
    {3, 383, 0.34f, 0.74f, -60.f, 0.8f},  {3, 381, 0.43f, 0.3f, -30.f, 0.8f},  {3, 382, 0.55f, 0.3f, 0.f, 0.8f},
    {3, 380, 0.7f, 0.6f, -20.f, 0.8f},
};

// Makes a new action on each call, because one action object cannot drive several nodes at once.
engine::FiniteTimeAction* pulse() {
    return engine::Sequence::create({engine::EaseInOut::create(engine::ScaleTo::create(0.2f, 1.2f), 3.f),
                                     engine::EaseInOut::create(engine::ScaleTo::create(0.2f, 1.f), 3.f)});
}
}  // namespace

LayerGanarItem* LayerGanarItem::create() { return createPopup<LayerGanarItem>(); }

bool LayerGanarItem::init() {
    if (!initWithColor(engine::Color4B{0, 0, 0, 200})) return false;
    // The won puzzle under the veil stays as it is while the arrow spins: one picture of both.
    setFlattensWhatIsBehind(true);
    markDefaultButton(this);  // the whole wheel is its button: a key stops it, or takes the prize
    return true;
}

LayerGanarItem* LayerGanarItem::initLayer(int sectores) {
    return buildPopup<LayerGanarItem>([&](LayerGanarItem* wheel) {
        wheel->dibujarItems(sectores);
    });
}

void LayerGanarItem::mostrar(int sectores) {
    // The wheel starts once it is in the scene (a one-sector wheel pays out at once).
    showPopup<LayerGanarItem>(TAG, Z_ORDER, [sectores] { return initLayer(sectores); }, SOUND_OPEN,
                              [](LayerGanarItem* wheel) { wheel->arrancar(); });
}

void LayerGanarItem::dibujarItems(int sectores) {
    // The code below counts on 1 to 3: a 0 becomes 1 and a 5 becomes 3.
    sectores_ = std::clamp(sectores, 1, 3);
    const engine::Size s = engine::Director::getInstance()->getVisibleSize();
    winWidth_ = s.width;
    winHeight_ = s.height;
    setContentRect(s);

    ruleta_ = engine::Sprite::create(sectores_ == 3 ? "ui/layerganaritem/fondo_ruleta_3.png"
                                                    : "ui/layerganaritem/fondo_ruleta_2.png");
    if (!ruleta_) return;
    ruleta_->setPosition(0.5f * s.width, 0.5f * s.height);
    ruleta_->setScale(0.7f);
    addChild(ruleta_);
    const engine::Size w = ruleta_->getContentSize();

    for (const Icon& icon : kIcons) {
        if (icon.sectores != sectores_) continue;
        engine::Sprite* sprite = engine::Sprite::create("elixircomun/elixir_m_relieve.png");
        if (!sprite) continue;
        sprite->setTag(icon.tag);
        sprite->setPosition(icon.x * w.width, icon.y * w.height);
        sprite->setRotation(icon.rotation);
        sprite->setScale(icon.scale);
        ruleta_->addChild(sprite);
    }

    // The result is known without a spin, so no arrow is made; arrancar pays it out.
    if (sectores_ == 1) {
        resultado_ = 1;
        resultadoCopia_ = 1;
        return;
    }
    flecha_ = engine::Sprite::create("ui/layerganaritem/flecha.png");
    if (flecha_) {
        // The anchor is the point the arrow turns about, and it is laid on the wheel's centre.
        flecha_->setAnchorPoint(engine::Vec2(0.43f, 0.14f));
        flecha_->setPosition(0.5f * w.width, 0.5f * w.height);
        ruleta_->addChild(flecha_, 2);
    }
    velocidad_ = SPIN_SPEED;
    estado_ = STATE_SPINNING;
    unaVez_ = true;
}

void LayerGanarItem::arrancar() {
    if (sectores_ == 1) {
        ganarItem();
        return;
    }
    // The id is kept so that stopLoopSound can end the loop.
    loopId_ = engine::Audio::instance().playEffect(SOUND_LOOP, true);
    scheduleUpdate();
}

bool LayerGanarItem::onTouchBegan(engine::Touch*) {
    if (estado_ == STATE_SPINNING) {
        estado_ = STATE_BRAKING;
        engine::Audio::instance().playEffect(SOUND_STOP);
    } else if (estado_ == STATE_FINISHED) {
        // irANiveles removes the wheel; keep it alive until this handler has returned.
        retain();
        irANiveles();
        release();
    }
    return true;
}

void LayerGanarItem::update(float dt) {
    // The wheel turns: the window keeps its full frame rate meanwhile.
    engine::Director::getInstance()->noteMotionUnderWay();
    // Only whole steps are run and the remainder waits for the next frame, so braking does not
    // depend on the frame rate.
    acumulado_ += dt;
    // A hair of slack so frames of exactly 1/60 s never lose a step to rounding.
    while (acumulado_ + 1e-5f >= STEP) {
        acumulado_ -= STEP;
        paso(STEP);
        if (estado_ != STATE_SPINNING && estado_ != STATE_BRAKING) {
            acumulado_ = 0.f;
            return;
        }
    }
}

void LayerGanarItem::paso(float dt) {
    if (!flecha_) return;
    if (estado_ == STATE_BRAKING && unaVez_) {
        unaVez_ = false;
        if (sectores_ == 3) {
            // On three sectors, a draw above 0.15 (about 85% of them) moves the arrow to 230
            // degrees at a set speed. Braking in fixed steps from there ends at the same angle
            // each time; otherwise the moment of the touch decides.
            const double u = engine::Rand48::game().nextDouble();
            if (u > 0.15) {
                flecha_->setRotation(230.f);
                velocidad_ = 2100.f;
            }
        }
    }
    // Folding first keeps the angle small: 350 plus 35 gives 385, which the next step folds to 25.
    flecha_->setRotation(std::fmod(flecha_->getRotation(), 360.f) + velocidad_ * dt);
    if (estado_ != STATE_BRAKING) return;
    if (velocidad_ > 0.f) {
        velocidad_ -= DECELERATION * dt;
    } else {
        // The arrow has already moved in this step, so finRotacion reads its final angle.
        velocidad_ = 0.f;
        estado_ = STATE_STOPPED;
        unscheduleUpdate();
        finRotacion();
    }
}

int LayerGanarItem::resultadoParaAngulo(int sectores, float grados) {
    float a = std::fmod(grados, 360.f);
    // Brings the angle into 0 to 360: -30 becomes 330. On the borders, 180 of two sectors and 120
    // of three count as 1, while 240 counts as 3.
    if (a < 0.f) a += 360.f;
    if (sectores <= 1) return 1;
    if (sectores == 2) return a <= 180.f ? 1 : 2;
    if (a <= 120.f) return 1;
    if (a < 240.f) return 2;
    return 3;
}

void LayerGanarItem::stopLoopSound() {
    // Clearing the id makes a second call harmless, as onExit also comes here after finRotacion.
    if (loopId_ == 0) return;
    engine::Audio::instance().stopEffect(loopId_);
    loopId_ = 0;
}

void LayerGanarItem::finRotacion() {
    engine::Audio::instance().playEffect(SOUND_CHOSEN);
    if (flecha_) flecha_->runAction(pulse());
    stopLoopSound();

    resultado_ = resultadoParaAngulo(sectores_, flecha_ ? flecha_->getRotation() : 0.f);
    resultadoCopia_ = resultado_;
    if (ruleta_) {
        for (int tag : ICON_TAGS) {
            const bool wins = (resultado_ == 1 && tag == 380) || (resultado_ == 2 && (tag == 381 || tag == 382)) ||
                              (resultado_ == 3 && tag >= 383);
            if (!wins) continue;
            if (engine::Node* icon = ruleta_->getChildByTag(tag)) icon->runAction(pulse());
        }
    }
    // Recorded before the timed waits below, so the result does not depend on their running to the
    // end.
    LogicSQLHelper::getInstance()->setAnimacionDesbloqueoPendiente(true, Variables::LEVELS_ELIXIR_CLICKADO, resultado_);
    // The 0.7 s wait outlasts the 0.4 s pulse of the arrow and icons.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.7f), engine::CallFunc::create([this] { ganarItem(); })}));
}

void LayerGanarItem::ganarItem() {
    if (BaseScene* puzzle = BaseScene::getInstance()) puzzle->setStars(resultado_);
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f), engine::CallFunc::create([this] { irANiveles(); })}));
    // From here a touch can cut the one-second wait short.
    estado_ = STATE_FINISHED;
}

void LayerGanarItem::irANiveles() {
    // Both a touch and the delayed action lead here; Success runs only for the call that really
    // closed the wheel.
    if (!hidePopup<LayerGanarItem>(TAG)) return;
    if (BaseScene* puzzle = BaseScene::getInstance()) puzzle->Success();
}

void LayerGanarItem::onExit() {
    // Covers a wheel removed in mid-spin, whose loop would otherwise play on.
    stopLoopSound();
    unscheduleUpdate();
    LayerBase::onExit();
}
