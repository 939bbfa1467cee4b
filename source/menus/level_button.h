// LevelButton: one cell of the Elixir map: a wooden plank with the level's number and either the
// icon of its quiz kind (a padlock while locked) or the one to three elixirs it paid once solved.
//
// Touch rules (those of Boton, on a plain sprite)
// - The listener does not swallow: the scroll view under the cell sees the same finger, so a
//   drag that starts on a cell still scrolls the map.
// - Press tints (230, 230, 230). A travel of MOVE_THRESHOLD (51) or more, measured with
//   GetApproxDistance, cancels the tap and untints.
// - Release without travel: the sound if set, Variables::LEVELS_ELIXIR_CLICKADO = the cell's id,
//   then (unless noActionLaunch) the callback on the target given at creation, the map layer,
//   and only while the cell is on stage.
//
// Decisions
// - The target is the map layer passed in at creation and type-checked like Boton's: a cell
//   never goes looking for "the running scene's first child", which during a transition, or
//   with a popup added first, is some other node.
// - The cell untints before the callback runs: the callback may replace the scene, and nothing
//   of the cell is written after it.
// - The star burst of a new result is drawn next to the cell, one z above it, so that the
//   cells built after it do not cover it.
// - Textures come from the map's sprite batches (Levelsv2::textura), so every plank and icon of
//   one picture shares one texture.
#pragma once

#include <string>
#include <type_traits>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "engine/touch.h"
#include "engine/types.h"
#include "source/framework/boton.h"

class Levelsv2;

class LevelButton : public engine::Sprite {
public:
    using Handler = void (engine::Node::*)(engine::Node*);
    using ReceiverCheck = bool (*)(engine::Node*);

    /// The travel that turns a press into a drag: the same rule as every button of the game.
    static constexpr int MOVE_THRESHOLD = Boton::MOVE_THRESHOLD;
    static constexpr int TAG_ICONO = 666;  ///< the kind icon or the padlock
    static constexpr int TAG_SLOT_IZQUIERDO = 555;
    static constexpr int TAG_SLOT_CENTRO = 556;
    static constexpr int TAG_SLOT_DERECHO = 557;
    static constexpr int TAG_HUECO = 558;  ///< the empty holes put under the slots while they fade in
    static constexpr int TAG_NUMERO = 559;
    static constexpr int TAG_ESTRELLAS = 560;  ///< the star burst of a new result, on the map

    /// A cell of the plank texture for level `id` of quiz kind `tipo`, calling target->callback;
    /// null without a texture.
    template <class T, class M>
    static LevelButton* createLevelButtonWithTexture(T* target, void (M::*callback)(engine::Node*),
                                                     engine::Texture* texture, int tipo, int id) {
        static_assert(std::is_base_of<M, T>::value, "the callback must be a member of the target's class");
        static_assert(std::is_base_of<engine::Node, M>::value, "callbacks are members of node classes");
        return make(target, static_cast<Handler>(callback), [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; },
                    texture, tipo, id);
    }

    const char* typeName() const override { return "LevelButton"; }

    /// An unsolved cell's icon: the padlock when locked, else the kind's icon, pulsing.
    void pintarTipo(Levelsv2* mapa, bool superado, bool locked, int tipo);
    /// A solved cell's three slots: the first `elixires` hold a won elixir, the others a hole.
    void pintarElixiresGanados(Levelsv2* mapa, int elixires);
    /// A result just won: sound, star burst, the icon goes and the won slots fade in one by one.
    void animarElixirRecienSuperado(Levelsv2* mapa, int elixires);

    /// dx + dy - min(dx, dy) / 2 on truncated coordinates (Boton's measure).
    static int GetApproxDistance(const engine::Vec2& a, const engine::Vec2& b);
    void setSound(std::string sound) { sound_ = std::move(sound); }
    const std::string& getSound() const { return sound_; }
    /// A disabled cell claims no touch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// A tap plays the sound and stores the id but calls nothing.
    void noActionLaunch() { noAction_ = true; }
    /// A colour the cell returns to after a press; tints it now.
    void setColorBoton(const engine::Color3B& colour);

    int getTipo() const { return tipo_; }
    int getId() const { return id_; }
    engine::Node* getTarget() const { return target_; }
    bool isMoved() const { return moved_; }
    bool isPressed() const { return pressed_; }
    engine::TouchListener* getListener() const { return listener_.get(); }

    // ---- virtual operations -------------------------------------------------------------
    virtual void activo();
    virtual void inactivo();
    virtual bool containsTouchLocation(engine::Touch* touch);
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    virtual void onTouchEnded(engine::Touch* touch);
    virtual void onTouchCancelled(engine::Touch* touch);

    void onEnter() override;
    void onExitTransitionDidStart() override;
    void onExit() override;

    LevelButton() = default;

protected:
    ~LevelButton() override;

private:
    static LevelButton* make(engine::Node* target, Handler callback, ReceiverCheck check, engine::Texture* texture,
                             int tipo, int id);
    void addListener();
    void removeListener();
    void restoreColour();
    void quitarSlots();

    bool moved_ = false;
    bool pressed_ = false;
    engine::Color3B customColour_;
    bool hasCustomColour_ = false;
    Handler callback_ = nullptr;
    ReceiverCheck receiverCheck_ = nullptr;
    engine::Node* target_ = nullptr;  // not owned: the map layer, which holds the cell
    int tipo_ = 0;
    int id_ = 0;
    engine::RefPtr<engine::TouchListener> listener_;
    std::string sound_;
    bool noAction_ = false;
    bool enabled_ = true;
    engine::Vec2 touchStart_;
};
