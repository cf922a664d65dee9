/*
 * Checks how RegularFile treats a path: entries that are not regular files are refused with a
 * message giving the path and its kind, regular files are read up to a byte limit, and an absent
 * file is flagged apart from other failures. The cases run on real entries in a temporary folder
 * that is removed when it leaves scope.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/assets/RegularFile.h"

using platform::RegularFile;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        // mkdtemp overwrites the X characters in place, so the template has to be a writable
        // string.
        std::string t = (fs::temp_directory_path() / "sl-regular-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~Folder() {
        std::error_code ec;
        // Filesystem errors go into ec instead of being thrown from the destructor. A link is
        // removed itself, not its target.
        fs::remove_all(path, ec);
    }
};

}  // namespace

// Each of these once blocked the start, read without bound or threw a stream
// error that named no file.
TEST(RegularFileTests, NonFilesAreRefusedByKindAndName) {
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> make;
        const char* kind;
    };
    const Case cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, "is a directory"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a named pipe"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is a character device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh folder because they all use the same file name.
        Folder folder;
        const fs::path file = folder.path / "player.xml";
        c.make(file);
        auto read = RegularFile::Read(file);
        EXPECT_FALSE(read.text);
        EXPECT_FALSE(read.isMissing);
        EXPECT_NE(read.error.find("'" + file.string() + "' " + c.kind), std::string::npos) << read.error;
        EXPECT_FALSE(RegularFile::KindOf(file).empty());
    }
}

TEST(RegularFileTests, ReadsFilesUpToTheLimitOnly) {
    Folder folder;
    const fs::path file = folder.path / "save";
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // Read. The limit is inclusive: 100 bytes pass at 100 and are refused at 99.
    std::ofstream(file) << std::string(100, 'x');
    EXPECT_EQ(RegularFile::Read(file, 100).text, std::string(100, 'x'));
    auto tooLarge = RegularFile::Read(file, 99);
    EXPECT_FALSE(tooLarge.text);
    EXPECT_NE(tooLarge.error.find("larger than 99 bytes"), std::string::npos) << tooLarge.error;
    // A link to a regular file reads as the file.
    fs::create_symlink(file, folder.path / "link");
    EXPECT_EQ(RegularFile::Read(folder.path / "link").text, std::string(100, 'x'));
    EXPECT_TRUE(RegularFile::KindOf(file).empty());

    auto missing = RegularFile::Read(folder.path / "none");
    EXPECT_TRUE(missing.isMissing);
    EXPECT_NE(missing.error.find("does not exist"), std::string::npos);
}
