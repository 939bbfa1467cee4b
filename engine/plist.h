// Property lists: a reader for Apple's XML plist format, the format particle effects come in.
//
// Decisions
// - parsePlist is a pure function of its text: no files, no SDL, no global state, so it can be
//   fuzzed on its own. It never throws and never crashes on hostile input; it returns nothing
//   and fills `error` instead (one line, with the byte offset where that helps).
// - Limits, so a hostile file cannot exhaust the stack or the memory: at most kPlistMaxBytes of
//   text, containers nested at most kPlistMaxDepth deep (the root value is depth 1), at most
//   kPlistMaxValues values in all. Anything beyond is an error, not a truncated result.
// - The document is a <plist> element holding exactly one value; a document whose root element
//   is itself a value (<dict>, <array>, ...) is accepted too. Unknown elements are errors.
// - Values: dict, array, string, integer (decimal, optional sign, 64-bit), real (decimal or
//   exponent form, also nan/inf/infinity as Apple writes them), true, false, data (base64, white
//   space allowed), date (ISO 8601 "YYYY-MM-DDTHH:MM:SSZ", UTC). Numbers are read without the
//   C locale, so a locale using decimal commas cannot change them.
// - Dictionaries: every <key> is followed by one value. When a key repeats, the later value wins
//   (as in most readers). Keys are compared exactly (case matters).
// - Accessors never fail: asking a value for the wrong kind, or looking up a missing key, gives
//   the default passed in (or an empty value of kind None), so lookups can be chained.
//   asDouble reads integers too (a number is a number); asInteger reads only integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Largest plist text parsePlist accepts (bytes).
constexpr std::size_t kPlistMaxBytes = 8u * 1024u * 1024u;
/// Deepest nesting of values parsePlist accepts (the root value is depth 1).
constexpr int kPlistMaxDepth = 64;
/// Most values (of any kind, containers included) parsePlist accepts in one document.
constexpr std::size_t kPlistMaxValues = 200000;

/// The kinds of plist values; None is a missing value (failed lookup).
enum class PlistKind { None, Dict, Array, String, Integer, Real, Bool, Data, Date };

/// One plist value: a scalar, an array or a dictionary.
class PlistValue {
public:
    /// A missing value (kind None).
    PlistValue() = default;
    /// A string value.
    static PlistValue makeString(std::string s);
    /// An integer value.
    static PlistValue makeInteger(int64_t v);
    /// A real value.
    static PlistValue makeReal(double v);
    /// A boolean value.
    static PlistValue makeBool(bool v);
    /// A data value (decoded bytes).
    static PlistValue makeData(std::vector<uint8_t> bytes);
    /// A date value: its text and seconds since 1970-01-01T00:00:00Z.
    static PlistValue makeDate(std::string text, int64_t secondsSinceEpoch);
    /// An empty array.
    static PlistValue makeArray();
    /// An empty dictionary.
    static PlistValue makeDict();

    /// The kind.
    PlistKind kind() const { return kind_; }
    /// True unless this is the missing value.
    bool exists() const { return kind_ != PlistKind::None; }
    /// True for integers and reals.
    bool isNumber() const { return kind_ == PlistKind::Integer || kind_ == PlistKind::Real; }

    /// The text of a string (or a date), else def.
    std::string asString(const std::string& def = std::string()) const;
    /// The value of an integer, else def.
    int64_t asInteger(int64_t def = 0) const;
    /// The value of a real or an integer, else def.
    double asDouble(double def = 0.0) const;
    /// The value of true/false, else def.
    bool asBool(bool def = false) const;
    /// The bytes of a data value, else an empty vector.
    const std::vector<uint8_t>& asData() const;
    /// Seconds since 1970-01-01T00:00:00Z of a date, else def.
    int64_t asDateSeconds(int64_t def = 0) const;

    /// Number of elements of an array or entries of a dictionary (0 otherwise).
    std::size_t size() const { return items_.size(); }
    /// Element i of an array (or entry i of a dictionary, in key order); the missing value when out of range.
    const PlistValue& at(std::size_t i) const;
    /// Key of entry i of a dictionary, in sorted order ("" otherwise).
    const std::string& keyAt(std::size_t i) const;
    /// The value under key in a dictionary, or null (missing key, or not a dictionary).
    const PlistValue* find(std::string_view key) const;
    /// The value under key, or the missing value; chains safely.
    const PlistValue& operator[](std::string_view key) const;

    /// Appends to an array (ignored for other kinds).
    void append(PlistValue v);
    /// Sets key in a dictionary, replacing an earlier value (ignored for other kinds).
    void set(std::string key, PlistValue v);

private:
    friend class PlistBuilder;
    PlistKind kind_ = PlistKind::None;
    std::string text_;               // string or date text
    int64_t int_ = 0;                // integer, bool (0/1), date seconds
    double real_ = 0.0;
    std::vector<uint8_t> data_;
    std::vector<PlistValue> items_;  // array elements, or dictionary values (sorted by key)
    std::vector<std::string> keys_;  // dictionary keys, sorted, unique
};

/// Parses an XML property list; on failure returns nothing and sets error (one line).
std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error);

/// Decodes base64 (white space skipped, padding optional); false on any other character.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out);

}  // namespace engine
