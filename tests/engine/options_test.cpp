// The command line: both spellings of an option with a value, the short help, and what is refused.
#include "platform/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Builds an argv like the one main receives. The words come by value because the program name is
// put in front and parseOptions needs writable characters.
bool parse(std::vector<std::string> words, platform::Options& out, std::string& error) {
    words.insert(words.begin(), "quandrix");
    std::vector<char*> argv;
    // The pointers refer into the strings in words, so they are taken only after the insertion,
    // which may move the strings.
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is not counted in the size passed on, as with a real argv.
    argv.push_back(nullptr);
    return platform::parseOptions(static_cast<int>(words.size()), argv.data(), out, error);
}

TEST(Options, ValuesComeAfterASpaceOrAnEqualsSign) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--size", "800x600", "--lang", "fr", "--seed", "-7"},
          std::vector<std::string>{"--size=800x600", "--lang=fr", "--seed=-7"}}) {
        platform::Options o;
        std::string error;
        ASSERT_TRUE(parse(words, o, error)) << error;
        EXPECT_EQ(o.width, 800);
        EXPECT_EQ(o.height, 600);
        EXPECT_TRUE(o.sizeGiven);
        EXPECT_EQ(o.language, "fr");
        EXPECT_EQ(o.seed, -7);
    }
}

TEST(Options, FlagsAndTheirDefaults) {
    platform::Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_FALSE(o.sizeGiven || o.help || o.version || o.verbose || o.headless);
    // The script option is given with --headless because it is refused without it; a lone dash is
    // accepted as its value.
    ASSERT_TRUE(parse({"-h", "--version", "--verbose", "--headless", "--script=-"}, o, error)) << error;
    EXPECT_TRUE(o.help && o.version && o.verbose && o.headless);
    EXPECT_EQ(o.script, "-");
}

TEST(Options, RefusedWithAReason) {
    const struct {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--headless=yes"}, "unknown option '--headless=yes'"},
        {{"--size"}, "option --size needs a value"},
        {{"--size=12"}, "bad --size '12' (expected WxH, e.g. 1136x640)"},
        {{"--seed", "x"}, "bad --seed 'x' (expected an integer)"},
        {{"--soak=-1", "--headless"}, "bad --soak '-1' (expected a number of events)"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--script", "a.txt"}, "--script needs --headless"},
    };
    // Whole messages are compared, so each must quote the offending word or value exactly. A flag
    // given a value, as in --headless=yes, is reported as an unknown option.
    for (const auto& c : cases) {
        platform::Options o;
        std::string error;
        EXPECT_FALSE(parse(c.words, o, error)) << c.words.front();
        EXPECT_EQ(error, c.error);
    }
}

TEST(Options, VersionNamesTheProgram) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(platform::versionText().rfind("quandrix ", 0), 0u);
}
}  // namespace
