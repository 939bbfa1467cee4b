// Measures what a player sees of the game's texts and buttons on a headless run's pictures.
//
//   contrast_check SHOT.png BACKDROP.png DUMP.txt [--under CLASS] [--min 4.5] [--all]
//   contrast_check --buttons DUMP.txt [--min 84]
//
// SHOT is a `screenshot`, BACKDROP the `backdrop` of the same frame (every text left out) and
// DUMP the `dump` of that frame (README, "Headless runs and scripts").
//
// Text contrast. For each visible label of the dump (optionally only those inside a node of class
// CLASS), the pixels where SHOT and BACKDROP differ inside its box are its ink (fill and outline).
// The ink is split in two colours (k-means): the fill and the outline (or the anti-aliased edge
// of a text without one). The fill is the part nearer the text colour the dump names (its
// "ink="); in a dump without it, the part that meets the picture behind least (an outline wraps
// it), or, when the two parts are nearly one colour, the part that stands out more from the
// picture behind. The fill colour is the median of its pixels. Around the fill, the band from 2 pixels out to 3 points out (past the
// anti-aliased edge) is what the eye reads the letters against: an outline when it is at least
// about 3 points wide, otherwise mostly the picture behind. The label's contrast is the WCAG
// contrast ratio of the fill against the median band pixel (by contrast). A label fails below
// --min (4.5 by default). Labels with too little ink to measure (hidden, faded out, empty) are
// listed as such.
//
// Buttons. Every visible node of a class that is tapped (the buttons Boton, LevelButton,
// NivelItem, LabelButton, and the puzzle pieces Frogtwo, Animal, Boat) is listed with its box in
// points; one whose shorter side is under --min is marked. The default, 84, is "about 85": 48 dp
// on a phone whose short side (the 640-point visible height) is 360 dp is 85.3 points, and the
// game's round 84-point buttons are within 2 % of it.
//
// Exit status: 0 when nothing fails, 1 when something does, 2 on bad input.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <queue>
#include <string>
#include <vector>

namespace {

struct Node {
    int depth = 0;
    std::string cls;
    float x = 0, y = 0, w = 0, h = 0;  // world box, points, y up
    int opacity = 255;
    bool visible = true;
    std::string text;
    bool hasInk = false;
    uint8_t inkColour[3] = {0, 0, 0};  // the text colour the dump names
    std::vector<std::string> ancestors;
};

bool parseBox(const std::string& line, Node& n) {
    const auto b = line.find(" box=(");
    if (b == std::string::npos) return false;
    return std::sscanf(line.c_str() + b, " box=(%f,%f,%f,%f)", &n.x, &n.y, &n.w, &n.h) == 4;
}

std::vector<Node> readDump(const std::string& path) {
    std::vector<Node> out;
    std::ifstream f(path);
    std::vector<std::string> stack;
    for (std::string line; std::getline(f, line);) {
        Node n;
        std::size_t i = 0;
        while (i < line.size() && line[i] == ' ') ++i;
        n.depth = static_cast<int>(i / 2);
        const auto sp = line.find(' ', i);
        n.cls = line.substr(i, sp - i);
        if (!parseBox(line, n)) continue;
        const auto op = line.find(" opacity=");
        if (op != std::string::npos) n.opacity = std::atoi(line.c_str() + op + 9);
        n.visible = line.find(" visible=1 ") != std::string::npos;
        const auto ik = line.find(" ink=#");
        unsigned r = 0, g = 0, b = 0;
        if (ik != std::string::npos && std::sscanf(line.c_str() + ik + 6, "%2x%2x%2x", &r, &g, &b) == 3) {
            n.hasInk = true;
            n.inkColour[0] = static_cast<uint8_t>(r);
            n.inkColour[1] = static_cast<uint8_t>(g);
            n.inkColour[2] = static_cast<uint8_t>(b);
        }
        const auto t = line.find(" text=\"");
        if (t != std::string::npos && line.size() >= t + 8) n.text = line.substr(t + 7, line.size() - t - 8);
        stack.resize(static_cast<std::size_t>(n.depth));
        n.ancestors = stack;
        stack.push_back(n.cls + (n.visible ? "" : "!"));
        out.push_back(n);
    }
    return out;
}

struct Image {
    SDL_Surface* s = nullptr;
    int w = 0, h = 0;
    explicit Image(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (s) {
            w = s->w;
            h = s->h;
        }
    }
    ~Image() {
        if (s) SDL_FreeSurface(s);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    const uint8_t* at(int x, int y) const { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; }
};

double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const uint8_t* p) { return 0.2126 * channel(p[0]) + 0.7152 * channel(p[1]) + 0.0722 * channel(p[2]); }

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

int colourDistance(const uint8_t* a, const uint8_t* b) {
    const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return static_cast<int>(std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db)));
}

// The whole layout (the dump's root box) as drawn in the picture: fitted and centred.
struct Fit {
    float scale = 1, ox = 0, oy = 0, layoutH = 640;
};

Fit fitOf(const std::vector<Node>& nodes, int imgW, int imgH) {
    Fit f;
    if (nodes.empty() || nodes[0].w <= 0 || nodes[0].h <= 0) return f;
    const float lw = nodes[0].w, lh = nodes[0].h;
    f.scale = std::min(static_cast<float>(imgW) / lw, static_cast<float>(imgH) / lh);
    f.ox = (static_cast<float>(imgW) - lw * f.scale) / 2.f;
    f.oy = (static_cast<float>(imgH) - lh * f.scale) / 2.f;
    f.layoutH = lh;
    return f;
}

struct Result {
    bool measured = false;
    double contrast = 0;
    uint8_t fill[3] = {0, 0, 0};
    uint8_t band[3] = {0, 0, 0};
    int ink = 0;
};

Result measure(const Image& shot, const Image& back, const Node& n, const Fit& fit) {
    Result r;
    const int x0 = std::max(0, static_cast<int>(std::floor(fit.ox + n.x * fit.scale)));
    const int x1 = std::min(shot.w, static_cast<int>(std::ceil(fit.ox + (n.x + n.w) * fit.scale)));
    const int y0 = std::max(0, static_cast<int>(std::floor(fit.oy + (fit.layoutH - n.y - n.h) * fit.scale)));
    const int y1 = std::min(shot.h, static_cast<int>(std::ceil(fit.oy + (fit.layoutH - n.y) * fit.scale)));
    const int band = std::max(3, static_cast<int>(std::lround(3.f * fit.scale)));
    // The area looked at: the box and the band around it.
    const int ax0 = std::max(0, x0 - band - 2), ax1 = std::min(shot.w, x1 + band + 2);
    const int ay0 = std::max(0, y0 - band - 2), ay1 = std::min(shot.h, y1 + band + 2);
    const int aw = ax1 - ax0, ah = ay1 - ay0;
    if (x1 <= x0 || y1 <= y0 || aw <= 0 || ah <= 0) return r;
    auto idx = [&](int x, int y) { return (y - ay0) * aw + (x - ax0); };
    std::vector<uint8_t> ink(static_cast<std::size_t>(aw * ah), 0);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (colourDistance(shot.at(x, y), back.at(x, y)) > 24) {
                ink[static_cast<std::size_t>(idx(x, y))] = 1;
                ++r.ink;
            }
    if (r.ink < 12) return r;
    // Depth of each ink pixel: steps to the nearest pixel that is not ink.
    const int kFar = std::numeric_limits<int>::max();
    auto distanceFrom = [&](const std::vector<uint8_t>& inside) {
        std::vector<int> d(inside.size(), kFar);
        std::queue<int> q;
        for (int i = 0; i < aw * ah; ++i)
            if (!inside[static_cast<std::size_t>(i)]) {
                d[static_cast<std::size_t>(i)] = 0;
                q.push(i);
            }
        while (!q.empty()) {
            const int i = q.front();
            q.pop();
            const int x = i % aw, y = i / aw;
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& nb : next) {
                if (nb[0] < 0 || nb[1] < 0 || nb[0] >= aw || nb[1] >= ah) continue;
                const int j = nb[1] * aw + nb[0];
                if (d[static_cast<std::size_t>(j)] > d[static_cast<std::size_t>(i)] + 1) {
                    d[static_cast<std::size_t>(j)] = d[static_cast<std::size_t>(i)] + 1;
                    q.push(j);
                }
            }
        }
        return d;
    };
    const std::vector<int> depth = distanceFrom(ink);
    // The ink in two colours (k-means from its darkest and lightest pixel): the fill and the
    // outline (or the anti-aliased edge of a text without one). The fill is the one that touches
    // the picture behind least: an outline wraps it.
    std::vector<int> inkAt;
    for (int i = 0; i < aw * ah; ++i)
        if (ink[static_cast<std::size_t>(i)]) inkAt.push_back(i);
    auto pixel = [&](int i) { return shot.at(ax0 + i % aw, ay0 + i / aw); };
    double centre[2][3];
    {
        int dark = inkAt[0], light = inkAt[0];
        for (int i : inkAt) {
            if (luminance(pixel(i)) < luminance(pixel(dark))) dark = i;
            if (luminance(pixel(i)) > luminance(pixel(light))) light = i;
        }
        for (int c = 0; c < 3; ++c) {
            centre[0][c] = pixel(dark)[c];
            centre[1][c] = pixel(light)[c];
        }
    }
    std::vector<uint8_t> group(inkAt.size(), 0);
    for (int round = 0; round < 8; ++round) {
        double sum[2][3] = {{0, 0, 0}, {0, 0, 0}};
        int count[2] = {0, 0};
        for (std::size_t k = 0; k < inkAt.size(); ++k) {
            const uint8_t* p = pixel(inkAt[k]);
            double d[2] = {0, 0};
            for (int g = 0; g < 2; ++g)
                for (int c = 0; c < 3; ++c) d[g] += (p[c] - centre[g][c]) * (p[c] - centre[g][c]);
            group[k] = d[1] < d[0] ? 1 : 0;
            ++count[group[k]];
            for (int c = 0; c < 3; ++c) sum[group[k]][c] += p[c];
        }
        for (int g = 0; g < 2; ++g)
            if (count[g])
                for (int c = 0; c < 3; ++c) centre[g][c] = sum[g][c] / count[g];
    }
    // How each part meets the rest: an outline lies between the fill and the picture behind,
    // so the fill meets the picture (non-ink) seldom compared with how often it meets the other
    // part. (Comparing depths instead fails where outlines of close letters merge.)
    std::vector<int> groupAt(ink.size(), -1);
    for (std::size_t k = 0; k < inkAt.size(); ++k) groupAt[static_cast<std::size_t>(inkAt[k])] = group[k];
    int count[2] = {0, 0}, outside[2] = {0, 0}, other[2] = {0, 0};
    for (std::size_t k = 0; k < inkAt.size(); ++k) {
        const int g = group[k];
        ++count[g];
        const int x = inkAt[k] % aw, y = inkAt[k] / aw;
        const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
        for (const auto& nb : next) {
            const int j = nb[0] < 0 || nb[1] < 0 || nb[0] >= aw || nb[1] >= ah ? -1 : nb[1] * aw + nb[0];
            const int gj = j < 0 ? -1 : groupAt[static_cast<std::size_t>(j)];
            if (gj < 0) ++outside[g];
            else if (gj != g) ++other[g];
        }
    }
    if (std::getenv("CONTRAST_DEBUG"))
        std::fprintf(stderr, "%s: %d px #%02x%02x%02x (out %d, other %d) / %d px #%02x%02x%02x (out %d, other %d)\n",
                     n.text.c_str(), count[0], static_cast<int>(centre[0][0]), static_cast<int>(centre[0][1]),
                     static_cast<int>(centre[0][2]), outside[0], other[0], count[1], static_cast<int>(centre[1][0]),
                     static_cast<int>(centre[1][1]), static_cast<int>(centre[1][2]), outside[1], other[1]);
    int fillGroup = 0;
    if (!count[0]) fillGroup = 1;
    else if (count[1] && n.hasInk) {
        // The dump names the text colour: the fill is the part nearer it.
        double d[2] = {0, 0};
        for (int g = 0; g < 2; ++g)
            for (int c = 0; c < 3; ++c) d[g] += (centre[g][c] - n.inkColour[c]) * (centre[g][c] - n.inkColour[c]);
        fillGroup = d[1] < d[0] ? 1 : 0;
    } else if (count[1]) {
        const double s0 = outside[0] / (other[0] + 1.0), s1 = outside[1] / (other[1] + 1.0);
        fillGroup = s1 < s0 ? 1 : 0;
        // Two parts that hardly differ are one colour and its anti-aliased edge (a text without
        // an outline): the fill is the part that stands out more from the picture behind.
        uint8_t c0[3], c1[3];
        for (int c = 0; c < 3; ++c) {
            c0[c] = static_cast<uint8_t>(centre[0][c]);
            c1[c] = static_cast<uint8_t>(centre[1][c]);
        }
        if (ratio(luminance(c0), luminance(c1)) < 4.5) {
            double behind[2] = {0, 0};
            for (std::size_t k = 0; k < inkAt.size(); ++k) {
                const int x = ax0 + inkAt[k] % aw, y = ay0 + inkAt[k] / aw;
                behind[group[k]] += luminance(back.at(x, y));
            }
            const double l0 = behind[0] / count[0], l1 = behind[1] / count[1];
            fillGroup = ratio(luminance(c1), l1) > ratio(luminance(c0), l0) ? 1 : 0;
        }
    }
    std::vector<uint8_t> fill(ink.size(), 0);
    std::vector<int> rs, gs, bs;
    for (std::size_t k = 0; k < inkAt.size(); ++k) {
        if (group[k] != fillGroup) continue;
        fill[static_cast<std::size_t>(inkAt[k])] = 1;
        const uint8_t* p = pixel(inkAt[k]);
        rs.push_back(p[0]);
        gs.push_back(p[1]);
        bs.push_back(p[2]);
    }
    if (rs.empty()) return r;
    auto median = [](std::vector<int>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return static_cast<uint8_t>(v[v.size() / 2]);
    };
    r.fill[0] = median(rs);
    r.fill[1] = median(gs);
    r.fill[2] = median(bs);
    // Distance from the fill: steps to the nearest fill pixel (the depth of the rest).
    std::vector<uint8_t> rest(fill.size());
    for (std::size_t i = 0; i < fill.size(); ++i) rest[i] = fill[i] ? 0 : 1;
    const std::vector<int> out = distanceFrom(rest);
    const double lf = luminance(r.fill);
    struct Sample {
        double c;
        const uint8_t* p;
    };
    std::vector<Sample> samples;
    for (int y = ay0; y < ay1; ++y)
        for (int x = ax0; x < ax1; ++x) {
            const int d = out[static_cast<std::size_t>(idx(x, y))];
            if (d >= 2 && d <= band + 1) samples.push_back({ratio(lf, luminance(shot.at(x, y))), shot.at(x, y)});
        }
    if (samples.empty()) return r;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end(),
                     [](const Sample& a, const Sample& b) { return a.c < b.c; });
    const Sample& mid = samples[samples.size() / 2];
    r.contrast = mid.c;
    std::copy(mid.p, mid.p + 3, r.band);
    r.measured = true;
    return r;
}

bool isUnder(const Node& n, const std::string& cls) {
    if (cls.empty()) return true;
    for (const std::string& a : n.ancestors)
        if (a == cls || a == cls + "!") return true;
    return false;
}

bool hiddenAbove(const Node& n) {
    for (const std::string& a : n.ancestors)
        if (!a.empty() && a.back() == '!') return true;
    return false;
}

int usage() {
    std::fprintf(stderr,
                 "usage: contrast_check SHOT.png BACKDROP.png DUMP.txt [--under CLASS] [--min RATIO] [--all]\n"
                 "       contrast_check --buttons DUMP.txt [--min POINTS]\n");
    return 2;
}

int buttons(int argc, char** argv) {
    if (argc < 3) return usage();
    double minSide = 84;
    for (int i = 3; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--min") minSide = std::atof(argv[i + 1]);
    const std::vector<Node> nodes = readDump(argv[2]);
    if (nodes.empty()) return usage();
    int small = 0;
    for (const Node& n : nodes) {
        static const char* const kTappable[] = {"Boton", "LevelButton", "NivelItem", "LabelButton", "Frogtwo", "Animal", "Boat"};
        if (std::none_of(std::begin(kTappable), std::end(kTappable), [&](const char* c) { return n.cls == c; })) continue;
        if (!n.visible || hiddenAbove(n)) continue;
        const double side = std::min(n.w, n.h);
        const bool under = side + 0.05 < minSide;
        small += under ? 1 : 0;
        std::printf("%-5s %-12s %7.1f x %-7.1f at (%.0f, %.0f)%s\n", under ? "SMALL" : "ok", n.cls.c_str(),
                    static_cast<double>(n.w), static_cast<double>(n.h), static_cast<double>(n.x + n.w / 2),
                    static_cast<double>(n.y + n.h / 2), n.opacity == 0 ? "  (invisible)" : "");
    }
    std::printf("%d button(s) under %.0f points on the short side\n", small, minSide);
    return small ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--buttons") return buttons(argc, argv);
    if (argc < 4) return usage();
    std::string under;
    double minRatio = 4.5;
    bool all = false;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--under" && i + 1 < argc) under = argv[++i];
        else if (a == "--min" && i + 1 < argc) minRatio = std::atof(argv[++i]);
        else if (a == "--all") all = true;
        else return usage();
    }
    Image shot(argv[1]), back(argv[2]);
    if (!shot.s || !back.s || shot.w != back.w || shot.h != back.h) {
        std::fprintf(stderr, "contrast_check: the two pictures must load and have one size\n");
        return 2;
    }
    const std::vector<Node> nodes = readDump(argv[3]);
    if (nodes.empty()) {
        std::fprintf(stderr, "contrast_check: no nodes in %s\n", argv[3]);
        return 2;
    }
    const Fit fit = fitOf(nodes, shot.w, shot.h);
    int failed = 0, measured = 0;
    for (const Node& n : nodes) {
        if (n.cls != "Label" || n.text.empty() || !n.visible || n.opacity == 0 || hiddenAbove(n)) continue;
        if (!isUnder(n, under)) continue;
        const Result r = measure(shot, back, n, fit);
        if (!r.measured) {
            if (all) std::printf("--     %-44.44s (too little ink to measure)\n", ("\"" + n.text + "\"").c_str());
            continue;
        }
        ++measured;
        const bool bad = r.contrast < minRatio;
        failed += bad ? 1 : 0;
        if (bad || all)
            std::printf("%-5s %5.2f %-44.44s fill #%02x%02x%02x against #%02x%02x%02x at (%.0f, %.0f)\n",
                        bad ? "FAIL" : "ok", r.contrast, ("\"" + n.text + "\"").c_str(), r.fill[0], r.fill[1],
                        r.fill[2], r.band[0], r.band[1], r.band[2], static_cast<double>(n.x + n.w / 2),
                        static_cast<double>(n.y + n.h / 2));
    }
    std::printf("%d text(s) measured, %d under %.1f:1\n", measured, failed, minRatio);
    return failed ? 1 : 0;
}
