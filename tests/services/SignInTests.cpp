/*
 * Runs the local games service as a player meets it: text, edit keys and taps go in through a
 * Harness, frames advance, and the tests read the answers and the screen on top. GamesWorld keeps
 * the accounts in a temporary folder, so calling Make again puts a new service over the same files
 * and plays the part of the next run. Further tests call LocalAccounts directly to pin which names
 * are kept and which stored accounts are read back. The last ones cover the achievements screen
 * and its translated titles.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/DataFixtures.h"
#include "harness/Harness.h"
#include "platform/services/AchievementsScreen.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/ServiceHost.h"
#include "platform/services/SignInScreen.h"
#include "services/GPGSIds.h"
#include "services/ServiceTexts.h"

using platform::LocalAccounts;
using platform::LocalGamesService;
using platform::ServiceHost;

namespace {

// The harness is declared before games, so the world lets go of the service before the engine it
// was created with is destroyed.
struct GamesWorld {
    fixtures::TempFolder folder;
    Harness harness;
    std::shared_ptr<LocalGamesService> games;
    // One entry for each call of the sign-in callback, so the size shows that it was answered once
    // and not twice. Entries stay when Make replaces the service.
    std::vector<std::optional<bool>> answers;

    GamesWorld() {
        harness.GetEngine().GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        Make();
    }
    // Replaces the service but keeps the folder and the engine: what was stored on disk carries
    // over, and what the old object held in memory does not.
    void Make() {
        LocalGamesService::Options options;
        options.accountsFolder = folder.path / "games";
        options.cloudFolder = folder.path / "cloud";
        // Tests advance 0.2 seconds before they look at an answer, which leaves room for this
        // delay. Raising it means raising those waits.
        options.latencySeconds = 0.1f;
        options.achievements = [] {
            std::vector<LocalGamesService::Achievement> out;
            for (int i = 0; i < 14; ++i)
                out.push_back({"ach" + std::to_string(i), "title " + std::to_string(i), ""});
            return out;
        };
        games = LocalGamesService::Create(harness.GetEngine(), options);
        games->Activate({true, false, false});
    }
    // The two frames give the screen time to open. The answer is left for the test to wait for, so
    // a test can act on the screen in between.
    void SignIn() {
        games->Authenticate([this](bool ok) { answers.push_back(ok); });
        harness.AdvanceFrames(2);
    }
    // The cast gives null for a screen of another kind as well, so null means that no sign-in
    // screen is on top, not that no screen is open.
    platform::SignInScreen* Screen() {
        return dynamic_cast<platform::SignInScreen*>(ServiceHost::Get(harness.GetEngine()).Top());
    }
    // A point of the 640-wide screen layout (top-left origin) as a tap.
    void TapUnits(float x, float y) { harness.Tap({x, 960 - y}); }
    // The text goes in as one chunk and is taken up by the frame that follows, so a test that
    // wants single keystrokes calls this once for each character.
    void Type(const std::string& text) {
        harness.GetInput().QueueText(text);
        harness.AdvanceFrames(1);
    }
    void Key(platform::EditKey key) {
        harness.GetInput().QueueEditKey(key);
        harness.AdvanceFrames(1);
    }
};

}  // namespace

TEST(LocalSignIn, TypedNameSignsInWithAStableIdKeptAcrossRuns) {
    GamesWorld w;
    w.SignIn();
    ASSERT_NE(w.Screen(), nullptr);
    EXPECT_TRUE(w.harness.GetInput().IsCaptured());
    // A keyboard sends one character at a time: spaces between words stay.
    for (const char* c : {"A", "n", "n", " ", "L", "x"}) w.Type(c);
    // Takes the x back out, so that "ee" then completes "Ann Lee".
    w.Key(platform::EditKey::Backspace);
    w.Type("ee");
    EXPECT_EQ(w.Screen()->Name(), "Ann Lee");
    // One character for each press: the three of "Lee" and then the space, which leaves "Ann".
    for (int i = 0; i < 4; ++i) w.Key(platform::EditKey::Backspace);
    EXPECT_EQ(w.Screen()->Name(), "Ann");
    w.Key(platform::EditKey::Enter);
    w.harness.AdvanceSeconds(0.2f);
    ASSERT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(w.answers[0], true);
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("Ann"));
    // The id ignores case and outer spaces, so a player who types the name a little differently is
    // still the same player.
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("  ann "));
    EXPECT_FALSE(w.harness.GetInput().IsCaptured());

    // The next run signs in without the screen; after a sign-out it asks again.
    w.Make();
    w.SignIn();
    EXPECT_EQ(w.Screen(), nullptr);
    w.harness.AdvanceSeconds(0.2f);
    // Looks at the last entry, because the first run's answer is still in the list.
    EXPECT_EQ(w.answers.back(), true);
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("Ann"));
    w.games->SignOut();
    EXPECT_FALSE(w.games->IsAuthenticated());
    // The sign-out is remembered on disk: a new service over the same folder has nobody signed in
    // and shows the screen.
    w.Make();
    w.SignIn();
    EXPECT_NE(w.Screen(), nullptr);
}

struct CancelRow {
    const char* name;
    int how;  // 0: Cancel button, 1: back key, 2: confirm with an empty name then Cancel
};

void PrintTo(const CancelRow& row, std::ostream* os) {
    *os << row.name;
}

class SignInCancel : public ::testing::TestWithParam<CancelRow> {};

// Each way out must end the same: one answer, false, nobody signed in and no screen left open.
TEST_P(SignInCancel, CancelIsAFailedSignIn) {
    GamesWorld w;
    w.SignIn();
    ASSERT_NE(w.Screen(), nullptr);
    if (GetParam().how == 1) {
        w.harness.PressBack();
    } else {
        // Ways 0 and 2 both finish with the tap. With no accounts the card is 344 high, so its top
        // is at (960 - 344) / 2 = 308 and the tap lands at 308 + 256 + 30 = 594 from the top,
        // which TapUnits turns into 366 from the bottom.
        if (GetParam().how == 2) {
            // Spaces alone clean down to an empty name, so Enter keeps the screen open and gives
            // no answer; the single answer counted below is the cancel's.
            w.Type("   ");
            w.Key(platform::EditKey::Enter);
            EXPECT_NE(w.Screen(), nullptr);  // nothing to sign in with
        }
        // Cancel: the left button under the name field (no accounts yet).
        w.TapUnits(187, (960 - 344) / 2.0f + 256 + 30);
    }
    w.harness.AdvanceSeconds(0.2f);
    ASSERT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(w.answers[0], false);
    EXPECT_FALSE(w.games->IsAuthenticated());
    EXPECT_EQ(ServiceHost::Get(w.harness.GetEngine()).ScreenCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, SignInCancel,
                         ::testing::Values(CancelRow{"CancelButton", 0}, CancelRow{"BackKey", 1},
                                           CancelRow{"EmptyNameThenCancel", 2}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(LocalSignIn, PickingAnAccountAlreadyOnThisMachineSignsInAsIt) {
    GamesWorld w;
    platform::Log log;
    LocalAccounts accounts(log, w.folder.path / "games");
    accounts.SignIn({LocalAccounts::IdForName("Ben"), "Ben"});
    // Signing out keeps Ben in the list of accounts but leaves nobody signed in. Without it the
    // service would sign Ben in by itself and show no screen.
    accounts.SignOut();
    w.SignIn();
    ASSERT_NE(w.Screen(), nullptr);
    // The card is centred: 120 + 40 (label) + 64 (one account) + 40 + 60 + 36 + 60 + 28 high.
    const float top = (960 - 448) / 2.0f;
    // The top is at 256 and the account's row starts 160 below it, after the 120 and the label's
    // 40. The tap at 443 is 27 into that 64-high row.
    w.TapUnits(320, top + 160 + 27);
    // Picking an account fills in the name; the sign-in itself still takes Enter.
    EXPECT_EQ(w.Screen()->Name(), "Ben");
    w.Key(platform::EditKey::Enter);
    w.harness.AdvanceSeconds(0.2f);
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("Ben"));
}

TEST(LocalSignIn, InjectedSignInFailureAnswersFalseWithoutAScreen) {
    GamesWorld w;
    w.games->SetFaults(platform::ServiceFaults::Parse("sign_in_fails"));
    w.SignIn();
    EXPECT_EQ(w.Screen(), nullptr);
    w.harness.AdvanceSeconds(0.2f);
    // Comparing the whole list checks the number of answers along with the value.
    EXPECT_EQ(w.answers, (std::vector<std::optional<bool>>{false}));
}

TEST(LocalSignIn, NamesAreCleanedOfControlCharactersAndCutToTwentyFourCharacters) {
    // Outer spaces are trimmed, and a control character inside the name is dropped without leaving
    // a gap.
    EXPECT_EQ(LocalAccounts::CleanName("  An\tn\n "), "Ann");
    EXPECT_EQ(LocalAccounts::CleanName(std::string(30, 'x')), std::string(24, 'x'));
    // Twenty-four characters of three bytes each stay whole.
    std::string hangul;
    for (int i = 0; i < 30; ++i) hangul += "한";
    // 24 characters of three bytes make 72 bytes. A cap counted in bytes would have stopped after
    // eight characters.
    EXPECT_EQ(LocalAccounts::CleanName(hangul).size(), 24u * 3);
    EXPECT_NE(LocalAccounts::IdForName("Ann"), LocalAccounts::IdForName("Anne"));
}

// The cap counts code points of valid UTF-8; bytes that are not valid UTF-8
// never reach a kept name (they drew as boxes over the achievements screen).
TEST(LocalSignIn, NamesAreValidUtf8CountedInCodePoints) {
    struct Row {
        const char* name;
        std::string typed;
        std::string kept;    // CleanName
        bool isTypedValid;   // AppendNameText's answer
        bool isKeptAsTyped;  // NameProblem is empty for the typed text
    };
    std::string hangul30, hangul24;
    for (int i = 0; i < 30; ++i) hangul30 += "\xED\x95\x9C";
    for (int i = 0; i < 24; ++i) hangul24 += "\xED\x95\x9C";
    // The last two columns differ where text is valid UTF-8 but still cannot be kept as typed:
    // thirty syllables are too long, and the C1 character is a control character. The split
    // literals are needed because a hex escape takes in every hex digit that follows, so a "B"
    // written straight after \xAF would become part of the escape.
    const std::vector<Row> rows = {
        {"plain", "Ann", "Ann", true, true},
        {"a lead byte then 100,000 continuation bytes", "a" + std::string(100000, '\x80'), "a", false, false},
        {"thirty Hangul syllables", hangul30, hangul24, true, false},
        {"a cut sequence", "Ann\xE2\x82", "Ann", false, false},
        {"an overlong slash",
         "A\xC0\xAF"
         "B",
         "AB", false, false},
        {"a UTF-16 surrogate",
         "A\xED\xA0\x80"
         "B",
         "AB", false, false},
        {"a C1 control character",
         "A\xC2\x85"
         "B",
         "AB", true, false},
        {"accents and emoji", "Zo\xC3\xAB \xF0\x9F\x94\x8D", "Zo\xC3\xAB \xF0\x9F\x94\x8D", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LocalAccounts::CleanName(row.typed), row.kept);
        std::string typing;
        // The answer is about valid encoding alone, so the thirty syllables give true although the
        // name gets cut.
        EXPECT_EQ(LocalAccounts::AppendNameText(typing, row.typed), row.isTypedValid);
        EXPECT_EQ(LocalAccounts::NameProblem(row.typed).empty(), row.isKeptAsTyped)
            << LocalAccounts::NameProblem(row.typed);
        // A cleaned name must itself pass the check, or a name the game had made acceptable could
        // be refused later.
        EXPECT_TRUE(LocalAccounts::NameProblem(LocalAccounts::CleanName(row.typed)).empty());
    }
    EXPECT_NE(LocalAccounts::NameProblem("a\x80").find("not valid UTF-8"), std::string::npos);
}

TEST(LocalSignIn, AccountsThatAreNotValidNamesAreRefusedAndSkipped) {
    fixtures::TempFolder folder;
    platform::Log log;
    // Capturing starts before the refused sign-in, so its log line is among those searched at the
    // end.
    log.StartCapture();
    LocalAccounts accounts(log, folder.path / "games");
    const std::string bad = "a" + std::string(1000, '\x80');
    EXPECT_FALSE(accounts.SignIn({LocalAccounts::IdForName(bad), bad}));
    EXPECT_TRUE(accounts.SignIn({LocalAccounts::IdForName("Ann"), "Ann"}));
    // A hand-edited accounts file: a line in the game's own form stays, the others go.
    std::ofstream(folder.path / "games" / "accounts.txt")
        << LocalAccounts::IdForName("Ann") << "\tAnn\n"
        << LocalAccounts::IdForName(bad) << "\t" << bad << "\n"
        << "p0000000000000000\tBen\n"
        << "no tab here\n";
    // Gives the parser a Windows line ending as well: the \r must not end up in Ann's name. The
    // bad name's line is the one counted as skipped.
    int skipped = 0;
    const auto parsed = LocalAccounts::ParseAccounts(
        LocalAccounts::IdForName("Ann") + "\tAnn\r\n" + LocalAccounts::IdForName(bad) + "\t" + bad + "\n",
        &skipped);
    EXPECT_EQ(parsed, (std::vector<LocalAccounts::Account>{{LocalAccounts::IdForName("Ann"), "Ann"}}));
    EXPECT_EQ(skipped, 1);
    // Ben's line is dropped because its id is not the one made from that name, and the last line
    // because it has no tab between id and name.
    EXPECT_EQ(accounts.Accounts(),
              (std::vector<LocalAccounts::Account>{{LocalAccounts::IdForName("Ann"), "Ann"}}));
    bool isSaid = false;
    for (auto& [level, message] : log.StopCapture())
        isSaid = isSaid || message.find("cannot be kept: it is not valid UTF-8") != std::string::npos;
    EXPECT_TRUE(isSaid);
}

TEST(LocalAchievements, ScreenListsEveryAchievementAndWhichAreUnlocked) {
    GamesWorld w;
    platform::Log log;
    // Ann is signed in on disk before Make, so the new service finds her there and no name has to
    // be typed.
    LocalAccounts(log, w.folder.path / "games").SignIn({LocalAccounts::IdForName("Ann"), "Ann"});
    w.Make();
    w.SignIn();
    w.harness.AdvanceSeconds(0.2f);
    bool isAnswered = false;
    w.games->ReportProgress("ach3", 100.0, [&](bool) { isAnswered = true; });
    // The unlock is written behind the frames: its answer comes once it is on the disk.
    while (!isAnswered) w.harness.AdvanceFrames(1);
    w.games->ShowAchievementsUI();
    auto* screen = dynamic_cast<platform::AchievementsScreen*>(ServiceHost::Get(w.harness.GetEngine()).Top());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Rows().size(), 14u);
    // The rows keep the order in which the achievements were supplied, so ach3 is row 3 and the
    // other thirteen must stay locked.
    for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(screen->Rows()[i].isUnlocked, i == 3) << i;
    w.harness.PressBack();
    w.harness.AdvanceFrames(2);
    EXPECT_EQ(ServiceHost::Get(w.harness.GetEngine()).ScreenCount(), 0u);
}

TEST(LocalAchievements, TitlesComeInThePlayersLanguage) {
    fixtures::World world;
    MainData* m = world.Create(Language::German);
    auto list = ServiceTexts::Achievements(*m, GPGSIds::Keys());
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(list[0].title, "Episode 1 begonnen");
    EXPECT_EQ(list[13].title, "Episode 7 gelöst");
    // The titles are looked up at each call, so changing the language is enough and the world need
    // not be built again.
    m->currentLanguage = Language::Korean;
    EXPECT_EQ(ServiceTexts::Achievements(*m, GPGSIds::Keys())[1].title, "에피소드 1 해결");
}
