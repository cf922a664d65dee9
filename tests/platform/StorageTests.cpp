/*
 * Exercises Storage against real folders on disk: where the data directory falls, whole-file
 * writes and reads, broken files set aside, and the clearing of leftover temporaries. Tests on the
 * fixture each get a new temporary folder and a Log whose messages are captured, so they can check
 * what is on disk as well as what was reported. Failures are produced either by a fault hook that
 * stops a write at a chosen step or by real obstacles such as a missing folder or a file in a
 * folder's place. The directory tests use no fixture; those that depend on environment variables
 * change them through a guard that puts them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/assets/Storage.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        // mkdtemp writes the unique name over the six X's in the buffer it is given, so the
        // template has to be a mutable string.
        std::string t = (std::filesystem::temp_directory_path() / "sl-storage-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken away write permission, and without it the folder's entries could
        // not be deleted. The error_code overloads keep a failed cleanup from throwing out of the
        // destructor.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }
};

// Directory iteration has no fixed order, so the names are sorted to compare with a literal list.
// Dot files are listed too, which is how a leftover temporary would show up.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

struct StorageTests : ::testing::Test {
    // Declaration order matters: storage is built from log and folder.path, so both must come
    // before it, and it is destroyed before the folder is deleted.
    Log log;
    TempFolder folder;
    Storage storage{log, folder.path};
    void SetUp() override {
        log.SetSink([](LogLevel, std::string_view) {});
        log.StartCapture();
    }
};

// Runs fn with an environment variable set (or unset), restoring it afterwards.
struct EnvGuard {
    std::string name;
    // Empty means the variable was not set at all, which the destructor restores by unsetting it;
    // a variable set to an empty string is kept as such.
    std::optional<std::string> old;
    EnvGuard(std::string n, const char* value) : name(std::move(n)) {
        // The value is copied into a string because the setenv or unsetenv that follows may
        // invalidate the pointer from getenv.
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }
    ~EnvGuard() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

}  // namespace

TEST(StorageDirectoryTests, FollowsXdgDataHomeElseHome) {
    {
        EnvGuard xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(Storage::DefaultDataDirectory(), std::filesystem::path("/xdg/data/second-look"));
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", nullptr);
        EnvGuard home("HOME", "/home/player");
        EXPECT_EQ(Storage::DefaultDataDirectory(),
                  std::filesystem::path("/home/player/.local/share/second-look"));
    }
    {
        // A relative XDG_DATA_HOME is passed over as if unset, so the path comes from HOME.
        EnvGuard xdg("XDG_DATA_HOME", "relative/ignored");
        EnvGuard home("HOME", "/home/player");
        EXPECT_EQ(Storage::DefaultDataDirectory(),
                  std::filesystem::path("/home/player/.local/share/second-look"));
    }
    Log log;
    Storage overridden(log, "/custom/place");
    EXPECT_EQ(overridden.DataDirectory(), std::filesystem::path("/custom/place"));
    EXPECT_EQ(overridden.Resolve("user/player.xml"), std::filesystem::path("/custom/place/user/player.xml"));
}

TEST_F(StorageTests, WritesReadsAndReplacesWholeFiles) {
    ASSERT_TRUE(storage.CreateDirectories("user"));
    EXPECT_FALSE(storage.Exists("user/player.xml"));
    EXPECT_FALSE(storage.ReadFile("user/player.xml").has_value());
    // The first text is longer than the second, so overwriting in place without truncating would
    // leave its tail after "second".
    ASSERT_TRUE(storage.WriteFileAtomic("user/player.xml", "first version, rather long"));
    ASSERT_TRUE(storage.WriteFileAtomic("user/player.xml", "second"));
    EXPECT_EQ(storage.ReadFile("user/player.xml"), "second");
    // No temporary file is left behind.
    EXPECT_EQ(Entries(folder.path / "user"), std::vector<std::string>{"player.xml"});
}

TEST_F(StorageTests, EveryFailedStepLeavesTheOldFileWholeAndReportsFalse) {
    using Step = Storage::WriteStep;
    ASSERT_TRUE(storage.WriteFileAtomic("save.txt", "the old save"));
    for (Step failing : {Step::Open, Step::Write, Step::Sync, Step::Rename}) {
        // The hook is asked at each step and returns true to make that step fail, so one round
        // breaks exactly one step.
        storage.SetFaultHook([failing](Step s) { return s == failing; });
        // StopCapture ends the capture in every round, so each round starts its own and then
        // expects exactly one message.
        log.StartCapture();
        EXPECT_FALSE(storage.WriteFileAtomic("save.txt", "a new save that never lands")) << int(failing);
        EXPECT_EQ(storage.ReadFile("save.txt"), "the old save") << int(failing);
        EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"save.txt"}) << int(failing);
        auto messages = log.StopCapture();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].second.find("save.txt"), std::string::npos);
        EXPECT_NE(messages[0].second.find("unchanged"), std::string::npos);
    }
}

TEST_F(StorageTests, WriteIntoAFolderThatCannotTakeFilesFails) {
    ASSERT_TRUE(storage.WriteFileAtomic("save.txt", "old"));
    // A missing folder fails for every user, root included.
    EXPECT_FALSE(storage.WriteFileAtomic("missing/save.txt", "new"));
    // Root bypasses permission bits, so this half would not fail for it.
    if (::geteuid() != 0) {
        // Without write permission on the folder no entry can be created or renamed, though
        // save.txt itself stays writable. The write fails because it needs a new file beside the
        // old one.
        std::filesystem::permissions(folder.path,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(storage.WriteFileAtomic("save.txt", "new"));
        std::filesystem::permissions(folder.path, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(storage.ReadFile("save.txt"), "old");
}

TEST_F(StorageTests, MoveAsideKeepsTheBrokenFileUnderANewName) {
    ASSERT_TRUE(storage.WriteFileAtomic("player.xml", "garbage one"));
    auto first = storage.MoveAside("player.xml", "cannot be deciphered");
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(storage.Exists("player.xml"));
    // The same name breaks a second time; the second move must pick another name, not overwrite
    // the first kept file.
    ASSERT_TRUE(storage.WriteFileAtomic("player.xml", "garbage two"));
    auto second = storage.MoveAside("player.xml", "cannot be parsed");
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(storage.ReadFile(*first), "garbage one");
    EXPECT_EQ(storage.ReadFile(*second), "garbage two");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first->filename().string().rfind("player.xml.broken-", 0), 0u);
    bool isLogged = false;
    for (auto& [level, text] : log.Captured())
        isLogged |= level == LogLevel::Warning && text.find("cannot be deciphered") != std::string::npos;
    EXPECT_TRUE(isLogged);
    EXPECT_FALSE(storage.MoveAside("not-there.xml", "x").has_value());
}

TEST(StorageDirectoryTests, RelativeDataDirectoryResolvesOnce) {
    // "--data-dir mydata" once read and wrote mydata/mydata/user/player.xml.
    Log log;
    Storage storage(log, "mydata");
    EXPECT_TRUE(storage.DataDirectory().is_absolute());
    EXPECT_EQ(storage.DataDirectory(), std::filesystem::current_path() / "mydata");
    const auto once = storage.Resolve("user/player.xml");
    // Resolving an already resolved path must give it back unchanged, so callers may pass either
    // form.
    EXPECT_EQ(storage.Resolve(once), once);
}

TEST_F(StorageTests, FailedFolderCreationNamesTheCause) {
    // A file where a folder should be: the cause is "not a directory", not the
    // "no such file" of the check that follows.
    std::ofstream(folder.path / "blocker") << "x";
    // Here the obstacle is a parent of the requested folder; in the next call it is the requested
    // path itself. Each has its own message, checked below in call order.
    EXPECT_FALSE(storage.CreateDirectories("blocker/user"));
    EXPECT_FALSE(storage.CreateDirectories("blocker"));
    const auto& captured = log.Captured();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_NE(captured[0].second.find("Not a directory"), std::string::npos) << captured[0].second;
    EXPECT_NE(captured[1].second.find("is a file, not a folder"), std::string::npos) << captured[1].second;
    for (const auto& [level, text] : captured)
        EXPECT_EQ(text.find("No such file"), std::string::npos) << text;
}

TEST_F(StorageTests, NonFilesAndHugeFilesReadAsNothingWithTheReason) {
    // Creates a folder at the very path where a file is expected.
    ASSERT_TRUE(storage.CreateDirectories("user/player.xml"));
    std::string why;
    EXPECT_FALSE(storage.ReadFile("user/player.xml", &why));
    EXPECT_NE(why.find("player.xml' is a directory"), std::string::npos) << why;
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(folder.path / "huge") << std::string(Storage::kMaxFileBytes + 1, '=');
    EXPECT_FALSE(storage.ReadFile("huge", &why));
    EXPECT_NE(why.find("larger than"), std::string::npos) << why;
}

TEST_F(StorageTests, StaleTemporariesOfInterruptedWritesAreRemoved) {
    ASSERT_TRUE(storage.CreateDirectories("user"));
    const auto user = folder.path / "user";
    // Only the first two have the full shape: leading dot, ".tmp-", then six characters. "short"
    // has five, the fourth name lacks the dot, and notes.txt has neither.
    for (const char* name : {".player.xml.tmp-Ab12Cd", ".player.xml.tmp-zzzzzz", ".player.xml.tmp-short",
                             "player.xml.tmp-Ab12Cd", "notes.txt"})
        std::ofstream(user / name) << "x";
    // Its name fits the pattern, "dir123" being six characters, but it is a folder and so must
    // stay.
    std::filesystem::create_directory(user / ".keep.tmp-dir123");
    ASSERT_TRUE(storage.WriteFileAtomic("user/player.xml", "save"));
    EXPECT_EQ(storage.RemoveStaleTemporaries("user"), 2);
    EXPECT_EQ(Entries(user), (std::vector<std::string>{".keep.tmp-dir123", ".player.xml.tmp-short",
                                                       "notes.txt", "player.xml", "player.xml.tmp-Ab12Cd"}));
    // A folder that does not exist counts as nothing removed.
    EXPECT_EQ(storage.RemoveStaleTemporaries("no-such-folder"), 0);
}

TEST_F(StorageTests, CopyAsideKeepsTheFileAndAWholeCopy) {
    ASSERT_TRUE(storage.CreateDirectories("user"));
    ASSERT_TRUE(storage.WriteFileAtomic("user/player.xml", "original"));
    auto copy = storage.CopyAside("user/player.xml", "a value was reset");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->filename().string().rfind("player.xml.repaired-", 0), 0u);
    EXPECT_EQ(storage.ReadFile(*copy), "original");
    EXPECT_EQ(storage.ReadFile("user/player.xml"), "original");
    // The content has not changed, yet a second copy still gets a name of its own.
    auto second = storage.CopyAside("user/player.xml", "again");
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *copy);
}
