/*
 * Checks what SocialManager answers, logs, merges and writes when the games service works, fails
 * or stays silent. A test usually prepares a cloud folder, sometimes with a copy from another
 * install, builds an Install on it, switches faults on and then steps time before it looks at
 * callbacks, log lines and cloud files. The order of calls matters: a sign-in comes before a read,
 * and a successful read sets mbLoadSuccess, without which a save turns into a read. The last tests
 * cover a manager that is destroyed while waiting, and achievements.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ServiceFixture.h"
#include "data/Encryption.h"
#include "platform/services/CloudFolder.h"

using namespace services_test;
using platform::GamesService;

namespace {

// Installs given the same Path share one cloud, and the folder lives as long as this object, so it
// is declared before them in each test.
struct TempCloud {
    fixtures::TempFolder folder;
    std::filesystem::path Path() const { return folder.path / "cloud"; }
};

// A cloud copy with one stage cleared, as another install would have sent it.
std::string CloudCopyWith(int episode, int stage, int hints = 3) {
    fixtures::SaveText t = fixtures::SaveText::Default();
    t.dataAttributes = "rest_hint_num=\"" + std::to_string(hints) + "\"";
    // Episode and stage count from 1. CloudCopyWith(1, 2) puts "FTFFFFFFFF" into episodes[0]. The
    // stage must be from 1 to 10, since the index is not checked and 0 would wrap round to a huge
    // one.
    std::string clears(10, 'F');
    clears[std::size_t(stage - 1)] = 'T';
    t.episodes[std::size_t(episode - 1)] =
        fixtures::SaveText::Episode("show_script=\"False\" all_clear=\"False\" update=\"True\"", clears);
    // Encrypted here, because SaveToCloud passes on the text it is given and a read expects the
    // encrypted form.
    return fixtures::TestCipher().EncryptData(t.Text());
}

// Writes a saved game for `player` as another install would.
void WriteCloud(const std::filesystem::path& cloud, const std::string& player, const std::string& text,
                std::int64_t playedMs = 1000) {
    platform::Log log;
    platform::CloudFolder folder(log, cloud);
    const std::string id = platform::LocalAccounts::IdForName(player);
    auto base =
        folder.Open(id, SocialManager::SavedGameName(id), GamesService::ConflictResolution::LongestPlaytime);
    // A fatal assertion leaves this function but not the test that called it, so the test goes on
    // after a failure here.
    ASSERT_TRUE(base);
    // The fixed writer id gives this copy a file of its own, so it counts as one more file beside
    // the install's own in CloudFiles.
    ASSERT_TRUE(folder.Commit(id, "0000000000000001", *base, playedMs, "by another install",
                              std::vector<std::uint8_t>(text.begin(), text.end()), 1));
}

}  // namespace

// --- the failure table, one row a case -------------------------------------------

struct ReadRow {
    const char* name;
    const char* faults;
    bool isSignedIn;
    bool isCloudWritten;     // the cloud holds a copy with stage 1-2 cleared
    bool expectLoadSuccess;  // the load callback's answer
    bool expectMerged;       // stage 1-2 cleared afterwards
    const char* expectLine;  // the failure's log line ("" for none)
    const char* absentLine;  // a line that must not appear
};

void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << row.name;
}

class FullReadRows : public ::testing::TestWithParam<ReadRow> {};

TEST_P(FullReadRows, ReadAnswersAndLogsAsTheTableSays) {
    const ReadRow& row = GetParam();
    TempCloud cloud;
    if (row.isCloudWritten) WriteCloud(cloud.Path(), "Ann", CloudCopyWith(1, 2));
    Install install(cloud.Path(), row.isSignedIn ? "Ann" : "");
    install.games->SetFaults(Faults(row.faults));
    // Clears what building the install logged, so the counts below cover the sign-in and the read
    // alone.
    install.ClearLines();

    std::vector<bool> answers;
    bool isAuthed = false;
    install.mainData->isGoogleLogin = true;
    install.social->AuthenticateUser([&](bool ok) { isAuthed = ok; });
    install.Step(0.5f);
    // A read is tried only after a sign-in. In the SignInFailed row the other branch runs, and the
    // absent line "Try to load data" shows that no read was started.
    if (isAuthed) {
        install.social->LoadFromCloud([&](bool ok) { answers.push_back(ok); });
        install.Step(1.0f);
        // A failed read must answer too, and once, or whoever waits for the callback would wait
        // forever.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], row.expectLoadSuccess);
        EXPECT_EQ(install.social->mbLoadSuccess, row.expectLoadSuccess);
        EXPECT_FALSE(install.social->IsOnLoading());
    } else {
        EXPECT_FALSE(row.expectLoadSuccess);
    }
    EXPECT_EQ(install.IsCleared(1, 2), row.expectMerged);
    // Tests the first character, which is the terminating zero for "", so a row without a line
    // skips the check.
    if (*row.expectLine) {
        EXPECT_EQ(install.Count(row.expectLine), 1) << row.expectLine;
    }
    if (*row.absentLine) {
        EXPECT_EQ(install.Count(row.absentLine), 0) << row.absentLine;
    }
}

// An empty saved game is a successful read with nothing to merge: the answer is true and "Fail to
// Load" must not appear. The three failing reads log the same line, so the log does not tell them
// apart.
INSTANTIATE_TEST_SUITE_P(
    Rows, FullReadRows,
    ::testing::Values(
        ReadRow{"SignInFailed", "sign_in_fails", true, true, false, false, "Google Auth Failed",
                "Try to load data"},
        ReadRow{"OpenFailed", "open_fails", true, true, false, false, "Fail to Load", ""},
        ReadRow{"ReadFailed", "read_fails", true, true, false, false, "Fail to Load", ""},
        ReadRow{"NoInternetAtRead", "no_internet", true, true, false, false, "Fail to Load", ""},
        ReadRow{"EmptySavedGame", "", true, false, true, false, "Data is null", "Fail to Load"},
        ReadRow{"CloudCopyMerged", "", true, true, true, true, "Try to load data", "Fail to Load"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SocialManagerRead, NotSignedInAtAReadFailsWithOnlyTheTryLine) {
    TempCloud cloud;
    Install install(cloud.Path(), "");
    install.ClearLines();
    std::vector<bool> answers;
    install.social->LoadFromCloud([&](bool ok) { answers.push_back(ok); });
    install.Step(0.5f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(install.social->mbLoadSuccess);
    EXPECT_FALSE(install.social->IsOnLoading());
    // Compares the whole log, so an added "Fail to Load" line would break it; the rows above only
    // count single lines.
    EXPECT_EQ(install.Lines(), std::vector<std::string>{"Try to load data"});
}

TEST(SocialManagerRead, SignInFailureReadsTheLocalFileAndTheLoadingSceneGoesOn) {
    TempCloud cloud;
    WriteCloud(cloud.Path(), "Ann", CloudCopyWith(1, 2));
    Install install(cloud.Path(), "Ann");
    install.games->SetFaults(Faults("sign_in_fails"));
    // FullRead succeeds although the sign-in failed, because loading goes on with the local file.
    EXPECT_TRUE(install.FullRead());
    EXPECT_TRUE(install.mainData->isLoadComplete);
    // Stage 1-2 is cleared in the cloud copy alone, so its absence here shows that the cloud was
    // not read.
    EXPECT_FALSE(install.IsCleared(1, 2));
    EXPECT_EQ(install.Count("Google Auth Failed"), 1);
}

TEST(SocialManagerRead, NoAnswerIsAttemptedAgainEveryFiveSeconds) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    bool isAuthed = false;
    install.social->AuthenticateUser([&](bool ok) { isAuthed = ok; });
    install.Step(0.5f);
    ASSERT_TRUE(isAuthed);
    // Set after the sign-in has answered, so that it is the read that gets no answer.
    install.games->SetFaults(Faults("no_answer"));
    install.ClearLines();
    int answers = 0;
    install.social->LoadFromCloud([&](bool) { ++answers; });
    // Attempts start at 0, 5, 10 and 15 seconds. The clock stands at 4.9 after this step (one
    // attempt), then at 5.1 (two) and at 15.1 (four).
    install.Step(4.9f);
    EXPECT_EQ(install.Count("Try to load data"), 1);
    install.Step(0.2f);
    EXPECT_EQ(install.Count("Try to load data"), 2);
    install.Step(10.0f);
    EXPECT_EQ(install.Count("Try to load data"), 4);
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(install.social->IsOnLoading());

    // The service comes back: the next attempt answers and the retries stop.
    install.games->SetFaults({});
    install.Step(5.3f);  // the attempt at 20 s: opened and read 0.1 s apart
    // Five attempts were made by now, but the caller hears once: attempts without an answer do not
    // call back.
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(install.social->IsOnLoading());
    const int attempts = install.Count("Try to load data");
    // Goes from 20.4 to 31.4 seconds, past 25 and 30, where two more attempts would have started
    // if the timer were still running.
    install.Step(11.0f);
    EXPECT_EQ(install.Count("Try to load data"), attempts);
}

TEST(SocialManagerRead, RetryTimerRunsOnRealTimeNotTheGameTimeScale) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    install.social->AuthenticateUser(nullptr);
    install.Step(0.5f);
    install.games->SetFaults(Faults("no_answer"));
    install.ClearLines();
    // With the scale at zero game time stands still, so the second attempt at 5 seconds can only
    // come from a timer on real time.
    install.Engine().GetTime().timeScale = 0;
    install.social->LoadFromCloud(nullptr);
    install.Step(5.2f);
    EXPECT_EQ(install.Count("Try to load data"), 2);
}

TEST(SocialManagerRead, RetriedReadAnsweredTwiceMergesTwiceAndCallsBackOnce) {
    TempCloud cloud;
    WriteCloud(cloud.Path(), "Ann", CloudCopyWith(1, 2));
    // Each answer takes 6 s, longer than the retry: the first two attempts both answer.
    Install install(cloud.Path(), "Ann", 6.0f);
    install.social->AuthenticateUser(nullptr);
    install.Step(6.5f);
    ASSERT_TRUE(install.social->IsAuthenticated());

    int callbacks = 0;
    // Counting from this call, an attempt needs an open and a read of 6 seconds each. Attempt 1
    // ends at 12 seconds and attempt 2, started at 5, ends at 17. The steps below stop at 12.2 and
    // 17.2, just after each.
    install.social->LoadFromCloud([&](bool ok) {
        ++callbacks;
        EXPECT_TRUE(ok);
    });
    install.Step(12.2f);  // attempt 1's read answered (open at 6 s, read at 12 s)
    ASSERT_TRUE(install.IsCleared(1, 2));
    EXPECT_EQ(callbacks, 1);
    // Undo the first merge in the game state: the second answer must apply it again.
    install.mainData->episodeDatas[0].stages[1].isClear = false;
    install.Step(5.0f);  // attempt 2 (started at 5 s) answers at 17 s
    EXPECT_TRUE(install.IsCleared(1, 2));
    // The first answer used up the callback; the second one still merges but has nobody left to
    // tell.
    EXPECT_EQ(callbacks, 1);
}

// --- saves --------------------------------------------------------------------

struct SaveRow {
    const char* name;
    const char* faults;
    bool isSignedInAtSave;
    bool expectCallback;  // the optional callback's answer
    bool expectWritten;   // a version of this install's lands in the cloud
    const char* expectLine;
};

void PrintTo(const SaveRow& row, std::ostream* os) {
    *os << row.name;
}

class SaveRows : public ::testing::TestWithParam<SaveRow> {};

TEST_P(SaveRows, SaveAnswersAndLogsAsTheTableSays) {
    const SaveRow& row = GetParam();
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    // A save is only sent after a successful read, so the read must work before the row's fault is
    // switched on.
    ASSERT_TRUE(install.FullRead());
    ASSERT_TRUE(install.social->mbLoadSuccess);
    // Signing out after the read makes the save, and not the read, meet the missing sign-in.
    if (!row.isSignedInAtSave) install.games->SignOut();
    install.games->SetFaults(Faults(row.faults));
    install.ClearLines();

    std::vector<bool> answers;
    install.social->SaveToCloud(CloudCopyWith(2, 3), [&](bool ok) { answers.push_back(ok); });
    install.Step(1.0f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], row.expectCallback);
    EXPECT_FALSE(install.social->IsOnSaving());
    // Nothing else has written to this cloud, so one file is the install's own version, and a
    // failed open or commit must leave none.
    EXPECT_EQ(install.CloudFiles().size(), row.expectWritten ? 1u : 0u);
    if (*row.expectLine) {
        EXPECT_EQ(install.Count(row.expectLine), 1) << row.expectLine;
    }
    // Goes by the row's name, so renaming that row would silently drop this check that nothing
    // else is logged.
    if (std::string(row.name) == "NotSignedIn") {
        EXPECT_EQ(install.Lines(), std::vector<std::string>{"Try to save data"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SaveRows,
    ::testing::Values(SaveRow{"Written", "", true, true, true, "Save Complete"},
                      SaveRow{"NotSignedIn", "", false, false, false, "Try to save data"},
                      SaveRow{"OpenFailed", "open_fails", true, false, false, "Fail to Save"},
                      SaveRow{"CommitFailed", "commit_fails", true, false, false, "Fail to Save"}),
    [](const auto& row) { return std::string(row.param.name); });

// "No internet" comes from the device's reachability, which the row above
// cannot set through the service: this test does.
TEST(SocialManagerSave, NoInternetAtASaveSendsNothingAndTellsFalse) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    ASSERT_TRUE(install.FullRead());
    // Replaced after the full read, so sign-in and read have already worked and the save alone
    // meets the lost connection.
    install.social->isInternetReachable = [] { return false; };
    install.ClearLines();
    std::vector<bool> answers;
    install.social->SaveToCloud(CloudCopyWith(2, 3), [&](bool ok) { answers.push_back(ok); });
    install.Step(1.0f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(install.CloudFiles().empty());
    // Not even "Try to save data" appears, unlike when nobody is signed in: reachability is
    // checked before the save logs its attempt.
    EXPECT_TRUE(install.Lines().empty());
}

TEST(SocialManagerSave, SaveBeforeAnyCloudReadReadsAndMergesInstead) {
    TempCloud cloud;
    WriteCloud(cloud.Path(), "Ann", CloudCopyWith(1, 2));
    Install install(cloud.Path(), "Ann");
    install.social->AuthenticateUser(nullptr);
    install.Step(0.5f);
    ASSERT_TRUE(install.social->IsAuthenticated());
    // This test signs in without reading, the state in which a save must not be sent: writing now
    // could cover progress that this install has not seen yet.
    ASSERT_FALSE(install.social->mbLoadSuccess);
    // FullRead is not used here, so the test sets these two flags itself before it saves.
    install.mainData->isGoogleLogin = true;
    install.mainData->isLoadComplete = true;
    install.Clear(3, 3);

    // DataSave returns true although the cloud part becomes a read and sends nothing.
    ASSERT_TRUE(install.mainData->DataSave());
    install.Step(1.0f);
    // Nothing of this install was written; the cloud's progress came in.
    EXPECT_EQ(install.CloudFiles().size(), 1u);
    // 1-2 came from the cloud and 3-3 was cleared here, so the read adds to the game state and
    // does not replace it.
    EXPECT_TRUE(install.IsCleared(1, 2));
    EXPECT_TRUE(install.IsCleared(3, 3));
    EXPECT_TRUE(install.social->mbLoadSuccess);
    EXPECT_EQ(install.Count("Try to save data"), 0);

    // Now a save is sent, with both.
    ASSERT_TRUE(install.mainData->DataSave());
    install.Step(1.0f);
    // The other install's file and this install's first one: a save writes beside the other
    // version and not over it.
    EXPECT_EQ(install.CloudFiles().size(), 2u);
    EXPECT_EQ(install.Count("Save Complete"), 1);
}

TEST(SocialManagerSave, FirstTimePlayersEmptySavedGameUsesTheLocalCopyThenSaves) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    install.Clear(1, 1);
    install.mainData->DataSave();  // the local file has 1-1 (nobody signed in yet: no cloud)
    install.Clear(1, 1);
    ASSERT_TRUE(install.FullRead());
    EXPECT_EQ(install.Count("Data is null"), 1);
    // An empty saved game counts as read, and this is what lets a first-time player's save go out
    // below.
    EXPECT_TRUE(install.social->mbLoadSuccess);
    EXPECT_TRUE(install.IsCleared(1, 1));
    install.mainData->DataSave();
    install.Step(1.0f);
    ASSERT_EQ(install.CloudFiles().size(), 1u);
    EXPECT_EQ(install.Count("Save Complete"), 1);
}

TEST(SocialManagerSave, EachWriteCarriesTheUtcTimeOfDayAndASavedAtDescription) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    ASSERT_TRUE(install.FullRead());
    install.now = Utc(20400, 23, 50);
    install.social->SaveToCloud("copy", nullptr);
    install.Step(1.0f);
    platform::Log log;
    auto game = platform::CloudFolder(log, cloud.Path())
                    .Open(install.PlayerId(), SocialManager::SavedGameName(install.PlayerId()),
                          GamesService::ConflictResolution::LongestPlaytime);
    ASSERT_TRUE(game);
    // 23:50 is 1,430 minutes, or 85,800,000 ms. The day is not part of the value, so the same hour
    // on another day gives the same played time.
    EXPECT_EQ(game->playedTimeMs, (23 * 60 + 50) * 60 * 1000LL);
    EXPECT_TRUE(game->description.starts_with("Saved at ")) << game->description;
    EXPECT_NE(game->description.find("23:50"), std::string::npos) << game->description;
    // The bytes arrive exactly as passed in, so encrypting them is up to the caller.
    EXPECT_EQ(std::string(game->data.begin(), game->data.end()), "copy");
}

TEST(SocialManagerSave, CallbackOfAWriteIsToldWhenTheNextOneStartsFirst) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    ASSERT_TRUE(install.FullRead());
    std::vector<std::string> told;
    install.social->SaveToCloud("one",
                                [&](bool ok) { told.push_back(std::string("one ") + (ok ? "1" : "0")); });
    install.social->SaveToCloud("two",
                                [&](bool ok) { told.push_back(std::string("two ") + (ok ? "1" : "0")); });
    // No time has been stepped yet, so the first callback ran inside the second SaveToCloud call.
    // It is told true there, without waiting for the service's answer.
    EXPECT_EQ(told, std::vector<std::string>{"one 1"});
    install.Step(1.0f);
    // Each callback is told once: the first does not hear again when the writes finish.
    EXPECT_EQ(told, (std::vector<std::string>{"one 1", "two 1"}));
}

TEST(SocialManagerLifetime, AnswersToAWrapperThatIsGoneAreDropped) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    ASSERT_TRUE(install.FullRead());
    bool isTold = false;
    install.social->LoadFromCloud([&](bool) { isTold = true; });
    // No time has passed since the read began, so its answer is still to come when the node is
    // destroyed. The step that follows gives it time to arrive.
    install.Engine().Destroy(&install.mainData->GetNode());
    install.Step(1.0f);
    EXPECT_FALSE(isTold);
}

// --- achievements -------------------------------------------------------------

TEST(SocialManagerAchievements, UnlockPersistsWithItsFirstTimeAcrossRunsAndInstalls) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    ASSERT_TRUE(install.FullRead());
    install.now = Utc(20500, 10, 0);
    std::vector<bool> answers;
    install.social->UnlockAchievement("CgkIcLUchLX9RtEAIQ", [&](bool ok) { answers.push_back(ok); });
    install.Step(0.5f);
    // The same achievement again a day later. The time stored for it must stay that of the first
    // unlock.
    install.now = Utc(20501, 10, 0);
    install.social->UnlockAchievement("CgkIcLUchLX9RtEAIQ", nullptr);
    install.Step(0.5f);
    EXPECT_EQ(answers, std::vector<bool>{true});

    Install other(cloud.Path(), "Ann");
    auto unlocked = other.games->Cloud().Unlocked(platform::LocalAccounts::IdForName("Ann"));
    // Two unlocks of one id leave one entry. The other install finds it without signing in,
    // because Unlocked takes the player's id and reads the shared folder.
    ASSERT_EQ(unlocked.size(), 1u);
    // The stored time is counted from the epoch in milliseconds, unlike a save's played time,
    // which holds the time of day alone.
    EXPECT_EQ(
        unlocked["CgkIcLUchLX9RtEAIQ"],
        std::chrono::duration_cast<std::chrono::milliseconds>(Utc(20500, 10, 0).time_since_epoch()).count());
}

TEST(SocialManagerAchievements, UnlockIsPassedOnWithoutASignInAndTheServiceSaysNo) {
    TempCloud cloud;
    Install install(cloud.Path(), "");
    std::vector<bool> answers;
    install.social->UnlockAchievement("CgkIcLUchLX9RtEAIQ", [&](bool ok) { answers.push_back(ok); });
    install.Step(0.5f);
    // The manager does not stop the call itself. The refusal reaches the callback as false, so a
    // caller always hears back in this case.
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST(SocialManagerAchievements, ShowAchievementsOpensTheScreenOnlyWhenSignedIn) {
    TempCloud cloud;
    Install install(cloud.Path(), "Ann");
    install.social->ShowAchievements();
    EXPECT_EQ(platform::ServiceHost::Get(install.Engine()).ScreenCount(), 0u);
    // The full read includes the sign-in, and that is what makes the same call open a screen the
    // second time.
    ASSERT_TRUE(install.FullRead());
    install.social->ShowAchievements();
    EXPECT_EQ(platform::ServiceHost::Get(install.Engine()).ScreenCount(), 1u);
}
