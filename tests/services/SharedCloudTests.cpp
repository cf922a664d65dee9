/*
 * Checks how installs that share one saved-game folder see each other's progress, and which
 * version a reader gets when writes collide, break off or are damaged. Some tests drive whole
 * Install objects through clear, save, restart and read against one cloud path; others call
 * CloudFolder directly or put version files in place by hand. In both, a writer opens a version
 * first and commits on top of it, so two writes race exactly when both started from the same
 * opened version. The last test kills a forked writer again and again and reads what it left
 * behind.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <limits>

#include "ServiceFixture.h"
#include "data/GameShape.h"
#include "platform/services/CloudFolder.h"

using namespace services_test;
using platform::CloudFolder;
using platform::GamesService;

namespace {

// Played time here is the UTC time of day in milliseconds, so it falls back at midnight: 22:30
// gives 81,000,000 and 00:05 the next day gives 300,000.
std::int64_t TimeOfDay(Clock::time_point t) {
    return SocialManager::UtcTimeOfDayMs(t);
}

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Every stage cleared in an install, for "never moves backwards" checks.
std::vector<std::pair<int, int>> Cleared(const Install& install) {
    std::vector<std::pair<int, int>> out;
    // Episodes run outside and stages inside, so the pairs come out in ascending order, which
    // Includes depends on.
    for (int e = 1; e <= game::kEpisodeCount; ++e)
        for (int s = 1; s <= game::kStageCount; ++s)
            if (install.IsCleared(e, s)) out.push_back({e, s});
    return out;
}

// std::includes needs both lists sorted in the same order. Equal lists pass, and an empty earlier
// list passes against anything; a pair found in earlier but not in later fails.
bool Includes(const std::vector<std::pair<int, int>>& later,
              const std::vector<std::pair<int, int>>& earlier) {
    return std::includes(later.begin(), later.end(), earlier.begin(), earlier.end());
}

// p1's saved game with one whole version, "whole", by install aaaaaaaaaaaaaaaa.
struct OneWholeVersion {
    OneWholeVersion() {
        log.SetSink([](platform::LogLevel, std::string_view) {});
        auto base = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
        // This is EXPECT and not ASSERT because a fatal gtest assertion returns from its function,
        // which a constructor does not allow. Being the first commit, it gets revision 1.
        EXPECT_TRUE(cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *base, 5, "", Bytes("whole"), 1));
    }
    // The file name is the writer's id, so a file put here looks like a second install's version
    // beside the first. An ofstream creates the file but no directories, so the saved game's
    // folder must exist already.
    std::filesystem::path OtherInstallFile() const {
        return folder.path / "p1" / "saves" / "p1_DATA" / "bbbbbbbbbbbbbbbb.save";
    }
    // The order of these members matters: cloud is built from log and folder.path, so both must be
    // declared before it, and it is destroyed before them.
    fixtures::TempFolder folder;
    platform::Log log;
    CloudFolder cloud{log, folder.path};
};

}  // namespace

TEST(SharedCloud, ProgressOnEachInstallReachesTheOtherAndNeverMovesBackwards) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann");
    Install b(shared.path / "cloud", "Ann");
    ASSERT_TRUE(a.FullRead());
    ASSERT_TRUE(b.FullRead());
    EXPECT_EQ(a.PlayerId(), b.PlayerId());

    std::vector<std::pair<int, int>> seenA, seenB;
    // Compares each install with its own last look and then replaces that look, so a stage lost at
    // one step shows at the next call. The two installs are not compared with each other, since
    // one may lag behind until it reads again.
    auto check = [&] {
        auto nowA = Cleared(a), nowB = Cleared(b);
        EXPECT_TRUE(Includes(nowA, seenA));
        EXPECT_TRUE(Includes(nowB, seenB));
        seenA = nowA;
        seenB = nowB;
    };

    // A clears 1-1 and saves; B starts again and finds it.
    a.Clear(1, 1);
    a.mainData->DataSave();
    a.Step(1.0f);
    check();
    // B's first read came before A's save, so it needs a new read to find 1-1.
    b.Restart();
    ASSERT_TRUE(b.FullRead());
    EXPECT_TRUE(b.IsCleared(1, 1));
    check();

    // B clears 1-2 and saves; A starts again and has both.
    b.Clear(1, 2);
    b.now += std::chrono::minutes(5);
    b.mainData->DataSave();
    b.Step(1.0f);
    check();
    a.Restart();
    ASSERT_TRUE(a.FullRead());
    EXPECT_TRUE(a.IsCleared(1, 1));
    EXPECT_TRUE(a.IsCleared(1, 2));
    check();

    // A saves a state that lacks nothing; B's later read keeps what it had.
    a.Clear(2, 1);
    a.now += std::chrono::minutes(10);
    a.mainData->DataSave();
    a.Step(1.0f);
    b.Restart();
    ASSERT_TRUE(b.FullRead());
    check();
    // An exact comparison also rules out stages that neither install cleared, which Includes would
    // let through.
    EXPECT_EQ(Cleared(b), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}}));
}

// Both installs use the same path and differ in the player's name alone. A's save is finished
// before B reads, so there is progress in the folder that B could have picked up by mistake.
TEST(SharedCloud, DifferentPlayersInOneFolderShareNothing) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann");
    Install b(shared.path / "cloud", "Ben");
    ASSERT_TRUE(a.FullRead());
    a.Clear(1, 1);
    a.mainData->DataSave();
    a.Step(1.0f);
    ASSERT_TRUE(b.FullRead());
    EXPECT_FALSE(b.IsCleared(1, 1));
    EXPECT_NE(a.PlayerId(), b.PlayerId());
}

// --- the conflict rule ----------------------------------------------------------

struct ConflictRow {
    // Also becomes part of the gtest test name, so it must be unique among the rows and hold
    // nothing but letters, digits and underscores.
    const char* name;
    Clock::time_point first, second;  // the two racing writers' clocks
    const char* winner;
};

// gtest finds this overload through the argument's type. Without it, a failing row would be shown
// as raw bytes.
void PrintTo(const ConflictRow& row, std::ostream* os) {
    *os << row.name;
}

class ConflictRule : public ::testing::TestWithParam<ConflictRow> {};

TEST_P(ConflictRule, RacingWritersResolveToTheLongestPlayedTime) {
    const ConflictRow& row = GetParam();
    fixtures::TempFolder folder;
    platform::Log log;
    CloudFolder cloud(log, folder.path);
    auto base = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    ASSERT_TRUE(base);
    // Both opened the same version, then both committed.
    ASSERT_TRUE(
        cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *base, TimeOfDay(row.first), "first", Bytes("first"), 1));
    ASSERT_TRUE(
        cloud.Commit("p1", "bbbbbbbbbbbbbbbb", *base, TimeOfDay(row.second), "second", Bytes("second"), 2));
    // Each version's data is its own label, so the text read back tells which writer won.
    auto open = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    ASSERT_TRUE(open);
    EXPECT_EQ(std::string(open->data.begin(), open->data.end()), row.winner);
}

// The rule compares times of day and not dates or commit order. In the second row 18:00
// (64,800,000 ms) beats 8:00 (28,800,000 ms) although it was committed first; in the third 22:30
// (81,000,000 ms) beats 00:05 of the next day (300,000 ms).
INSTANTIATE_TEST_SUITE_P(Rows, ConflictRule,
                         ::testing::Values(ConflictRow{"LaterInTheDayWins", Utc(20000, 9, 0),
                                                       Utc(20000, 15, 0), "second"},
                                           ConflictRow{"EarlierWriterLaterInTheDayWins", Utc(20000, 18, 0),
                                                       Utc(20000, 8, 0), "first"},
                                           ConflictRow{"JustAfterMidnightLosesToTheEveningBefore",
                                                       Utc(20000, 22, 30), Utc(20001, 0, 5), "first"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(SharedCloud, ASaveOnTopOfTheLatestVersionWinsWhateverItsPlayedTime) {
    fixtures::TempFolder folder;
    platform::Log log;
    CloudFolder cloud(log, folder.path);
    auto base = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    auto evening =
        cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *base, TimeOfDay(Utc(20000, 23, 0)), "", Bytes("evening"), 1);
    ASSERT_TRUE(evening);
    // The other install read the evening's version before writing: no race.
    auto seen = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    // Committing on seen makes this version a successor, so its 300,000 ms beat the evening's
    // 82,800,000. Committed on base instead, it would be a race and the evening would win, as in
    // the midnight row above.
    ASSERT_TRUE(
        cloud.Commit("p1", "bbbbbbbbbbbbbbbb", *seen, TimeOfDay(Utc(20001, 0, 5)), "", Bytes("morning"), 2));
    auto open = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    EXPECT_EQ(std::string(open->data.begin(), open->data.end()), "morning");
    // The first commit has revision 1 and one made on top of it has 2.
    EXPECT_EQ(open->revision, 2);
}

// The conflict rule picks the version read (its hint stock stands); the
// losing commit's clears are kept all the same (before, they were hidden
// from every reader until that install committed again).
TEST(SharedCloud, TwoInstallsSavingAtOnceKeepTheEveningWriteOverTheOneAfterMidnight) {
    fixtures::TempFolder shared;
    Install a(shared.path / "cloud", "Ann");
    Install b(shared.path / "cloud", "Ann");
    ASSERT_TRUE(a.FullRead());
    ASSERT_TRUE(b.FullRead());
    // The clocks are set after both reads and before the saves. 23:55 is 86,100,000 ms into its
    // day and 00:05 is 300,000, so A's version is the one picked.
    a.now = Utc(20000, 23, 55);
    b.now = Utc(20001, 0, 5);
    a.Clear(4, 4);
    b.Clear(5, 5);
    // The hint stock is not merged as clears are, so different values show which version was
    // chosen.
    a.mainData->restHintNum = 7;
    b.mainData->restHintNum = 4;
    // Both open the same version before either commit lands.
    a.mainData->DataSave();
    b.mainData->DataSave();
    // The installs take turns so that their writes move along together. Running A to the end first
    // could let B open A's finished version, and then nothing would race.
    for (int i = 0; i < 60; ++i) {
        a.Step();
        b.Step();
    }
    // A third install that has cleared and saved nothing, so whatever it shows came out of the
    // cloud.
    Install c(shared.path / "cloud", "Ann");
    ASSERT_TRUE(c.FullRead());
    EXPECT_TRUE(c.IsCleared(4, 4));
    EXPECT_TRUE(c.IsCleared(5, 5));
    EXPECT_EQ(c.mainData->restHintNum, 7);  // the evening's version won
}

TEST(SharedCloud, AVersionThatIsNotWholeIsSkippedNotRead) {
    OneWholeVersion whole;
    CloudFolder& cloud = whole.cloud;
    CloudFolder::Version cut;
    // Revision 9 is above the whole version's 1, so the cut file is passed over for being
    // incomplete and not for being older.
    cut.game.revision = 9;
    cut.game.data = Bytes("0123456789");
    cut.writer = "bbbbbbbbbbbbbbbb";
    std::string text = CloudFolder::Encode(cut);
    text.resize(text.size() - 3);  // a copy tool stopped short
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before Open looks.
    std::ofstream(whole.OtherInstallFile(), std::ios::binary) << text;
    auto open = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    EXPECT_EQ(std::string(open->data.begin(), open->data.end()), "whole");
}

TEST(SharedCloud, AVersionAtTheLastRevisionIsSkippedSoTheNextWriteFollowsAWholeOne) {
    OneWholeVersion whole;
    CloudFolder& cloud = whole.cloud;
    CloudFolder::Version last;
    // A commit takes its base's revision plus one, and this value has no successor: adding one
    // would overflow a signed integer.
    last.game.revision = std::numeric_limits<std::int64_t>::max();
    last.game.data = Bytes("hostile");
    last.writer = "bbbbbbbbbbbbbbbb";
    // Encode writes such a revision and Decode refuses it. This pins the rule by itself before the
    // same bytes are tried through the folder.
    EXPECT_FALSE(CloudFolder::Decode(CloudFolder::Encode(last)).has_value());
    std::ofstream(whole.OtherInstallFile(), std::ios::binary) << CloudFolder::Encode(last);
    auto open = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
    ASSERT_TRUE(open);
    EXPECT_EQ(std::string(open->data.begin(), open->data.end()), "whole");
    // Before, this commit computed the last revision plus one.
    auto next = cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *open, 6, "", Bytes("next"), 2);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->revision, 2);
}

TEST(SharedCloud, NamesThatWouldLeaveTheFolderAreRefused) {
    fixtures::TempFolder folder;
    platform::Log log;
    CloudFolder cloud(log, folder.path);
    // Each name breaks the rule in its own way: a step up, a separator, a leading dot, no
    // characters, a space. Open and Unlock must refuse them too, not IsSafeName alone.
    for (const char* name : {"../x", "a/b", ".hidden", "", "x y"}) {
        EXPECT_FALSE(CloudFolder::IsSafeName(name)) << name;
        EXPECT_FALSE(cloud.Open("p1", name, GamesService::ConflictResolution::LongestPlaytime)) << name;
        EXPECT_FALSE(cloud.Unlock(name, "a", 1)) << name;
    }
}

// A writer killed at any moment leaves the old version or the new one, whole.
TEST(SharedCloud, AProcessKilledWhileWritingLeavesAWholeSavedGame) {
    fixtures::TempFolder folder;
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    // The number sets both the fill letter and the tail, so payload(1) and payload(27) are both
    // 'b' throughout but end in "1" and "27". The size gives a kill the chance to land inside a
    // write.
    const auto payload = [](int n) { return std::string(200000, char('a' + n % 26)) + std::to_string(n); };
    {
        // A whole version is stored before any child starts, so a child killed before its first
        // commit still leaves something to read, with revision 1 or more.
        CloudFolder cloud(log, folder.path);
        auto base = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
        ASSERT_TRUE(cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *base, 0, "", Bytes(payload(0)), 0));
    }
    // The kill comes after 3 ms in round 0 and 7 ms later in each following round, up to 52 ms, so
    // it meets the writer at different points.
    for (int round = 0; round < 8; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            platform::Log quiet;
            quiet.SetSink([](platform::LogLevel, std::string_view) {});
            CloudFolder cloud(quiet, folder.path);
            for (int n = 1;; ++n) {
                auto base = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
                // _exit ends the child without running the parent's gtest teardown a second time.
                // It is also a normal exit, so WIFSIGNALED is false in the parent and the failed
                // open fails the test.
                if (!base) ::_exit(3);
                cloud.Commit("p1", "aaaaaaaaaaaaaaaa", *base, n, "", Bytes(payload(n)), n);
            }
        }
        ::usleep(useconds_t(3000 + round * 7000));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure that it has stopped writing before the parent
        // reads.
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        CloudFolder cloud(log, folder.path);
        auto open = cloud.Open("p1", "p1_DATA", GamesService::ConflictResolution::LongestPlaytime);
        ASSERT_TRUE(open);
        ASSERT_GE(open->revision, 1);
        const std::string data(open->data.begin(), open->data.end());
        // Each commit stores its n as the played time, so the payload can be rebuilt from it. The
        // match proves that the time and the data come from the same commit.
        EXPECT_EQ(data, payload(int(open->playedTimeMs))) << "round " << round;
    }
}
