/*
 * Does the arithmetic for rectangles and affine transforms. Rectangle edges count as inside, and
 * transforms chain through operator*, with the right-hand one applied first.
 */
#include "engine/types.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& r) const {
    return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
}

// An empty rectangle still counts as a point: a default Rect joined with {5, 5, 2, 2} gives {0, 0,
// 7, 7}.
Rect Rect::unionWith(const Rect& r) const {
    float x0 = std::min(minX(), r.minX()), y0 = std::min(minY(), r.minY());
    float x1 = std::max(maxX(), r.maxX()), y1 = std::max(maxY(), r.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Transform Transform::translation(float x, float y) {
    Transform t;
    t.tx = x;
    t.ty = y;
    return t;
}

// For 90 degrees, a and d are about 0, b is -1 and c is 1, so (0, 1) goes to (1, 0).
Transform Transform::rotation(float degreesClockwise) {
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    const double rad = -static_cast<double>(degreesClockwise) * M_PI / 180.0;
    const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    Transform t;
    t.a = cs;
    t.b = sn;
    t.c = -sn;
    t.d = cs;
    return t;
}

Transform Transform::scale(float sx, float sy) {
    Transform t;
    t.a = sx;
    t.d = sy;
    return t;
}

// Order matters: translation(10, 0) * scale(2, 2) sends (1, 1) to (12, 2), while the reverse
// product sends it to (22, 2).
Transform Transform::operator*(const Transform& o) const {
    Transform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Vec2 Transform::apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Transform Transform::inverse() const {
    const float det = a * d - b * c;
    // Only an exact zero takes this way out; a tiny determinant still yields very large factors.
    if (det == 0.f) return identity();
    const float inv = 1.f / det;
    Transform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

// All four corners are needed because rotation can make any of them extreme: {0, 0, 4, 2} turned
// by 90 degrees becomes about {0, -4, 2, 4}.
Rect Transform::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
