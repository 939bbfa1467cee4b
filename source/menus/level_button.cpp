#include "source/menus/level_button.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/particles.h"
#include "source/app/variables.h"
#include "source/framework/star_burst.h"

namespace {
// Keeps its parent (the star burst on the map) over a cell's centre while the map's view
// scrolls: a timer, so it runs after the view's own per-frame scrolling in the same frame.
class SeguidorCelda : public engine::Node {
public:
    static SeguidorCelda* create(engine::Node* cell, engine::Node* map) {
        auto* s = engine::createAutoreleased<SeguidorCelda>();
        if (!s) return nullptr;
        s->cell_ = cell;
        s->map_ = map;
        return s;
    }
    void onEnter() override {
        engine::Node::onEnter();
        seguir(0.f);
        schedule(ENGINE_SELECTOR(SeguidorCelda::seguir));
    }
    // The burst, the cell and the map go together: the burst is the map's child and the cell
    // lives in the map's container until the map goes.
    void seguir(float) {
        engine::Node* burst = getParent();
        if (!burst || !cell_ || !map_) return;
        const engine::Size cs = cell_->getContentSize();
        burst->setPosition(map_->convertToNodeSpace(cell_->convertToWorldSpace({0.5f * cs.width, 0.5f * cs.height})));
    }

private:
    engine::Node* cell_ = nullptr;
    engine::Node* map_ = nullptr;
};

struct Slot {
    int tag;
    float x, y, rotation;
};
constexpr Slot kSlots[3] = {
    {LevelButton::TAG_SLOT_IZQUIERDO, 0.33f, 0.6f, -15.f},
    {LevelButton::TAG_SLOT_CENTRO, 0.5f, 0.6f, 0.f},
    {LevelButton::TAG_SLOT_DERECHO, 0.67f, 0.6f, 15.f},
};
// When each won slot starts to fade in after the cell's animation begins.
constexpr float kSlotDelay[3] = {0.f, 0.5f, 0.75f};

engine::Sprite* spriteDe(LevelButtonArt* mapa, LevelButtonArt::Lote lote) {
    engine::Texture* t = mapa ? mapa->textura(lote) : nullptr;
    return t ? engine::Sprite::createWithTexture(t) : nullptr;
}
}  // namespace

LevelButton* LevelButton::make(const Binding& binding, engine::Texture* texture, int tipo, int id) {
    if (!texture) return nullptr;
    auto* b = new LevelButton();
    if (!b->initWithTexture(texture, engine::Rect(engine::Vec2(), texture->pixelSize()))) {
        b->release();
        return nullptr;
    }
    b->setBinding(binding);
    b->setSwallowTouches(false);
    b->setListenerName("LevelButton");
    b->tipo_ = tipo;
    b->id_ = id;
    b->autorelease();
    return b;
}

LevelButton::~LevelButton() = default;

// ---- drawing --------------------------------------------------------------------------------

void LevelButton::pintarTipo(LevelButtonArt* mapa, bool superado, bool locked, int tipo) {
    if (superado) return;
    if (engine::Node* old = getChildByTag(TAG_ICONO)) removeChild(old, true);
    LevelButtonArt::Lote lote = LevelButtonArt::LOTE_LOCKED;
    if (!locked) {
        switch (tipo) {
            case 1: lote = LevelButtonArt::LOTE_CEREBRO; break;
            case 2: lote = LevelButtonArt::LOTE_FRESA; break;
            case 3: lote = LevelButtonArt::LOTE_ENERGIA; break;
            default: return;  // a kind the map does not know has no icon (and opens nothing)
        }
    }
    engine::Sprite* icono = spriteDe(mapa, lote);
    if (!icono) return;
    const engine::Size s = getContentSize();
    icono->setPosition(0.5f * s.width, 0.6f * s.height);
    addChild(icono, 1, TAG_ICONO);
    if (!locked) {
        icono->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::EaseInOut::create(engine::ScaleTo::create(0.5f, 1.05f), 3.f), engine::ScaleTo::create(0.5f, 1.f)})));
    }
}

void LevelButton::quitarSlots() {
    for (const Slot& slot : kSlots)
        while (engine::Node* n = getChildByTag(slot.tag)) removeChild(n, true);
    while (engine::Node* n = getChildByTag(TAG_HUECO)) removeChild(n, true);
}

void LevelButton::pintarElixiresGanados(LevelButtonArt* mapa, int elixires) {
    quitarSlots();
    const engine::Size s = getContentSize();
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* slot = spriteDe(mapa, i < elixires ? LevelButtonArt::LOTE_SMALL : LevelButtonArt::LOTE_HOLE);
        if (!slot) continue;
        slot->setPosition(kSlots[i].x * s.width, kSlots[i].y * s.height);
        slot->setRotation(kSlots[i].rotation);
        addChild(slot, 2, kSlots[i].tag);
    }
}

void LevelButton::animarElixirRecienSuperado(LevelButtonArt* mapa, int elixires) {
    engine::Audio::instance().playEffect(LevelButtonArt::SOUND_CLEAR);
    const engine::Size s = getContentSize();

    if (engine::ParticleSystem* burst = crearExplosionEstrellas("particles/particle-stars.png")) {
        // The burst goes on the map itself, above the scroll view, the panel and the plank: in
        // the scrolled container it would be cut at the view's edges (a first-column cell's burst
        // lost its left half). Its particles move with it, and it follows the cell while the
        // view scrolls to it.
        if (auto* capa = dynamic_cast<engine::Node*>(mapa)) {
            burst->setPositionType(engine::ParticlePositionType::Grouped);
            capa->addChild(burst, LevelButtonArt::Z_ESTRELLAS, TAG_ESTRELLAS);
            if (SeguidorCelda* seguidor = SeguidorCelda::create(this, capa)) burst->addChild(seguidor);
        } else {
            burst->setPosition(0.5f * s.width, 0.5f * s.height);
            addChild(burst, 2, TAG_ESTRELLAS);
        }
    }

    if (engine::Node* icono = getChildByTag(TAG_ICONO)) removeChild(icono, true);
    pintarElixiresGanados(mapa, elixires);
    for (int i = 0; i < 3; ++i) {
        engine::Node* slot = getChildByTag(kSlots[i].tag);
        if (!slot) continue;
        slot->setOpacity(0);
        // The hole shows until the won elixir has faded in over it.
        if (engine::Sprite* hueco = spriteDe(mapa, LevelButtonArt::LOTE_HOLE)) {
            hueco->setPosition(slot->getPosition());
            hueco->setRotation(slot->getRotation());
            addChild(hueco, 1, TAG_HUECO);
        }
        if (i >= elixires) continue;
        engine::ActionInterval* aparecer = engine::Sequence::create({
            engine::FadeIn::create(0.25f),
            engine::EaseInOut::create(engine::ScaleTo::create(0.15f, 1.15f), 3.f),
            engine::EaseInOut::create(engine::ScaleTo::create(0.05f, 1.f), 3.f),
        });
        if (kSlotDelay[i] > 0.f)
            slot->runAction(engine::Sequence::create({engine::DelayTime::create(kSlotDelay[i]), aparecer}));
        else
            slot->runAction(aparecer);
    }
}

// ---- touches ------------------------------------------------------------------------------------

void LevelButton::whenTapped() {
    Variables::LEVELS_ELIXIR_CLICKADO = id_;
    // Only a cell on stage opens its level.
    if (!isRunning()) return;
    fire(getTarget(), "LevelButton");
}
