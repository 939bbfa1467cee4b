#include "engine/rotated_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Turned pictures kept at once, and the pixels they may hold (bytes); past either the quad is
// left to the triangles.
constexpr std::size_t kMostCopies = 128;
constexpr std::size_t kMostBytes = std::size_t{32} << 20;
// Narrows [from, to) to the x where a + b x may lie in [0, 1), give or take a pixel.
void narrowToUnitRange(double a, double b, int& from, int& to) {
    if (std::fabs(b) < 1e-12) {
        if (a < 0.0 || a >= 1.0) to = from;
        return;
    }
    double lo = -a / b, hi = (1.0 - a) / b;
    if (lo > hi) std::swap(lo, hi);
    // In doubles first: a steep edge puts these far outside the row.
    const double first = std::clamp(std::floor(lo) - 1.0, static_cast<double>(from), static_cast<double>(to));
    const double last = std::clamp(std::ceil(hi) + 1.0, first, static_cast<double>(to));
    from = static_cast<int>(first);
    to = static_cast<int>(last);
}
}  // namespace

SDL_Surface* rotatedCopy(SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4], const SDL_Rect& bounds,
                         SDL_Rect& box) {
    if (!from || from->format->BytesPerPixel != 4 || from->w <= 0 || from->h <= 0) return nullptr;
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return nullptr;

    // A pixel at p is p0 + s (p1 - p0) + t (p3 - p0); s runs along the part's u, t up its v.
    const double ox = corners[0].x, oy = corners[0].y;
    const double e1x = static_cast<double>(corners[1].x) - ox, e1y = static_cast<double>(corners[1].y) - oy;
    const double e2x = static_cast<double>(corners[3].x) - ox, e2y = static_cast<double>(corners[3].y) - oy;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6) return nullptr;
    const double tw = from->w, th = from->h;
    const double u0 = static_cast<double>(uv.minX()) * tw, u1 = static_cast<double>(uv.maxX()) * tw;
    const double v0 = static_cast<double>(uv.minY()) * th, v1 = static_cast<double>(uv.maxY()) * th;
    const double du = u1 - u0, dv = v1 - v0;
    const double sdx = e2y / det, sdy = -e2x / det;  // ds per pixel along x and along y
    const double tdx = -e1y / det, tdy = e1x / det;  // dt likewise
    // The part's pixels, as the quad's uv rectangle rounds them.
    const int ux0 = std::clamp(static_cast<int>(std::lround(u0)), 0, from->w);
    const int ux1 = std::clamp(static_cast<int>(std::lround(u1)), 0, from->w);
    const int vy0 = std::clamp(static_cast<int>(std::lround(v0)), 0, from->h);
    const int vy1 = std::clamp(static_cast<int>(std::lround(v1)), 0, from->h);
    if (ux1 <= ux0 || vy1 <= vy0) return nullptr;

    box = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, from->format->format);
    if (!to) return nullptr;
    if (SDL_MUSTLOCK(from)) SDL_LockSurface(from);
    const auto* srcPixels = static_cast<const uint8_t*>(from->pixels);
    const int srcPitch = from->pitch;
    // Each pixel is sampled at its centre.
    for (int y = 0; y < box.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to->pixels) + static_cast<std::ptrdiff_t>(y) * to->pitch);
        std::memset(row, 0, static_cast<std::size_t>(box.w) * 4);
        const double py = y0 + y + 0.5 - oy;
        const double px0 = x0 + 0.5 - ox;
        double s = px0 * sdx + py * sdy;
        double t = px0 * tdx + py * tdy;
        // The run of this row inside the quad, a pixel wider each side; the test below decides.
        int first = 0, last = box.w;
        narrowToUnitRange(s, sdx, first, last);
        narrowToUnitRange(t, tdx, first, last);
        s += first * sdx;
        t += first * tdx;
        for (int x = first; x < last; ++x, s += sdx, t += tdx) {
            if (s < 0.0 || s >= 1.0 || t < 0.0 || t >= 1.0) continue;
            const double u = u0 + s * du;
            const double v = v1 - t * dv;
            const int ix = std::clamp(static_cast<int>(std::floor(u)), ux0, ux1 - 1);
            const int iy = std::clamp(static_cast<int>(std::floor(v)), vy0, vy1 - 1);
            std::memcpy(&row[x], srcPixels + static_cast<std::ptrdiff_t>(iy) * srcPitch + ix * 4, 4);
        }
    }
    if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
    return to;
}

RotatedCopies::~RotatedCopies() {
    for (Entry& e : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* RotatedCopies::copyFor(uint64_t serial, SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4],
                                    const SDL_Rect& bounds, SDL_Rect& box) {
    const float uvs[4] = {uv.minX(), uv.minY(), uv.maxX(), uv.maxY()};
    const float at[8] = {corners[0].x, corners[0].y, corners[1].x, corners[1].y,
                         corners[2].x, corners[2].y, corners[3].x, corners[3].y};
    for (Entry& e : entries_)
        if (e.serial == serial && std::memcmp(e.uv, uvs, sizeof uvs) == 0 && std::memcmp(e.corners, at, sizeof at) == 0 &&
            SDL_RectEquals(&e.bounds, &bounds)) {
            e.used = true;
            box = e.box;
            return e.texture;
        }
    if (entries_.size() >= kMostCopies) return nullptr;
    SDL_Surface* surface = rotatedCopy(from, uv, corners, bounds, box);
    if (!surface) return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
    SDL_Texture* texture = bytes_ + bytes <= kMostBytes ? SDL_CreateTextureFromSurface(sdl_, surface) : nullptr;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Entry e;
    e.serial = serial;
    std::memcpy(e.uv, uvs, sizeof uvs);
    std::memcpy(e.corners, at, sizeof at);
    e.bounds = bounds;
    e.box = box;
    e.texture = texture;
    e.bytes = bytes;
    e.used = true;
    entries_.push_back(e);
    bytes_ += bytes;
    return texture;
}

void RotatedCopies::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->used) {
            it->used = false;
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->texture);
        bytes_ -= it->bytes;
        it = entries_.erase(it);
    }
}

}  // namespace engine
