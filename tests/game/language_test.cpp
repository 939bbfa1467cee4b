// Localised texts: the language table, the fallbacks, damaged files and the C-string cache.
#include "tests/game/game_test_support.h"

namespace {

using gametest::GameTest;

// Each test writes JSON language files into a resource folder of its own, then reads them back
// through the language manager or the C-string functions. The manager keeps what it has loaded, so
// a test that changes the device language or a file after a lookup resets it before looking again.
class LanguageTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        game.useFolders();
        for (const char* code : {"sp", "fr", "de", "ru", "ko"})
            game.writeLanguage(code, std::string(R"({"HELLO": "hello-)") + code + "\"}");
    }
    // Fetched anew on each call, so no test holds a reference across resetForTesting.
    LanguageManager& texts() { return *LanguageManager::getInstance(); }
};

TEST_F(LanguageTest, FileAndFontByDeviceLanguage) {
    struct Case {
        const char* code;
        const char* hello;
        const char* font;
    };
    // Italian has no file here and gets the English text; "es" and "sp" both read the "sp" file.
    const Case cases[] = {
        {"en", "Hello", "fonts/JungleFever.ttf"},    {"it", "Hello", "fonts/JungleFever.ttf"},
        {"es", "hello-sp", "fonts/JungleFever.ttf"}, {"sp", "hello-sp", "fonts/JungleFever.ttf"},
        {"fr", "hello-fr", "fonts/JungleFever.ttf"}, {"de", "hello-de", "fonts/JungleFever.ttf"},
        {"ru", "hello-ru", "fonts/Days.otf"},        {"ko", "hello-ko", "fonts/BMYEONSUNG.otf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        engine::Device::setLanguageCode(c.code);
        // Without the reset, the table loaded for the previous case would answer this one.
        LanguageManager::resetForTesting();
        EXPECT_EQ(texts().getStringForKey("HELLO"), c.hello);
        EXPECT_STREQ(GetFont(), c.font);
    }
}

TEST_F(LanguageTest, Fallbacks) {
    game.writeLanguage("en", R"({"HELLO": "Hello", "NUMBER": 3, "NESTED": {"A": "b"}})");
    EXPECT_EQ(texts().getStringForKey("HELLO", "fb"), "Hello");
    EXPECT_EQ(texts().getStringForKey("ABSENT", "fb"), "fb");
    // NUMBER and NESTED are present but are not strings, so they count as having no text.
    EXPECT_EQ(texts().getStringForKey("NUMBER", "fb"), "fb");
    EXPECT_EQ(texts().getStringForKey("NESTED", "fb"), "fb");
    // The one-argument lookup shows the key itself when there is no text.
    EXPECT_EQ(texts().getStringForKey("ABSENT"), "ABSENT");
    EXPECT_EQ(texts().getStringForKey("NUMBER"), "NUMBER");
    // The second argument is no fallback: the key comes back, not "comment".
    EXPECT_STREQ(LocalizedString("ABSENT", "comment"), "ABSENT");
}

TEST_F(LanguageTest, DamagedFilesGiveFallbacksNeverACrash) {
    using namespace std::string_literals;
    std::string nestedObjects = "{\"A\":";
    for (int i = 0; i < 50000; ++i) nestedObjects += "{\"a\":";
    // One outer brace plus 50000 inner ones need 50001 closings, so this text is well formed and
    // only its depth is extreme.
    nestedObjects += "1" + std::string(50001, '}');
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t members;
        const char* hello;
    };
    // The s suffix on the first case keeps the bytes after the embedded NUL, where a plain C
    // string would end. Bytes after a complete object leave its one member readable, while an
    // object never closed loses even its finished pair.
    const Case cases[] = {
        {"trailing bytes after the brace", "{\"HELLO\": \"Hi\"}\n\x00\x01garbage"s, 1, "Hi"},
        {"a second value after the first", R"({"HELLO": "Hi"} {"OTHER": "x"})", 1, "Hi"},
        {"no closing brace at all", R"({"HELLO": "Hi")", 0, "fb"},
        {"empty file", "", 0, "fb"},
        {"cut short inside", R"({"HELLO": "Hi", "X": })", 0, "fb"},
        {"not an object", R"(["HELLO", {}])", 0, "fb"},
        {"deeply nested arrays", std::string(100000, '[') + "{", 0, "fb"},
        {"deeply nested objects", nestedObjects, 1, "fb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gametest::writeFile(game.res + "/locate/Localized_en.json", c.bytes);
        LanguageManager::resetForTesting();
        EXPECT_EQ(texts().size(), c.members);
        EXPECT_EQ(texts().getStringForKey("HELLO", "fb"), c.hello);
    }
    std::remove((game.res + "/locate/Localized_en.json").c_str());
    // Makes the next lookup meet the missing file instead of the last case's table.
    LanguageManager::resetForTesting();
    EXPECT_EQ(texts().getStringForKey("HELLO", "fb"), "fb");
}

TEST_F(LanguageTest, CachedTextsStayValidUntilPurged) {
    std::string json = "{";
    for (int i = 0; i < 500; ++i) json += (i ? "," : "") + std::string("\"K") + std::to_string(i) + "\": \"text " + std::to_string(i) + "\"";
    game.writeLanguage("en", json + "}");
    // Both pointers are held while 498 more texts enter the cache, so growth must not move the
    // stored characters.
    const char* first = LocalizedString("K0", nullptr);
    const char* second = LocalizedString("K1", "");
    for (int i = 2; i < 500; ++i) LocalizedString(("K" + std::to_string(i)).c_str(), "");
    EXPECT_STREQ(first, "text 0");
    EXPECT_STREQ(second, "text 1");
    // K0 was first asked for with a null comment, so the comment does not affect which entry is
    // found.
    EXPECT_EQ(LocalizedString("K0", ""), first) << "the same key gives the same pointer";
    PurgeLocalizedStringCache();
    // The purge ends the life of the earlier pointers, so the text is fetched again and first is
    // not touched.
    EXPECT_STREQ(LocalizedString("K0", ""), "text 0");
    EXPECT_STREQ(LocalizedString(nullptr, ""), "");
}

}  // namespace
