/*
 * Turns property list XML into a tree of PlistValue and answers typed lookups on it. parsePlist()
 * checks the size, lets pugixml build a document, finds the single value in it and hands that to
 * PlistBuilder, which recurses through dicts and arrays and uses the small text parsers for
 * scalars. The first failure writes the shared error string and unwinds as false, so the caller
 * gets a whole tree or nothing. A dict is two parallel vectors, keys_ sorted without repeats and
 * items_ in the same order; key lookups are binary searches that depend on this.
 */
#include "engine/plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include <pugixml.hpp>

namespace engine {

namespace {

// One default-built value stands for every failed lookup. Being static, it can be returned by
// reference, and looking further into it finds nothing, so a chain such as v["a"]["b"] needs no
// test in between.
const PlistValue& missingValue() {
    static const PlistValue none;
    return none;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no plus sign, so one is removed first. The number must fill the trimmed text:
// "12a" leaves r.ptr short of the end and fails, and a value outside int64_t fails through r.ec.
bool parseInteger(std::string_view text, int64_t& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out, 10);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Folds ASCII letters only, whatever the locale; the second argument must already be in lower
// case.
bool equalsLower(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = (s[i] >= 'A' && s[i] <= 'Z') ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != lower[i]) return false;
    }
    return true;
}

bool parseReal(std::string_view text, double& out) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would accept a minus here, and "--5" would then read as 5 once the first sign is
    // applied.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    if (equalsLower(text, "nan")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (equalsLower(text, "inf") || equalsLower(text, "infinity")) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // Out of range reads as an error by from_chars; a plist number that large is no use to us.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = negative ? -v : v;
    return true;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so the leap day falls at the very end of a year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // An era is 400 years. Division rounds toward zero, so a negative year is shifted by 399 to
    // round down: January of year 0 gives y = -1, era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day within the March-based year, from 0: March 1 gives 2 / 5 = 0, January 1 gives (153 * 10
    // + 2) / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 itself, era is 4, yoe 369 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

bool parseDate(std::string_view text, int64_t& seconds) {
    text = trim(text);
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return false;
    // Accepts digits only, so a sign or blank inside a field fails. It does no bounds check of its
    // own: the length test above has already fixed the text at 20 characters.
    auto field = [&](std::size_t pos, std::size_t len, int64_t& v) {
        v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            v = v * 10 + (text[i] - '0');
        }
        return true;
    };
    int64_t y, mo, d, h, mi, s;
    if (!field(0, 4, y) || !field(5, 2, mo) || !field(8, 2, d) || !field(11, 2, h) || !field(14, 2, mi) ||
        !field(17, 2, s))
        return false;
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kDays. February allows 29 here and the leap year test
    // below settles it. A second of 60, as in a leap second, passes and counts as the first second
    // of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 60) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    seconds = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
    return true;
}

}  // namespace

// ---- base64 --------------------------------------------------------------------------------

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out) {
    // The old contents go even when decoding fails; after a false return this holds the bytes
    // decoded up to that point.
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0;
    bool padding = false;
    for (const char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        if (padding) return false;  // data after the padding
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else return false;
        // Each character adds 6 bits and a byte leaves as soon as 8 are there. For "TQ==", T is 19
        // and Q is 16, so acc is 1232 with 12 bits; 1232 >> 4 gives the byte 77 and 4 bits stay
        // behind. "TQ" without padding gives the same.
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            // Keeps just the bits not yet written out, so acc stays small however long the text
            // is.
            acc &= (1u << bits) - 1u;
        }
    }
    // A lone sixth of a byte cannot come from any encoder.
    return bits < 6;
}

// ---- values --------------------------------------------------------------------------------

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.kind_ = PlistKind::String;
    v.text_ = std::move(s);
    return v;
}

PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.kind_ = PlistKind::Integer;
    v.int_ = i;
    return v;
}

PlistValue PlistValue::makeReal(double r) {
    PlistValue v;
    v.kind_ = PlistKind::Real;
    v.real_ = r;
    return v;
}

PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.kind_ = PlistKind::Bool;
    // Booleans, integers and dates share int_; kind_ tells them apart, so asInteger() gives its
    // default for a boolean.
    v.int_ = b ? 1 : 0;
    return v;
}

PlistValue PlistValue::makeData(std::vector<uint8_t> bytes) {
    PlistValue v;
    v.kind_ = PlistKind::Data;
    v.data_ = std::move(bytes);
    return v;
}

// Keeps both forms: asString() returns the text and asDateSeconds() the seconds. Nothing here
// checks that they agree; the parser derives one from the other.
PlistValue PlistValue::makeDate(std::string text, int64_t secondsSinceEpoch) {
    PlistValue v;
    v.kind_ = PlistKind::Date;
    v.text_ = std::move(text);
    v.int_ = secondsSinceEpoch;
    return v;
}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.kind_ = PlistKind::Array;
    return v;
}

PlistValue PlistValue::makeDict() {
    PlistValue v;
    v.kind_ = PlistKind::Dict;
    return v;
}

std::string PlistValue::asString(const std::string& def) const {
    return (kind_ == PlistKind::String || kind_ == PlistKind::Date) ? text_ : def;
}

int64_t PlistValue::asInteger(int64_t def) const { return kind_ == PlistKind::Integer ? int_ : def; }

// Integers widen to double, so a number written as <integer> can be read either way. asInteger()
// does not do the reverse: a real gives its default.
double PlistValue::asDouble(double def) const {
    if (kind_ == PlistKind::Real) return real_;
    if (kind_ == PlistKind::Integer) return static_cast<double>(int_);
    return def;
}

bool PlistValue::asBool(bool def) const { return kind_ == PlistKind::Bool ? int_ != 0 : def; }

// Returns a reference, so a value of another kind needs an empty vector that outlives the call.
const std::vector<uint8_t>& PlistValue::asData() const {
    static const std::vector<uint8_t> empty;
    return kind_ == PlistKind::Data ? data_ : empty;
}

int64_t PlistValue::asDateSeconds(int64_t def) const { return kind_ == PlistKind::Date ? int_ : def; }

// Works on dicts too: items_ follows the order of keys_, so at(i) is the value of keyAt(i), in
// sorted key order and not in file order.
const PlistValue& PlistValue::at(std::size_t i) const { return i < items_.size() ? items_[i] : missingValue(); }

const std::string& PlistValue::keyAt(std::size_t i) const {
    static const std::string empty;
    return i < keys_.size() ? keys_[i] : empty;
}

// Needs keys_ sorted, which set() and PlistBuilder::buildDict() both maintain. The pointer leads
// into items_, so a later set() on this dict can leave it dangling.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (kind_ != PlistKind::Dict) return nullptr;
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key,
                                     [](const std::string& a, std::string_view b) { return std::string_view(a) < b; });
    if (it == keys_.end() || *it != key) return nullptr;
    return &items_[static_cast<std::size_t>(it - keys_.begin())];
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
    const PlistValue* v = find(key);
    return v ? *v : missingValue();
}

// On anything but an array the value is dropped without a sign to the caller; set() does the same
// on anything but a dict.
void PlistValue::append(PlistValue v) {
    if (kind_ == PlistKind::Array) items_.push_back(std::move(v));
}

void PlistValue::set(std::string key, PlistValue v) {
    if (kind_ != PlistKind::Dict) return;
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    // Kept as an index because inserting into keys_ invalidates the iterator, and the same
    // position is needed again for items_.
    const auto i = static_cast<std::size_t>(it - keys_.begin());
    if (it != keys_.end() && *it == key) {
        items_[i] = std::move(v);
        return;
    }
    // Both inserts use the same position; with only one of them done, every later key would be
    // paired with the wrong value.
    keys_.insert(it, std::move(key));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), std::move(v));
}

// ---- parsing -------------------------------------------------------------------------------

// Walks the XML tree into values, enforcing the depth and count limits.
class PlistBuilder {
public:
    // Keeps a reference, so the string must outlive the builder. values_ is not reset between
    // calls to build(), so a builder serves one document.
    explicit PlistBuilder(std::string& error) : error_(error) {}

    // Recursion goes through buildDict() and buildArray(), which pass depth + 1, so the depth test
    // also bounds the use of the stack. The limit itself is allowed: only a deeper value fails.
    bool build(const pugi::xml_node& node, int depth, PlistValue& out) {
        if (depth > kPlistMaxDepth) return fail(node, "nesting deeper than " + std::to_string(kPlistMaxDepth));
        // Containers count as well as scalars: an array of three integers uses four. Dict keys do
        // not pass through here and are not counted.
        if (++values_ > kPlistMaxValues) return fail(node, "more than " + std::to_string(kPlistMaxValues) + " values");
        const std::string_view name = node.name();
        if (name == "dict") return buildDict(node, depth, out);
        if (name == "array") return buildArray(node, depth, out);
        std::string text;
        if (!textOf(node, text)) return false;
        if (name == "string") {
            out = PlistValue::makeString(std::move(text));
        } else if (name == "integer") {
            int64_t v = 0;
            if (!parseInteger(text, v)) return fail(node, "not an integer: '" + clip(text) + "'");
            out = PlistValue::makeInteger(v);
        } else if (name == "real") {
            double v = 0.0;
            if (!parseReal(text, v)) return fail(node, "not a real: '" + clip(text) + "'");
            out = PlistValue::makeReal(v);
        } else if (name == "true" || name == "false") {
            // Whitespace is tolerated, as in <true> </true>; any other text fails.
            if (!trim(text).empty()) return fail(node, "<" + std::string(name) + "> must be empty");
            out = PlistValue::makeBool(name == "true");
        } else if (name == "data") {
            std::vector<uint8_t> bytes;
            if (!decodeBase64(text, bytes)) return fail(node, "bad base64 in <data>");
            out = PlistValue::makeData(std::move(bytes));
        } else if (name == "date") {
            int64_t seconds = 0;
            if (!parseDate(text, seconds)) return fail(node, "not a date: '" + clip(text) + "'");
            out = PlistValue::makeDate(std::string(trim(text)), seconds);
        } else {
            return fail(node, "unknown element <" + clip(std::string(name)) + ">");
        }
        return true;
    }

    // Returns false in every case, so callers can write "return fail(...)". The byte position is
    // added only when pugixml knows it; it reports a negative offset otherwise.
    bool fail(const pugi::xml_node& node, const std::string& what) {
        error_ = what;
        const ptrdiff_t at = node.offset_debug();
        if (at >= 0) error_ += " (at byte " + std::to_string(at) + ")";
        return false;
    }

private:
    static std::string clip(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

    // The type is tested first because an element's value() is empty too and would pass for blank
    // text.
    static bool isBlankText(const pugi::xml_node& n) {
        return (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) && trim(n.value()).empty();
    }

    // The text of a scalar element: its character data; child elements are an error.
    bool textOf(const pugi::xml_node& node, std::string& text) {
        // Pieces are joined, so text and CDATA side by side form one string, and an element
        // without children leaves it empty.
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                text += c.value();
            } else if (c.type() == pugi::node_element) {
                return fail(c, "<" + clip(node.name()) + "> cannot hold elements");
            }
        }
        return true;
    }

    bool buildArray(const pugi::xml_node& node, int depth, PlistValue& out) {
        out = PlistValue::makeArray();
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (isBlankText(c)) continue;
            if (c.type() != pugi::node_element) return fail(c, "text inside <array>");
            PlistValue v;
            if (!build(c, depth + 1, v)) return false;
            // Added only once the child is complete. After a failure out may hold the earlier
            // items, but parsePlist() then discards the whole tree.
            out.items_.push_back(std::move(v));
        }
        return true;
    }

    bool buildDict(const pugi::xml_node& node, int depth, PlistValue& out) {
        out = PlistValue::makeDict();
        std::vector<std::string> keys;
        std::vector<PlistValue> values;
        // Children must alternate key, value. This is true between a key and its value, which is
        // when keys is one longer than values; the check after the loop makes sure both end up
        // equally long.
        bool haveKey = false;
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (isBlankText(c)) continue;
            if (c.type() != pugi::node_element) return fail(c, "text inside <dict>");
            if (!haveKey) {
                if (std::string_view(c.name()) != "key") return fail(c, "<dict> value without a <key>");
                std::string k;
                if (!textOf(c, k)) return false;
                keys.push_back(std::move(k));
                haveKey = true;
                continue;
            }
            if (std::string_view(c.name()) == "key") return fail(c, "<key> without a value");
            PlistValue v;
            if (!build(c, depth + 1, v)) return false;
            values.push_back(std::move(v));
            haveKey = false;
        }
        if (haveKey) return fail(node, "<key> '" + clip(keys.back()) + "' without a value");
        // Sort once (stable, so among equal keys the later one comes last) and keep the last.
        std::vector<std::size_t> order(keys.size());
        // Sorts positions instead of the keys themselves, so that each key can still find its
        // value. With keys b, a, b the order becomes 1, 0, 2.
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Skips a key when its right neighbour is equal: for 1, 0, 2 above, the first b is
            // passed over and the third value kept. Looking ahead matters, since the keys behind
            // have already been moved from.
            if (i + 1 < order.size() && keys[order[i]] == keys[order[i + 1]]) continue;
            out.keys_.push_back(std::move(keys[order[i]]));
            out.items_.push_back(std::move(values[order[i]]));
        }
        return true;
    }

    std::string& error_;
    // Running total over the whole tree, not per container.
    std::size_t values_ = 0;
};

// The error is empty on success and set whenever nullopt comes back. The size limit is applied
// before pugixml sees the text, so an oversized file costs no parsing.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error) {
    error.clear();
    if (xml.size() > kPlistMaxBytes) {
        error = "plist larger than " + std::to_string(kPlistMaxBytes) + " bytes";
        return std::nullopt;
    }
    if (xml.empty()) {
        error = "empty plist";
        return std::nullopt;
    }
    pugi::xml_document doc;
    // Whitespace-only text is kept only where it is an element's sole content: <string> </string>.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(), options, pugi::encoding_auto);
    if (!r) {
        error = std::string("not XML: ") + r.description() + " (at byte " + std::to_string(r.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node root;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        // Steps over nodes beside the root that are not elements, such as any declaration or
        // doctype kept by the parser.
        if (c.type() != pugi::node_element) continue;
        if (root) {
            error = "more than one root element";
            return std::nullopt;
        }
        root = c;
    }
    if (!root) {
        error = "no root element";
        return std::nullopt;
    }
    PlistBuilder builder(error);
    // The <plist> wrapper is optional: a document whose root is itself a value, such as <dict>,
    // goes straight to the builder.
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node value;
        for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata && trim(c.value()).empty()) continue;
            // A second value fails here, as does text that is not blank. Going through
            // builder.fail() adds the byte position to the message.
            if (c.type() != pugi::node_element || value) {
                builder.fail(c, "<plist> must hold exactly one value");
                return std::nullopt;
            }
            value = c;
        }
        if (!value) {
            builder.fail(root, "<plist> holds no value");
            return std::nullopt;
        }
        // From here both forms look alike. The wrapper counts neither toward the depth, which
        // starts at 1 for the value, nor toward the number of values.
        root = value;
    }
    PlistValue out;
    if (!builder.build(root, 1, out)) return std::nullopt;
    return out;
}

}  // namespace engine
