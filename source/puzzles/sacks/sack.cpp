// Sack, Banderin and Palo: see the header.
#include "source/puzzles/sacks/sack.h"

#include <utility>

#include "engine/director.h"
#include "source/puzzles/sacks/sacks_layout.h"

namespace {
constexpr int TAG_FILLING = 5;
}

// Returns nullptr when initPiece fails, after giving back the reference taken by new. On success
// the sack is autoreleased, so the caller has to add it to a parent to keep it.
Sack* Sack::create(const Boton::Binding& onTap, int index) {
    auto* s = new Sack();
    if (!s->initPiece(index, onTap, IMAGE)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

const char* Sack::fillingImage(int t) {
    switch (t) {
        case sacks::Tomatoes: return "sacks/tomatoes_sack.png";
        case sacks::Bananas: return "sacks/bananas_sack.png";
        case sacks::Coins: return "sacks/coins_sack.png";
        case sacks::Watermelons: return "sacks/watermelon_sack.png";
        case sacks::TennisBalls: return "sacks/tennis_sack.png";
        default: return "";
    }
}

void Sack::setType(int t) {
    type_ = t;
    // The earlier filling goes before the new one is looked up, so a second call replaces it
    // instead of stacking two sprites under the same tag.
    if (engine::Node* old = getChildByTag(TAG_FILLING)) old->removeFromParent();
    const char* image = fillingImage(t);
    if (!*image) return;
    if (engine::Sprite* filling = engine::Sprite::create(image)) {
        const engine::Size s = getContentSize();
        // Shares of the sack's own size: a sack 100 wide and 200 high would get its filling at
        // (50, 190).
        filling->setPosition(engine::Vec2(s.width * sacks_layout::kFillingX, s.height * sacks_layout::kFillingY));
        addChild(filling, 1, TAG_FILLING);
    }
}

const char* Banderin::itemImage(int t) {
    switch (t) {
        case sacks::Tomatoes: return "sacks/tomato.png";
        case sacks::Bananas: return "sacks/banana.png";
        case sacks::Coins: return "sacks/coin.png";
        case sacks::Watermelons: return "sacks/watermelon.png";
        case sacks::TennisBalls: return "sacks/tennis.png";
        default: return "";
    }
}

// The index, items and predicate are set only after initDraggable succeeds. Until isFree_ is
// assigned, isFree() answers false and dragTo() holds the sign where it is.
Banderin* Banderin::create(int piece, int index, int type1, int type2, std::function<bool(const Banderin*)> isFree,
                           Handlers handlers) {
    auto* b = new Banderin();
    if (!b->initDraggable(piece, IMAGE, std::move(handlers))) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    b->setLiftSound(SOUND_LIFT);
    b->index_ = index;
    b->type1_ = type1;
    b->type2_ = type2;
    b->isFree_ = std::move(isFree);
    const engine::Size s = b->getContentSize();
    namespace sl = sacks_layout;
    const std::pair<int, engine::Vec2> items[] = {{type1, {s.width * sl::kItem1X, s.height * sl::kItem1Y}},
                                                  {type2, {s.width * sl::kItem2X, s.height * sl::kItem2Y}}};
    // An icon that cannot be created is skipped and the sign is still returned, so a missing
    // picture costs the icon, not the piece.
    for (const auto& [t, at] : items)
        if (engine::Sprite* icon = engine::Sprite::create(itemImage(t))) {
            icon->setScale(sl::kItemScale);
            icon->setPosition(at);
            b->addChild(icon, 1);
        }
    return b;
}

Palo* Palo::create(int index) {
    engine::Texture* t = engine::Director::getInstance()->getTextureCache().addImage(IMAGE);
    if (!t) return nullptr;
    auto* p = new Palo();
    // The rectangle starts at the origin and spans the texture's full pixel size, so the post
    // shows the whole image.
    if (!p->initWithTexture(t, engine::Rect(engine::Vec2(), t->pixelSize()))) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    p->index_ = index;
    return p;
}
