// Bitmap fonts: the .fnt parser (a generated digits fixture and a table of broken files), glyph
// placement by advance and kerning, and bitmap-font labels measured and drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/bitmap_font.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/label.h"
#include "engine/texture.h"
#include "platform/views.h"
#include "temp_files.h"
#include "test_support.h"

using namespace engine;

namespace {

// tests/fixtures/fonts/digits.fnt, made by make_digits.py beside it: digits are 5 x 10 white
// blocks advancing 6 (the "1" is 3 wide at offset 1, advancing 5), 3 points below the line top,
// line height 16; kerning "11" -1 and "74" -2; a space advances 4.
const std::string kFixtures = std::string(QUANDRIX_TEST_FIXTURES) + "/fonts/";
const std::string kDigits = kFixtures + "digits.fnt";

// The tests for broken files and for sharing both build on this text. It ends with a newline so
// that another line can be appended as it is. The sharing test looks for "lineHeight=10" in it, so
// that spelling has to stay.
const char* const kMinimal =
    "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n"
    "page id=0 file=\"p.png\"\n"
    "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";

class BitmapFontTest : public enginetest::EngineTest {};

TEST_F(BitmapFontTest, TheGeneratedFixtureParses) {
    std::string error;
    // The reason for a failure comes back through the second argument, and the result itself tests
    // false. On success the string must still be empty, which is checked below.
    const auto data = BitmapFont::parse(Files::readResourceText(kDigits), error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(data->face, "Digits");
    EXPECT_EQ(data->size, 16);
    EXPECT_EQ(data->lineHeight, 16);
    // The digits stand on the base line: 3 points of offset and 10 of height come to 13.
    EXPECT_EQ(data->base, 13);
    EXPECT_EQ(data->scaleW, 64);
    ASSERT_EQ(data->pages.size(), 1u);
    EXPECT_EQ(data->pages[0], "digits.png");
    // Ten digits and the space, which counts as a glyph although it has no picture.
    EXPECT_EQ(data->glyphs.size(), 11u);
    const BitmapGlyph& one = data->glyphs.at('1');
    EXPECT_EQ(one.x, 6);
    EXPECT_EQ(one.width, 3);
    EXPECT_EQ(one.xoffset, 1);
    EXPECT_EQ(one.yoffset, 3);
    EXPECT_EQ(one.xadvance, 5);
    // The key is an ordered pair, left character first. A missing pair makes at() throw, which
    // fails the test too.
    EXPECT_EQ(data->kernings.at({'7', '4'}), -2);
}

TEST_F(BitmapFontTest, GlyphsFollowAdvanceAndKerning) {
    BitmapFont* font = BitmapFont::create(kDigits);
    ASSERT_FALSE(font->empty()) << font->error();
    // The descriptor names its page as plain "digits.png"; the font has to put the folder of the
    // .fnt in front of it.
    EXPECT_EQ(font->pagePaths(), std::vector<std::string>{kFixtures + "digits.png"}) << "beside the .fnt";
    ASSERT_NE(font->page(0), nullptr);
    EXPECT_FALSE(font->page(0)->isPlaceholder());
    struct Case {
        const char* text;
        std::vector<float> xs;  // left edge of each glyph
        float width;
    };
    // Each glyph is drawn at pen + kerning + xoffset, and the pen then moves on by the advance.
    // For "74" the 7 leaves the pen at 6, kerning takes it back to 4, and 4 + 6 gives the width
    // 10. For "1 1" the pen goes 5, then 9 after the space, so the second "1" is drawn at 9 + 1 =
    // 10 and the line ends at 14.
    const Case cases[] = {
        {"0", {0}, 6},
        {"10", {1, 5}, 11},       // the "1" sits at its offset; the "0" at the pen after 5
        {"11", {1, 5}, 9},        // kerning pulls the second "1" in by 1
        {"74", {0, 4}, 10},       // kerning -2
        {"47", {0, 6}, 12},       // kerning is ordered: none for "47"
        {"1 1", {1, 10}, 14},     // the space has no picture but advances 4
        {"1x1", {1, 5}, 9},       // a character the font lacks is skipped, kerning spans it
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<PlacedGlyph> placed = font->placeLine(c.text);
        std::vector<float> xs;
        // Glyphs without a picture, such as the space, are left out, so the expected edges list
        // just what can be seen.
        for (const PlacedGlyph& g : placed)
            if (g.glyph->width > 0) xs.push_back(g.x);
        EXPECT_EQ(xs, c.xs) << c.text;
        EXPECT_FLOAT_EQ(font->lineWidth(c.text), c.width) << c.text;
        // The y of a placed glyph counts down from the top of the line, so it equals the
        // descriptor's yoffset and does not depend on the base.
        for (const PlacedGlyph& g : placed) EXPECT_FLOAT_EQ(g.y, static_cast<float>(g.glyph->yoffset)) << c.text;
    }
}

TEST_F(BitmapFontTest, LabelsMeasureLinesAtTheNativeSize) {
    struct Case {
        const char* text;
        TextHAlign align;
        float maxWidth;
        int lines;
        Size size;
    };
    // Height is the number of lines times 16. Without a box the width is that of the widest line:
    // "1011" is 5 + 6 + 5 + 5 - 1 = 20, and "22" makes the two-line case 12 wide. With a box of
    // 15, "11 22" would need 9 + 4 + 12 = 25 and so breaks, and the size reports the box, not the
    // widest line. With a box of 20, "123" takes 17 and a fourth digit would make 23, so "456"
    // goes to the second line.
    const Case cases[] = {
        {"10", TextHAlign::Left, 0, 1, {11, 16}},
        {"1011", TextHAlign::Left, 0, 1, {20, 16}},
        {"1\n22", TextHAlign::Right, 0, 2, {12, 32}},
        {"11 22 33", TextHAlign::Center, 15, 3, {15, 48}},  // wraps at spaces, box width kept
        {"123456", TextHAlign::Left, 20, 2, {20, 32}},      // a long number breaks between digits
        {"", TextHAlign::Left, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont(kDigits, c.text, c.align, c.maxWidth);
        EXPECT_TRUE(label->isBitmapFont());
        EXPECT_EQ(label->getLineCount(), c.lines) << c.text;
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        EXPECT_EQ(label->describeText(), c.text);
        // Scale belongs to the node and not to the text layout, so the text must not be measured
        // or wrapped anew because of it.
        label->setScale(0.6f);
        EXPECT_EQ(label->getContentSize(), c.size) << "scale leaves the content size alone";
    }
    Label* counter = Label::createWithBMFont(kDigits, "1");
    // No frame is drawn between the change and the check: the new size has to be there as soon as
    // setString returns, for callers that lay out around the label.
    counter->setString("10");
    EXPECT_EQ(counter->getContentSize(), Size(11, 16)) << "measured again at once";
    // Sizes are in points, so a label made at two pixels a point measures the same as before.
    Director::getInstance()->setContentScaleFactor(2.f);
    EXPECT_EQ(Label::createWithBMFont(kDigits, "10")->getContentSize(), Size(11, 16));
}

TEST_F(BitmapFontTest, BrokenDescriptorsGiveNoFontAndAReason) {
    // The three good lines that the cases below join, each case spoiling or leaving out one thing,
    // so that the reason reported can be tied to that one fault.
    const std::string common = "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n";
    const std::string page = "page id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // part of the error message
    };
    // Several cases sit at a limit. The char at x=14 with width 4 would end at 18 on a page 16
    // wide. Id 1114112 is 0x110000, one past the last code point 0x10FFFF. The long lineHeight
    // does not fit in 64 bits. Page id 3 is refused because pages=1 leaves 0 as the one valid id.
    const Case cases[] = {
        {"empty", "", "common"},
        {"no common", page + glyph, "common"},
        {"no page line", common + glyph, "page 0"},
        {"no chars", common + page, "char"},
        {"missing key", "common lineHeight=10 base=8 scaleW=16 pages=1\n" + page + glyph, "scaleH"},
        {"wrong type", "common lineHeight=ten base=8 scaleW=16 scaleH=16 pages=1\n" + page + glyph, "lineHeight"},
        {"trailing junk in a number", common + page + "char id=65x x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n", "id"},
        {"negative size", common + page + "char id=65 x=0 y=0 width=-4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n", "width"},
        {"huge page", "common lineHeight=10 base=8 scaleW=1000000 scaleH=16 pages=1\n" + page + glyph, "scaleW"},
        {"number overflow", "common lineHeight=99999999999999999999 base=8 scaleW=16 scaleH=16 pages=1\n" + page + glyph, "lineHeight"},
        {"too many pages", "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=100000\n" + page + glyph, "pages"},
        {"zero pages", "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=0\n" + page + glyph, "pages"},
        {"page id beyond pages", common + page + "page id=3 file=\"q.png\"\n" + glyph, "page id"},
        {"page twice", common + page + page + glyph, "twice"},
        {"page without file", common + "page id=0\n" + glyph, "file"},
        {"char on a missing page", common + page + "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=1\n", "page 1"},
        {"char outside its page", common + page + "char id=65 x=14 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n", "outside"},
        {"negative id", common + page + "char id=-1 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n", "id"},
        {"id past Unicode", common + page + "char id=1114112 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\n", "id"},
        {"kerning without amount", common + page + glyph + "kerning first=65 second=65\n", "amount"},
        {"unterminated quote", common + "page id=0 file=\"p.png\n" + glyph, "unterminated"},
        {"not key=value", common + page + glyph + "char id=66 hello\n", "key=value"},
        {"two commons", common + common + page + glyph, "common"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a message left from the case before cannot satisfy
        // the search for the reason.
        std::string error;
        const auto data = BitmapFont::parse(c.text, error);
        EXPECT_FALSE(data) << c.what;
        // Part of the message is enough, which leaves its wording free to change as long as it
        // still names the key or the fault.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // If the good base failed, the cases above could be refused for a reason of its own and prove
    // nothing.
    EXPECT_TRUE(BitmapFont::parse(kMinimal, error)) << "the base of the broken cases is itself fine: " << error;
    // The line ends in a carriage return and a newline. The return must be dropped before the
    // amount is read, since junk after a number is an error, as "65x" shows above.
    EXPECT_TRUE(BitmapFont::parse(std::string(kMinimal) + "kerning first=65 second=65 amount=-1\r\n", error)) << error;
}

TEST_F(BitmapFontTest, AMissingOrBrokenFileGivesAnEmptyFontAndOneLine) {
    const std::string broken = kFixtures + "make_digits.py";  // exists, but is no descriptor
    for (const std::string& path : {std::string("/nonexistent/font.fnt"), broken}) {
        // Only the making of the label is captured, so the single line counted below comes from
        // loading the font.
        testing::internal::CaptureStderr();
        Label* label = Label::createWithBMFont(path, "42");
        const std::string err = testing::internal::GetCapturedStderr();
        ASSERT_NE(label, nullptr);
        // A label is handed out even without a usable font: it keeps its string, measures nothing
        // and says that its font is not loaded, so callers need no null check.
        EXPECT_TRUE(label->getBitmapFont()->empty()) << path;
        EXPECT_FALSE(label->getBitmapFont()->error().empty()) << path;
        EXPECT_FALSE(label->isFontLoaded());
        EXPECT_EQ(label->getString(), "42");
        EXPECT_EQ(label->getContentSize(), Size(0, 0));
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

// A descriptor is parsed once and shared by the fonts made from it, until the file changes.
TEST_F(BitmapFontTest, FontsOfOneFileShareItsDescriptorUntilTheFileChanges) {
    BitmapFont* a = BitmapFont::create(kDigits);
    BitmapFont* b = BitmapFont::create(kDigits);
    ASSERT_FALSE(a->empty());
    // The addresses are compared, not the contents: two equal copies would mean that the file had
    // been parsed twice.
    EXPECT_EQ(&a->data(), &b->data());
    EXPECT_EQ(b->lineHeight(), 16);

    const std::string dir = enginetest::makeTempDir("fnt-share");
    const std::string path = dir + "/f.fnt";
    enginetest::writeAll(path, kMinimal);
    BitmapFont* first = BitmapFont::create(path);
    ASSERT_FALSE(first->empty());
    EXPECT_EQ(first->lineHeight(), 10);
    // Rewritten with another line height (and so another size): read again.
    std::string taller = kMinimal;
    // 13 is the length of "lineHeight=10". The new text is one byte longer, so the change shows in
    // the file size even if both writes fall within one tick of the file's time stamp.
    taller.replace(taller.find("lineHeight=10"), 13, "lineHeight=120");
    enginetest::writeAll(path, taller);
    BitmapFont* second = BitmapFont::create(path);
    EXPECT_EQ(second->lineHeight(), 120);
    EXPECT_EQ(first->lineHeight(), 10) << "a font made before keeps what it was made from";
    // Broken now: an empty font, and the next good file is parsed again.
    enginetest::writeAll(path, "nothing here");
    // The capture keeps the expected complaint out of the test output; its text is thrown away
    // below.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(BitmapFont::create(path)->empty());
    testing::internal::GetCapturedStderr();
    enginetest::writeAll(path, kMinimal);
    EXPECT_EQ(BitmapFont::create(path)->lineHeight(), 10);
    // The file has to go first, because rmdir removes only an empty directory.
    std::remove(path.c_str());
    ::rmdir(dir.c_str());
}

TEST_F(BitmapFontTest, UtfEightDecodingNeverReadsPastTheEnd) {
    struct Case {
        std::string bytes;
        uint32_t first;
        // Index of the byte where decoding goes on. Malformed input gives U+FFFD and a step of one
        // byte, so a loop over the text moves forward and can pick up again at the next good
        // character.
        std::size_t next;
    };
    // For the three-byte case, EC 95 88 carries the bits 0xC, 0x15 and 0x08: 0xC000 + 0x540 + 0x08
    // = 0xC548. Of the refused ones, C0 AF would be a two-byte "/", and ED A0 80 would be 0xD800,
    // the first surrogate.
    const Case cases[] = {
        {"A", 'A', 1},
        {"\xD0\x9F", 0x41F, 2},             // Cyrillic П
        {"\xEC\x95\x88", 0xC548, 3},        // Hangul 안
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xEC\x95", 0xFFFD, 1},            // truncated
        {"\xC0\xAF", 0xFFFD, 1},            // overlong
        {"\xED\xA0\x80", 0xFFFD, 1},        // surrogate
        {"\x80", 0xFFFD, 1},                // stray continuation
    };
    for (const Case& c : cases) {
        uint32_t cp = 0;
        EXPECT_EQ(nextUtf8(c.bytes, 0, cp), c.next) << c.bytes;
        EXPECT_EQ(cp, c.first) << c.bytes;
    }
}

class BitmapFontPixelTest : public BitmapFontTest {
protected:
    // GoogleTest runs the constructor before SetUp, so the view size is in place by the time the
    // fixture is set up.
    BitmapFontPixelTest() {
        viewWidth_ = 960;  // one pixel a point
        viewHeight_ = 640;
    }
};

TEST_F(BitmapFontPixelTest, GlyphQuadsLandWhereTheDescriptorPutsThem) {
    // "10" from its bottom-left corner at (100, 100), four times larger: the "1" covers local
    // x 1..4, the "0" x 5..10, both y 3..13 (16 minus the 3-point offset minus 10 high).
    Label* label = Label::createWithBMFont(kDigits, "10");
    // With the anchor in the corner, the scale grows the label up and to the right from (100,
    // 100), and a local point (x, y) lands at (100 + 4x, 100 + 4y).
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setScale(4);
    label->setTextColor({255, 0, 0, 255});
    scene()->addChild(label);
    Director::getInstance()->drawFrame();
    SDL_Surface* f = view_->readPixels();
    ASSERT_NE(f, nullptr);
    // Takes y counted from the bottom, as the scene does, while the rows of the surface run from
    // the top, hence 639 - y. The thresholds leave room for small rounding in the colour.
    auto red = [&](int x, int y) {
        const uint8_t* p = static_cast<const uint8_t*>(f->pixels) + (639 - y) * f->pitch + x * 4;
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    };
    struct Probe {
        int x, y;
        bool lit;
        const char* what;
    };
    // By the mapping above, the "1" fills x 104 to 116, the "0" 120 to 140, and both y 112 to 152.
    // Each probe lies at least two pixels from an edge, so filtering at the edges does not decide
    // the result.
    for (const Probe& p : {Probe{110, 130, true, "inside the 1"}, Probe{102, 130, false, "the 1's x offset"},
                           Probe{118, 130, false, "between the glyphs"}, Probe{130, 130, true, "inside the 0"},
                           Probe{130, 150, true, "near the top"}, Probe{130, 155, false, "the y offset above"},
                           Probe{130, 110, false, "below the glyphs"}, Probe{143, 130, false, "after the 0"}})
        EXPECT_EQ(red(p.x, p.y), p.lit) << p.what;
    SDL_FreeSurface(f);
}

}  // namespace
