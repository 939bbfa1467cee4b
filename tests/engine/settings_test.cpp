// Settings: values survive a close and reopen, a crash during any step of a save keeps the
// old or the new value, and an unreadable file is kept aside byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/settings.h"
#include "tests/engine/temp_files.h"

using namespace engine;

namespace {

using enginetest::readAll;
using enginetest::writeAll;
using enginetest::exists;

// First line of a settings file, spelled out here rather than taken from the store, so the tests
// pin the format on disk. A file written by hand below needs this line, then key=value lines, then
// "# end" to be readable.
const char kHeader[] = "# quandrix settings 1\n";

// Names in the directory that look like a set-aside settings file.
std::vector<std::string> setAsideFiles(const std::string& dir) {
    // Looks only at the folder itself, not at its subfolders. The marker is searched for anywhere
    // in the name, so numbered copies such as "settings.txt.corrupt-1700000000-2" are counted too.
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
    }
    return out;
}

// Gives each test its own temporary folder and an open, empty store inside it. The store is one
// instance shared by the whole process, as are the write fault, the writable directory and the
// fixed clock, so whatever a test changes there must be put back or it leaks into the next test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place and returns a pointer into this array, so the
        // pattern has to be a writable array and the result is copied into dir_ before the
        // function ends.
        char pattern[] = "/tmp/quandrix-settings-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        dir_ = dir;
        path_ = dir_ + "/settings.txt";
        Files::setWriteFaultForTesting({});
        Files::setWritableDirectory(dir_);
        Files::clearFilesWritten();
        // The name of a set-aside file ends in the clock's seconds, so a fixed clock lets tests
        // predict it exactly: settings.txt.corrupt-1700000000.
        Clock::setFixedForTesting(1700000000);
        store().open(path_);
        store().clearLog();
    }
    void TearDown() override {
        // The fault goes first, because closing retries a save that failed. The folder is removed
        // last, since that retry may still write into it.
        Files::setWriteFaultForTesting({});
        store().close();
        store().clearLog();
        Clock::setFixedForTesting(std::nullopt);
        Files::clearFilesWritten();
        std::filesystem::remove_all(dir_);
    }
    static Settings& store() { return Settings::instance(); }
    // Stands in for a restart of the game: values read afterwards come from the file and not from
    // memory. Closing may itself save pending changes, so a test of a crash has to keep its fault
    // set while it closes.
    void reopen() {
        store().close();
        store().open(path_);
    }

    std::string dir_;
    std::string path_;
};

}  // namespace

TEST_F(SettingsTest, ValuesSurviveCloseAndReopen) {
    // The keys hold the characters the format itself uses: "=", "%", line ends, a leading "#" and
    // even the text of the end line. The empty key and both ends of the int range are included as
    // well.
    const std::map<std::string, int> ints = {
        {"SacksScene_stars 1", 3},
        {"SUP_LOGICA__3", -7},
        {"coins=gold", INT_MIN},
        {"100% done", INT_MAX},
        {"", 0},
    };
    const std::map<std::string, bool> bools = {
        {"VERSION_1.30", true},
        {"two\nlines\r\n", false},
        {"tab\there \x01", true},
        {"#not a comment", true},
        {"# end", false},
    };
    for (const auto& [key, value] : ints) store().setInt(key, value);
    for (const auto& [key, value] : bools) store().setBool(key, value);

    reopen();
    for (const auto& [key, value] : ints) {
        EXPECT_TRUE(store().has(key)) << key;
        // The default is a number that no key holds, so a lost key cannot pass as a stored one.
        // The bools below use the opposite of the stored value for the same reason.
        EXPECT_EQ(store().getInt(key, 12345), value) << key;
    }
    for (const auto& [key, value] : bools) EXPECT_EQ(store().getBool(key, !value), value) << key;
    EXPECT_FALSE(store().has("never set"));

    const std::map<std::string, std::string> all = store().all();
    // Five ints and five bools must give exactly ten entries, so neither the header nor the end
    // line may turn up as a key, and no two odd keys may fall together.
    EXPECT_EQ(all.size(), ints.size() + bools.size());
    EXPECT_EQ(all.at("SUP_LOGICA__3"), "-7");
    EXPECT_EQ(all.at("coins=gold"), "-2147483648");
    EXPECT_EQ(all.at("VERSION_1.30"), "true");
    EXPECT_EQ(all.at("# end"), "false");
}

// The keys are set in the order b, a, c and must come out sorted. "=" becomes %3D, a line feed %0A
// and "%" itself %25, so the first plain "=" on a line always divides key from value; a space
// stays as it is.
TEST_F(SettingsTest, FileIsSortedEscapedTextWithHeaderAndEndLine) {
    store().setInt("b key", 2);
    store().setBool("a=1\n", true);
    store().setInt("c%", -1);
    EXPECT_EQ(readAll(path_), std::string(kHeader) +
                                  "a%3D1%0A=true\n"
                                  "b key=2\n"
                                  "c%25=-1\n"
                                  "# end\n");
}

TEST_F(SettingsTest, IntsFollowOneNumberRuleAndAreStoredAgainAsRead) {
    writeAll(path_, std::string(kHeader) +
                        "big=2147483648\n"
                        "bool=true\n"
                        "caps=TRUE\n"
                        "empty=\n"
                        "huge=-99999999999999999999999\n"
                        "int=42\n"
                        "neg=-2147483648\n"
                        "plus=+5\n"
                        "space= 5\t\n"
                        "suffix=12x\n"
                        "# end\n");
    reopen();
    struct Case {
        const char* key;
        std::optional<bool> asBool;  // nullopt: getBool gives its default (asked first)
        int asInt;                   // getInt(key, -99)
        const char* stored;          // the value on disk afterwards (nullptr: no key)
    };
    // Numbers beyond the int range go to the nearest end, a plus sign and surrounding blanks are
    // accepted, and text that is not wholly a number gives the default. "12x" therefore yields -99
    // and not 12, while "2147483648" yields 2147483647.
    const Case cases[] = {
        {"big", std::nullopt, INT_MAX, "2147483647"},   {"bool", true, -99, "-99"},
        {"caps", std::nullopt, -99, "-99"},             {"empty", std::nullopt, -99, "-99"},
        {"huge", std::nullopt, INT_MIN, "-2147483648"}, {"int", std::nullopt, 42, "42"},
        {"neg", std::nullopt, INT_MIN, "-2147483648"},  {"plus", std::nullopt, 5, "5"},
        {"space", std::nullopt, 5, "5"},                {"suffix", std::nullopt, -99, "-99"},
        {"missing", std::nullopt, -99, nullptr},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // getBool has to be asked before getInt, because getInt stores what it returned: once
        // "bool" has been read as an int, its "true" is replaced by "-99".
        if (c.asBool) {
            EXPECT_EQ(store().getBool(c.key, !*c.asBool), *c.asBool) << c.key;
        } else {
            // Asking with both defaults proves that the value was not understood as a bool. With a
            // single call, a real false or true could look the same as the default.
            EXPECT_FALSE(store().getBool(c.key, false)) << c.key;
            EXPECT_TRUE(store().getBool(c.key, true)) << c.key;
        }
        EXPECT_EQ(store().getInt(c.key, -99), c.asInt) << c.key;
    }
    testing::internal::GetCapturedStderr();
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
    for (const Case& c : cases) {
        // A missing key is checked with count, because operator[] would insert it. Reading a key
        // that does not exist must not create it, even though reading an unsuitable value rewrites
        // it.
        if (c.stored) EXPECT_EQ(onDisk[c.key], c.stored) << c.key;
        else EXPECT_EQ(onDisk.count(c.key), 0u) << c.key;
    }
    EXPECT_EQ(setAsideFiles(dir_).size(), 0u);
}

TEST_F(SettingsTest, RangesAndSixtyFourBitValues) {
    writeAll(path_, std::string(kHeader) + "index=9\nlow=-4\nok=3\ntime=4102444800\n# end\n");
    reopen();
    testing::internal::CaptureStderr();
    // The last two arguments are the lowest and highest allowed values: 9 becomes 6, -4 becomes 0
    // and 3 stays.
    EXPECT_EQ(store().getInt("index", 0, 0, 6), 6);
    EXPECT_EQ(store().getInt("low", 0, 0, 6), 0);
    EXPECT_EQ(store().getInt("ok", 0, 0, 6), 3);
    // The 64-bit read must come before the int read of the same key, which replaces the stored
    // time with 2147483647. Wrapping would have given -192522496 instead.
    EXPECT_EQ(store().getInt64("time", 0), 4102444800LL);
    // As an int the time is clamped (and stored clamped), never wrapped.
    EXPECT_EQ(store().getInt("time", 0), INT_MAX);
    testing::internal::GetCapturedStderr();
    store().setInt64("later", 9000000000LL);
    reopen();
    EXPECT_EQ(store().getInt64("later", 0), 9000000000LL);
    // Read without a range after a reopen, these show that the clamped values reached the file; 9
    // and -4 would come back here if only the returned value had been clamped.
    EXPECT_EQ(store().getInt("index", 0), 6);
    EXPECT_EQ(store().getInt("low", 0), 0);
}

// Another writer on the same file (a second copy of the game) saves between our sets: a save
// changes only the keys it set, and reads see the other writer's values.
TEST_F(SettingsTest, ASaveKeepsWhatAnotherWriterSavedSince) {
    store().setInt("mine", 1);
    store().setInt("shared", 10);
    // Replaces the whole file behind the store's back. Keys left out of the map are gone from the
    // file, so each call lists everything the other writer would have kept.
    auto otherWriterSaves = [&](const std::map<std::string, std::string>& values) {
        const std::string text = Settings::serialize(values);
        ASSERT_TRUE(Files::writeFileAtomically(path_, text.data(), text.size()));
    };
    otherWriterSaves({{"mine", "1"}, {"shared", "12"}, {"theirs", "true"}});
    EXPECT_EQ(store().getInt("shared"), 12);
    store().setInt("mine", 2);
    {
        Settings::Batch batch;
        store().setBool("batched", true);
        // Lands after the batch has begun but before it is saved. The save at the end of the scope
        // must start from this file and add only "batched": "shared" stays 15 and not the 12 read
        // earlier, and "late" survives although the store had not seen it.
        otherWriterSaves({{"mine", "2"}, {"shared", "15"}, {"theirs", "true"}, {"late", "7"}});
    }
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
    EXPECT_EQ(onDisk, (std::map<std::string, std::string>{
                          {"batched", "true"}, {"late", "7"}, {"mine", "2"}, {"shared", "15"}, {"theirs", "true"}}));
    EXPECT_EQ(store().all(), onDisk);
}

TEST_F(SettingsTest, ASaveThatFailedKeepsItsChangeOverAnotherWritersFile) {
    int failures = 0;
    store().setSaveFailureListener([&](const std::string& p) {
        EXPECT_EQ(p, path_);
        ++failures;
    });
    Files::setWriteFaultForTesting([](Files::WriteStep s) { return s == Files::WriteStep::OpenTemp; });
    // The save fails at its first step, so the value lives only in memory. It stays marked as
    // unsaved, which is why the other writer's newer file does not hide it and the later flush
    // merges it with "theirs".
    store().setInt("unsaved", 5);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(store().hasUnsavedChanges());
    Files::setWriteFaultForTesting({});
    const std::string text = Settings::serialize({{"theirs", "1"}});
    ASSERT_TRUE(Files::writeFileAtomically(path_, text.data(), text.size()));
    EXPECT_EQ(store().getInt("unsaved"), 5);
    store().flush();
    EXPECT_FALSE(store().hasUnsavedChanges());
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
    EXPECT_EQ(onDisk, (std::map<std::string, std::string>{{"theirs", "1"}, {"unsaved", "5"}}));
    // The store outlives this test, and the listener refers to the local counter, so it is taken
    // off before the counter goes out of scope.
    store().setSaveFailureListener({});
}

// A FIFO in the file's place is never opened (that would wait for a writer for ever): it is set
// aside like any file that cannot be read, and the store starts from defaults.
TEST_F(SettingsTest, AFifoInPlaceOfTheFileIsSetAsideNotWaitedOn) {
    store().close();
    std::filesystem::remove(path_);
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    // The temporary name beside the file is blocked as well, so the save too must get past a FIFO
    // without waiting on it.
    ASSERT_EQ(::mkfifo((path_ + ".tmp").c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    store().open(path_);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().getInt("x", 3), 3);
    store().setInt("x", 4);
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    // The save must have put a regular file in place, not written into the FIFO. Only the one at
    // the settings path counts as set aside.
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(setAsideFiles(dir_).size(), 1u);
    reopen();
    EXPECT_EQ(store().getInt("x", 3), 4);
}

TEST_F(SettingsTest, EverySetSavesAtOnceAndFlushIsOnlyRecorded) {
    store().setInt("level", 4);
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
    EXPECT_EQ(onDisk, (std::map<std::string, std::string>{{"level", "4"}}));

    store().setBool("sound", false);
    store().flush();
    store().setInt("level", 5);
    store().flush();
    // The log lists sets and flushes in call order, while the list of written files below has
    // three entries, one for each set. A flush with nothing unsaved leaves no trace there.
    EXPECT_EQ(store().writeLog(), (std::vector<std::string>{"level=4", "sound=false", "flush", "level=5", "flush"}));
    EXPECT_EQ(store().flushCount(), 2);
    EXPECT_EQ(Files::filesWritten(), (std::vector<std::string>(3, path_)));  // the flushes wrote nothing
    ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
    EXPECT_EQ(onDisk, (std::map<std::string, std::string>{{"level", "5"}, {"sound", "false"}}));

    store().clearLog();
    EXPECT_TRUE(store().writeLog().empty());
}

// A long game sets keys all the time: the write log keeps only the recent writes, in order.
TEST_F(SettingsTest, TheWriteLogOfALongGameKeepsOnlyTheRecentWrites) {
    const int sets = static_cast<int>(3 * Settings::kWriteLogKept);
    for (int i = 0; i < sets; ++i) {
        store().setInt("level", i);
        // The log may grow to twice the kept size before it is cut, so trimming need not happen on
        // every write. The test accepts any length between the two bounds.
        ASSERT_LE(store().writeLog().size(), 2 * Settings::kWriteLogKept);
    }
    const std::vector<std::string>& log = store().writeLog();
    ASSERT_GE(log.size(), Settings::kWriteLogKept);
    // Whatever the length, the log must end with the last set and have no gaps. If 100 were kept,
    // 300 sets with a log of 150 would start at "level=150" and end at "level=299".
    for (std::size_t k = 0; k < log.size(); ++k)
        EXPECT_EQ(log[k], "level=" + std::to_string(sets - static_cast<int>(log.size()) + static_cast<int>(k)));
}

TEST_F(SettingsTest, CrashDuringASaveKeepsTheOldOrTheNewValue) {
    struct Case {
        WriteStep step;
        int onDiskAfterCrash;  // the value a restarted game finds
    };
    // Until the rename the old file is untouched; after it the new file is already in place.
    const Case cases[] = {
        {WriteStep::OpenTemp, 1}, {WriteStep::WriteData, 1}, {WriteStep::SyncTemp, 1},
        {WriteStep::Rename, 1},   {WriteStep::SyncDir, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // Each case starts from nothing: the previous one leaves a settings file and perhaps a
        // temporary file from its broken save.
        std::filesystem::remove(path_);
        std::filesystem::remove(path_ + ".tmp");
        reopen();
        store().setInt("coins", 1);
        store().setBool("tutorial done", true);

        Files::setWriteFaultForTesting([&](WriteStep s) { return s == c.step; });
        testing::internal::CaptureStderr();
        store().setInt("coins", 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("could not save"), std::string::npos) << err;
        EXPECT_EQ(store().getInt("coins"), 2);  // the game carries on with the new value

        // The process dies here: closing retries the save, and it crashes at the same step again.
        testing::internal::CaptureStderr();
        // The fault is still set here on purpose. Without it, closing would save 2 successfully,
        // and the cases that expect the old value 1 would find the new one.
        store().close();
        testing::internal::GetCapturedStderr();
        Files::setWriteFaultForTesting({});

        testing::internal::CaptureStderr();
        store().open(path_);
        // Opening after a crash must be silent and set nothing aside: a temporary file left by the
        // broken save is no sign of damage to the settings themselves.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(store().getInt("coins"), c.onDiskAfterCrash);
        EXPECT_TRUE(store().getBool("tutorial done"));
        EXPECT_EQ(store().lastSetAsidePath(), "");
        EXPECT_TRUE(setAsideFiles(dir_).empty());
    }
}

TEST_F(SettingsTest, AFailedSaveIsRetriedByTheNextChangeOrFlush) {
    int faults = 1;
    // The counter is touched only at the rename step, because && stops earlier for the others.
    // With faults at 1, the first rename fails and later ones succeed; setting it to 1 again arms
    // one more failure.
    Files::setWriteFaultForTesting([&](WriteStep s) { return s == WriteStep::Rename && faults-- > 0; });
    testing::internal::CaptureStderr();
    store().setInt("stars", 9);
    testing::internal::GetCapturedStderr();
    // Saving "other" must carry "stars" along, since its own save failed. The reopen then shows
    // that both reached the file.
    store().setInt("other", 1);
    reopen();
    EXPECT_EQ(store().getInt("stars"), 9);
    EXPECT_EQ(store().getInt("other"), 1);

    faults = 1;
    testing::internal::CaptureStderr();
    store().setInt("stars", 10);
    testing::internal::GetCapturedStderr();
    store().flush();
    Files::setWriteFaultForTesting({});
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
    EXPECT_EQ(onDisk.at("stars"), "10");
}

TEST_F(SettingsTest, UnreadableFileIsSetAsideByteForByteAndDefaultsUsed) {
    struct Case {
        const char* name;
        std::string contents;
    };
    // Each entry breaks one rule of the format. The garbage has an explicit length because it
    // holds zero bytes, at which a plain C string would end. Several others contain a good "A=1"
    // line, to show that a damaged file is not used in part.
    const Case cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0 not settings", 24)},
        {"empty", ""},
        {"wrong header", "# other format 2\nA=1\n# end\n"},
        {"missing end line", std::string(kHeader) + "A=1\nB=2\n"},
        {"truncated in a line", std::string(kHeader) + "A=1\nB_lo"},
        {"truncated in the end line", std::string(kHeader) + "A=1\n# en"},
        {"line without =", std::string(kHeader) + "A=1\nB\n# end\n"},
        {"bad escape", std::string(kHeader) + "A=1%G0\n# end\n"},
        {"escape cut short", std::string(kHeader) + "A%4=1\n# end\n"},
        {"text after the end line", std::string(kHeader) + "A=1\n# end\nB=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        writeAll(path_, c.contents);

        testing::internal::CaptureStderr();
        store().open(path_);
        const std::string err = testing::internal::GetCapturedStderr();

        const std::string aside = path_ + ".corrupt-1700000000";
        EXPECT_EQ(store().lastSetAsidePath(), aside);
        EXPECT_NE(err.find(aside), std::string::npos) << err;
        EXPECT_EQ(readAll(aside), c.contents);
        EXPECT_FALSE(exists(path_));
        EXPECT_TRUE(store().all().empty());
        // Gives the default even where the file had a readable "A=1": a file is taken whole or not
        // at all.
        EXPECT_EQ(store().getInt("A", 42), 42);

        // New progress is saved to a fresh file; the kept copy stays as it was.
        store().setInt("A", 5);
        reopen();
        EXPECT_EQ(store().getInt("A"), 5);
        EXPECT_EQ(readAll(aside), c.contents);
    }
}

TEST_F(SettingsTest, SetAsideNeverReplacesAnEarlierCopy) {
    const std::string base = path_ + ".corrupt-1700000000";
    writeAll(base, "first");
    writeAll(base + "-1", "second");
    // The first two names are already taken for this second, so the copy must move on to the
    // suffix "-2". The store is still open from the setup, and opening it again reads the file
    // afresh.
    writeAll(path_, "third");
    testing::internal::CaptureStderr();
    store().open(path_);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(store().lastSetAsidePath(), base + "-2");
    EXPECT_EQ(readAll(base), "first");
    EXPECT_EQ(readAll(base + "-1"), "second");
    EXPECT_EQ(readAll(base + "-2"), "third");
}

TEST_F(SettingsTest, MissingFileMeansDefaultsAndNothingIsWrittenUntilASet) {
    testing::internal::CaptureStderr();
    store().open(dir_ + "/fresh.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(store().all().empty());
    EXPECT_EQ(store().getInt("x", 3), 3);
    EXPECT_FALSE(store().has("x"));
    EXPECT_EQ(store().lastSetAsidePath(), "");
    // Reading with a default and asking for a key must leave the disk alone; the file appears only
    // with the set below.
    EXPECT_FALSE(exists(dir_ + "/fresh.txt"));
    store().setBool("x", true);
    EXPECT_TRUE(exists(dir_ + "/fresh.txt"));
}

TEST_F(SettingsTest, FirstUseWithoutOpenUsesTheWritableDirectory) {
    store().close();
    // The test never makes this folder itself. The first set has to open the store at the default
    // path and get the file written there.
    Files::setWritableDirectory(dir_ + "/profile");
    EXPECT_EQ(Settings::defaultFilePath(), dir_ + "/profile/settings.txt");
    store().setInt("level", 8);
    EXPECT_TRUE(store().isOpen());
    EXPECT_EQ(store().filePath(), dir_ + "/profile/settings.txt");
    std::map<std::string, std::string> onDisk;
    ASSERT_TRUE(Settings::parse(readAll(dir_ + "/profile/settings.txt"), onDisk));
    EXPECT_EQ(onDisk.at("level"), "8");
}

TEST_F(SettingsTest, ABatchIsSavedInOneWriteWhenItsOutermostScopeEnds) {
    store().setInt("elixires_disponibles", 5);
    const std::string before = readAll(path_);
    int saves = 0;
    Files::setWriteFaultForTesting([&](WriteStep step) {
        // A save reaches the rename step once, so counting renames counts saves. Returning false
        // lets every step go ahead, which makes the fault hook a plain observer.
        if (step == WriteStep::Rename) ++saves;
        return false;
    });
    {
        Settings::Batch outer;
        store().setBool("animacion_desbloqueo_pendiente", false);
        {
            Settings::Batch inner;
            store().setInt("elixires_disponibles", 8);
            // A flush inside a batch must not write either, and the end of the inner scope must
            // not save: only the end of the outer one does.
            store().flush();
        }
        // Nothing is on disk while any part of the group is still open.
        EXPECT_EQ(readAll(path_), before);
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(store().inBatch());
    }
    EXPECT_FALSE(store().inBatch());
    EXPECT_EQ(saves, 1);
    reopen();
    EXPECT_EQ(store().getInt("elixires_disponibles"), 8);
    EXPECT_FALSE(store().getBool("animacion_desbloqueo_pendiente", true));
}

TEST_F(SettingsTest, ACrashInsideABatchSaveKeepsAllOfTheOldValues) {
    store().setInt("NUMERO_PISTAS", 9);
    int n = 0;
    // SyncDir is left out because by then the rename has put the new file in place, and the old
    // values would no longer be on disk.
    for (const WriteStep crash : {WriteStep::OpenTemp, WriteStep::WriteData, WriteStep::SyncTemp, WriteStep::Rename}) {
        const std::string hintKey = "nivel_" + std::to_string(++n) + "_hint";
        const std::string before = readAll(path_);
        Files::setWriteFaultForTesting([crash](WriteStep step) { return step == crash; });
        {
            Settings::Batch batch;
            store().setBool(hintKey, true);
            // The read inside the batch sees the value in memory. The count drops by one in each
            // round, 9 to 8, 7, 6 and 5, and the flush after each failure stores it, so round n
            // ends with 9 - n on disk.
            store().setInt("NUMERO_PISTAS", store().getInt("NUMERO_PISTAS") - 1);
        }
        Files::setWriteFaultForTesting({});
        // On disk: exactly the file before the group, neither key of it.
        EXPECT_EQ(readAll(path_), before) << static_cast<int>(crash);
        // The process lives on: the failed save is retried by the next change, whole.
        store().flush();
        std::map<std::string, std::string> onDisk;
        ASSERT_TRUE(Settings::parse(readAll(path_), onDisk));
        EXPECT_EQ(onDisk[hintKey], "true");
        EXPECT_EQ(onDisk["NUMERO_PISTAS"], std::to_string(9 - n));
    }
}

TEST_F(SettingsTest, ASaveThatKeepsFailingIsReportedOnceUntilOneSucceeds) {
    // The folder the file should be in is a regular file: every save fails the same way.
    const std::string blocker = dir_ + "/blocked";
    writeAll(blocker, "not a folder");
    store().close();
    store().open(blocker + "/settings.txt");
    // Counts line ends, so that the later report can be compared with the first in length: the
    // same number of lines, not a summary of the quiet retries in between.
    const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };

    testing::internal::CaptureStderr();
    store().setInt("stars", 1);
    const std::string first = testing::internal::GetCapturedStderr();
    EXPECT_NE(first.find("could not save"), std::string::npos) << first;

    testing::internal::CaptureStderr();
    // These 38 sets and the flush all fail. The first failure has already been reported, so none
    // of them may print, yet memory must still follow to the last value, 39.
    for (int i = 2; i < 40; ++i) store().setInt("stars", i);
    store().flush();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // retried quietly, nothing new to say
    EXPECT_EQ(store().getInt("stars"), 39);

    // The folder comes back: the save goes through, and a new failure is told again.
    std::filesystem::remove(blocker);
    std::filesystem::create_directory(blocker);
    testing::internal::CaptureStderr();
    // This success ends the run of failures, and it is what allows the next failure to be reported
    // again.
    store().setInt("stars", 40);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The folder now contains the saved settings file, so it has to be removed with its contents
    // before a regular file can take its name again.
    std::filesystem::remove_all(blocker);
    writeAll(blocker, "not a folder");
    testing::internal::CaptureStderr();
    store().setInt("stars", 41);
    const std::string again = testing::internal::GetCapturedStderr();
    EXPECT_NE(again.find("could not save"), std::string::npos) << again;
    EXPECT_EQ(lines(again), lines(first)) << again;
}
