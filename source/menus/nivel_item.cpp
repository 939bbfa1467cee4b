/*
 * Builds and drives one cell of the Logic level map. Two constant tables give each level its
 * picture, map position, text height and star layout, while the progress store supplies the stars,
 * the solved flag and the elixirs earned. initNivelItem draws the number, stars and elixir
 * requirement as children sized from the cell's content size, so that size, the level number and
 * the type must be set before it runs. It also stores whether the cell is playable, which the
 * touch handlers later read to choose tints and to shake a locked cell.
 */
#include "source/menus/nivel_item.h"

#include <cstdio>

#include "engine/actions.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "source/app/language_manager.h"
#include "source/app/logic_sql_helper.h"
#include "source/framework/base_scene.h"

namespace {

struct Celda {
    const char* imagen;
    float x, y, alturaTexto;
};

// Row n - 1 belongs to level n. Pictures repeat (levels 3 and 8 share one), but each row keeps its
// own position and text height, the latter a fraction of the cell's height.
constexpr Celda kCeldas[NivelItem::NUM_NIVELES] = {
    {"ui/levels/items/1.png", 0.23f, 0.12f, 0.65f},  {"ui/levels/items/2.png", 0.6f, 0.18f, 0.54f},
    {"ui/levels/items/3.png", 0.92f, 0.25f, 0.4f},   {"ui/levels/items/4.png", 0.74f, 0.32f, 0.55f},
    {"ui/levels/items/5.png", 0.5f, 0.38f, 0.7f},    {"ui/levels/items/6.png", 0.25f, 0.42f, 0.7f},
    {"ui/levels/items/7.png", 0.1f, 0.51f, 0.65f},   {"ui/levels/items/3.png", 0.35f, 0.57f, 0.4f},
    {"ui/levels/items/8.png", 0.74f, 0.57f, 0.69f},  {"ui/levels/items/9.png", 0.9f, 0.66f, 0.7f},
    {"ui/levels/items/2.png", 0.84f, 0.785f, 0.54f}, {"ui/levels/items/5.png", 0.4f, 0.8f, 0.65f},
    {"ui/levels/items/10.png", 0.23f, 0.9f, 0.6f},   {"ui/levels/items/11.png", 0.64f, 0.87f, 0.5f},
};

// Star placement: scale, centre star (x, y) as fractions of the cell, side stars' offset in star
// widths from the middle, and the side stars' height.
struct Estrellas {
    float escala, centroX, centroY, ladoE, ladoY;
};

// Levels in one case share a layout. A height of 1 or more, as in 1.1 for levels 5 and 10, puts
// the star's position at or past the cell's full height. Numbers outside the table get the default
// layout.
Estrellas estrellasDe(int n) {
    switch (n) {
        case 1: return {1.0f, 0.5f, 0.3f, 0.8f, 0.35f};
        case 2:
        case 11: return {0.6f, 0.5f, 0.25f, 0.54f, 0.25f};
        case 4: return {0.8f, 0.5f, 0.2f, 0.64f, 0.25f};
        case 5:
        case 10: return {0.9f, 0.5f, 1.1f, 0.81f, 1.0f};
        case 6: return {0.7f, 0.5f, 0.2f, 0.56f, 0.25f};
        case 7:
        case 12: return {0.9f, 0.5f, 1.0f, 0.72f, 0.9f};
        case 9: return {0.7f, 0.5f, 0.2f, 0.63f, 0.25f};
        case 13: return {0.7f, 0.5f, 0.2f, 0.49f, 0.25f};
        case 14: return {0.9f, 0.5f, 1.0f, 0.81f, 0.9f};
        default: return {0.8f, 0.5f, 0.9f, 0.64f, 0.82f};  // 3 and 8
    }
}

// A number outside the table falls back to level 1 instead of reading past the array: 0 and 15
// both give row 0.
const Celda& celda(int n) { return kCeldas[(n >= 1 && n <= NivelItem::NUM_NIVELES ? n : 1) - 1]; }

constexpr engine::Color3B kOscuro(100, 100, 100);
constexpr engine::Color3B kPulsadoJugable(230, 230, 230);
constexpr engine::Color3B kPulsadoBloqueado(80, 80, 80);

}  // namespace

std::string NivelItem::getImagenNivel(int n) { return celda(n).imagen; }
float NivelItem::getHeightPositionTexto(int n) { return celda(n).alturaTexto; }
engine::Vec2 NivelItem::getPositionNivel(int n) { return engine::Vec2(celda(n).x, celda(n).y); }
// Unlike the three getters above, this passes n on without the fallback to level 1.
int NivelItem::getElixiresRequeridos(int n) { return LogicSQLHelper::getElixiresRequeridosNivelLogica(n); }

bool NivelItem::initNivelItem() {
    const engine::Size s = getContentSize();
    char texto[16];
    std::snprintf(texto, sizeof texto, "%i", nivel);
    if (engine::Label* numero = engine::Label::createWithTTF(texto, "fonts/JungleFever.ttf", 60.f, s)) {
        numero->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
        numero->setPosition(0.5f * s.width, getHeightPositionTexto(nivel) * s.height);
        addChild(numero, 3, TAG_NUMERO);
    }
    LogicSQLHelper* store = LogicSQLHelper::getInstance();
    drawStars(store->getNivelStarsLogica(nivel));
    jugable = BaseScene::getNivelJugable(nivel, tipo);
    if (!jugable) setColor(kOscuro);
    // A solved level no longer shows its requirement, whether or not it was ever met by the
    // current total.
    if (!store->getNivelSuperadoLogica(nivel)) dibujarElixiresRequeridos();
    setTag(nivel);
    return true;
}

// Stars fill from the left: one gives only the left star, two add the centre, three or more add
// the right. The centre one has the higher z, so it overlaps its neighbours.
void NivelItem::drawStars(int stars) {
    if (stars < 1) return;
    const engine::Size s = getContentSize();
    const Estrellas e = estrellasDe(nivel);
    auto add = [&](int tag, float x, float y, int z) {
        engine::Sprite* star = engine::Sprite::create("ui/levels/star.png");
        if (!star) return;
        star->setScale(e.escala);
        star->setPosition(x, y);
        addChild(star, z, tag);
    };
    // The offset is in widths of the star as drawn.
    engine::Sprite* probe = engine::Sprite::create("ui/levels/star.png");
    // The probe is only measured, never added to the cell. On level 4 a picture 100 wide is drawn
    // 80 wide, so the side stars sit 0.64 * 80 = 51.2 from the middle.
    const float ancho = probe ? probe->getContentSize().width * e.escala : 0.f;
    add(TAG_STAR_LEFT, e.centroX * s.width - e.ladoE * ancho, e.ladoY * s.height, 1);
    if (stars >= 2) add(TAG_STAR_CENTRE, e.centroX * s.width, e.centroY * s.height, 2);
    if (stars >= 3) add(TAG_STAR_RIGHT, e.centroX * s.width + e.ladoE * ancho, e.ladoY * s.height, 1);
}

void NivelItem::dibujarElixiresRequeridos() {
    const int r = getElixiresRequeridos(nivel);
    if (r < 1) return;
    engine::Sprite* icon = engine::Sprite::create("elixircomun/elixir_s.png");
    if (!icon) return;
    const engine::Size s = getContentSize();
    icon->setPosition(0.5f * s.width, 0.2f * s.height);
    icon->setScale(0.9f);
    addChild(icon, 1, TAG_ELIXIR_ICON);
    const engine::Size is = icon->getContentSize();
    // The comparison is strict: with a requirement of 20, a total of 19 shows "x20" and 20 shows
    // the check mark. Either one is a child of the icon, so it is placed in the icon's own
    // coordinates and shrinks with its 0.9 scale.
    if (LogicSQLHelper::getInstance()->getElixiresGanados() < r) {
        engine::Label* x = engine::Label::createWithTTF("x" + std::to_string(r), GetFont(), 40.f,
                                                        engine::Size(2.f * is.width, is.height),
                                                        engine::TextHAlign::Right, engine::TextVAlign::Center);
        if (x) {
            x->enableOutline(engine::Color4B(0, 0, 0, 255), 4);
            x->setPosition(0.6f * is.width, 0.2f * is.height);
            icon->addChild(x, 3, TAG_REQUISITO);
        }
    } else if (engine::Sprite* check = engine::Sprite::create("ui/check.png")) {
        check->setPosition(0.6f * is.width, 0.2f * is.height);
        icon->addChild(check, 3, TAG_REQUISITO);
    }
}

void NivelItem::activo() { setColor(jugable ? kPulsadoJugable : kPulsadoBloqueado); }

void NivelItem::inactivo() { setColor(jugable ? engine::Color3B(255, 255, 255) : kPulsadoBloqueado); }

void NivelItem::onTouchEnded(engine::Touch* touch) {
    // Stored before the base handler runs, so the callback can read which level was tapped.
    Variables::LEVELS_NIVEL_CLICKADO = nivel;
    const bool bloqueado = !jugable;
    if (bloqueado) {
        // The angles are absolute and end at 0, so repeated taps cannot leave the cell tilted.
        runAction(engine::Sequence::create({engine::RotateTo::create(0.2f, -10.f), engine::RotateTo::create(0.2f, 10.f),
                                            engine::RotateTo::create(0.2f, 0.f)}));
    }
    // The callback may replace the scene; keep the cell alive for the last tint.
    retain();
    Boton::onTouchEnded(touch);
    // activo and inactivo both leave a locked cell at the darker pressed tint, so the resting one
    // is restored here, after the base handler.
    if (bloqueado) setColor(kOscuro);
    // This may destroy the cell, so no member may be used after it.
    release();
}
