// Checks where a screen's buttons and texts stand, from a headless run's `dump` (README,
// "Headless runs and scripts").
//
//   layout_check DUMP.txt [--verbose] [--window WxH] [--min-cap PX]
//
// What is checked, in points of the screen shown (the root node's box):
// - every shown button and text lies wholly on the screen (a thing wholly off it is taken as put
//   away on purpose, the way the scenes hide their buttons, and is only listed with --verbose);
// - no two shown buttons overlap (a button inside another, like a key's own label, is part of it);
// - no shown text overlaps a button that is not its own (its parent or a child of it).
// A button is a node of a tapped class (Boton, LabelButton, LevelButton, NivelItem, BridgeGo); a
// text is any node with a non-blank text. Shown: visible itself and all its parents, and not
// fully transparent itself (a parent's opacity does not reach its children unless it cascades,
// and the dump does not say, so an invisible holder does not hide what it holds).
// What scrolls (the content of a ScrollView or SlidingLayer) is cut to what the view shows: a
// cell half scrolled out is not off the screen, and one passing under what stays put (a bar, a
// counter) is not under a button.
// A button used as a backdrop (the Elixir map's top bar is one, to keep touches from the map
// below) carries what is drawn on it: a thing drawn after a button at least four times its size
// and lying at least 90 % on it sits on it rather than under or over it.
// When a popup is open (a node of a class beginning with "Layer", which blocks what is below it),
// only the topmost popup and what is drawn after it are checked: what lies below cannot be tapped.
// Boxes are the dump's world bounding boxes; 1 point of slack absorbs rounding.
// With --window (the window's size in pixels), every judged text must also be large enough to
// read: its capital letters (the dump's cap, in points) times the window's pixels per point at
// least --min-cap pixels (12 unless told; 0.5 px of slack for the font's own rounding). A text
// named "decoration" in the code (a flourish, not something to read) is left out of that, and
// so is a text drawn under 1 px high: it is popping in or shrinking away, not resting to be read
// (the same screen a moment later judges it).
//
// Exit status: 0 when nothing fails, 1 when something does, 2 on bad input.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kSlack = 1.f;

struct Node {
    int depth = 0;
    std::string cls;
    int z = 0;
    float x = 0, y = 0, w = 0, h = 0;
    int opacity = 255;
    bool visible = true;
    std::string text;  // empty for none
    float cap = -1.f;  // capital-letter height in points; < 0 when the dump gives none
    std::string name;
    int parent = -1;
    std::vector<int> children;
    bool shown = false;
    bool scrolls = false;  // content of a scrolling view
    int order = 0;  // drawing order, back to front
};

bool parseLine(const std::string& line, Node& n) {
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) return false;
    n.depth = static_cast<int>(i / 2);
    const auto sp = line.find(' ', i);
    n.cls = line.substr(i, sp - i);
    const auto b = line.find(" box=(");
    if (b == std::string::npos) return false;
    if (std::sscanf(line.c_str() + b, " box=(%f,%f,%f,%f)", &n.x, &n.y, &n.w, &n.h) != 4) return false;
    const auto zp = line.find(" z=");
    if (zp != std::string::npos) n.z = std::atoi(line.c_str() + zp + 3);
    const auto op = line.find(" opacity=");
    if (op != std::string::npos) n.opacity = std::atoi(line.c_str() + op + 9);
    n.visible = line.find(" visible=1 ") != std::string::npos;
    const auto cp = line.find(" cap=");
    if (cp != std::string::npos) n.cap = std::strtof(line.c_str() + cp + 5, nullptr);
    const auto np = line.find(" name=\"");
    if (np != std::string::npos) {
        const auto end = line.find('"', np + 7);
        if (end != std::string::npos) n.name = line.substr(np + 7, end - np - 7);
    }
    const auto t = line.find(" text=\"");
    if (t != std::string::npos && line.size() >= t + 8 && line.back() == '"')
        n.text = line.substr(t + 7, line.size() - t - 8);
    return true;
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

bool isButton(const std::string& cls) {
    return cls == "Boton" || cls == "LabelButton" || cls == "LevelButton" || cls == "NivelItem" || cls == "BridgeGo";
}

bool isScroller(const std::string& cls) { return cls == "ScrollView" || cls == "SlidingLayer"; }

bool isPopup(const std::string& cls) { return cls.rfind("Layer", 0) == 0 && cls.size() > 5; }

struct Tree {
    std::vector<Node> nodes;

    bool read(const std::string& path) {
        std::ifstream f(path);
        if (!f) return false;
        std::vector<int> stack;
        for (std::string line; std::getline(f, line);) {
            Node n;
            if (!parseLine(line, n)) continue;
            while (static_cast<int>(stack.size()) > n.depth) stack.pop_back();
            n.parent = stack.empty() ? -1 : stack.back();
            const int id = static_cast<int>(nodes.size());
            if (n.parent >= 0) nodes[static_cast<std::size_t>(n.parent)].children.push_back(id);
            nodes.push_back(n);
            stack.push_back(id);
        }
        return !nodes.empty() && nodes[0].depth == 0;
    }

    Node& at(int i) { return nodes[static_cast<std::size_t>(i)]; }

    // Children below z 0 are drawn before their parent, the rest after it, each group by z and,
    // within one z, in the order they were added.
    void number(int i, int& next, bool parentShown) {
        Node& n = at(i);
        n.shown = parentShown && n.visible;
        std::vector<int> kids = n.children;
        std::stable_sort(kids.begin(), kids.end(), [this](int a, int b) { return at(a).z < at(b).z; });
        for (int c : kids)
            if (at(c).z < 0) number(c, next, n.shown);
        at(i).order = next++;
        for (int c : kids)
            if (at(c).z >= 0) number(c, next, n.shown);
    }

    bool isAncestor(int a, int of) {
        for (int p = at(of).parent; p >= 0; p = at(p).parent)
            if (p == a) return true;
        return false;
    }
    bool related(int a, int b) { return a == b || isAncestor(a, b) || isAncestor(b, a); }
    // The drawing-order range [first, last] of i's subtree.
    void span(int i, int& first, int& last) {
        first = std::min(first, at(i).order);
        last = std::max(last, at(i).order);
        for (int c : at(i).children) span(c, first, last);
    }
};

float overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

bool intersects(const Node& a, const Node& b) {
    return overlap(a.x, a.x + a.w, b.x, b.x + b.w) > kSlack && overlap(a.y, a.y + a.h, b.y, b.y + b.h) > kSlack;
}

// Whether `on` is drawn on the button `backdrop` rather than clashing with it.
bool sitsOn(const Node& on, const Node& backdrop) {
    if (on.order < backdrop.order) return false;
    const float area = on.w * on.h;
    if (backdrop.w * backdrop.h < 4.f * area || area <= 0.f) return false;
    const float shared = std::max(0.f, overlap(on.x, on.x + on.w, backdrop.x, backdrop.x + backdrop.w)) *
                         std::max(0.f, overlap(on.y, on.y + on.h, backdrop.y, backdrop.y + backdrop.h));
    return shared >= 0.9f * area;
}

// What scrolls passes under what stays put (a bar, a counter); it only clashes among itself.
bool clash(const Node& a, const Node& b) {
    return a.scrolls == b.scrolls && intersects(a, b) && !sitsOn(a, b) && !sitsOn(b, a);
}

std::string describe(const Node& n) {
    char box[96];
    std::snprintf(box, sizeof box, " (%.1f,%.1f %.1fx%.1f)", static_cast<double>(n.x), static_cast<double>(n.y),
                  static_cast<double>(n.w), static_cast<double>(n.h));
    return n.cls + (n.text.empty() ? "" : " \"" + n.text + "\"") + box;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: layout_check DUMP.txt [--verbose] [--window WxH] [--min-cap PX]\n");
        return 2;
    }
    bool verbose = false;
    float windowH = 0.f, minCap = 12.f;
    for (int a = 2; a < argc; ++a) {
        const std::string arg = argv[a];
        float w = 0.f;
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--window" && a + 1 < argc && std::sscanf(argv[a + 1], "%fx%f", &w, &windowH) == 2 &&
                   windowH > 0.f) {
            ++a;
        } else if (arg == "--min-cap" && a + 1 < argc) {
            minCap = std::strtof(argv[++a], nullptr);
        } else {
            std::fprintf(stderr, "layout_check: bad argument %s\n", arg.c_str());
            return 2;
        }
    }
    Tree t;
    if (!t.read(argv[1])) {
        std::fprintf(stderr, "layout_check: cannot read a dump from %s\n", argv[1]);
        return 2;
    }
    int next = 0;
    t.number(0, next, true);
    const Node screen = t.nodes[0];

    // Below the topmost open popup nothing can be tapped.
    int fromOrder = 0;
    for (std::size_t i = 1; i < t.nodes.size(); ++i) {
        const Node& n = t.nodes[i];
        if (n.shown && isPopup(n.cls) && n.order > fromOrder) {
            int first = n.order, last = n.order;
            t.span(static_cast<int>(i), first, last);
            fromOrder = first;
        }
    }

    std::vector<int> buttons, texts;
    int failures = 0;
    auto fail = [&failures](const std::string& what) {
        std::printf("FAIL %s\n", what.c_str());
        ++failures;
    };
    for (std::size_t i = 1; i < t.nodes.size(); ++i) {
        const Node& n = t.nodes[i];
        const bool button = isButton(n.cls);
        const bool text = !n.text.empty() && !blank(n.text);
        if (!(button || text) || !n.shown || n.opacity == 0 || n.w <= 0.f || n.h <= 0.f) continue;
        if (n.order < fromOrder) continue;
        int scroller = -1;
        for (int p = n.parent; p >= 0 && scroller < 0; p = t.at(p).parent)
            if (isScroller(t.at(p).cls)) scroller = p;
        if (scroller >= 0) {
            // Cut to the view (a SlidingLayer's box is its whole content: the screen cuts it).
            Node view = t.at(scroller).cls == "ScrollView" ? t.at(scroller) : screen;
            Node& c = t.at(static_cast<int>(i));
            const float x0 = std::max({c.x, view.x, screen.x}), y0 = std::max({c.y, view.y, screen.y});
            const float x1 = std::min({c.x + c.w, view.x + view.w, screen.x + screen.w});
            const float y1 = std::min({c.y + c.h, view.y + view.h, screen.y + screen.h});
            if (x1 - x0 <= kSlack || y1 - y0 <= kSlack) continue;  // scrolled out of sight
            c.x = x0, c.y = y0, c.w = x1 - x0, c.h = y1 - y0;
            c.scrolls = true;
            (button ? buttons : texts).push_back(static_cast<int>(i));
            continue;
        }
        const bool onScreen = overlap(n.x, n.x + n.w, screen.x, screen.x + screen.w) > 0.f &&
                              overlap(n.y, n.y + n.h, screen.y, screen.y + screen.h) > 0.f;
        if (!onScreen) {
            if (verbose) std::printf("off screen (put away): %s\n", describe(n).c_str());
            continue;
        }
        if (n.x < screen.x - kSlack || n.y < screen.y - kSlack || n.x + n.w > screen.x + screen.w + kSlack ||
            n.y + n.h > screen.y + screen.h + kSlack)
            fail("outside the screen: " + describe(n));
        (button ? buttons : texts).push_back(static_cast<int>(i));
    }
    for (std::size_t a = 0; a < buttons.size(); ++a)
        for (std::size_t b = a + 1; b < buttons.size(); ++b) {
            const int i = buttons[a], j = buttons[b];
            if (!t.related(i, j) && clash(t.at(i), t.at(j)))
                fail("buttons overlap: " + describe(t.at(i)) + " and " + describe(t.at(j)));
        }
    for (int i : texts)
        for (int j : buttons)
            if (!t.related(i, j) && clash(t.at(i), t.at(j)))
                fail("text " + std::string(t.at(i).order < t.at(j).order ? "under" : "over") +
                     " a button: " + describe(t.at(i)) + " and " + describe(t.at(j)));
    if (windowH > 0.f) {
        const float pixelsPerPoint = windowH / screen.h;
        for (int i : texts) {
            const Node& n = t.at(i);
            if (n.name == "decoration" || n.cap < 0.f) continue;
            const float px = n.cap * pixelsPerPoint;
            if (px >= 1.f && px < minCap - 0.5f) {
                char size[64];
                std::snprintf(size, sizeof size, ": capitals %.1f px high", static_cast<double>(px));
                fail("small text: " + describe(n) + size);
            }
        }
    }
    std::printf("%zu button(s), %zu text(s) checked on %.1fx%.1f, %d failure(s)\n", buttons.size(), texts.size(),
                static_cast<double>(screen.w), static_cast<double>(screen.h), failures);
    return failures ? 1 : 0;
}
