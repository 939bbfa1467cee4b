// Colour vision for the tests that check a cue does not rest on hue alone: the mean colour of a
// node's area in a drawn frame, how it looks through the three kinds of dichromacy (Machado,
// Oliveira and Fernandes 2009, full severity, in linear RGB), and the CIELAB distance (CIE76)
// between two colours.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/view.h"

namespace gametest {

using Rgb = std::array<double, 3>;  ///< linear RGB, 0..1

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};

inline const char* visionName(Vision v) {
    switch (v) {
        case Vision::Protanopia: return "protanopia";
        case Vision::Deuteranopia: return "deuteranopia";
        case Vision::Tritanopia: return "tritanopia";
        default: return "normal";
    }
}

inline double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

inline Rgb seenWith(Vision v, const Rgb& c) {
    static const double m[4][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
        {0.152286, 1.052583, -0.204868, 0.114503, 0.786281, 0.099216, -0.003882, -0.048116, 1.051998},
        {0.367322, 0.860646, -0.227968, 0.280085, 0.672501, 0.047413, -0.011820, 0.042940, 0.968881},
        {1.255528, -0.076749, -0.178779, -0.078411, 0.930809, 0.147602, 0.004733, 0.691367, 0.303900},
    };
    const double* k = m[static_cast<int>(v)];
    Rgb out;
    for (int i = 0; i < 3; ++i)
        out[static_cast<size_t>(i)] = std::fmin(1.0, std::fmax(0.0, k[3 * i] * c[0] + k[3 * i + 1] * c[1] + k[3 * i + 2] * c[2]));
    return out;
}

inline Rgb toLab(const Rgb& c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

/// The CIE76 distance of two linear colours as seen with `v`.
inline double deltaE(Vision v, const Rgb& a, const Rgb& b) {
    const Rgb la = toLab(seenWith(v, a)), lb = toLab(seenWith(v, b));
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

/// The colours of the drawn frame over the middle half (each way) of a node's box.
struct AreaColour {
    Rgb mean{};                    ///< of the most common colour (the body's, not its marks')
    double lightnessSpread = 0.0;  ///< standard deviation of L*
    int edges = 0;                 ///< steps of more than 25 in L* along the area's middle row: marks
};

inline AreaColour areaColour(SDL_Surface* frame, engine::Node* node) {
    AreaColour out;
    engine::Director* d = engine::Director::getInstance();
    const engine::Rect box = node->getWorldBoundingBox();
    const engine::Vec2 a(box.minX() + 0.25f * box.size.width, box.minY() + 0.25f * box.size.height);
    const engine::Vec2 b(box.maxX() - 0.25f * box.size.width, box.maxY() - 0.25f * box.size.height);
    const float ppp = d->getFrameSize().height / d->getWinSize().height;
    const int x0 = static_cast<int>(a.x * ppp), x1 = static_cast<int>(b.x * ppp);
    const int y0 = frame->h - static_cast<int>(b.y * ppp), y1 = frame->h - static_cast<int>(a.y * ppp);
    double n = 0, l = 0, l2 = 0;
    std::map<int, std::pair<int, Rgb>> bins;  // colours in steps of 16 per channel
    const auto* px = static_cast<const Uint8*>(frame->pixels);
    for (int y = std::max(0, y0); y < std::min(frame->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(frame->w, x1); ++x) {
            const Uint8* p = px + y * frame->pitch + x * 4;
            const Rgb c{toLinear(p[0] / 255.0), toLinear(p[1] / 255.0), toLinear(p[2] / 255.0)};
            auto& bin = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
            ++bin.first;
            for (int i = 0; i < 3; ++i) bin.second[static_cast<size_t>(i)] += c[static_cast<size_t>(i)];
            const double lightness = toLab(c)[0];
            l += lightness;
            l2 += lightness * lightness;
            ++n;
        }
    if (n == 0) return out;
    const int mid = (std::max(0, y0) + std::min(frame->h, y1)) / 2;
    double last = -1.0;
    for (int x = std::max(0, x0); x < std::min(frame->w, x1); ++x) {
        const Uint8* p = px + mid * frame->pitch + x * 4;
        const double lightness = toLab({toLinear(p[0] / 255.0), toLinear(p[1] / 255.0), toLinear(p[2] / 255.0)})[0];
        if (last >= 0.0 && std::fabs(lightness - last) > 25.0) ++out.edges;
        if (last < 0.0 || std::fabs(lightness - last) > 25.0) last = lightness;
    }
    const auto top = std::max_element(bins.begin(), bins.end(),
                                      [](const auto& u, const auto& w) { return u.second.first < w.second.first; });
    for (int i = 0; i < 3; ++i) out.mean[static_cast<size_t>(i)] = top->second.second[static_cast<size_t>(i)] / top->second.first;
    out.lightnessSpread = std::sqrt(std::fmax(0.0, l2 / n - (l / n) * (l / n)));
    return out;
}

/// Relative luminance (WCAG) of a linear colour.
inline double luminance(const Rgb& c) { return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]; }

/// The WCAG contrast ratio of two linear colours as seen with `v` (1 to 21).
inline double contrastSeenWith(Vision v, const Rgb& a, const Rgb& b) {
    const double la = luminance(seenWith(v, a)), lb = luminance(seenWith(v, b));
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

/// A small printed mark (a digit on a label): the mean colour of its ink, the darkest tenth of
/// the pixels over the middle 60 % (each way) of the node's box, and of its paper, the lightest
/// half. Small digits leave too few pixels for a most-common colour; their strokes are what is
/// darkest there, and the paper what is lightest.
struct InkOnPaper {
    Rgb ink{}, paper{};
    int pixels = 0;
};

inline InkOnPaper inkOnPaper(SDL_Surface* frame, engine::Node* node) {
    InkOnPaper out;
    engine::Director* d = engine::Director::getInstance();
    const engine::Rect box = node->getWorldBoundingBox();
    const float ppp = d->getFrameSize().height / d->getWinSize().height;
    const int x0 = static_cast<int>((box.minX() + 0.2f * box.size.width) * ppp);
    const int x1 = static_cast<int>((box.maxX() - 0.2f * box.size.width) * ppp);
    const int y0 = frame->h - static_cast<int>((box.maxY() - 0.2f * box.size.height) * ppp);
    const int y1 = frame->h - static_cast<int>((box.minY() + 0.2f * box.size.height) * ppp);
    std::vector<std::pair<double, Rgb>> seen;  // L*, colour
    const auto* px = static_cast<const Uint8*>(frame->pixels);
    for (int y = std::max(0, y0); y < std::min(frame->h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(frame->w, x1); ++x) {
            const Uint8* p = px + y * frame->pitch + x * 4;
            const Rgb c{toLinear(p[0] / 255.0), toLinear(p[1] / 255.0), toLinear(p[2] / 255.0)};
            seen.emplace_back(toLab(c)[0], c);
        }
    out.pixels = static_cast<int>(seen.size());
    if (seen.size() < 20) return out;
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto mean = [&seen](std::size_t from, std::size_t to) {
        Rgb m{};
        for (std::size_t i = from; i < to; ++i)
            for (std::size_t k = 0; k < 3; ++k) m[k] += seen[i].second[k] / static_cast<double>(to - from);
        return m;
    };
    out.ink = mean(0, seen.size() / 10);
    out.paper = mean(seen.size() / 2, seen.size());
    return out;
}

}  // namespace gametest
