// Files: resource paths and reads, the writable directory, and atomic writes interrupted at
// every step the way a crash would interrupt them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "tests/engine/temp_files.h"

using namespace engine;

namespace {

using enginetest::makeTempDir;
using enginetest::readAll;
using enginetest::writeAll;
using enginetest::exists;

// True for an existing directory. A missing path gives false because stat fails, and a regular
// file gives false because of its mode, so one call covers both questions.
bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, because the pointer
    // getenv returns may no longer be valid after setenv. A null value means the variable is to be
    // absent, which differs from setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // An empty old_ means the variable did not exist, so it is removed rather than left behind as
    // an empty string.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly while the first scope is still
    // running.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The pointer is kept, not the characters, so the name must outlive the object. The callers
    // pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Files keeps its roots, writable directory, write hook and record of writes in static state. The
// fixture points all of them into a fresh temporary directory, so a test neither sees what another
// left nor touches the user's real data.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = makeTempDir("files");
        // Read before the root is replaced, so TearDown can put it back.
        oldRoot_ = Files::resourceRoot();
        Files::setResourceRoot(dir_);
        Files::setWritableDirectory(dir_ + "/data");
        Files::setWriteFaultForTesting({});
        Files::clearFilesWritten();
    }
    void TearDown() override {
        // The hooks installed by the tests capture locals of the test body by reference. Those are
        // gone by now, so the hook is dropped before anything else could write.
        Files::setWriteFaultForTesting({});
        Files::clearFilesWritten();
        Files::setResourceRoot(oldRoot_);
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::string oldRoot_;
};

}  // namespace

TEST_F(FilesTest, FullPathForResourceJoinsRootAndKeepsAbsolutePaths) {
    struct Case {
        const char* root;
        const char* relative;
        const char* expected;
    };
    // The rows cover an empty relative path, which gives the root with no slash added, a root that
    // already ends in a slash, which is not doubled, an absolute path, which ignores the root, and
    // a relative root, which stays relative.
    const Case cases[] = {
        {"/game/assets", "", "/game/assets"},
        {"/game/assets", "images/tile.png", "/game/assets/images/tile.png"},
        {"/game/assets/", "tile.png", "/game/assets/tile.png"},
        {"/game/assets", "/etc/fonts/a.ttf", "/etc/fonts/a.ttf"},
        {"assets", "levels.db", "assets/levels.db"},
    };
    for (const Case& c : cases) {
        Files::setResourceRoot(c.root);
        EXPECT_EQ(Files::resourceRoot(), c.root);
        EXPECT_EQ(Files::fullPathForResource(c.relative), c.expected) << c.root << " + " << c.relative;
    }
}

TEST_F(FilesTest, SeveralRootsAreSearchedInOrder) {
    // Built content first, committed content second: the first root holding a file wins.
    const std::string built = dir_ + "/built", committed = dir_ + "/committed";
    ::mkdir(built.c_str(), 0755);
    ::mkdir(committed.c_str(), 0755);
    writeAll(built + "/both.txt", "built");
    writeAll(committed + "/both.txt", "committed");
    writeAll(committed + "/only.txt", "only committed");
    Files::setResourceRoots({built, committed});
    EXPECT_EQ(Files::readResourceText("both.txt"), "built");
    EXPECT_EQ(Files::readResourceText("only.txt"), "only committed");
    // When no root holds the file, the path is still formed, from the first root. A caller that
    // needs to know whether the file is there asks resourceExists.
    EXPECT_EQ(Files::fullPathForResource("missing.txt"), built + "/missing.txt");
    EXPECT_FALSE(Files::resourceExists("missing.txt"));
    EXPECT_EQ(Files::resourceRoots().size(), 2u);
}

TEST_F(FilesTest, ReadsWholeFileBinarySafe) {
    // The explicit length carries the string past its embedded zero byte. Without it the
    // constructor would stop after "head" and the test would not cover binary data.
    std::string bytes("head\0\xff\x01\r\n tail", 13);
    bytes += std::string(200000, 'x');  // more than one read buffer
    ::mkdir((dir_ + "/img").c_str(), 0755);
    writeAll(dir_ + "/img/blob.bin", bytes);

    EXPECT_TRUE(Files::resourceExists("img/blob.bin"));
    const std::vector<uint8_t> got = Files::readResource("img/blob.bin");
    EXPECT_EQ(std::string(got.begin(), got.end()), bytes);
    EXPECT_EQ(Files::readResourceText("img/blob.bin"), bytes);
    // An absolute path is read as is, whatever the root.
    Files::setResourceRoot("/nonexistent-root");
    EXPECT_EQ(Files::readResourceText(dir_ + "/img/blob.bin"), bytes);
}

TEST_F(FilesTest, MissingOrUnreadableResourceIsEmptyWithOneLineOnStderr) {
    ::mkdir((dir_ + "/folder").c_str(), 0755);
    // Three ways to fail: no such file, a path that is a directory, and a path whose parents do
    // not exist. A directory counts as not found, although something does exist at that path.
    for (const std::string rel : {"missing.png", "folder", "no/such/dir/x.plist"}) {
        EXPECT_FALSE(Files::resourceExists(rel)) << rel;
        testing::internal::CaptureStderr();
        const std::vector<uint8_t> bytes = Files::readResource(rel);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(bytes.empty()) << rel;
        // The whole message is compared, so a second line or a different path would fail. The path
        // shown is the full one under the root, not the relative name passed in.
        EXPECT_EQ(err, "resource not found: " + dir_ + "/" + rel + "\n");
        testing::internal::CaptureStderr();
        EXPECT_EQ(Files::readResourceText(rel), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), err);
    }
}

TEST_F(FilesTest, WritableDirectoryEndsWithSlashAndIsCreated) {
    const std::string nested = dir_ + "/one/two/three";
    Files::setWritableDirectory(nested);
    EXPECT_EQ(Files::writableDirectory(), nested + "/");
    EXPECT_TRUE(isDirectory(nested));

    // Input with a trailing slash gives the same result as input without it, so callers can append
    // a file name directly in both cases.
    Files::setWritableDirectory(nested + "/");
    EXPECT_EQ(Files::writableDirectory(), nested + "/");

    // Removed behind the game's back: asking again creates it again.
    std::filesystem::remove_all(dir_ + "/one");
    EXPECT_EQ(Files::writableDirectory(), nested + "/");
    EXPECT_TRUE(isDirectory(nested));
}

TEST_F(FilesTest, DefaultWritableDirectoryFollowsXdgThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string home;
        std::string expected;
    };
    // XDG_DATA_HOME wins when set, with or without a trailing slash. Unset and empty both fall
    // back to HOME. The last row uses home2 so that its directory cannot already exist from the
    // row before.
    const Case cases[] = {
        {dir_ + "/xdg", dir_ + "/home", dir_ + "/xdg/quandrix/"},
        {dir_ + "/xdg/", dir_ + "/home", dir_ + "/xdg/quandrix/"},
        {std::nullopt, dir_ + "/home", dir_ + "/home/.local/share/quandrix/"},
        {std::string(), dir_ + "/home2", dir_ + "/home2/.local/share/quandrix/"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
        ScopedEnv home("HOME", c.home.c_str());
        // The empty string selects the default location. It comes after both variables are set,
        // and the result is read before the two scopes end and restore the environment.
        Files::setWritableDirectory("");
        EXPECT_EQ(Files::writableDirectory(), c.expected);
        EXPECT_TRUE(isDirectory(c.expected)) << c.expected;
    }
    Files::setWritableDirectory(dir_ + "/data");
}

TEST_F(FilesTest, AtomicWriteReplacesFileAndRecordsIt) {
    const std::string target = Files::writableDirectory() + "save.db";
    writeAll(target, "old");
    std::vector<WriteStep> steps;
    // The hook is called with each step and returns false to let it go ahead, so here it just
    // records the order.
    Files::setWriteFaultForTesting([&](WriteStep s) {
        steps.push_back(s);
        return false;
    });

    const std::string data("new\0data", 8);
    ASSERT_TRUE(Files::writeFileAtomically(target, data.data(), data.size()));
    EXPECT_EQ(readAll(target), data);
    EXPECT_FALSE(exists(target + ".tmp"));
    // The order is what protects the file: the data is synced before the rename makes it visible
    // under the real name, and the directory is synced last so that the rename itself is made
    // durable.
    EXPECT_EQ(steps, (std::vector<WriteStep>{WriteStep::OpenTemp, WriteStep::WriteData, WriteStep::SyncTemp,
                                             WriteStep::Rename, WriteStep::SyncDir}));

    // Only files inside the writable directory are recorded.
    ASSERT_TRUE(Files::writeFileAtomically(dir_ + "/elsewhere.txt", "x", 1));
    ASSERT_TRUE(Files::writeFileAtomically(target, "", 0));
    EXPECT_EQ(readAll(target), "");
    // Both writes to the target are listed, the empty one included. Repeats are kept, and the
    // write to elsewhere.txt, outside the data directory, is absent.
    EXPECT_EQ(Files::filesWritten(), (std::vector<std::string>{target, target}));
    Files::clearFilesWritten();
    EXPECT_TRUE(Files::filesWritten().empty());
}

TEST_F(FilesTest, CrashAtEachStepLeavesOldOrNewFile) {
    struct Case {
        WriteStep step;
        const char* target;                // what the target holds afterwards
        std::optional<std::string> temp;   // what the temporary file holds, if it is left behind
    };
    const std::string fresh = "0123456789";
    // A fault in WriteData leaves half the data, 5 of the 10 bytes. From SyncTemp on the temporary
    // file is complete. By SyncDir the rename has happened, so the target is new and no temporary
    // file remains, yet the call still reports failure.
    const Case cases[] = {
        {WriteStep::OpenTemp, "old", std::nullopt},
        {WriteStep::WriteData, "old", std::string("01234")},
        {WriteStep::SyncTemp, "old", fresh},
        {WriteStep::Rename, "old", fresh},
        {WriteStep::SyncDir, "0123456789", std::nullopt},
    };
    const std::string target = Files::writableDirectory() + "settings.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // A temporary file left by the previous case would be mistaken for one left by this case.
        std::filesystem::remove(target + ".tmp");
        writeAll(target, "old");
        Files::clearFilesWritten();
        Files::setWriteFaultForTesting([&](WriteStep s) { return s == c.step; });

        EXPECT_FALSE(Files::writeFileAtomically(target, fresh.data(), fresh.size()));
        EXPECT_EQ(readAll(target), c.target);
        EXPECT_EQ(exists(target + ".tmp"), c.temp.has_value());
        if (c.temp) {
            EXPECT_EQ(readAll(target + ".tmp"), *c.temp);
        }
        // A write that reports failure is not recorded, even in the SyncDir case, where the target
        // already holds the new text.
        EXPECT_TRUE(Files::filesWritten().empty());
    }
}

TEST_F(FilesTest, RealFailuresReturnFalseAndKeepTheOldFile) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Files::writeFileAtomically(dir_ + "/no/such/dir/file.txt", "x", 1));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());

    // A directory cannot be replaced by a file: the rename fails and nothing is left behind.
    const std::string blocked = dir_ + "/blocked";
    ::mkdir(blocked.c_str(), 0755);
    writeAll(blocked + "/inside.txt", "keep");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Files::writeFileAtomically(blocked, "x", 1));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(isDirectory(blocked));
    EXPECT_EQ(readAll(blocked + "/inside.txt"), "keep");
    // A real failure cleans up its temporary file, unlike the simulated crashes above, which leave
    // it as a crash would.
    EXPECT_FALSE(exists(blocked + ".tmp"));
}
