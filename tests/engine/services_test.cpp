// Small services: the drand48-compatible generator and its two streams, the wall clock's
// test controls, language codes, and the message box queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/random.h"

using namespace engine;

// Reference values printed by glibc's srand48 + lrand48 / mrand48 / drand48.
TEST(Rand48Test, MatchesGlibcForEachSeed) {
    // The three lists are three views of one sequence, each starting from a fresh seed. The signed
    // value has one bit more than the non-negative one: for seed 0, 366850414 doubled is
    // 733700828. The second pair is 1610402240 and -1074162815: doubled plus one is 3220804481,
    // which wraps to the negative number in 32 bits.
    struct Case {
        long seed;
        std::vector<long> lrand;
        std::vector<long> mrand;
        std::vector<double> drand;
    };
    const Case cases[] = {
        {0,
         {366850414, 1610402240, 206956554, 1869309841, 1239749840},
         {733700828, -1074162815, 413913109, -556347614, -1815467615},
         {0.17082803610628972, 0.74990198048496381, 0.09637165562356742}},
        {1,
         {89400484, 976015093, 1792756325, 721524505, 1214379247},
         {178800969, 1952030186, -709454646, 1443049011, -1866208802},
         {0.041630344771878214, 0.45449244472862915, 0.8348172181669149}},
        {42,
         {1598855263, 735945821, 238553827, 906966006, 174184913},
         {-1097256770, 1471891643, 477107655, 1813932012, 348369827},
         {0.74452500006100664, 0.34270147871890799, 0.11108528244416149}},
        {-1,
         {644300343, 97305740, 768640432, 869611528, 1265120434},
         {1288600687, 194611480, 1537280864, 1739223057, -1764726428},
         {0.30002572744070122, 0.045311516241298477, 0.35792609308021994}},
        {123456789,
         {112675174, 54641039, 213185015, 936582211, 703816657},
         {225350349, 109282078, 426370030, 1873164423, 1407633314},
         {0.05246846687896678, 0.025444216651038687, 0.099272008557942826}},
        // Only the low 32 bits of the seed count.
        {0x1234567890L,
         {349113366, 118707016, 702457586, 201924697, 1970303480},
         {698226732, 237414033, 1404915173, 403849394, -354360335},
         {0.16256857950157055, 0.055277262206317346, 0.32710730404700072}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Rand48 r;
        r.seed(c.seed);
        for (long expected : c.lrand) EXPECT_EQ(r.nextNonNegative(), expected);
        // All three kinds of draw advance the same state, so the generator has to be rewound
        // before each list.
        r.seed(c.seed);
        for (long expected : c.mrand) EXPECT_EQ(r.nextSigned(), expected);
        r.seed(c.seed);
        // A double has 53 bits of precision and the generator 48 bits of state, so the result is
        // exact and can be compared without a tolerance.
        for (double expected : c.drand) EXPECT_EQ(r.nextDouble(), expected);  // bit for bit
    }
}

TEST(Rand48Test, UnseededStartsLikeGlibc) {
    // A generator that was never seeded is not the same as one seeded with 0, whose first draw is
    // 366850414.
    Rand48 r;
    EXPECT_EQ(r.nextNonNegative(), 0);
    EXPECT_EQ(r.nextNonNegative(), 2116118);
    EXPECT_EQ(r.nextNonNegative(), 89401895);
}

TEST(Rand48Test, OutputsStayInRange) {
    Rand48 r;
    r.seed(7);
    for (int i = 0; i < 10000; ++i) {
        const long n = r.nextNonNegative();
        EXPECT_GE(n, 0);
        // The shift needs a 64-bit long; in 32 bits, 1L << 31 would not fit.
        EXPECT_LT(n, 1L << 31);
        const long s = r.nextSigned();
        EXPECT_GE(s, -(1L << 31));
        EXPECT_LT(s, 1L << 31);
        const double d = r.nextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        // The state must be cut back to 48 bits after every step, or its upper bits would leak
        // into later results.
        EXPECT_LT(r.state(), uint64_t{1} << 48);
    }
}

TEST(Rand48Test, ParticleDrawsDoNotChangeTheGameSequence) {
    Rand48::seedGame(2024);
    std::vector<long> alone;
    for (int i = 0; i < 8; ++i) alone.push_back(Rand48::game().nextNonNegative());

    // Seeding again rewinds the game stream, so both runs start from the same point.
    Rand48::seedGame(2024);
    std::vector<long> interleaved;
    for (int i = 0; i < 8; ++i) {
        // Four particle draws surround each game draw, 32 in all. If both streams shared a state,
        // the second list would differ from the first.
        for (int k = 0; k < 3; ++k) Rand48::particles().nextDouble();
        interleaved.push_back(Rand48::game().nextNonNegative());
        Rand48::particles().nextSigned();
    }
    EXPECT_EQ(interleaved, alone);
    EXPECT_NE(&Rand48::game(), &Rand48::particles());

    // Seeding the game stream gives the same start as seeding a plain Rand48 with the same number.
    Rand48 reference;
    reference.seed(2024);
    EXPECT_EQ(alone.front(), reference.nextNonNegative());
}

TEST(Rand48Test, ForcedValuesComeFirstWithoutAdvancingTheGenerator) {
    Rand48 r;
    r.seed(1);
    // Forced doubles and forced integers wait in separate queues, so draws of one kind leave the
    // other queue alone.
    r.forceNext({0.5, 0.999});
    r.forceNextInts({7, -3});
    // A second call adds to the queue instead of replacing it: 0.25 comes out after 0.5 and 0.999.
    r.forceNext({0.25});
    EXPECT_EQ(r.nextDouble(), 0.5);
    EXPECT_EQ(r.nextNonNegative(), 7);
    EXPECT_EQ(r.nextDouble(), 0.999);
    // Signed and non-negative draws take from the same integer queue, which is why this one gets
    // the -3 left behind the 7.
    EXPECT_EQ(r.nextSigned(), -3);
    EXPECT_EQ(r.nextDouble(), 0.25);
    // Queues used up: the generator continues from seed 1 as if nothing had been drawn.
    EXPECT_EQ(r.nextDouble(), 0.041630344771878214);
    // This is the second value for seed 1 in the table above, since the double before it used up
    // the first step.
    EXPECT_EQ(r.nextNonNegative(), 976015093);
}

TEST(ClockTest, FixedAndOffsetTimeForTests) {
    Clock::setFixedForTesting(1700000000);
    EXPECT_EQ(Clock::nowSeconds(), 1700000000);
    // The offset has no effect while the time is pinned, but it is kept and applies as soon as the
    // pin is removed.
    Clock::setOffsetForTesting(86400);
    EXPECT_EQ(Clock::nowSeconds(), 1700000000);  // a pinned time is exact
    Clock::setFixedForTesting(std::nullopt);

    // The shifted time is read before the real one, so a second ticking over in between can only
    // make the difference smaller. That is why the range reaches below 86400 and not above it.
    const int64_t ahead = Clock::nowSeconds();
    Clock::setOffsetForTesting(0);
    const int64_t real = Clock::nowSeconds();
    EXPECT_GE(ahead - real, 86400 - 2);
    EXPECT_LE(ahead - real, 86400);
    EXPECT_GT(real, 1600000000);  // a plausible present, in seconds since 1970
}

TEST(ClockTest, MonotonicNeverGoesBack) {
    double last = Clock::monotonicSeconds();
    EXPECT_GE(last, 0.0);
    for (int i = 0; i < 1000; ++i) {
        const double now = Clock::monotonicSeconds();
        // Two calls in quick succession may return the same time, so equal values are fine.
        EXPECT_GE(now, last);
        last = now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The sleep lasts at least 20 ms; asking for only 15 leaves room for a coarse clock.
    EXPECT_GE(Clock::monotonicSeconds() - last, 0.015);
}

TEST(LanguageTest, CodesMapToLanguages) {
    struct Case {
        const char* code;
        Language language;
    };
    // Only the part before the region counts, in upper or lower case, so "en_US.UTF-8" and "EN-gb"
    // are both English. That part must match as a whole: "eng" and "e" are Other. Spanish answers
    // to both "es" and "sp".
    const Case cases[] = {
        {"en", Language::English},     {"en_US.UTF-8", Language::English}, {"EN-gb", Language::English},
        {"es", Language::Spanish},     {"sp", Language::Spanish},          {"es_MX", Language::Spanish},
        {"fr", Language::French},      {"fr_CA", Language::French},        {"de", Language::German},
        {"de_AT@euro", Language::German}, {"ru", Language::Russian},       {"ru_RU.KOI8-R", Language::Russian},
        {"ko", Language::Korean},      {"ko_KR", Language::Korean},        {"it", Language::Other},
        {"pt-BR", Language::Other},    {"C", Language::Other},             {"", Language::Other},
        {"eng", Language::Other},      {"e", Language::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::languageFromCode(c.code), c.language) << c.code;
}

TEST(LanguageTest, CommandLineCodeWins) {
    struct Case {
        const char* set;
        const char* code;
        Language language;
    };
    // The stored code is cut down to the language, so "ko_KR.UTF-8" reads back as "ko". A code
    // without a language of its own, such as "it", is still kept as given.
    const Case cases[] = {
        {"it", "it", Language::Other},
        {"sp", "sp", Language::Spanish},
        {"ko_KR.UTF-8", "ko", Language::Korean},
        {"de", "de", Language::German},
    };
    for (const Case& c : cases) {
        Device::setLanguageCode(c.set);
        EXPECT_EQ(Device::languageCode(), c.code);
        EXPECT_EQ(Device::language(), c.language);
    }
    // An empty code removes the override, which would otherwise hide the environment from later
    // tests.
    Device::setLanguageCode("");
}

// Without a code: the player's choice, else the environment in the order gettext reads it.
TEST(LanguageTest, TheEnvironmentIsReadInTheUsualOrderBelowThePlayersChoice) {
    struct Case {
        const char* language;  // LANGUAGE
        const char* all;       // LC_ALL
        const char* messages;  // LC_MESSAGES
        const char* lang;      // LANG
        const char* preferred;
        Language expect;
    };
    const Case cases[] = {
        {"", "ru_RU", "", "", "", Language::Russian},
        {"ru:en", "", "", "en_US.UTF-8", "", Language::Russian},
        {"it:fr:en", "", "", "de_DE", "", Language::French},   // the first entry with texts
        {"it", "", "", "de_DE", "", Language::German},         // none with texts: the locale
        {"", "", "ko_KR.UTF-8", "fr_FR", "", Language::Korean},
        {"", "de_DE", "ko_KR", "fr_FR", "", Language::German},  // LC_ALL before LC_MESSAGES
        {"", "", "", "es_ES.UTF-8", "", Language::Spanish},
        {"", "", "", "C.UTF-8", "", Language::Other},
        {"fr", "", "", "de_DE", "ko", Language::Korean},        // the player's choice first
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    // Remembers whether the variable existed at all, since an empty one and an unset one both
    // leave saved empty.
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        // The text is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (v) saved[i] = v;
    }
    Device::setLanguageCode("");
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i) {
            // An empty entry in the table unsets the variable, so nothing from the caller's
            // environment or the previous case remains.
            if (*values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        Device::setPreferredLanguageCode(c.preferred);
        // The detected language is remembered between calls. Without this, a case could get the
        // answer of the one before it.
        Device::forgetDetectedLanguage();
        EXPECT_EQ(Device::language(), c.expect) << c.language << "|" << c.all << "|" << c.messages << "|" << c.lang;
    }
    for (int i = 0; i < 4; ++i) {
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
        else unsetenv(names[i]);
    }
    Device::setPreferredLanguageCode("");
    Device::forgetDetectedLanguage();
}

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        // An empty function removes the presenter. This matters after a test whose presenter
        // refers to its local variables, which are gone by the time the next test runs.
        Device::setMessageBoxPresenter({});
        Device::takePendingMessageBoxes();
        Device::clearMessageBoxLog();
    }
};

// The pairs hold the title first, the reverse of showMessageBox, which takes the message first.
std::vector<std::pair<std::string, std::string>> titlesAndMessages(const std::vector<MessageBoxRecord>& boxes) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const MessageBoxRecord& b : boxes) out.emplace_back(b.title, b.message);
    return out;
}

}  // namespace

TEST_F(MessageBoxTest, BoxesAreQueuedLoggedAndPrintedInOrder) {
    testing::internal::CaptureStderr();
    Device::showMessageBox("Level file is damaged", "Error");
    Device::showMessageBox("Two\nlines", "Notice");
    const std::string err = testing::internal::GetCapturedStderr();
    // The line break in the second message is printed as a space, so each box takes up one line of
    // output. The queue and the log keep the break, as the expected list below shows.
    EXPECT_EQ(err, "message box: [Error] Level file is damaged\nmessage box: [Notice] Two lines\n");

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Error", "Level file is damaged"}, {"Notice", "Two\nlines"}};
    EXPECT_EQ(titlesAndMessages(Device::messageBoxLog()), expected);
    EXPECT_EQ(titlesAndMessages(Device::takePendingMessageBoxes()), expected);
    EXPECT_TRUE(Device::takePendingMessageBoxes().empty());
    EXPECT_EQ(Device::messageBoxLog().size(), 2u);  // taking them does not clear the log

    Device::clearMessageBoxLog();
    EXPECT_TRUE(Device::messageBoxLog().empty());
}

TEST_F(MessageBoxTest, PresenterGetsMessageThenTitleBetweenFrames) {
    std::vector<std::pair<std::string, std::string>> shown;
    testing::internal::CaptureStderr();
    Device::showMessageBox("queued before any presenter", "First");
    // Without a presenter nothing is shown and the box stays queued; it is delivered below, ahead
    // of the second one.
    EXPECT_FALSE(Device::presentPendingMessageBoxes());
    Device::setMessageBoxPresenter([&](const std::string& message, const std::string& title) {
        shown.emplace_back(message, title);
    });
    Device::showMessageBox("the body", "Second");
    EXPECT_TRUE(shown.empty());  // posting never shows anything by itself
    EXPECT_TRUE(Device::presentPendingMessageBoxes());
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"queued before any presenter", "First"},
                                                                        {"the body", "Second"}}));
    // Presenting a box also takes it off the queue, so it can't be shown twice.
    EXPECT_TRUE(Device::takePendingMessageBoxes().empty());
}

TEST_F(MessageBoxTest, PostingFromManyThreadsKeepsEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 50;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, because t goes on changing while the threads
        // run.
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) Device::showMessageBox(std::to_string(i), "thread " + std::to_string(t));
        });
    }
    // All threads must be finished before the queue is counted and the capture of stderr ends.
    for (std::thread& th : threads) th.join();
    testing::internal::GetCapturedStderr();

    const std::vector<MessageBoxRecord> pending = Device::takePendingMessageBoxes();
    ASSERT_EQ(pending.size(), static_cast<size_t>(kThreads * kEach));
    EXPECT_EQ(Device::messageBoxLog().size(), pending.size());
    // Holds, for each thread, the number its next message must carry.
    std::vector<int> next(kThreads, 0);
    for (const MessageBoxRecord& b : pending) {
        // "thread " is seven characters long, so what follows is the thread's number: "thread 2"
        // gives 2.
        const int t = std::stoi(b.title.substr(7));
        // Boxes of different threads may be mixed in any way. Only the numbers within one thread
        // must run 0, 1, 2 and so on, and a lost or swapped box breaks that run.
        EXPECT_EQ(b.message, std::to_string(next[static_cast<size_t>(t)]++));
    }
    EXPECT_TRUE(std::all_of(next.begin(), next.end(), [](int n) { return n == kEach; }));
}
