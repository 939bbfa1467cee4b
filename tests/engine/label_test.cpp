// TrueType labels: layout (boxes, wrapping, shrink, resize-height, outline), when the text is
// rasterised again, and real pixels (scripts, alignment, colours) from the software renderer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/font_cache.h"
#include "engine/label.h"
#include "engine/renderer.h"
#include "engine/scene.h"
#include "platform/views.h"
#include "test_support.h"

using namespace engine;

namespace {

// Absolute paths, so labels find these fonts whatever the resource root is, and Reference can open
// the same files without going through the engine.
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const char* const kOpenType = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
const char* const kSentence = "The quick brown fox jumps over the lazy dog and keeps running far away";

// Independent metrics of a font file at a pixel size, opened straight from the disk.
struct Reference {
    // TTF_OpenFont needs the library initialised, and a Reference may be made before a label has
    // done that. The font opened here is separate from those in FontCache, so its measurements do
    // not depend on the state of a cached font.
    explicit Reference(const char* path, int size) {
        if (!TTF_WasInit()) TTF_Init();
        font = TTF_OpenFont(path, size);
    }
    ~Reference() {
        if (font) TTF_CloseFont(font);
    }
    // Width in pixels of one line with no outline. The text is not wrapped, so callers pass the
    // label's lines one at a time.
    float width(const std::string& s) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return static_cast<float>(w);
    }
    // Each line after the first adds one line skip, and the last takes the full font height: three
    // lines measure the height plus two skips. It needs at least one line, so callers treat an
    // empty text as height 0 themselves.
    float blockHeight(int lines) const {
        return static_cast<float>(TTF_FontHeight(font) + (lines - 1) * TTF_FontLineSkip(font));
    }
    TTF_Font* font = nullptr;
};

class LabelTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fonts opened, or found missing, by an earlier test must not decide what this one sees.
        FontCache::instance().clear();
    }
};

TEST_F(LabelTest, LayoutFollowsTheBoxTheOverflowAndTheText) {
    struct Case {
        const char* what;
        const char* text;
        float size;
        Size box;
        LabelOverflow overflow;
        float width, height;  // expected content size; -1 = the laid-out text's
        int lines;            // expected line count; -1 = more than one
        bool shrunk;
    };
    // Each row pairs a box and an overflow mode with the expected size. A box side of 0 is free
    // and follows the text, while a set side is reported as given even when the text spills out.
    // In "shrink width only" the long word must end up on 1 line, so it is made smaller instead of
    // being broken, as it is in the row without shrinking.
    const Case cases[] = {
        {"no box", "Hello world", 24, {0, 0}, LabelOverflow::None, -1, -1, 1, false},
        {"explicit breaks", "one\ntwo\n\nfour", 24, {0, 0}, LabelOverflow::None, -1, -1, 4, false},
        {"empty text", "", 24, {0, 0}, LabelOverflow::None, 0, 0, 0, false},
        {"width only wraps", kSentence, 24, {200, 0}, LabelOverflow::None, 200, -1, -1, false},
        {"height only", "Hi", 24, {0, 100}, LabelOverflow::None, -1, 100, 1, false},
        {"box, text spills out", kSentence, 24, {200, 60}, LabelOverflow::None, 200, 60, -1, false},
        {"long word breaks between letters", "Supercalifragilistic", 24, {100, 0}, LabelOverflow::None, 100, -1, -1,
         false},
        {"shrink box", kSentence, 30, {200, 60}, LabelOverflow::Shrink, 200, 60, -1, true},
        {"shrink, already fits", "Go", 30, {200, 60}, LabelOverflow::Shrink, 200, 60, 1, false},
        {"shrink width only", "Supercalifragilistic", 40, {120, 0}, LabelOverflow::Shrink, 120, -1, 1, true},
        {"resize height", kSentence, 24, {200, 100}, LabelOverflow::ResizeHeight, 200, -1, -1, false},
        {"resize height, no box", "Hello", 24, {0, 0}, LabelOverflow::ResizeHeight, -1, -1, 1, false},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(c.text, kDejaVu, c.size, c.box, TextHAlign::Left, TextVAlign::Top);
        label->setOverflow(c.overflow);
        ASSERT_TRUE(label->isFontLoaded()) << c.what;
        // Measured at the size the label settled on, not the size asked for, since a shrunk label
        // is laid out with a smaller font. The cast loses nothing because these sizes are whole
        // points.
        const Reference ref(kDejaVu, static_cast<int>(label->getRenderedFontSize()));
        const int n = label->getLineCount();
        if (c.lines >= 0) {
            EXPECT_EQ(n, c.lines) << c.what;
        } else {
            EXPECT_GT(n, 1) << c.what;
        }
        float widest = 0;
        // The widest line is measured again with the independent font, so the label's own
        // arithmetic is not used to check itself.
        for (const std::string& line : label->getLines()) widest = std::max(widest, ref.width(line));
        const float textWidth = widest;
        // An empty text has no lines and so no height. blockHeight(0) would give the height less
        // one skip instead.
        const float textHeight = n == 0 ? 0.f : ref.blockHeight(n);
        const Size size = label->getContentSize();
        EXPECT_FLOAT_EQ(size.width, c.width < 0 ? textWidth : c.width) << c.what;
        EXPECT_FLOAT_EQ(size.height, c.height < 0 ? textHeight : c.height) << c.what;
        // With Shrink and ResizeHeight each line must fit the box width. None is left out here,
        // although its rows with a width do wrap.
        if (c.box.width > 0 && c.overflow != LabelOverflow::None) {
            EXPECT_LE(widest, c.box.width) << c.what;
        }
        if (c.shrunk) {
            EXPECT_LT(label->getRenderedFontSize(), c.size) << c.what;
            if (c.box.height > 0) {
                EXPECT_LE(textHeight, c.box.height) << c.what;
            }
        } else {
            EXPECT_FLOAT_EQ(label->getRenderedFontSize(), c.size) << c.what;
        }
        // Shows that the box rows really overflow: the content size stays at 60 while the lines
        // need more, and no line is dropped to make them fit.
        if (c.overflow == LabelOverflow::None && c.box.height > 0 && n > 1) {
            EXPECT_GT(textHeight, c.box.height) << c.what << ": nothing is cut to the box";
        }
    }
}

TEST_F(LabelTest, ShrinkStopsAtTheLargestWholeSizeThatFits) {
    Label* shrunk = Label::createWithTTF(kSentence, kDejaVu, 30, {200, 60});
    shrunk->setOverflow(LabelOverflow::Shrink);
    const float size = shrunk->getRenderedFontSize();
    // If nothing had shrunk, the comparison with one point more would say nothing about where
    // shrinking stops.
    ASSERT_LT(size, 30.f);
    EXPECT_EQ(size, static_cast<float>(static_cast<int>(size))) << "whole points";
    // One point more no longer fits: the same text wrapped at 200 is taller than 60.
    Label* bigger = Label::createWithTTF(kSentence, kDejaVu, size + 1, {200, 0});
    EXPECT_GT(bigger->getContentSize().height, 60.f);
    // Text that no size can fit stops at 1 point instead of vanishing.
    Label* tiny = Label::createWithTTF("WWWW", kDejaVu, 20, {2, 2});
    // Even at 1 point the four letters are wider than 2, so this reaches the lower limit of the
    // search.
    tiny->setOverflow(LabelOverflow::Shrink);
    EXPECT_FLOAT_EQ(tiny->getRenderedFontSize(), 1.f);
}

TEST_F(LabelTest, SizesAreReadableRightAfterEverySetter) {
    Label* label = Label::createWithTTF("Short", kDejaVu, 24, {200, 100});
    // ResizeHeight ignores the height of 100 for layout but does not forget it. The switch back to
    // None further down brings it back.
    label->setOverflow(LabelOverflow::ResizeHeight);
    const float oneLine = label->getContentSize().height;
    EXPECT_LT(oneLine, 100.f) << "the height first set is freed";
    label->setString(kSentence);
    const float many = label->getContentSize().height;
    EXPECT_GT(many, 2 * oneLine) << "grows with the text at once";
    label->setWidth(400);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 400.f);
    EXPECT_LT(label->getContentSize().height, many) << "a wider box needs fewer lines";
    label->setOverflow(LabelOverflow::None);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 100.f) << "back to the set height";
    // With both sides free the long sentence is no longer wrapped, so it takes one line.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getLineCount(), 1);
    label->setHeight(50);
    EXPECT_FLOAT_EQ(label->getContentSize().height, 50.f);
}

TEST_F(LabelTest, AnOutlineWidensTheTextByItsWidthOnEachSide) {
    Label* plain = Label::createWithTTF("Outline", kDejaVu, 30);
    const Size base = plain->getContentSize();
    struct Case {
        int asked, used;
    };
    // The width is held between 1 and 5: 9 becomes 5, while 0 and -3 become 1, so asking for 0
    // still gives an outline. With 9 asked, the label grows by 10 each way, 5 on each side.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{9, 5}, Case{0, 1}, Case{-3, 1}}) {
        Label* label = Label::createWithTTF("Outline", kDejaVu, 30);
        label->enableOutline({0, 0, 0, 255}, c.asked);
        EXPECT_EQ(label->getOutlineWidth(), c.used) << c.asked;
        EXPECT_FLOAT_EQ(label->getContentSize().width, base.width + 2.f * static_cast<float>(c.used)) << c.asked;
        EXPECT_FLOAT_EQ(label->getContentSize().height, base.height + 2.f * static_cast<float>(c.used)) << c.asked;
        // Switching the outline off must give back exactly the plain size, with nothing left of
        // the extra margin.
        label->disableOutline();
        EXPECT_EQ(label->getContentSize(), base) << c.asked;
    }
}

TEST_F(LabelTest, HangulWrapsAtSpacesAndBreaksOnlyWordsWiderThanTheBox) {
    // Spaced Korean wraps between words, never inside one that fits.
    const std::string spaced = "개구리들의 자리를 바꾸세요 갈색 개구리는 왼쪽으로";
    Label* words = Label::createWithTTF(spaced, kNanum, 30, {240, 0});
    ASSERT_TRUE(words->isFontLoaded());
    EXPECT_GT(words->getLineCount(), 1);
    std::string rejoined;
    for (const std::string& line : words->getLines()) {
        EXPECT_LE(Reference(kNanum, 30).width(line), 240.f) << line;
        // The space swallowed at each break is put back. Had a break fallen inside a word, this
        // would add a space that the original lacks.
        rejoined += (rejoined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(rejoined, spaced) << "every break fell on a space";

    // A word wider than the box still breaks between its characters, losing none.
    const std::string text = "가나다라마바사아자차카타파하";
    Label* label = Label::createWithTTF(text, kNanum, 30, {120, 0});
    EXPECT_GT(label->getLineCount(), 2);
    const Reference ref(kNanum, 30);
    std::string joined;
    for (const std::string& line : label->getLines()) {
        EXPECT_LE(ref.width(line), 120.f) << line;
        // Joined with nothing between the lines, as this text has no spaces. A break in the middle
        // of a multi-byte character would already show in the line widths or the line text, and a
        // lost one shows in the final comparison.
        joined += line;
    }
    EXPECT_EQ(joined, text) << "no character is lost or split";
    // As with Latin text, Shrink prefers a smaller font to a break inside a word.
    label->setOverflow(LabelOverflow::Shrink);
    EXPECT_LT(label->getRenderedFontSize(), 30.f) << "shrinking makes the long word fit the width";
}

TEST_F(LabelTest, ContentSizeIgnoresTheContentScaleFactor) {
    const Size before = Label::createWithTTF("Scale", kDejaVu, 30)->getContentSize();
    // The factor relates picture pixels to points. Text is measured in points, so a label made
    // after the change must be as large as before.
    Director::getInstance()->setContentScaleFactor(2.f);
    EXPECT_EQ(Label::createWithTTF("Scale", kDejaVu, 30)->getContentSize(), before);
}

TEST_F(LabelTest, AFontThatCannotBeLoadedDrawsNothingAndSaysSoOnce) {
    const std::string notAFont = std::string(QUANDRIX_TEST_FIXTURES) + "/fonts/make_digits.py";  // a file, not a font
    // A path that does not exist and a file that exists but is not a font must behave alike.
    for (const std::string& path : {std::string("/nonexistent/fonts/Missing.ttf"), notAFont}) {
        testing::internal::CaptureStderr();
        Label* a = Label::createWithTTF("Hola", path, 20, {100, 40});
        Label* b = Label::createWithTTF("Adiós", path, 32);
        // A new text asks for a layout again, which must not repeat the message. Together with the
        // second label at another size, this gives several attempts on one path.
        b->setString("Otra vez");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(a->isFontLoaded()) << path;
        EXPECT_EQ(a->getString(), "Hola");
        EXPECT_EQ(b->describeText(), "Otra vez") << "the text stays for dumps";
        EXPECT_EQ(a->getContentSize(), Size(100, 40)) << "the box stays";
        EXPECT_EQ(b->getLineCount(), 0);
        EXPECT_NE(err.find(path), std::string::npos) << err;
        // One line per path, however many labels, sizes and texts ask for it. The output is
        // captured separately for each path, so each must report once.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(LabelTest, SystemFontNamesResolveToTheBundledFile) {
    // A resource folder holding the bundled path, pointing at a font we have.
    char dir[] = "/tmp/labels-sysfont-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string root = dir;
    ASSERT_TRUE(Files::createDirectories(root + "/fonts/system"));
    const std::string bundled = root + "/fonts/system/LiberationSans-Regular.ttf";
    ASSERT_EQ(symlink(kDejaVu, bundled.c_str()), 0);
    // The whole list is saved, not just the first root, because setResourceRoot replaces all of
    // them with one.
    const auto savedRoots = Files::resourceRoots();
    Files::setResourceRoot(root);
    // Loaded from the real font by absolute path. The system font labels go through the link to
    // the same file, so equal sizes show that they used it.
    const Size expected = Label::createWithTTF("OCT", kDejaVu, 30)->getContentSize();
    // Names of quite different fonts, including one with spaces, all lead to the same bundled
    // file.
    for (const char* name : {"Arial", "Helvetica", "sans-serif", "Comic Sans MS"}) {
        EXPECT_EQ(Label::systemFontFile(name), "fonts/system/LiberationSans-Regular.ttf") << name;
        Label* label = Label::createWithSystemFont("OCT", name, 30);
        EXPECT_TRUE(label->isFontLoaded()) << name;
        EXPECT_EQ(label->getContentSize(), expected) << name;
    }
    Files::setResourceRoots(savedRoots);
    // Drops the fonts opened through the link before the link and its folders are deleted, so
    // later tests do not get them from the cache.
    FontCache::instance().clear();
    // Deepest first, because remove deletes a directory only when it is empty.
    std::remove(bundled.c_str());
    std::remove((root + "/fonts/system").c_str());
    std::remove((root + "/fonts").c_str());
    std::remove(root.c_str());
}

// ---- pixels -------------------------------------------------------------------------------

struct Rgb {
    int r, g, b;
};

class LabelPixelTest : public LabelTest {
protected:
    // At 960 x 640 one pixel is one point, so positions in the scene can be compared directly with
    // pixel coordinates. Derived fixtures open other sizes to change that scale.
    void SetUp() override { open(960, 640); }
    void TearDown() override {
        // The engine is taken down while the view still exists, because the Director was given a
        // plain pointer to it. The video subsystem goes last, after the view that draws with it.
        EngineTest::TearDown();
        view_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void open(int w, int h) {
        // SDL picks its driver during initialisation, so the hint must come first. The dummy
        // driver lets the tests run without a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        view_ = std::make_unique<platform::SurfaceView>(w, h, "labels");
        Director::getInstance()->setView(view_.get());
        LabelTest::SetUp();
        // Set a second time after the base SetUp, so this view is the current one whatever that
        // step does to the Director.
        Director::getInstance()->setView(view_.get());
    }
    // Draws a frame and keeps its pixels (freed by the next call or the fixture).
    void frame() {
        // The draw comes before the read, since labels are rasterised while drawing. A test that
        // changes a label must call this again before it looks at pixels.
        Director::getInstance()->drawFrame();
        pixels_.reset(view_->readPixels());
        ASSERT_TRUE(pixels_);
    }
    // Pixel at a design point (origin bottom-left; one pixel a point).
    Rgb at(int x, int y) const {
        const SDL_Surface* s = pixels_.get();
        // Surface rows run downwards while design points run upwards, so the row is mirrored: in a
        // 640-pixel-high surface y = 0 reads row 639. Each pixel takes 4 bytes, and the pitch is
        // used because rows may be padded. Coordinates are not checked, so they must lie inside
        // the surface.
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Visits every pixel whose colour passes `is`, with its design-point coordinates.
    void scan(const std::function<bool(Rgb)>& is, const std::function<void(int, int)>& hit) const {
        // The coordinates passed on are pixels counted from the bottom left. They equal design
        // points only at one pixel a point, not in the fixtures with larger windows.
        for (int y = 0; y < pixels_->h; ++y)
            for (int x = 0; x < pixels_->w; ++x)
                if (is(at(x, y))) hit(x, y);
    }
    // The thresholds skip the faint pixels of smoothed edges, so counts and extents cover the
    // solid part of the glyphs and may fall a pixel or so short of the true edge.
    static bool reddish(Rgb c) { return c.r > 128 && c.g < 60 && c.b < 60; }
    static bool greenish(Rgb c) { return c.g > 128 && c.r < 60 && c.b < 60; }
    static bool bluish(Rgb c) { return c.b > 128 && c.r < 60 && c.g < 60; }
    // Count of matching pixels inside and outside a rectangle.
    std::pair<int, int> count(const std::function<bool(Rgb)>& is, const Rect& r) const {
        int in = 0, out = 0;
        scan(is, [&](int x, int y) {
            // One pixel of slack on each side allows for edges that fall between whole pixels.
            const bool inside = static_cast<float>(x) >= r.minX() - 1 && static_cast<float>(x) <= r.maxX() + 1 &&
                                static_cast<float>(y) >= r.minY() - 1 && static_cast<float>(y) <= r.maxY() + 1;
            ++(inside ? in : out);
        });
        return {in, out};
    }
    // The default position is the centre of the 960 x 640 scene. The label belongs to the scene
    // afterwards, and the pointer is returned so calls can be chained.
    Label* place(Label* label, float x = 480, float y = 320) {
        label->setPosition(x, y);
        scene()->addChild(label);
        return label;
    }
    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<platform::SurfaceView> view_;
    std::unique_ptr<SDL_Surface, SurfaceFree> pixels_;
};

TEST_F(LabelPixelTest, CyrillicHangulAccentsAndOpenTypeDrawInsideTheLabel) {
    struct Case {
        const char* font;
        const char* text;
    };
    for (const Case& c : {Case{kDejaVu, "Привет, мир"}, Case{kNanum, "안녕하세요 친구"}, Case{kDejaVu, "Café déjà vu"},
                         Case{kOpenType, "OpenType outlines"}}) {
        // Otherwise the text of the previous case would be counted as pixels outside this label's
        // box.
        scene()->removeAllChildren();
        Label* label = place(Label::createWithTTF(c.text, c.font, 40));
        label->setTextColor({255, 0, 0, 255});
        ASSERT_TRUE(label->isFontLoaded()) << c.font;
        frame();
        const auto [in, out] = count(reddish, label->getWorldBoundingBox());
        // A minimum count is needed as well as none outside, since a label that drew nothing would
        // pass the second check alone.
        EXPECT_GT(in, 150) << c.text;
        EXPECT_EQ(out, 0) << c.text;
    }
}

// The text as it was first drawn, for comparison: one font per file and size whose outline is
// switched on for the outline pass and off again, each run converted to RGBA and blended pixel
// by pixel in floating point. Left-aligned lines at one raster pixel a point.
SDL_Surface* referenceText(const std::string& fontPath, int size, const std::vector<std::string>& lines, int outline,
                           const Color4B& ink, const Color4B& edge) {
    if (!TTF_WasInit()) TTF_Init();
    TTF_Font* font = TTF_OpenFont(Files::fullPathForResource(fontPath).c_str(), size);
    if (!font) return nullptr;
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        // Empty lines add nothing to the width but still count towards the height below.
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    const int skip = TTF_FontLineSkip(font);
    // One skip for each line after the first, one font height, and the outline above and below.
    // Two lines with an outline of 3 need one skip, one height and 6 more pixels.
    const int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(font) + 2 * outline;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, widest + 2 * outline, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Starts fully transparent, so pixels the text never reaches compare as alpha 0.
    std::memset(canvas->pixels, 0, static_cast<std::size_t>(canvas->pitch) * static_cast<std::size_t>(canvas->h));
    // Takes ownership of the run and frees it, so the rendered surface can be passed in directly.
    // Its alpha serves as coverage, and the colour comes from c.
    auto blend = [&](SDL_Surface* run, int dx, int dy, const Color4B& c) {
        SDL_Surface* src = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(run);
        const float ca = static_cast<float>(c.a) / 255.f;
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x) {
                const int tx = dx + x, ty = dy + y;
                if (tx < 0 || ty < 0 || tx >= canvas->w || ty >= canvas->h) continue;
                const float sa = static_cast<const uint8_t*>(src->pixels)[y * src->pitch + x * 4 + 3] / 255.f * ca;
                // Skips pixels without coverage. It also keeps the division by oa below away from
                // zero, since oa is at least sa.
                if (sa <= 0.f) continue;
                uint8_t* q = static_cast<uint8_t*>(canvas->pixels) + ty * canvas->pitch + tx * 4;
                // Ordinary source-over blending with colours not multiplied by alpha. Half
                // coverage over an opaque pixel gives sa = 0.5, oa = 1 and keep = 0.5, an even
                // mix. Over an empty pixel keep is 0 and oa equals sa, so the division returns the
                // pure colour and the softness stays in the alpha.
                const float da = q[3] / 255.f, oa = sa + da * (1.f - sa), keep = da * (1.f - sa);
                const float cs[3] = {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
                for (int k = 0; k < 3; ++k)
                    q[k] = static_cast<uint8_t>(std::clamp((cs[k] * sa + q[k] * keep) / oa, 0.f, 255.f) + 0.5f);
                q[3] = static_cast<uint8_t>(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
            }
        SDL_FreeSurface(src);
    };
    // Any colour would do for the glyphs, since blend reads nothing but their alpha.
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int y = static_cast<int>(i) * skip;
        if (outline > 0) {
            // The edge is drawn first so that the glyphs cover its inner part. An outlined run is
            // larger by the outline on each side, so it starts at the canvas corner, while the
            // plain run below is moved in by the outline on both axes to sit in its middle. The
            // outline is reset before that run, as both use one font.
            TTF_SetFontOutline(font, outline);
            blend(TTF_RenderUTF8_Blended(font, lines[i].c_str(), white), 0, y, edge);
            TTF_SetFontOutline(font, 0);
        }
        blend(TTF_RenderUTF8_Blended(font, lines[i].c_str(), white), outline, y + outline, ink);
    }
    TTF_CloseFont(font);
    // The caller frees the surface. A null result means the font did not open.
    return canvas;
}

// Labels of six scripts, plain and outlined, wrapped and not, several of them sharing fonts (so
// glyphs a font drew for one label are drawn again for the next): the same pixels as the text
// drawn the first way, within one step of a channel.
TEST_F(LabelPixelTest, TextLooksAsItDidWhenEveryRunWasDrawnAfresh) {
    struct Case {
        const char* font;
        const char* text;
        int size, outline;
        float wrap;
    };
    // "x75" and "x57" use the same glyphs in a different order with the same font and outline, so
    // the second label checks glyphs already drawn once. The other rows vary the script, outline
    // and wrapping, and a wrap of 0 leaves the text on its own lines.
    const Case cases[] = {
        {"fonts/JungleFever.ttf", "Level 12: the frogs swap places", 30, 0, 300.f},
        {"fonts/JungleFever.ttf", "x75", 40, 4, 0.f},
        {"fonts/JungleFever.ttf", "x57", 40, 4, 0.f},
        {"fonts/Days.otf", "Уровень пройден! Привет, мир", 34, 3, 280.f},
        {"fonts/BMYEONSUNG.otf", "레벨 클리어! 안녕하세요 친구", 34, 2, 260.f},
        {"fonts/BMYEONSUNG.otf", "클리어", 34, 0, 0.f},
        {kDejaVu, "Ελληνικά γράμματα", 28, 1, 0.f},
        {kDejaVu, "مرحبا بالعالم", 28, 0, 0.f},
        {kDejaVu, "שלום עולם", 28, 2, 0.f},
        {kDejaVu, "Café déjà vu", 28, 5, 0.f},
    };
    const Color4B ink{255, 214, 80, 255}, edge{40, 20, 90, 255};
    const std::vector<std::string> roots = Files::resourceRoots();
    // The first fonts are relative paths, found only under the game's resource roots. The roots
    // saved above are put back at the end.
    enginetest::useGameAssets();
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        Label* label = place(Label::createWithTTF(c.text, c.font, static_cast<float>(c.size), Size(c.wrap, 0.f),
                                                  TextHAlign::Left, TextVAlign::Top));
        ASSERT_TRUE(label->isFontLoaded()) << c.font;
        label->setTextColor(ink);
        if (c.outline > 0) label->enableOutline(edge, c.outline);
        // The texture does not exist until a frame is drawn, so the comparison has to wait for
        // this.
        frame();
        ASSERT_NE(label->getRenderedTexture(), nullptr) << c.text;
        SDL_Surface* drawn = label->getRenderedTexture()->surface();
        ASSERT_NE(drawn, nullptr);
        if (c.wrap > 0.f) {
            EXPECT_GT(label->getLineCount(), 1) << c.text;
        }
        // The reference gets the lines the label chose, so wrapping is not under test here. A
        // difference can only come from how the text is drawn.
        SDL_Surface* want = referenceText(c.font, c.size, label->getLines(), c.outline, ink, edge);
        ASSERT_NE(want, nullptr);
        // Asserted rather than expected, because the loop below reads both surfaces at the same
        // coordinates and would run outside the smaller one.
        ASSERT_EQ(drawn->w, want->w) << c.text;
        ASSERT_EQ(drawn->h, want->h) << c.text;
        ASSERT_EQ(drawn->format->format, want->format->format);
        int off = 0, worst = 0, inked = 0;
        for (int y = 0; y < want->h; ++y)
            for (int x = 0; x < want->w; ++x) {
                const uint8_t* a = static_cast<const uint8_t*>(drawn->pixels) + y * drawn->pitch + x * 4;
                const uint8_t* b = static_cast<const uint8_t*>(want->pixels) + y * want->pitch + x * 4;
                if (b[3] > 0) ++inked;
                int d = std::abs(a[3] - b[3]);
                // The colour of a fully transparent pixel is never seen, so colours are compared
                // only where both surfaces have some coverage. Alpha is compared everywhere.
                if (b[3] > 0 && a[3] > 0)
                    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
                worst = std::max(worst, d);
                // A step of 1 is accepted as rounding: an alpha of 127 against 128 passes, 126
                // against 128 counts as off.
                if (d > 1) ++off;
            }
        EXPECT_EQ(off, 0) << c.text << " (worst " << worst << ")";
        // Two blank surfaces would also match, so the reference must contain real ink.
        EXPECT_GT(inked, 100) << c.text;
        SDL_FreeSurface(want);
    }
    Files::setResourceRoots(roots);
}

TEST_F(LabelPixelTest, OnlyTextAndStyleChangesRasteriseAgain) {
    Label* label = place(Label::createWithTTF("Counter 1", kDejaVu, 30));
    EXPECT_EQ(label->renderCount(), 0) << "rasterising waits for a draw";
    frame();
    ASSERT_EQ(label->renderCount(), 1);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool rerenders;
    };
    // The rows run in order on one label and each builds on the last. Position, tint, opacity,
    // scale and rotation are applied when the finished texture is drawn. Setting the same text or
    // text colour is recognised as no change. The two outline rows have the same width, so the
    // second tests the colour alone.
    const Case cases[] = {
        {"another frame", [] {}, false},
        {"position", [&] { label->setPosition(300, 200); }, false},
        {"tint", [&] { label->setColor({255, 0, 0}); }, false},
        {"opacity", [&] { label->setOpacity(120); }, false},
        {"scale and rotation", [&] { label->setScale(2); label->setRotation(20); }, false},
        {"the same text", [&] { label->setString("Counter 1"); }, false},
        {"the same text colour", [&] { label->setTextColor({255, 255, 255, 255}); }, false},
        {"text", [&] { label->setString("Counter 2"); }, true},
        {"text colour", [&] { label->setTextColor({245, 93, 10, 255}); }, true},
        {"outline", [&] { label->enableOutline({0, 0, 0, 255}, 2); }, true},
        {"outline colour", [&] { label->enableOutline({255, 255, 255, 255}, 2); }, true},
        {"no outline", [&] { label->disableOutline(); }, true},
        {"box", [&] { label->setDimensions(50, 0); }, true},
    };
    for (const Case& c : cases) {
        // Taken before each change, so a row is judged by its own effect: the count must rise by
        // exactly 1 or stay the same, whatever earlier rows did.
        const int before = label->renderCount();
        c.change();
        frame();
        EXPECT_EQ(label->renderCount(), before + (c.rerenders ? 1 : 0)) << c.what;
    }
}

TEST_F(LabelPixelTest, TextColourColoursTheGlyphsAndTheTintTheWholeLabel) {
    Label* label = place(Label::createWithTTF("HHH", kDejaVu, 60));
    label->setTextColor({0, 255, 0, 255});
    label->enableOutline({0, 0, 255, 255}, 4);
    frame();
    const Rect box = label->getWorldBoundingBox();
    EXPECT_GT(count(greenish, box).first, 200) << "glyphs in the text colour";
    EXPECT_GT(count(bluish, box).first, 200) << "outline keeps its own colour";
    // The tint multiplies the finished picture, so black turns 255 into 0 for glyphs and outline
    // alike, although the text and outline colours are unchanged.
    label->setColor({0, 0, 0});  // a black tint darkens everything
    frame();
    EXPECT_EQ(count(greenish, box).first, 0);
    EXPECT_EQ(count(bluish, box).first, 0);
}

TEST_F(LabelPixelTest, LinesSitWhereTheAlignmentPutsThem) {
    // A 600 x 200 box centred on (480, 320): x from 180 to 780, y from 220 to 420.
    struct Case {
        TextHAlign h;
        TextVAlign v;
        const char* what;
    };
    const Case cases[] = {
        {TextHAlign::Left, TextVAlign::Top, "left top"},
        {TextHAlign::Center, TextVAlign::Center, "centre"},
        {TextHAlign::Right, TextVAlign::Bottom, "right bottom"},
    };
    for (const Case& c : cases) {
        scene()->removeAllChildren();
        Label* label = place(Label::createWithTTF("Wide line\nab", kDejaVu, 40, {600, 200}, c.h, c.v));
        label->setTextColor({255, 0, 0, 255});
        frame();
        // Starting values beyond any pixel, so the first hit replaces them. If nothing is drawn
        // maxX stays at -1, which the assertion after the scan catches.
        int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
        int shortMinX = 10000, shortMaxX = -1;  // the second line ("ab") alone
        // The middle of the text's own rectangle, not of the box, lies between the two lines.
        // Since y grows upwards, hits below it belong to "ab". The short line is measured
        // separately because the long one would hide it: a block placed correctly could still have
        // "ab" at the wrong side.
        const float split = label->convertToWorldSpace({0, label->getTextRect().midY()}).y;
        scan(reddish, [&](int x, int y) {
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            if (static_cast<float>(y) < split) shortMinX = std::min(shortMinX, x), shortMaxX = std::max(shortMaxX, x);
        });
        ASSERT_GE(maxX, 0) << c.what;
        switch (c.h) {
            case TextHAlign::Left:
                EXPECT_NEAR(minX, 180, 6) << c.what;
                EXPECT_NEAR(shortMinX, 180, 6) << c.what;
                break;
            case TextHAlign::Center:
                // The average of the two ends is the middle of the ink, compared with the box
                // centre at 480.
                EXPECT_NEAR((minX + maxX) / 2.0, 480, 4) << c.what;
                EXPECT_NEAR((shortMinX + shortMaxX) / 2.0, 480, 4) << c.what;
                break;
            case TextHAlign::Right:
                EXPECT_NEAR(maxX, 780, 6) << c.what;
                EXPECT_NEAR(shortMaxX, 780, 6) << c.what;
                break;
        }
        switch (c.v) {
            // The vertical tolerances are wider because a line includes room for accents above and
            // descenders below that these letters do not fill, so ink stops short of the box edge.
            case TextVAlign::Top: EXPECT_NEAR(maxY, 420, 14) << c.what; break;
            case TextVAlign::Center: EXPECT_NEAR((minY + maxY) / 2.0, 320, 8) << c.what; break;
            case TextVAlign::Bottom: EXPECT_NEAR(minY, 220, 14) << c.what; break;
        }
    }
}

TEST_F(LabelPixelTest, AMissingFontDrawsNothing) {
    testing::internal::CaptureStderr();
    place(Label::createWithTTF("Nada", "/nonexistent/Nada.ttf", 40));
    frame();
    testing::internal::GetCapturedStderr();
    int lit = 0;
    // The scene is otherwise empty and black, so any channel above 0 would be something drawn for
    // the label.
    scan([](Rgb c) { return c.r + c.g + c.b > 0; }, [&](int, int) { ++lit; });
    EXPECT_EQ(lit, 0);
}

class LabelHiDpiTest : public LabelPixelTest {
protected:
    // 1280 pixels over 640 points of height.
    void SetUp() override { open(1920, 1280); }  // two pixels a point
};

TEST_F(LabelHiDpiTest, BigWindowsRasteriseFinerWithoutChangingTheLayout) {
    Label* label = place(Label::createWithTTF("Crisp text", kDejaVu, 30));
    const Reference ref(kDejaVu, 30);
    // The size equals that of a 30-pixel font although the window has twice the pixels, so the
    // same layout holds in every window size.
    EXPECT_EQ(label->getContentSize(), Size(ref.width("Crisp text"), ref.blockHeight(1))) << "laid out in points";
    frame();
    ASSERT_NE(label->getRenderedTexture(), nullptr);
    // The texture carries the extra detail, about two pixels for each point. Two pixels of slack
    // are allowed because a font at double size does not measure exactly double.
    EXPECT_NEAR(label->getRenderedTexture()->pixelsHigh(), 2 * label->getContentSize().height, 2);
    EXPECT_NEAR(label->getRenderedTexture()->pixelsWide(), 2 * label->getContentSize().width, 2);
}

class LabelOddScaleTest : public LabelPixelTest {
protected:
    void SetUp() override { open(1280, 720); }  // 1.125 pixels a point: the raster font is not an exact multiple
};

TEST_F(LabelOddScaleTest, TextRasterisedAtAnOddScaleIsNotCutAtItsEnds) {
    // Centred text in a box: its first and last letters must both show, not be clipped by a
    // canvas sized from the layout font.
    for (TextHAlign align : {TextHAlign::Center, TextHAlign::Left, TextHAlign::Right}) {
        // The box of 400 is wider than the text, so all three alignments have free space and a
        // missing letter would come from the canvas, not from wrapping.
        Label* label = place(Label::createWithTTF("Wide sandglass words as", kDejaVu, 20, {400, 0}, align));
        label->setTextColor({255, 0, 0, 255});
        frame();
        int minX = 1 << 30, maxX = -1;
        scan(reddish, [&](int x, int) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        });
        // Both end pixels are included, hence the 1. The value is in window pixels, the unit in
        // which the raster font is measured below.
        const float drawn = static_cast<float>(maxX - minX + 1);
        // The raster font (23 px for 20 points at 1.125) draws a little wider than 1.125 times the
        // layout: all of it must show.
        TTF_Font* raster = FontCache::instance().font(kDejaVu, 23);
        int rw = 0, rh = 0;
        TTF_SizeUTF8(raster, "Wide sandglass words as", &rw, &rh);
        // Up to 3 pixels may be missing, for faint edge pixels below the red threshold and the
        // blank margin that letters carry at their sides. A cut letter would lose more.
        EXPECT_GE(drawn, static_cast<float>(rw) - 3.f)
            << "alignment " << static_cast<int>(align);
        // Removed so that the next alignment's scan finds the ends of its own text alone.
        label->removeFromParent();
    }
}

}  // namespace
