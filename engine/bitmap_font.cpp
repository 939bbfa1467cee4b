/*
 * Reads a text font descriptor into glyph, kerning and page tables and lays out lines of UTF-8
 * text with them. BitmapFont::create drives the loading: it reuses a cached parse of an unchanged
 * file or calls parse, then loads the page textures in page order. parse refuses descriptors whose
 * parts contradict each other, so layout can use glyph rectangles and page numbers without
 * checking them again. placeLine decodes text through nextUtf8 and moves a pen from glyph to
 * glyph, and lineWidth measures its result. A failed load still yields a font object carrying an
 * error, but glyph and kerning read data_ directly and so need a font that loaded.
 */
#include "engine/bitmap_font.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "engine/director.h"
#include "engine/files.h"

namespace engine {

// Decodes the code point at i, which must be below s.size(), and returns the index after it.
// Malformed input gives U+FFFD and advances by one byte only, so a caller's loop always moves on
// and can pick up the next valid character. For E2 82 AC the value goes 2, then 2*64+2=130, then
// 130*64+44=8364, which is U+20AC, and the result is i+3.
std::size_t nextUtf8(std::string_view s, std::size_t i, uint32_t& cp) {
    constexpr uint32_t kReplacement = 0xFFFD;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return i + 1;
    }
    int extra = 0;
    uint32_t value = 0;
    uint32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        value = b0 & 0x1Fu;
        // The smallest value that needs this many bytes, used below to refuse longer spellings of
        // smaller values.
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        value = b0 & 0x0Fu;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        value = b0 & 0x07u;
        minimum = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from F8 up, cannot start a
        // sequence.
        cp = kReplacement;
        return i + 1;
    }
    if (s.size() - i <= static_cast<std::size_t>(extra)) {  // truncated sequence
        cp = kReplacement;
        return i + 1;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            cp = kReplacement;
            return i + 1;
        }
        value = (value << 6) | (b & 0x3Fu);
    }
    // Refuses overlong forms, values past the Unicode range and UTF-16 surrogates. C0 80 decodes
    // to 0, which is below the minimum 0x80, so it does not pass as a zero character.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        cp = kReplacement;
        return i + 1;
    }
    cp = value;
    return i + 1 + static_cast<std::size_t>(extra);
}

namespace {

// These limits bound what a descriptor can make parse allocate and keep later int sums small: the
// largest x plus width is 8192+4096=12288.
constexpr int kMaxPages = 16;
constexpr int kMaxGlyphSide = 4096;
constexpr int kMaxOffset = 4096;
constexpr long long kMaxCodepoint = 0x10FFFF;

// Both views point into the descriptor text, so a pair is usable only while that text lives. parse
// copies the strings it keeps.
struct Pair {
    std::string_view key, value;
};

// One descriptor line: its tag and key=value pairs. False (with the reason) when malformed.
bool splitLine(std::string_view line, std::string_view& tag, std::vector<Pair>& pairs, std::string& why) {
    // The caller passes the same vector for each line, so the previous line's pairs have to go
    // first.
    pairs.clear();
    std::size_t i = 0;
    // Counting '\r' as space lets files with CRLF line ends parse like the others.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size() && isSpace(line[i])) ++i;
    const std::size_t tagStart = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    // A blank line gives an empty tag and no pairs, which is a success and matches no tag in
    // parse.
    tag = line.substr(tagStart, i - tagStart);
    while (true) {
        while (i < line.size() && isSpace(line[i])) ++i;
        if (i >= line.size()) return true;
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i])) ++i;
        // The '=' must follow the key directly, so "id =5" is refused, as is a lone word after the
        // tag.
        if (i >= line.size() || line[i] != '=') {
            why = "expected key=value, found '" + std::string(line.substr(keyStart, i - keyStart)) + "'";
            return false;
        }
        const std::string_view key = line.substr(keyStart, i - keyStart);
        ++i;  // '='
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // A quoted value may hold spaces and '='. There is no escape character: the next quote
            // ends it, and the quotes themselves are left out, so file="my font.png" gives my
            // font.png.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                why = "unterminated quoted value for '" + std::string(key) + "'";
                return false;
            }
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            // The value may be empty, as in "x= y=2". It is still stored, and toInt refuses it
            // later if a number is needed.
            const std::size_t valueStart = i;
            while (i < line.size() && !isSpace(line[i])) ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        pairs.push_back({key, value});
    }
}

const std::string_view* find(const std::vector<Pair>& pairs, std::string_view key) {
    // The last occurrence wins, as a later key=value would overwrite an earlier one.
    const std::string_view* found = nullptr;
    for (const Pair& p : pairs)
        if (p.key == key) found = &p.value;
    return found;
}

// The whole view has to be a number: "12a" fails because parsing stops before the end, and a value
// too big for long long fails through ec. from_chars takes no leading '+', so it is skipped by
// hand.
bool toInt(std::string_view v, long long& out) {
    if (v.empty()) return false;
    const char* begin = v.data();
    const char* end = v.data() + v.size();
    if (*begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Reads a required integer key within [lo, hi]; false with the reason otherwise.
bool intKey(const std::vector<Pair>& pairs, std::string_view key, long long lo, long long hi, int& out,
            std::string& why) {
    const std::string_view* v = find(pairs, key);
    if (!v) {
        why = "missing key '" + std::string(key) + "'";
        return false;
    }
    // The range is tested in long long, before narrowing, so a number such as 4294967297 is
    // reported as out of range rather than cut down to a small int.
    long long n = 0;
    if (!toInt(*v, n)) {
        why = "'" + std::string(key) + "' is not an integer: '" + std::string(*v) + "'";
        return false;
    }
    if (n < lo || n > hi) {
        why = "'" + std::string(key) + "' out of range: " + std::to_string(n);
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

}  // namespace

// Stops at the first problem and puts its reason in error. Lines may come in any order, so rules
// that span several lines wait until all are read. Unknown tags are ignored, yet their lines must
// still be well-formed key=value pairs.
std::optional<BitmapFontData> BitmapFont::parse(std::string_view text, std::string& error) {
    error.clear();
    BitmapFontData data;
    bool haveCommon = false;
    int pageCount = 0;
    std::vector<bool> pageSeen;
    std::vector<Pair> pairs;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    // lineNo is captured by reference, so the message names the line being read when fail is
    // called.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    // The <= lets an empty text, or the empty piece after a final newline, count as one last line.
    // The break at the bottom ends the loop there.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::string_view tag;
        std::string why;
        if (!splitLine(line, tag, pairs, why)) return fail(why);
        if (tag == "info") {
            if (const std::string_view* face = find(pairs, "face")) data.face = std::string(*face);
            // The size is optional, and an unusable one is ignored instead of failing the font.
            // Its sign is dropped, so size=-32 is stored as 32.
            long long size = 0;
            if (const std::string_view* v = find(pairs, "size"); v && toInt(*v, size) && size >= -kMaxGlyphSide &&
                                                              size <= kMaxGlyphSide)
                data.size = static_cast<int>(std::llabs(size));
        } else if (tag == "common") {
            if (haveCommon) return fail("a second 'common' line");
            if (!intKey(pairs, "lineHeight", 1, kMaxGlyphSide, data.lineHeight, why) ||
                !intKey(pairs, "base", 0, kMaxGlyphSide, data.base, why) ||
                !intKey(pairs, "scaleW", 1, 8192, data.scaleW, why) ||
                !intKey(pairs, "scaleH", 1, 8192, data.scaleH, why) ||
                !intKey(pairs, "pages", 1, kMaxPages, pageCount, why))
                return fail("common: " + why);
            haveCommon = true;
        } else if (tag == "page") {
            int id = 0;
            if (!intKey(pairs, "id", 0, kMaxPages - 1, id, why)) return fail("page: " + why);
            const std::string_view* file = find(pairs, "file");
            if (!file || file->empty()) return fail("page: missing key 'file'");
            // Pages may come out of order, so the lists grow to fit the id. A first page with id=2
            // makes three slots, and the check after the loop finds 0 and 1 if they never arrive.
            if (data.pages.size() <= static_cast<std::size_t>(id)) {
                data.pages.resize(static_cast<std::size_t>(id) + 1);
                pageSeen.resize(static_cast<std::size_t>(id) + 1, false);
            }
            if (pageSeen[static_cast<std::size_t>(id)]) return fail("page " + std::to_string(id) + " given twice");
            pageSeen[static_cast<std::size_t>(id)] = true;
            data.pages[static_cast<std::size_t>(id)] = std::string(*file);
        } else if (tag == "char") {
            int id = 0;
            BitmapGlyph g;
            if (!intKey(pairs, "id", 0, kMaxCodepoint, id, why) || !intKey(pairs, "x", 0, 8192, g.x, why) ||
                !intKey(pairs, "y", 0, 8192, g.y, why) || !intKey(pairs, "width", 0, kMaxGlyphSide, g.width, why) ||
                !intKey(pairs, "height", 0, kMaxGlyphSide, g.height, why) ||
                !intKey(pairs, "xoffset", -kMaxOffset, kMaxOffset, g.xoffset, why) ||
                !intKey(pairs, "yoffset", -kMaxOffset, kMaxOffset, g.yoffset, why) ||
                !intKey(pairs, "xadvance", -kMaxOffset, kMaxOffset, g.xadvance, why) ||
                !intKey(pairs, "page", 0, kMaxPages - 1, g.page, why))
                return fail("char: " + why);
            // The key may be absent, but when given it must be in range. Its value is not kept.
            if (find(pairs, "chnl")) {
                int chnl = 0;
                if (!intKey(pairs, "chnl", 0, 15, chnl, why)) return fail("char: " + why);
            }
            // A repeated id replaces the earlier glyph, and a repeated kerning pair likewise
            // replaces its amount.
            data.glyphs[static_cast<uint32_t>(id)] = g;
        } else if (tag == "kerning") {
            int first = 0, second = 0, amount = 0;
            if (!intKey(pairs, "first", 0, kMaxCodepoint, first, why) ||
                !intKey(pairs, "second", 0, kMaxCodepoint, second, why) ||
                !intKey(pairs, "amount", -kMaxOffset, kMaxOffset, amount, why))
                return fail("kerning: " + why);
            data.kernings[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] = amount;
        }
        if (end == text.size()) break;
    }
    // Problems found after the last line belong to no single line, so these messages carry no line
    // number.
    auto failEnd = [&](const std::string& why) {
        error = why;
        return std::nullopt;
    };
    if (!haveCommon) return failEnd("no 'common' line");
    // The list is as long as the highest id plus one. With pages=1 and a page id=1 it has 2
    // entries, and the font is refused.
    if (data.pages.size() > static_cast<std::size_t>(pageCount))
        return failEnd("page id " + std::to_string(data.pages.size() - 1) + " not below pages=" +
                       std::to_string(pageCount));
    // pageSeen is shorter than pageCount when the last pages are absent, so its size is tested
    // before indexing. Past this loop there is exactly one named file for each id from 0 to
    // pageCount-1.
    for (int p = 0; p < pageCount; ++p)
        if (static_cast<std::size_t>(p) >= pageSeen.size() || !pageSeen[static_cast<std::size_t>(p)])
            return failEnd("page " + std::to_string(p) + " has no 'page' line");
    if (data.glyphs.empty()) return failEnd("no 'char' lines");
    for (const auto& [id, g] : data.glyphs) {
        if (g.page >= pageCount)
            return failEnd("char " + std::to_string(id) + ": page " + std::to_string(g.page) + " not below pages=" +
                           std::to_string(pageCount));
        // A glyph may touch the page edge but not cross it: on a 256 wide page, x=250 with width=6
        // ends at 256 and passes, while width=7 fails.
        if (g.x + g.width > data.scaleW || g.y + g.height > data.scaleH)
            return failEnd("char " + std::to_string(id) + ": rectangle outside its " + std::to_string(data.scaleW) +
                           "x" + std::to_string(data.scaleH) + " page");
    }
    return data;
}

namespace {

// Parsed descriptors by full path; an entry is used again only while the file's size and
// modification time are what they were when it was parsed. Main thread only.
struct ParsedDescriptor {
    off_t size = -1;
    struct timespec modified {};
    // Shared with the fonts made from it, so replacing or erasing an entry leaves existing fonts
    // with the data they started with.
    std::shared_ptr<const BitmapFontData> data;
};

std::map<std::string, ParsedDescriptor>& parsedDescriptors() {
    static std::map<std::string, ParsedDescriptor> parsed;
    return parsed;
}

}  // namespace

// Always returns an autoreleased font, never null. On failure error_ holds the reason and no pages
// are loaded.
BitmapFont* BitmapFont::create(const std::string& fntPath) {
    auto* font = new BitmapFont();
    font->autorelease();
    font->path_ = fntPath;
    std::string error;
    std::shared_ptr<const BitmapFontData> data;
    // Checked first so a missing file gives this one line rather than the generic one as well.
    const std::string full = Files::fullPathForResource(fntPath);
    struct stat st {};
    if (!Files::resourceExists(fntPath) || ::stat(full.c_str(), &st) != 0) {
        error = "file not found";
    } else {
        // Looking up a new path inserts an empty entry, whose null data forces a parse.
        ParsedDescriptor& known = parsedDescriptors()[full];
        // The nanoseconds count too, so a file rewritten at the same size within one second can
        // still be noticed.
        if (known.data && known.size == st.st_size && known.modified.tv_sec == st.st_mtim.tv_sec &&
            known.modified.tv_nsec == st.st_mtim.tv_nsec) {
            data = known.data;
        } else if (std::optional<BitmapFontData> parsed = parse(Files::readResourceText(fntPath), error)) {
            data = std::make_shared<const BitmapFontData>(std::move(*parsed));
            known = ParsedDescriptor{st.st_size, st.st_mtim, data};
        } else {
            // Removes the empty or outdated entry, so the next create parses the file again. known
            // refers to the erased entry and must not be used after this.
            parsedDescriptors().erase(full);
        }
    }
    if (!data) {
        font->error_ = error;
        std::fprintf(stderr, "bitmap font unusable, its labels draw nothing: %s (%s)\n", fntPath.c_str(),
                     error.c_str());
        return font;
    }
    font->data_ = std::move(data);
    const std::size_t slash = fntPath.find_last_of('/');
    // Page files are named relative to the descriptor: "fonts/a.fnt" gives the folder "fonts/", so
    // page "a.png" loads as "fonts/a.png".
    const std::string folder = slash == std::string::npos ? std::string() : fntPath.substr(0, slash + 1);
    TextureCache& cache = Director::getInstance()->getTextureCache();
    for (const std::string& file : font->data_->pages) {
        const bool absolute = !file.empty() && file[0] == '/';
        // One entry is added for each page whatever addImage returns, which keeps the index in
        // pages_ equal to the page id.
        font->pages_.emplace_back(cache.addImage(absolute ? file : folder + file));
    }
    return font;
}

// Null means the font lacks this character. Otherwise the pointer leads into the font's own data
// and is good only while that data lives.
const BitmapGlyph* BitmapFont::glyph(uint32_t codepoint) const {
    auto it = data_->glyphs.find(codepoint);
    return it == data_->glyphs.end() ? nullptr : &it->second;
}

// The order of the pair matters, and a pair that is not listed moves nothing.
int BitmapFont::kerning(uint32_t first, uint32_t second) const {
    auto it = data_->kernings.find({first, second});
    return it == data_->kernings.end() ? 0 : it->second;
}

std::vector<PlacedGlyph> BitmapFont::placeLine(std::string_view utf8) const {
    std::vector<PlacedGlyph> out;
    float pen = 0.f;
    uint32_t previous = 0;
    bool havePrevious = false;
    for (std::size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        i = nextUtf8(utf8, i, cp);
        const BitmapGlyph* g = glyph(cp);
        // A character without a glyph takes no space and does not become previous, so kerning
        // applies between the glyphs on either side of it.
        if (!g) continue;
        if (havePrevious) pen += static_cast<float>(kerning(previous, cp));
        // The offset shifts only the drawn position, not the pen. If A has xoffset 1 and xadvance
        // 10, and B has xoffset 0 and kerning -2 after A, A lands at 1 and B at 10-2+0=8.
        out.push_back({cp, g, pen + static_cast<float>(g->xoffset), static_cast<float>(g->yoffset)});
        pen += static_cast<float>(g->xadvance);
        previous = cp;
        havePrevious = true;
    }
    return out;
}

float BitmapFont::lineWidth(std::string_view utf8) const {
    const std::vector<PlacedGlyph> placed = placeLine(utf8);
    if (placed.empty()) return 0.f;
    const PlacedGlyph& last = placed.back();
    return last.x - static_cast<float>(last.glyph->xoffset) + static_cast<float>(last.glyph->xadvance);
}

Texture* BitmapFont::page(int id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(id)].get();
}

std::vector<std::string> BitmapFont::pagePaths() const {
    std::vector<std::string> out;
    // A page without a texture gives an empty string, so positions in the result still match page
    // ids.
    for (const RefPtr<Texture>& t : pages_) out.push_back(t ? t->path() : std::string());
    return out;
}

}  // namespace engine
