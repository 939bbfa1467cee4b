/*
 * Builds the gate once for one level and wires its two buttons. The builder that mostrar passes on
 * runs init first, which makes the dimmed layer and its panel, then stores the level, then draws.
 * Drawing reads both panel_ and nivel_, so that order has to hold. dibujarItems turns the level
 * into a requirement and dibujarElixires sets it against the elixirs owned. The figures are read
 * while drawing and not refreshed, so the bar, count and lock keep the state at opening.
 */
#include "source/menus/layer_necesitas_items.h"

#include <string>

#include "engine/actions.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/puzzle_hooks.h"

LayerNecesitasItems* LayerNecesitasItems::create() { return createPopup<LayerNecesitasItems>(); }

bool LayerNecesitasItems::init() {
    if (!initWithColor(engine::Color4B{0, 0, 0, 200})) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    winWidth_ = win.width;
    winHeight_ = win.height;
    setContentRect(win);
    // init succeeds whatever comes back here; dibujarElixires tests panel_ for null before it
    // draws.
    panel_ = addSlidingPanel(win, TAG_PANEL);
    return true;
}

LayerNecesitasItems* LayerNecesitasItems::initLayer(int nivel) {
    return buildPopup<LayerNecesitasItems>([&](LayerNecesitasItems* gate) {
        // Must precede dibujarItems, which looks up the requirement by nivel_ and would otherwise
        // use the default level 0.
        gate->nivel_ = nivel;
        gate->dibujarItems();
    });
}

LayerNecesitasItems* LayerNecesitasItems::mostrar(int nivel) {
    return showPopup<LayerNecesitasItems>(TAG, Z_ORDER, [nivel] { return initLayer(nivel); }, SOUND_OPEN);
}

// The open gate is found by its tag, so no pointer is needed and the sender is ignored.
void LayerNecesitasItems::ocultar(engine::Node*) { hidePopup<LayerNecesitasItems>(TAG, SOUND_CLOSE); }

void LayerNecesitasItems::close(engine::Node*) { ocultar(nullptr); }

void LayerNecesitasItems::goToLevelsV2(engine::Node*) {
    engine::Scene* next = LevelSelectors::sceneFor(ELIXIR);
    // The gate is not hidden first: it sits on the running scene and goes with it. With no scene
    // to go to, it simply stays open.
    if (next) engine::Director::getInstance()->replaceSceneWithFade(next, 0.5f);
}

void LayerNecesitasItems::dibujarItems() { dibujarElixires(LogicSQLHelper::getElixiresRequeridosNivelLogica(nivel_)); }

// Meant to run once per gate: it adds children without removing earlier ones, so a second call
// would stack another set on the panel.
void LayerNecesitasItems::dibujarElixires(int requeridos) {
    if (!panel_) return;
    LanguageManager* lang = LanguageManager::getInstance();
    const engine::Size ps = panel_->getContentSize();

    // Header: the ribbon on the panel's top edge with "Level N".
    if (engine::Sprite* ribbon = engine::Sprite::create("ui/layernecesitasitems/ribbon.png")) {
        ribbon->setPosition(0.5f * ps.width, ps.height);
        panel_->addChild(ribbon);
        const engine::Size rs = ribbon->getContentSize();
        title_ = engine::Label::createWithTTF(lang->getStringForKey("LAYER_NECESITAS_ITEM_LEVEL", "Level ") +
                                                  std::to_string(nivel_),
                                              GetFont(), 45.f, engine::Size(0.5f * rs.width, 0.7f * rs.height));
        if (title_) {
            // The label's box is half the ribbon's width, so a long translation shrinks to fit
            // instead of running over the edges.
            title_->setOverflow(engine::LabelOverflow::Shrink);
            title_->setTextColor(engine::Color4B{227, 80, 94, 255});
            title_->enableOutline(engine::Color4B{0, 0, 0, 255}, 4);
            title_->setPosition(0.5f * rs.width, 0.7f * rs.height);
            ribbon->addChild(title_, 4);
        }
    }

    closeButton_ = Boton::createBoton(this, &LayerNecesitasItems::close, "ui/close.png");
    if (closeButton_) {
        closeButton_->setPosition(0.95f * ps.width, 0.95f * ps.height);
        panel_->addChild(closeButton_);
    }

    // Progress: the elixirs owned against the requirement. The selector opens the gate only with
    // a positive requirement; a broken one shows a full bar rather than dividing by zero.
    const int ganados = LogicSQLHelper::getInstance()->getElixiresGanados();
    float percent = 100.f;
    if (requeridos > 0) {
        // The casts avoid integer division, which would give 0 for any partial progress. Owning 12
        // of 30 gives 0.4 and a 40 percent bar; 45 of 30 gives 1.5, which is capped at 100.
        const float ratio = static_cast<float>(ganados) / static_cast<float>(requeridos);
        percent = ratio > 1.f ? 100.f : 100.f * ratio;
    }

    engine::Sprite* fondo = engine::Sprite::create("ui/layernecesitasitems/fondo_barra_progreso.png");
    // The caption, bar, count, icon and lock all hang from this background and are skipped without
    // it; the play button below does not depend on it.
    if (fondo) {
        fondo->setPosition(0.4f * ps.width, 0.45f * ps.height);
        panel_->addChild(fondo);
        const engine::Size fs = fondo->getContentSize();

        if (engine::Label* caption = engine::Label::createWithTTF(
                lang->getStringForKey("ELIXIR_REQUIRED", "ELIXIR REQUIRED"), GetFont(), 25.f,
                engine::Size(fs.width, 0.f))) {
            caption->setTextColor(engine::Color4B{255, 255, 255, 255});
            caption->enableOutline(engine::Color4B{0, 0, 0, 255}, 2);
            // Measured from the background's bottom edge: with a height of 40, y is 80, which is
            // 40 above its top edge.
            caption->setPosition(0.5f * fs.width, 2.f * fs.height);
            fondo->addChild(caption, 4);
        }

        bar_ = engine::ProgressTimer::create(engine::Sprite::create("ui/layernecesitasitems/barra_rosa.png"));
        if (bar_) {
            bar_->setType(engine::ProgressType::Bar);
            // The midpoint at the left edge and a change rate on x alone make the bar grow
            // rightwards at full height.
            bar_->setMidpoint(engine::Vec2(0.f, 0.5f));
            bar_->setBarChangeRate(engine::Vec2(1.f, 0.f));
            bar_->setPercentage(percent);
            bar_->setPosition(0.6f * fs.width, 0.5f * fs.height);
            fondo->addChild(bar_, 2);
        }

        std::string texto = std::to_string(ganados) + "/" + std::to_string(requeridos);
        // Exact comparison works here because a met requirement yields exactly 100: 30 of 30 gives
        // a ratio of 1, and anything above is set to the literal. 29 of 30 gives about 96.7 and no
        // suffix.
        if (percent == 100.f) texto += lang->getStringForKey("Completed", " Completed!");
        count_ = engine::Label::createWithTTF(texto, GetFont(), 30.f, fs);
        if (count_) {
            count_->setOverflow(engine::LabelOverflow::Shrink);
            // The count is centred in its parent's own coordinates, so the position is worked out
            // separately for the bar and for the fallback on the background.
            if (bar_) {
                const engine::Size bs = bar_->getContentSize();
                count_->setPosition(0.5f * bs.width, 0.5f * bs.height);
                bar_->addChild(count_, 4);
            } else {
                count_->setPosition(0.5f * fs.width, 0.5f * fs.height);
                fondo->addChild(count_, 4);
            }
        }

        icon_ = engine::Sprite::create("elixircomun/elixir_m.png");
        if (icon_) {
            icon_->setPosition(0.1f * fs.width, 0.5f * fs.height);
            icon_->setScale(0.7f);
            fondo->addChild(icon_);
            // For a positive requirement this is the same condition as a bar below 100 percent, so
            // the padlock and the completed text do not appear together.
            if (ganados < requeridos) {
                lock_ = engine::Sprite::create("ui/lock.png");
                if (lock_) {
                    const engine::Size is = icon_->getContentSize();
                    // Placed in the icon's unscaled coordinates; as its child, the lock also takes
                    // on the 0.7 scale.
                    lock_->setPosition(0.3f * is.width, 0.3f * is.height);
                    lock_->setRotation(-10.f);
                    icon_->addChild(lock_);
                }
            }
        }
    }

    play_ = Boton::createBoton(this, &LayerNecesitasItems::goToLevelsV2, "ui/play_button.png");
    if (play_) {
        markDefaultButton(play_);
        play_->setSound(SOUND_PLAY);
        play_->setPosition(0.8f * ps.width, 0.45f * ps.height);
        panel_->addChild(play_);
        // Rocking and tinting are two separate endless actions so that they overlap, with periods
        // of 0.6 s and 1.4 s. In a single sequence they would take turns.
        play_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::RotateTo::create(0.3f, 10.f), engine::RotateTo::create(0.3f, -10.f)})));
        play_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::TintTo::create(0.7f, 200, 200, 200), engine::TintTo::create(0.7f, 255, 255, 255)})));
    }
}
