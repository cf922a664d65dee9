// Progress in a cloud folder that two or more installs share: what one
// install committed must stay visible to every later reader, whatever the
// other installs, the files in the folder or the disk do.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <limits>

#include "ServiceFixture.h"
#include "platform/Gate.h"
#include "platform/services/CloudFolder.h"

using namespace services_test;
using platform::CloudFolder;
using platform::GamesService;

namespace {

constexpr auto kRule = GamesService::ConflictResolution::LongestPlaytime;

std::filesystem::path SavesFolder(const std::filesystem::path& cloud, const std::string& player = "Ann") {
    const std::string id = platform::LocalAccounts::IdForName(player);
    return cloud / id / "saves" / SocialManager::SavedGameName(id);
}

int ClearedCount(const Install& install) {
    int n = 0;
    for (int e = 1; e <= 10; ++e)
        for (int s = 1; s <= 10; ++s) n += install.IsCleared(e, s);
    return n;
}

// A fresh install's view of the cloud: what a new computer would read.
int ClearsAFreshInstallReads(const std::filesystem::path& cloud) {
    Install fresh(cloud, "Ann");
    EXPECT_TRUE(fresh.FullRead());
    return ClearedCount(fresh);
}

std::vector<std::filesystem::path> FilesNamed(const std::filesystem::path& folder, std::string_view part) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
}

// Install A with the first ten stages cleared and committed.
struct TenClearsInTheCloud {
    TenClearsInTheCloud() {
        Install a(cloud(), "Ann");
        EXPECT_TRUE(a.FullRead());
        for (int s = 1; s <= 10; ++s) a.Clear(1, s);
        a.mainData->DataSave();
        a.Step(1.0f);
    }
    std::filesystem::path cloud() const { return shared.path / "cloud"; }
    fixtures::TempFolder shared;
};

}  // namespace

// --- commits only after a read has answered ---------------------------------------

TEST(CloudProgress, SavesBeforeTheFirstReadHasAnsweredNeverCommit) {
    struct Row {
        const char* name;
        bool isReadFixedAfterTheFirstTry;  // the second read (the stage-start save's) answers
    };
    for (const Row row : {Row{"reads keep failing", false}, Row{"the second read answers", true}}) {
        SCOPED_TRACE(row.name);
        TenClearsInTheCloud a;
        ASSERT_EQ(ClearsAFreshInstallReads(a.cloud()), 10);

        // A new install B signs in while reads fail: the loading scene goes on from the local file.
        Install b(a.cloud(), "Ann");
        b.games->SetFaults(Faults("read_fails"));
        ASSERT_TRUE(b.FullRead());
        EXPECT_EQ(ClearedCount(b), 0);
        if (row.isReadFixedAfterTheFirstTry) b.games->SetFaults({});
        // The stage-start save turns into a read; the quit save follows before it answers.
        b.mainData->DataSave();
        b.Step(1.0f / 60);
        b.mainData->DataSave();
        b.Step(2.0f);
        b.mainData->FinishSaving();

        EXPECT_EQ(ClearsAFreshInstallReads(a.cloud()), 10);
        EXPECT_EQ(ClearedCount(b), row.isReadFixedAfterTheFirstTry ? 10 : 0);
    }
}

// --- a commit keeps what another install committed ---------------------------------

TEST(CloudProgress, ACommitKeepsTheClearsAnotherInstallCommittedAfterThisOneRead) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann");
    Install b(shared.path / "cloud", "Ann");
    ASSERT_TRUE(a.FullRead());
    ASSERT_TRUE(b.FullRead());
    // A clears 1-1 and commits; B read before that, clears 2-2 and commits later.
    a.Clear(1, 1);
    a.mainData->DataSave();
    a.Step(1.0f);
    b.Clear(2, 2);
    b.now += std::chrono::hours(1);
    b.mainData->DataSave();
    b.Step(1.0f);

    Install c(shared.path / "cloud", "Ann");
    ASSERT_TRUE(c.FullRead());
    EXPECT_TRUE(c.IsCleared(1, 1));
    EXPECT_TRUE(c.IsCleared(2, 2));
    // B's own next start has both too.
    b.Restart();
    ASSERT_TRUE(b.FullRead());
    EXPECT_TRUE(b.IsCleared(1, 1));
    EXPECT_TRUE(b.IsCleared(2, 2));
}

// The hint stock at a commit: this install's own count, unless the newest
// version is news from another install, when the larger of the two stands
// (the read's rule). Spent hints must reach the cloud.
TEST(CloudProgress, ACommitSendsTheHintsSpentAndTakesTheLargerCountOnlyFromNews) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann");
    ASSERT_TRUE(a.FullRead());
    a.mainData->restHintNum = 5;
    a.mainData->DataSave();
    a.Step(1.0f);
    a.mainData->restHintNum = 4;  // one spent
    a.mainData->DataSave();
    a.Step(1.0f);
    {
        Install fresh(shared.path / "cloud", "Ann");
        ASSERT_TRUE(fresh.FullRead());
        EXPECT_EQ(fresh.mainData->restHintNum, 4);
    }
    // Another install raised the stock to 9 since A's read: news, the larger stands.
    Install b(shared.path / "cloud", "Ann");
    ASSERT_TRUE(b.FullRead());
    b.mainData->restHintNum = 9;
    b.mainData->DataSave();
    b.Step(1.0f);
    a.mainData->restHintNum = 3;
    a.mainData->DataSave();
    a.Step(1.0f);
    Install fresh(shared.path / "cloud", "Ann");
    ASSERT_TRUE(fresh.FullRead());
    EXPECT_EQ(fresh.mainData->restHintNum, 9);
}

// --- versions that cannot be used ---------------------------------------------------

TEST(CloudProgress, AnUnusableNewestVersionIsKeptAsideAndTheNextCommitGoesAboveIt) {
    struct Row {
        const char* name;
        std::function<std::string(const std::string& whole)> spoil;  // from A's whole version file
    };
    const std::vector<Row> rows = {
        {"a body that is not a cloud copy",
         [](const std::string&) {
             CloudFolder::Version v;
             v.game.revision = 40;
             v.game.playedTimeMs = 86'000'000;
             v.writer = "bbbbbbbbbbbbbbbb";
             const std::string junk = "not a cloud copy at all";
             v.game.data.assign(junk.begin(), junk.end());
             return CloudFolder::Encode(v);
         }},
        {"one byte of the body flipped",
         [](const std::string& whole) {
             std::string text = whole;
             text[text.size() - 40] ^= 0x01;
             return text;
         }},
        {"one byte of the header flipped",
         [](const std::string& whole) {
             std::string text = whole;
             text[3] ^= 0x20;
             return text;
         }},
        {"a revision one below the largest number",
         [](const std::string& whole) {
             auto v = CloudFolder::Decode(whole);
             v->game.revision = std::numeric_limits<std::int64_t>::max() - 1;
             v->writer = "bbbbbbbbbbbbbbbb";
             return CloudFolder::Encode(*v);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TenClearsInTheCloud a;
        const auto folder = SavesFolder(a.cloud());
        const auto files = FilesNamed(folder, ".save");
        ASSERT_EQ(files.size(), 1u);
        std::ifstream in(files[0], std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The spoilt version is another install's, and the newest.
        std::ofstream(folder / "bbbbbbbbbbbbbbbb.save", std::ios::binary) << row.spoil(whole);

        // A new install reads A's progress, keeps the bad file aside and commits above it.
        Install b(a.cloud(), "Ann");
        ASSERT_TRUE(b.FullRead());
        EXPECT_EQ(ClearedCount(b), 10);
        EXPECT_EQ(FilesNamed(folder, "bbbbbbbbbbbbbbbb.save.broken-").size(), 1u);
        b.Clear(3, 3);
        b.mainData->DataSave();
        b.Step(1.0f);
        EXPECT_EQ(b.Count("Save Complete"), 1);
        EXPECT_EQ(ClearsAFreshInstallReads(a.cloud()), 11);
        auto open = CloudFolder(b.Engine().GetLog(), a.cloud())
                        .Open(b.PlayerId(), SocialManager::SavedGameName(b.PlayerId()), kRule);
        ASSERT_TRUE(open);
        EXPECT_LE(open->revision, CloudFolder::kMaxRevision);
    }
}

TEST(CloudProgress, ASavesFolderThatCannotBeListedIsAFailedReadAndNothingIsCommitted) {
    TenClearsInTheCloud a;
    const auto folder = SavesFolder(a.cloud());
    // Something that is not a folder where the saves are: listing fails for
    // every user (a folder of mode 0333 fails alike, but not for root).
    const auto kept = folder.string() + ".kept";
    std::filesystem::rename(folder, kept);
    std::ofstream(folder) << "in the way";

    Install b(a.cloud(), "Ann");
    ASSERT_TRUE(b.FullRead());
    EXPECT_FALSE(b.social->HasReadCloud());
    EXPECT_EQ(b.Count("Data is null"), 0);
    EXPECT_GE(b.Count("Fail to Load"), 1);

    std::filesystem::remove(folder);
    std::filesystem::rename(kept, folder);
    EXPECT_EQ(FilesNamed(folder, ".save").size(), 1u);
    EXPECT_EQ(ClearsAFreshInstallReads(a.cloud()), 10);
}

TEST(CloudProgress, ACommitThatWouldNotReadBackIsNoSuccess) {
    fixtures::TempFolder folder;
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    CloudFolder cloud(log, folder.path);
    auto base = cloud.Open("p1", "p1_DATA", kRule);
    ASSERT_TRUE(base);
    // Larger than any open reads: written, but no one could ever open it.
    std::vector<std::uint8_t> huge(platform::Storage::kMaxFileBytes + 1, 'x');
    EXPECT_FALSE(cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *base, 1, "", huge, 1));
    // On top of the last revision there is none to write.
    platform::GamesService::SavedGame last = *base;
    last.revision = CloudFolder::kMaxRevision;
    EXPECT_FALSE(cloud.Commit("p1", "aaaaaaaaaaaaaaaa", last, 1, "", {'a'}, 1));
    last.revision = CloudFolder::kMaxRevision - 1;
    auto top = cloud.Commit("p1", "aaaaaaaaaaaaaaaa", last, 1, "", {'a'}, 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(cloud.Open("p1", "p1_DATA", kRule)->revision, CloudFolder::kMaxRevision);
}

// --- the install's id and the folders' temporaries -----------------------------------

TEST(CloudProgress, AnInstallIdThatCannotBeKeptHoldsForTheRunAndIsReportedOnce) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann");
    // Something in the way of install.txt: it can be neither read nor written.
    std::filesystem::create_directories(a.world.folder.path / "games" / "install.txt");
    ASSERT_TRUE(a.FullRead());
    for (int i = 1; i <= 3; ++i) {
        a.Clear(1, i);
        a.mainData->DataSave();
        a.Step(1.0f);
    }
    EXPECT_EQ(a.Count("Save Complete"), 3);
    EXPECT_EQ(a.CloudFiles().size(), 1u);
    int said = 0;
    for (const auto& line : a.Lines())
        said += line.find("install's id could not be kept") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST(CloudProgress, InterruptedWritesTemporariesAreRemovedFromEveryFolderTheGameWrites) {
    fixtures::TempFolder shared;
    const auto cloud = shared.path / "cloud";
    Install a(cloud, "Ann");
    ASSERT_TRUE(a.FullRead());
    a.mainData->DataSave();
    a.Step(1.0f);
    const std::string install = a.games->Accounts().InstallId();
    const auto saves = SavesFolder(cloud);
    const auto achievements = cloud / a.PlayerId() / "achievements";
    const auto games = a.world.folder.path / "games";
    std::filesystem::create_directories(achievements);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    struct Row {
        std::filesystem::path file;
        bool isOld;
        bool isRemoved;
    };
    const std::vector<Row> rows = {
        {saves / ("." + install + ".save.tmp-a1b2c3"), false, true},     // this install's own
        {saves / ".bbbbbbbbbbbbbbbb.save.tmp-d4e5f6", true, true},       // another's, long dead
        {saves / ".cccccccccccccccc.save.tmp-g7h8i9", false, false},     // another's, maybe writing now
        {achievements / ".achievement_1.txt.tmp-j1k2l3", true, true},    // anyone's, long dead
        {achievements / ".achievement_2.txt.tmp-m4n5o6", false, false},  // anyone's, maybe writing now
        {games / ".accounts.txt.tmp-p7q8r9", false, true},               // this machine's own folder
    };
    for (const Row& row : rows) {
        std::ofstream(row.file) << "cut short";
        if (row.isOld) std::filesystem::last_write_time(row.file, old);
    }
    // The next run opens, commits, unlocks and signs in.
    a.Restart();
    ASSERT_TRUE(a.FullRead());
    a.mainData->DataSave();
    bool isUnlocked = false;
    a.social->UnlockAchievement("achievement_3", [&](bool ok) { isUnlocked = ok; });
    a.Step(1.0f);
    ASSERT_TRUE(isUnlocked);
    ASSERT_TRUE(a.games->Accounts().SignIn({platform::LocalAccounts::IdForName("Ann"), "Ann"}));
    for (const Row& row : rows) EXPECT_EQ(!std::filesystem::exists(row.file), row.isRemoved) << row.file;
}

// --- the write behind the frame ---------------------------------------------------------

TEST(CloudProgress, FramesGoOnWhileTheCommitIsOnTheDiskAndItAnswersAfterwards) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann", 2u);
    ASSERT_TRUE(a.FullRead());
    platform::testing::Gate gate;
    a.games->Cloud().SetWriteHook([&gate](platform::Storage::WriteStep step) {
        if (step == platform::Storage::WriteStep::Open) gate.Pass();
        return false;
    });
    a.Clear(1, 1);
    a.mainData->DataSave();
    // The commit reaches the disk on a worker and is held there: frames still run.
    auto isHeld = [&gate] {
        std::lock_guard lock(gate.mutex);
        return gate.isReached;
    };
    while (!isHeld()) a.Step();
    a.Step(0.5f);
    EXPECT_TRUE(a.social->IsOnSaving());
    EXPECT_EQ(a.Count("Save Complete"), 0);
    gate.Open();
    while (a.social->IsOnSaving()) a.Step();
    EXPECT_EQ(a.Count("Save Complete"), 1);
    EXPECT_EQ(ClearsAFreshInstallReads(shared.path / "cloud"), 1);
}
