/*
 * Puts the save's folder or the cloud copy into an unusual or damaged state, loads it through the
 * game state, then looks at the values in memory, the folder's entries and the warnings. A local
 * save mostly goes through Load, GuestLoading and DataSave, while a cloud copy comes in through
 * UserDataLoad. Readable saves keep their good values and have the unfit ones replaced, with the
 * original file kept aside. What cannot be a save at all is moved aside, and a refused cloud copy
 * leaves the local save as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "DataFixtures.h"

using fixtures::SaveText;
using fixtures::World;
namespace fs = std::filesystem;

namespace {

// Runs in another working folder for the test's length.
struct WorkingFolder {
    // Member initialisers run before the constructor's body, so this holds the folder from before
    // the change.
    fs::path old = fs::current_path();
    explicit WorkingFolder(const fs::path& to) { fs::current_path(to); }
    // The working folder belongs to the whole process, so without this later tests would run in
    // the wrong place.
    ~WorkingFolder() { fs::current_path(old); }
};

std::vector<std::string> WithPrefix(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& n : names)
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(SaveReliabilityTests, RelativeDataFolderReadsTheSaveThere) {
    World world;
    SaveText t = SaveText::Default();
    t.dataAttributes = "rest_hint_num=\"7\" language=\"0\" google_login=\"False\"";
    world.WriteSavePlain(t.Text());
    // Declared after the world, so the old working folder is back before the world is torn down.
    WorkingFolder cd(world.folder.path.parent_path());
    // Replaced before Create, so the game state gets the relative root. For a folder /tmp/x the
    // working folder is /tmp and the root is just "x".
    world.storage = std::make_shared<platform::Storage>(world.engine->GetLog(), world.folder.path.filename());
    MainData* md = world.Create();
    md->Load();
    EXPECT_FALSE(md->isFirstPlay);
    md->GuestLoading(nullptr);
    EXPECT_EQ(md->restHintNum, 7);
    ASSERT_TRUE(md->DataSave());
    // Joining the relative root to a path twice would create x/x.
    EXPECT_FALSE(fs::exists(world.folder.path / world.folder.path.filename()));
}

TEST(SaveReliabilityTests, NonFileInPlaceOfTheSaveIsKeptAsideAndPlayStartsAnew) {
    struct Case {
        const char* label;
        // Builds the odd object at the save's own path; the parent folder is already there.
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a directory"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a named pipe"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "is a character device"},
        {"huge file",
         [](const fs::path& p) {
             // Ten bytes over the limit, so the size alone is the reason for the refusal.
             std::ofstream(p) << std::string(platform::Storage::kMaxFileBytes + 10, 'A');
         },
         "is larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        fs::create_directories(world.SavePath().parent_path());
        c.make(world.SavePath());
        MainData* md = world.Create();
        md->Load();
        EXPECT_TRUE(md->isFirstPlay);
        md->GuestLoading(nullptr);
        EXPECT_TRUE(md->isLoadComplete);
        auto entries = world.UserFolderEntries();
        ASSERT_EQ(entries.size(), 2u);
        // Relies on name order: player.xml sorts before the longer name that begins with it.
        EXPECT_EQ(entries[0], "player.xml");
        EXPECT_EQ(entries[1].rfind("player.xml.broken-", 0), 0u);
        // This check follows links, so a link to the device left in place would fail it.
        EXPECT_TRUE(fs::is_regular_file(world.SavePath()));
        // The path, its closing quote and the reason must stand together in one warning, so a
        // reason given for another file does not count.
        EXPECT_TRUE(AnyContains(world.Warnings(), world.SavePath().string() + "' " + c.reason));
    }
}

TEST(SaveReliabilityTests, ARepairedReadKeepsTheOriginalAside) {
    struct Case {
        const char* label;
        std::string dataAttributes;
        // True when reading had to replace a value; an attribute that is merely absent takes its
        // default and is no repair.
        bool isRepaired;
    };
    const Case cases[] = {
        {"clean", SaveText().dataAttributes, false},
        {"old file without the zoom tutorial", "rest_hint_num=\"3\" language=\"0\" google_login=\"False\"",
         false},
        {"misspelt boolean", "rest_hint_num=\"3\" language=\"0\" music=\"yes\"", true},
        {"language out of range", "rest_hint_num=\"3\" language=\"9\"", true},
        {"hint count out of range", "rest_hint_num=\"-5\" language=\"0\"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World world;
        SaveText t = SaveText::Default();
        t.dataAttributes = c.dataAttributes;
        world.WriteSavePlain(t.Text());
        // Read before the game state exists, because DataSave below overwrites the file.
        const std::string original = *world.storage->ReadFile(world.SavePath());
        MainData* md = world.Create();
        md->Load();
        md->GuestLoading(nullptr);
        // A changed value makes the new file differ from the original even where the repair alone
        // might not show.
        md->restHintNum = 5;
        ASSERT_TRUE(md->DataSave());
        auto copies = WithPrefix(world.UserFolderEntries(), "player.xml.repaired-");
        if (!c.isRepaired) {
            EXPECT_TRUE(copies.empty());
            continue;
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(world.storage->ReadFile(world.SavePath().parent_path() / copies[0]), original);
        EXPECT_NE(*world.storage->ReadFile(world.SavePath()), original);
    }
}

TEST(SaveReliabilityTests, HintCountsAreHeldToASaneRange) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"-2147483648", 0},
        {"-1", 0},
        {"2147483647", MainData::kMaxHints},
        {"10000", MainData::kMaxHints},
        {"9999", 9999},
        {"0", 0},
        {"99999999999", 3},  // not an int at all: a new save's count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        World world;
        SaveText t = SaveText::Default();
        t.dataAttributes = std::string("rest_hint_num=\"") + c.text + "\" language=\"0\"";
        world.WriteSavePlain(t.Text());
        MainData* md = world.Create();
        // The local count is held to the range without a call to Load first.
        md->GuestLoading(nullptr);
        EXPECT_EQ(md->restHintNum, c.expected);

        // The cloud copy's count is held too, before the larger one is taken.
        world.Reset();
        world.WriteSavePlain(SaveText::Default().Text());
        md = world.Create();
        // A count out of range is corrected, not a reason to refuse the cloud copy, so the merge
        // still succeeds.
        EXPECT_TRUE(md->UserDataLoad(world.cipher.EncryptData(t.Text()), true));
        // The local save holds 3. A cloud count of "-1" becomes 0 and loses to it, while "9999"
        // wins.
        EXPECT_EQ(md->restHintNum, std::max(c.expected, 3));
    }
}

TEST(SaveReliabilityTests, TemporariesLeftByAKilledSaveGoAtStart) {
    World world;
    world.WriteSavePlain(SaveText::Default().Text());
    const auto user = world.SavePath().parent_path();
    // One leftover has content and the other is empty; both must go by name, with the real save
    // beside them untouched.
    std::ofstream(user / ".player.xml.tmp-a1B2c3") << "half a save";
    std::ofstream(user / ".player.xml.tmp-Zz9Yy8") << "";
    MainData* md = world.Create();
    md->Load();
    EXPECT_EQ(world.UserFolderEntries(), std::vector<std::string>{"player.xml"});
    EXPECT_FALSE(md->isFirstPlay);
}

TEST(SaveReliabilityTests, AnUnwritableSaveIsNotCalledMissing) {
    World world;
    // Only the opening step fails, so no save file ever comes to exist and the later read finds
    // nothing.
    world.storage->SetFaultHook(
        [](platform::Storage::WriteStep s) { return s == platform::Storage::WriteStep::Open; });
    MainData* md = world.Create();
    md->Load();
    md->GuestLoading(nullptr);
    const auto warnings = world.Warnings();
    // The file is absent because its write failed, and the warning must give that cause.
    EXPECT_FALSE(AnyContains(warnings, "is missing")) << ::testing::PrintToString(warnings);
    EXPECT_TRUE(AnyContains(warnings, "could not be written earlier")) << ::testing::PrintToString(warnings);
}

TEST(SaveReliabilityTests, HostileCloudCopiesLeaveTheLocalSaveInUse) {
    const Encryption cipher = fixtures::TestCipher();
    SaveText cloud = SaveText::Default();
    // Differs from the local 3, so a value taken from a refused copy would show.
    cloud.dataAttributes = "rest_hint_num=\"50\"";
    const std::string good = cipher.EncryptData(cloud.Text());
    std::string randomBytes(4096, '\0');
    // Scattered bytes that are the same in each run: the cast keeps the low byte, so index 0 gives
    // 0 and index 1 gives 0xEF.
    for (std::size_t i = 0; i < randomBytes.size(); ++i) randomBytes[i] = char((i * 7919u) ^ (i >> 3));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"random bytes", randomBytes},
        {"truncated", good.substr(0, good.size() / 2)},
        {"huge", std::string(8u << 20, 'A')},
        {"truncated document", cipher.EncryptData(cloud.Text().substr(0, 300))},
        {"another root", cipher.EncryptData("<save><data rest_hint_num=\"9\"/></save>")},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        World world;
        SaveText local = SaveText::Default();
        local.episodes[0] =
            SaveText::Episode("show_script=\"True\" all_clear=\"False\" update=\"True\"", "TTFFFFFFFF");
        world.WriteSavePlain(local.Text());
        const std::string before = *world.storage->ReadFile(world.SavePath());
        MainData* md = world.Create();
        EXPECT_FALSE(md->UserDataLoad(text, true));
        // The refusal concerns only the cloud copy; loading still completes from the local save.
        EXPECT_TRUE(md->isLoadComplete);
        EXPECT_TRUE(md->episodeDatas[0].stages[1].isClear);
        EXPECT_EQ(md->restHintNum, 3);
        EXPECT_EQ(*world.storage->ReadFile(world.SavePath()), before);
        // The local file was sound, so no broken or repaired copy may appear beside it.
        EXPECT_EQ(world.UserFolderEntries(), std::vector<std::string>{"player.xml"});
    }
}
