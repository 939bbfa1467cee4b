// StarLocked: a star badge: the frame "ui/star_locked.png", filled by "ui/star_unlocked_inside.png"
// (centred, behind the frame) once unlocked. unlock() fills it with a star burst, a pulse and a sound.
#pragma once
#include "engine/sprite.h"

class StarLocked : public engine::Sprite {
public:
    static constexpr int TAG_INSIDE = 1;

    /// A new autoreleased badge; unlocked (locked == false) shows the filled star at once, silently.
    static StarLocked* create(bool locked);
    const char* typeName() const override { return "StarLocked"; }
    /// Fills the badge with a star burst, a pulse to 1.5 and "sounds/revelation.mp3".
    void unlock();
    bool isUnlocked() const { return getChildByTag(TAG_INSIDE) != nullptr; }

    StarLocked() = default;

protected:
    ~StarLocked() override = default;

private:
    void addInside();
};
