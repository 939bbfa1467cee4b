#include "engine/rotated_copy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {
// Turned pictures kept at once, and the pixels they may hold (bytes); past either the quad is
// left to the triangles.
constexpr std::size_t kMostCopies = 128;
constexpr std::size_t kMostBytes = std::size_t{32} << 20;
// Pictures no longer drawn are kept a second for the next one to fill (a picture scaled anew
// every frame then costs no allocation), at most this many.
constexpr std::size_t kMostSpares = 8;
constexpr int kSpareFrames = 60;
// Spare pictures are made in steps of this many pixels each way.
constexpr int kRoomStep = 32;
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

bool rotatedCopyBox(const Vec2 (&corners)[4], const SDL_Rect& bounds, SDL_Rect& box) {
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (!(std::isfinite(minX) && std::isfinite(maxX) && std::isfinite(minY) && std::isfinite(maxY))) return false;
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(std::max(minX, -1e8f))));
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(std::max(minY, -1e8f))));
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(std::min(maxX, 1e8f))));
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(std::min(maxY, 1e8f))));
    if (x1 <= x0 || y1 <= y0) return false;
    box = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

bool resampleQuad(SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4], const SDL_Rect& box, void* pixels,
                  int pitch) {
    if (!from || from->format->BytesPerPixel != 4 || from->w <= 0 || from->h <= 0) return false;
    const int x0 = box.x, y0 = box.y;
    // A pixel at p is p0 + s (p1 - p0) + t (p3 - p0); s runs along the part's u, t up its v.
    const double ox = corners[0].x, oy = corners[0].y;
    const double e1x = static_cast<double>(corners[1].x) - ox, e1y = static_cast<double>(corners[1].y) - oy;
    const double e2x = static_cast<double>(corners[3].x) - ox, e2y = static_cast<double>(corners[3].y) - oy;
    const double det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6) return false;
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
    if (ux1 <= ux0 || vy1 <= vy0) return false;

    if (SDL_MUSTLOCK(from)) SDL_LockSurface(from);
    const auto* srcPixels = static_cast<const uint8_t*>(from->pixels);
    const int srcPitch = from->pitch;
    if (sdy == 0.0 && tdx == 0.0) {
        // Upright (a picture scaled anew every frame): every row samples the same columns, and
        // each row one source row. The same sums as below, done once per column and per row.
        static thread_local std::vector<int> columns;
        columns.assign(static_cast<std::size_t>(box.w), -1);
        const double px0 = x0 + 0.5 - ox;
        double s = px0 * sdx;
        int first = 0, last = box.w;
        narrowToUnitRange(s, sdx, first, last);
        s += first * sdx;
        int runFrom = box.w, runTo = 0;
        for (int x = first; x < last; ++x, s += sdx) {
            if (s < 0.0 || s >= 1.0) continue;
            columns[static_cast<std::size_t>(x)] = std::clamp(static_cast<int>(std::floor(u0 + s * du)), ux0, ux1 - 1);
            runFrom = std::min(runFrom, x);
            runTo = x + 1;
        }
        for (int y = 0; y < box.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
            const double t = (y0 + y + 0.5 - oy) * tdy;
            if (t < 0.0 || t >= 1.0 || runFrom >= runTo) {
                std::memset(row, 0, static_cast<std::size_t>(box.w) * 4);
                continue;
            }
            const int iy = std::clamp(static_cast<int>(std::floor(v1 - t * dv)), vy0, vy1 - 1);
            const auto* src = reinterpret_cast<const uint32_t*>(srcPixels + static_cast<std::ptrdiff_t>(iy) * srcPitch);
            std::memset(row, 0, static_cast<std::size_t>(runFrom) * 4);
            for (int x = runFrom; x < runTo; ++x) {
                const int ix = columns[static_cast<std::size_t>(x)];
                row[x] = ix < 0 ? 0u : src[ix];
            }
            std::memset(row + runTo, 0, static_cast<std::size_t>(box.w - runTo) * 4);
        }
        if (SDL_MUSTLOCK(from)) SDL_UnlockSurface(from);
        return true;
    }
    // Each pixel is sampled at its centre.
    for (int y = 0; y < box.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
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
    return true;
}

SDL_Surface* rotatedCopy(SDL_Surface* from, const Rect& uv, const Vec2 (&corners)[4], const SDL_Rect& bounds,
                         SDL_Rect& box) {
    if (!from || from->format->BytesPerPixel != 4 || !rotatedCopyBox(corners, bounds, box)) return nullptr;
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, box.w, box.h, 32, from->format->format);
    if (!to) return nullptr;
    if (!resampleQuad(from, uv, corners, box, to->pixels, to->pitch)) {
        SDL_FreeSurface(to);
        return nullptr;
    }
    return to;
}

RotatedCopies::~RotatedCopies() {
    for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
    for (Spare& sp : spares_) SDL_DestroyTexture(sp.texture);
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
    if (entries_.size() >= kMostCopies || !from || from->format->BytesPerPixel != 4 ||
        !rotatedCopyBox(corners, bounds, box))
        return nullptr;
    Spare room = takeSpare(from->format->format, box.w, box.h);
    if (!room.texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect part{0, 0, box.w, box.h};
    const bool drawn = SDL_LockTexture(room.texture, &part, &pixels, &pitch) == 0;
    const bool resampled = drawn && resampleQuad(from, uv, corners, box, pixels, pitch);
    if (drawn) SDL_UnlockTexture(room.texture);
    if (!resampled) {
        spares_.push_back(room);
        return nullptr;
    }
    Entry e;
    e.serial = serial;
    std::memcpy(e.uv, uvs, sizeof uvs);
    std::memcpy(e.corners, at, sizeof at);
    e.bounds = bounds;
    e.box = box;
    e.room = room;
    e.texture = room.texture;
    e.used = true;
    entries_.push_back(e);
    return room.texture;
}

// The smallest spare picture of that format that holds w x h, or a new one a little larger (a
// picture that grows a few pixels a frame then fits the same one for several frames); none when
// the pixels kept would pass the limit.
RotatedCopies::Spare RotatedCopies::takeSpare(uint32_t format, int w, int h) {
    std::size_t best = spares_.size();
    for (std::size_t i = 0; i < spares_.size(); ++i) {
        const Spare& sp = spares_[i];
        if (sp.format != format || sp.w < w || sp.h < h) continue;
        if (best == spares_.size() || sp.bytes < spares_[best].bytes) best = i;
    }
    if (best < spares_.size()) {
        Spare found = spares_[best];
        spares_.erase(spares_.begin() + static_cast<std::ptrdiff_t>(best));
        found.idleFrames = 0;
        return found;
    }
    const int tw = (w + kRoomStep - 1) / kRoomStep * kRoomStep, th = (h + kRoomStep - 1) / kRoomStep * kRoomStep;
    const std::size_t bytes = static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) * 4;
    // Spares go first, the largest first, to make room.
    while (bytes_ + bytes > kMostBytes && !spares_.empty()) {
        auto largest = std::max_element(spares_.begin(), spares_.end(),
                                        [](const Spare& x, const Spare& y) { return x.bytes < y.bytes; });
        SDL_DestroyTexture(largest->texture);
        bytes_ -= largest->bytes;
        spares_.erase(largest);
    }
    if (bytes_ + bytes > kMostBytes) return {};
    SDL_Texture* texture = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, tw, th);
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    bytes_ += bytes;
    return Spare{texture, format, tw, th, bytes, 0};
}

void RotatedCopies::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->used) {
            it->used = false;
            ++it;
            continue;
        }
        spares_.push_back(it->room);
        it = entries_.erase(it);
    }
    // A spare not wanted for a while (the animation is over) is let go.
    for (auto it = spares_.begin(); it != spares_.end();) {
        if (++it->idleFrames <= kSpareFrames && spares_.size() <= kMostSpares) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->texture);
        bytes_ -= it->bytes;
        it = spares_.erase(it);
    }
}

}  // namespace engine
