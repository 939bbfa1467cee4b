// Platform services next to the engine: the analytics log and the store-review prompt, and
// which audio backend the headless runtime picks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/review_prompt.h"
#include "platform/demo.h"
#include "platform/headless.h"
#include "tests/engine/temp_files.h"

using namespace engine;

namespace {

using enginetest::makeTempDir;

// A file that can't be opened reads the same as an empty one, as an empty vector, so the tests
// check the size before they index into the result.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Searching resumes one character after the start of the last match, so overlapping matches count
// too: "aa" occurs twice in "aaa".
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The log, the clock and the writable directory are static state shared by the whole process. Each
// test therefore gets its own directory and resets all three on the way in and out.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir("services");
        ASSERT_FALSE(dir_.empty());
        Files::setWritableDirectory(dir_);
        Analytics::resetForTesting();
        // With the time pinned, the first field of a log line is known and whole lines can be
        // compared as text.
        Clock::setFixedForTesting(1700000000);
    }
    void TearDown() override {
        Clock::setFixedForTesting(std::nullopt);
        Analytics::resetForTesting();
        // The path is taken back before the directory is deleted, so a later test doesn't start
        // out pointing at a removed place.
        Files::setWritableDirectory("");
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

TEST_F(AnalyticsTest, EventsLandInTheFileInOrderWithTheirFieldsEscaped) {
    // A line from an earlier run stays: the log is appended to.
    std::ofstream(dir_ + "/analytics.log") << "1\told\trun\t-\t0\n";
    Analytics::init();
    EXPECT_TRUE(Analytics::isInitialized());
    struct Case {
        const char *category, *action, *label;
        // The last case passes 2147483648, one more than a 32-bit int can hold, so the value has
        // to go through the event and the file in a wider type.
        long value;
        const char* line;
    };
    // A line holds time, category, action, label and value, separated by tabs. A tab inside a
    // field is written as a backslash and a t, so a real tab can only be a separator and a real
    // newline can only end an event. Backslashes are doubled to keep the two apart. An empty label
    // still keeps its place, as two tabs in a row.
    const Case cases[] = {
        {"puzzle", "solved", "frogs 3", 42, "1700000000\tpuzzle\tsolved\tfrogs 3\t42"},
        {"menu", "open", "", -7, "1700000000\tmenu\topen\t\t-7"},
        {"tab\there", "new\nline", "back\\slash\r", 0, "1700000000\ttab\\there\tnew\\nline\tback\\\\slash\\r\t0"},
        {"big", "value", "x", 2147483648L, "1700000000\tbig\tvalue\tx\t2147483648"},
    };
    for (const Case& c : cases) Analytics::logEvent(c.category, c.action, c.label, c.value);

    const std::vector<std::string> lines = linesOf(Analytics::logPath());
    // The one old line plus four cases makes five. This must be fatal, because the loop below
    // reads lines[i + 1].
    ASSERT_EQ(lines.size(), 1 + std::size(cases));
    EXPECT_EQ(lines[0], "1\told\trun\t-\t0");
    ASSERT_EQ(Analytics::events().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        EXPECT_EQ(lines[i + 1], cases[i].line);
        const AnalyticsEvent& e = Analytics::events()[i];
        // In memory the fields stay as they were passed in; the escaping is applied only to the
        // line in the file.
        EXPECT_EQ(e.category, cases[i].category);
        EXPECT_EQ(e.label, cases[i].label);
        EXPECT_EQ(e.value, cases[i].value);
        EXPECT_EQ(e.time, 1700000000);
    }
    // Clearing drops the events held in memory and leaves the file as it was.
    Analytics::clearEvents();
    EXPECT_TRUE(Analytics::events().empty());
    EXPECT_EQ(linesOf(Analytics::logPath()).size(), 1 + std::size(cases));
}

TEST_F(AnalyticsTest, ALongSessionKeepsTheLogFilesAndMemoryBounded) {
    const std::string label(1000, 'x');
    // The 1 is for the newline, which formatLine leaves out. The value 1000 has four digits, as
    // many as any value logged below, so this is the longest line of the run: 1020 characters plus
    // the newline, 1021 bytes.
    const long line = static_cast<long>(Analytics::formatLine({1700000000, "a", "b", label, 1000}).size()) + 1;
    constexpr long kEvents = 1200;  // a few caps' worth of lines
    for (long i = 1; i <= kEvents; ++i) Analytics::logEvent("a", "b", label, i);
    const long now = static_cast<long>(std::filesystem::file_size(Analytics::logPath()));
    // file_size throws when the file is missing, so this also requires that the log was rotated at
    // least once.
    const long old = static_cast<long>(std::filesystem::file_size(Analytics::logPath() + ".1"));
    EXPECT_LT(now, Analytics::kLogCapBytes + line);
    // The full log has reached the cap but passed it by less than one line: the line that crosses
    // the cap is still written whole, and the next one starts a new file.
    EXPECT_GE(old, Analytics::kLogCapBytes);
    EXPECT_LT(old, Analytics::kLogCapBytes + line);
    // The newest event is the last line of the current log, and the two logs run on without a gap.
    const std::vector<std::string> current = linesOf(Analytics::logPath()), before = linesOf(Analytics::logPath() + ".1");
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(current.back(), Analytics::formatLine({1700000000, "a", "b", label, kEvents}));
    // The value is whatever follows the last tab, so valueOf needs no knowledge of the other
    // fields.
    const auto valueOf = [](const std::string& l) { return std::stol(l.substr(l.rfind('\t') + 1)); };
    EXPECT_EQ(valueOf(before.back()) + 1, valueOf(current.front()));
    // Memory keeps the most recent events only.
    EXPECT_LE(Analytics::events().size(), 1000u);
    // The range lets old events be dropped in batches as well as one at a time.
    EXPECT_GE(Analytics::events().size(), 750u);
    EXPECT_EQ(Analytics::events().back().value, kEvents);
    // With n events kept, the oldest must be number 1200 - n + 1: 201 if 1000 are kept, 451 if 750
    // are.
    EXPECT_EQ(Analytics::events().front().value, kEvents - static_cast<long>(Analytics::events().size()) + 1);
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedOnceAndEventsAreKept) {
    // A directory where the file should be: no one, not even root, can append to it.
    std::filesystem::create_directory(dir_ + "/analytics.log");
    testing::internal::CaptureStderr();
    Analytics::logEvent("a", "b", "c", 1);
    Analytics::logEvent("a", "b", "c", 2);
    std::string err = testing::internal::GetCapturedStderr();
    // Two events failed to be written, yet the message appears once: a run of failures is reported
    // only at its start.
    EXPECT_EQ(countOf(err, "analytics:"), 1) << err;
    EXPECT_EQ(Analytics::events().size(), 2u);

    // Writable again: the next event is written, and a new failure is reported again.
    std::filesystem::remove(dir_ + "/analytics.log");
    Analytics::logEvent("a", "b", "c", 3);
    // Only event 3 is in the file. Events 1 and 2 stay in memory and are not written later, once
    // the log works again.
    EXPECT_EQ(linesOf(Analytics::logPath()), std::vector<std::string>{"1700000000\ta\tb\tc\t3"});
    // The successful write ended the first run of failures, so blocking the path again must
    // produce a second message.
    std::filesystem::remove(dir_ + "/analytics.log");
    std::filesystem::create_directory(dir_ + "/analytics.log");
    testing::internal::CaptureStderr();
    Analytics::logEvent("a", "b", "c", 4);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(err, "analytics:"), 1) << err;

    // A writable directory that cannot even be created (its parent is a file).
    std::ofstream(dir_ + "/plain") << "x";
    // The capture starts before the directory is set, since either call may print. The text is
    // dropped unchecked; what counts is that the event is kept.
    testing::internal::CaptureStderr();
    Files::setWritableDirectory(dir_ + "/plain/sub");
    Analytics::logEvent("a", "b", "c", 5);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(Analytics::events().size(), 5u);
}

// A listener that notes what it hears.
class NotingListener : public ReviewPromptListener {
public:
    void onDisplayed() override { heard.push_back("displayed"); }
    void onRate() override { heard.push_back("rate"); }
    void onDecline() override { heard.push_back("decline"); }
    void onRemindLater() override { heard.push_back("remind"); }
    std::vector<std::string> heard;
};

class ReviewPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReviewPrompt::resetForTesting();
        // The prompt gets a bare pointer, so listener_ has to outlive its use. As a fixture member
        // it lives until after TearDown.
        ReviewPrompt::setListener(&listener_);
        // Taking the pending boxes empties the queue but not the log, which needs its own call.
        Device::takePendingMessageBoxes();
        Device::clearMessageBoxLog();
    }
    void TearDown() override {
        ReviewPrompt::resetForTesting();
        Device::takePendingMessageBoxes();
        Device::clearMessageBoxLog();
    }
    NotingListener listener_;
};

TEST_F(ReviewPromptTest, RecordsAndDrivesTheListenerThroughTheChoices) {
    struct Case {
        ReviewChoice choice;
        const char* heard;
        // Tells whether show(false) displays the prompt again after this choice. Only RemindLater
        // allows it; Rate and Decline both end the unforced prompts.
        bool unforcedShowsAgain;
    };
    const Case cases[] = {
        {ReviewChoice::RemindLater, "remind", true},
        {ReviewChoice::Rate, "rate", false},
        {ReviewChoice::Decline, "decline", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heard);
        // Records add up over calls and are compared as a whole below, so every case has to start
        // from a clean prompt.
        ReviewPrompt::resetForTesting();
        ReviewPrompt::setListener(&listener_);
        listener_.heard.clear();
        ReviewPrompt::init();
        ReviewPrompt::setTexts("Like it?", "Rate us", "Rate", "Later", "Never");
        EXPECT_FALSE(ReviewPrompt::simulateChoiceForTesting(c.choice));  // nothing shown yet
        EXPECT_TRUE(ReviewPrompt::show(false));
        EXPECT_TRUE(ReviewPrompt::simulateChoiceForTesting(c.choice));
        EXPECT_FALSE(ReviewPrompt::simulateChoiceForTesting(c.choice));  // answered already
        EXPECT_EQ(ReviewPrompt::show(false), c.unforcedShowsAgain);
        // A forced show is displayed even after Rate or Decline.
        EXPECT_TRUE(ReviewPrompt::show(true));
        const std::string again = c.unforcedShowsAgain ? "1" : "0";
        // The two simulated choices that returned false leave no record, while a show that
        // displays nothing does leave one, with displayed=0.
        EXPECT_EQ(ReviewPrompt::records(),
                  (std::vector<std::string>{"init", "texts Like it? | Rate us | Rate | Later | Never",
                                            "show forced=0 displayed=1", std::string("choice ") +
                                                (c.choice == ReviewChoice::Rate ? "rate"
                                                 : c.choice == ReviewChoice::Decline ? "decline" : "remindLater"),
                                            "show forced=0 displayed=" + again, "show forced=1 displayed=1"}));
        // After Rate the list is displayed, rate, displayed, the last from the forced show.
        // RemindLater adds one more for the unforced show that worked.
        std::vector<std::string> heard{"displayed", c.heard, "displayed"};
        if (c.unforcedShowsAgain) heard.push_back("displayed");
        EXPECT_EQ(listener_.heard, heard);
    }
    EXPECT_TRUE(Device::messageBoxLog().empty());  // tests only record
}

TEST_F(ReviewPromptTest, ShowBeforeInitDisplaysNothing) {
    testing::internal::CaptureStderr();
    // Forcing does not replace init. Both attempts are recorded, but the warning is printed only
    // once.
    EXPECT_FALSE(ReviewPrompt::show(true));
    EXPECT_FALSE(ReviewPrompt::show(false));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(err, "review prompt"), 1) << err;
    EXPECT_TRUE(listener_.heard.empty());
    EXPECT_EQ(ReviewPrompt::records(), (std::vector<std::string>{"show forced=1 displayed=0", "show forced=0 displayed=0"}));
}

TEST_F(ReviewPromptTest, OnTheDesktopItIsAQueuedMessageBox) {
    ReviewPrompt::setUsesMessageBox(true);
    ReviewPrompt::init();
    ReviewPrompt::setTexts("Enjoying it?", "Please rate the game", "Rate", "Later", "No");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ReviewPrompt::show(true));
    testing::internal::GetCapturedStderr();
    // Putting the box in the queue already counts as displayed, before anyone has taken it from
    // there.
    EXPECT_EQ(listener_.heard, std::vector<std::string>{"displayed"});
    const std::vector<MessageBoxRecord> boxes = Device::takePendingMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Enjoying it?");
    EXPECT_EQ(boxes[0].message, "Please rate the game");
    EXPECT_FALSE(ReviewPrompt::simulateChoiceForTesting(ReviewChoice::Rate));  // the box has no choice
}

TEST(AudioPlatformTest, TheHeadlessRuntimeRecordsSound) {
    const std::string dir = makeTempDir("services");
    platform::Options o;
    o.headless = true;
    o.dataDir = dir + "/data";
    {
        // A volume other than 1 is set first; otherwise the check after the block would pass even
        // if nothing had put it back.
        Audio::instance().setBackgroundMusicVolume(0.4f);
        // The runtime lives only inside this block, so it is gone before the volume is checked and
        // its directory is removed.
        platform::HeadlessRuntime rt(o);
        ASSERT_TRUE(rt.ok());
        EXPECT_STREQ(Audio::instance().backendName(), "recorder");
        ASSERT_NE(Audio::instance().recorder(), nullptr);
        EXPECT_TRUE(Audio::instance().recorder()->records().empty());
    }
    EXPECT_EQ(Audio::instance().getBackgroundMusicVolume(), 1.f);  // ended with the runtime
    std::filesystem::remove_all(dir);
}

}  // namespace
