#include "source/menus/layer_daily_bonus.h"

#include <cstdint>
#include <string>

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/particles.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"

namespace {
constexpr int kElixirs[LayerDailyBonus::DAYS] = {2, 8, 10, 16, 20, 30, 0};
constexpr const char* kAmounts[LayerDailyBonus::DAYS] = {"+2", "+8", "+10", "+16", "+20", "+30", "+1"};
constexpr int kHintIndex = LayerDailyBonus::DAYS - 1;
// Text colours: today's day label and amount, and those of the other days (on the cards and on
// the amounts' white outline, each at least 4.5:1).
const engine::Color4B kDayToday{107, 74, 0, 255};
const engine::Color4B kDayOther{77, 77, 77, 255};
const engine::Color4B kAmountToday{93, 0, 72, 255};
const engine::Color4B kAmountOther{80, 80, 80, 255};
}  // namespace

int LayerDailyBonus::elixiresDelPremio(int index) { return index >= 0 && index < DAYS ? kElixirs[index] : 0; }

const char* LayerDailyBonus::textoDelPremio(int index) { return index >= 0 && index < DAYS ? kAmounts[index] : ""; }

LayerDailyBonus* LayerDailyBonus::create() { return createPopup<LayerDailyBonus>(); }

bool LayerDailyBonus::init() { return initWithColor(engine::Color4B{0, 0, 0, 200}); }

LayerDailyBonus* LayerDailyBonus::mostrar(ILayerDailyBonus* receiver) {
    return showPopup<LayerDailyBonus>(TAG_DESBLOQUEADO, Z_ORDER, [receiver]() -> LayerDailyBonus* {
        LayerDailyBonus* bonus = create();
        if (!bonus || !bonus->calcularPremio()) return nullptr;
        bonus->dibujarContent();
        bonus->setReceiver(receiver);
        return bonus;
    });
}

void LayerDailyBonus::ocultar(engine::Node*) { hidePopup<LayerDailyBonus>(TAG_DESBLOQUEADO); }

void LayerDailyBonus::close(engine::Node*) {
    playSound(SOUND_CLOSE);
    ocultar(nullptr);
}

bool LayerDailyBonus::calcularPremio() {
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    int index = store->getNumeroPremioUltimoObtenido();
    const int64_t now = engine::Clock::nowSeconds();
    const int64_t last = store->getUnixTimeUltimoCollect();
    if (last != 0) {
        // A time stored more than a day ahead was taken from a clock that was wrong then: the
        // bonus is due rather than withheld until that date comes round.
        const bool fromAWrongClock = last - now > 24 * 60 * 60;
        if (!fromAWrongClock && now - last <= SECONDS_BETWEEN_PRIZES) return false;
        // The next rung; a stored index that is no rung starts again at day 1 (and never overflows).
        index = index >= 0 && index < DAYS ? index + 1 : 0;
    }
    // Past the seventh rung, or a stored index that is no rung at all: back to day 1.
    if (index < 0 || index >= DAYS) index = 0;
    indicePremio_ = index;
    return true;
}

Boton* LayerDailyBonus::getDayButton(int index) const {
    if (!background_ || index < 0 || index >= DAYS) return nullptr;
    return dynamic_cast<Boton*>(background_->getChildByTag(TAG_DAY_BASE + index));
}

engine::Sprite* LayerDailyBonus::getSprite(int index) {
    const bool reached = index <= indicePremio_;
    if (index == kHintIndex)
        return engine::Sprite::create(reached ? "layerdailybonus/hint_prize.png" : "layerdailybonus/hint_prize_bn.png");
    return engine::Sprite::create(reached ? "layerdailybonus/botellita_prize.png"
                                          : "layerdailybonus/botellita_prize_bn.png");
}

void LayerDailyBonus::addTick(Boton* boton) {
    if (!boton) return;
    engine::Sprite* tick = engine::Sprite::create("layerdailybonus/tick.png");
    if (!tick) return;
    const engine::Size bs = boton->getContentSize();
    tick->setScale(0.6f);
    tick->setPosition(0.3f * bs.width, 0.3f * bs.height);
    boton->addChild(tick, 4);
}

void LayerDailyBonus::rellenarBoton(Boton* boton, int index) {
    if (!boton) return;
    boton->setTag(TAG_DAY_BASE + index);
    const engine::Size bs = boton->getContentSize();
    const bool before = index < indicePremio_;
    const bool after = index > indicePremio_;

    engine::Sprite* prize = getSprite(index);
    engine::Label* amount = nullptr;
    if (prize) {
        prize->setPosition(0.5f * bs.width, 0.4f * bs.height);
        boton->addChild(prize, 1);
        const engine::Size ps = prize->getContentSize();
        amount = engine::Label::createWithTTF(textoDelPremio(index), "fonts/MavenProBlack.ttf", 30.f);
        if (amount) {
            amount->setTextColor(kAmountToday);
            amount->enableOutline(engine::Color4B{255, 255, 255, 255}, 5);
            amount->setRotation(20.f);
            amount->setPosition(ps.width, 0.3f * ps.height);
            prize->addChild(amount, 2);
        }
    }

    engine::Label* day = engine::Label::createWithTTF(
        LanguageManager::getInstance()->getStringForKey("DAY", "DAY") + " " + std::to_string(index + 1), GetFont(),
        27.f);
    if (day) {
        day->setTextColor(kDayToday);
        day->setPosition(0.5f * bs.width, 0.8f * bs.height);
        boton->addChild(day, 2);
    }

    // Days already collected and days to come are told apart by their card and prize (faded
    // with a tick, or grey), while their texts stay opaque and dark enough to read (at least
    // 4.5:1 on the cards): a faded text would not be.
    if (before) {
        boton->setOpacity(140);
        if (prize) prize->setOpacity(140);
        if (day) day->setTextColor(kDayOther);
        if (amount) amount->setTextColor(kAmountOther);
        addTick(boton);
    } else if (after) {
        boton->setColorBoton(engine::Color3B{240, 240, 240});
        if (day) day->setTextColor(kDayOther);
        if (amount) amount->setTextColor(kAmountOther);
    }
}

void LayerDailyBonus::dibujarContent() {
    collected_ = false;
    engine::Audio::instance().playEffect(SOUND_OPEN);
    const engine::Size vs = engine::Director::getInstance()->getVisibleSize();
    setContentRect(vs);

    background_ = engine::Sprite::create("layerdailybonus/panel_background.png");
    if (!background_) return;
    // A little lower than the middle, which keeps the board's top edge clear of the elixir
    // counter in the screen's top-right corner.
    background_->setPosition(0.5f * vs.width, BOARD_HEIGHT * vs.height);
    background_->setScale(BOARD_SCALE);
    addChild(background_);

    closeButton_ = Boton::createBoton(this, &LayerDailyBonus::close, "ui/close.png");
    if (closeButton_) {
        // On the board, not on whatever the screen behind shows around its corner.
        const engine::Size bs = background_->getContentSize();
        closeButton_->setPosition(background_->getPositionX() + BOARD_SCALE * (CLOSE_X - 0.5f) * bs.width,
                                  background_->getPositionY() + BOARD_SCALE * (CLOSE_Y - 0.5f) * bs.height);
        closeButton_->setOpacity(0);
        addChild(closeButton_, 3);
    }

    const engine::Size b = background_->getContentSize();

    for (int index = 0; index < DAYS; ++index) {
        const bool xxl = index == kHintIndex;
        Boton* boton = Boton::createBoton(this, &LayerDailyBonus::Collect,
                                          xxl ? "layerdailybonus/panel_item_xxl.png" : "layerdailybonus/panel_item.png");
        if (!boton) continue;
        const int row = xxl ? 3 : 1 + index / 3;
        const int column = 1 + index % 3;
        const float x = xxl ? 0.5f * b.width : 0.19f * b.width + 0.15f * b.width * static_cast<float>(column);
        boton->setPosition(x, 0.7f * b.height - 0.15f * b.height * static_cast<float>(row));
        background_->addChild(boton);
        rellenarBoton(boton, index);
    }

    LanguageManager* lang = LanguageManager::getInstance();
    if (engine::Label* title = engine::Label::createWithTTF(lang->getStringForKey("DAILY_PRICE", "DAILY_PRICE"),
                                                            GetFont(), 50.f,
                                                            engine::Size(0.7f * b.width, 0.1f * b.width))) {
        title->setOverflow(engine::LabelOverflow::Shrink);
        title->setTextColor(engine::Color4B{114, 52, 8, 255});
        title->enableOutline(engine::Color4B{246, 199, 21, 255}, 4);
        title->setPosition(0.5f * b.width, 0.73f * b.height);
        background_->addChild(title, 3);
    }

    collectButton_ = Boton::createBoton(this, &LayerDailyBonus::Collect, "layerdailybonus/boton_collect.png");
    if (collectButton_) {
        markDefaultButton(collectButton_);
        collectButton_->setPosition(0.5f * b.width, 0.11f * b.height);
        background_->addChild(collectButton_);
        const engine::Size cs = collectButton_->getContentSize();
        collectLabel_ = engine::Label::createWithTTF(lang->getStringForKey("COLLECT", "COLLECT"), GetFont(), 30.f,
                                                     engine::Size(0.8f * cs.width, 0.8f * cs.height));
        if (collectLabel_) {
            collectLabel_->setOverflow(engine::LabelOverflow::Shrink);
            collectLabel_->setTextColor(engine::Color4B{255, 255, 255, 255});
            // White on the green button reads through a dark rim wider than 3 points.
            collectLabel_->enableOutline(engine::Color4B{69, 52, 5, 255}, 4);
            collectLabel_->setPosition(0.5f * cs.width, 0.5f * cs.height);
            collectButton_->addChild(collectLabel_, 3);
        }
    }
}

void LayerDailyBonus::Collect(engine::Node*) {
    if (collected_) {
        close(nullptr);
        return;
    }
    engine::Audio::instance().playEffect(SOUND_COLLECT);
    collected_ = true;
    // The day's collection and its prize are saved together, at the end of this function: a
    // kill in between must neither lose the prize nor let it be collected again.
    engine::Settings::Batch batch;
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    store->setUnixTimeUltimoCollect();
    store->setNumeroPremioUltimoObtenido(indicePremio_);

    if (Boton* today = getDayButton(indicePremio_)) {
        today->runAction(engine::Sequence::create(
            {engine::EaseIn::create(engine::ScaleTo::create(0.2f, 1.1f), 3.f), engine::ScaleTo::create(0.2f, 1.f)}));
        addTick(today);
        if (engine::ParticleSystem* stars = engine::ParticleSystem::createExplosion()) {
            stars->setTexture(engine::Director::getInstance()->getTextureCache().addImage("particles/particle-stars.png"));
            stars->setSpeed(300.f);
            stars->setStartColor(engine::Color4F{1.f, 0.9f, 0.1f, 1.f});
            stars->setStartColorVar(engine::Color4F{0.f, 0.1f, 0.f, 0.f});
            stars->setEndColor(engine::Color4F{1.f, 0.85f, 0.f, 0.f});
            stars->setAutoRemoveOnFinish(true);
            stars->setPosition(today->getPosition());
            background_->addChild(stars, 10);
        }
    }

    if (receiver_) {
        if (indicePremio_ == kHintIndex)
            receiver_->onSumarHint(1);
        else
            receiver_->onSumarElixir(elixiresDelPremio(indicePremio_));
    }

    if (closeButton_) closeButton_->setOpacity(255);
    if (collectLabel_) collectLabel_->setString(LanguageManager::getInstance()->getStringForKey("CONTINUE", "CONTINUE"));
}
