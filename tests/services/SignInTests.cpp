#include <gtest/gtest.h>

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

struct GamesWorld {
    fixtures::TempFolder folder;
    Harness harness;
    std::shared_ptr<LocalGamesService> games;
    std::vector<std::optional<bool>> answers;

    GamesWorld() {
        harness.GetEngine().GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        Make();
    }
    void Make() {
        LocalGamesService::Options options;
        options.accountsFolder = folder.path / "games";
        options.cloudFolder = folder.path / "cloud";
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
    void SignIn() {
        games->Authenticate([this](bool ok) { answers.push_back(ok); });
        harness.AdvanceFrames(2);
    }
    platform::SignInScreen* Screen() {
        return dynamic_cast<platform::SignInScreen*>(ServiceHost::Get(harness.GetEngine()).Top());
    }
    // A point of the 640-wide screen layout (top-left origin) as a tap.
    void TapUnits(float x, float y) { harness.Tap({x, 960 - y}); }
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
    w.Key(platform::EditKey::Backspace);
    w.Type("ee");
    EXPECT_EQ(w.Screen()->Name(), "Ann Lee");
    for (int i = 0; i < 4; ++i) w.Key(platform::EditKey::Backspace);
    EXPECT_EQ(w.Screen()->Name(), "Ann");
    w.Key(platform::EditKey::Enter);
    w.harness.AdvanceSeconds(0.2f);
    ASSERT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(w.answers[0], true);
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("Ann"));
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("  ann "));
    EXPECT_FALSE(w.harness.GetInput().IsCaptured());

    // The next run signs in without the screen; after a sign-out it asks again.
    w.Make();
    w.SignIn();
    EXPECT_EQ(w.Screen(), nullptr);
    w.harness.AdvanceSeconds(0.2f);
    EXPECT_EQ(w.answers.back(), true);
    EXPECT_EQ(w.games->PlayerId(), LocalAccounts::IdForName("Ann"));
    w.games->SignOut();
    EXPECT_FALSE(w.games->IsAuthenticated());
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

TEST_P(SignInCancel, CancelIsAFailedSignIn) {
    GamesWorld w;
    w.SignIn();
    ASSERT_NE(w.Screen(), nullptr);
    if (GetParam().how == 1) {
        w.harness.PressBack();
    } else {
        if (GetParam().how == 2) {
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
    accounts.SignOut();
    w.SignIn();
    ASSERT_NE(w.Screen(), nullptr);
    // The card is centred: 120 + 40 (label) + 64 (one account) + 40 + 60 + 36 + 60 + 28 high.
    const float top = (960 - 448) / 2.0f;
    w.TapUnits(320, top + 160 + 27);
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
    EXPECT_EQ(w.answers, (std::vector<std::optional<bool>>{false}));
}

TEST(LocalSignIn, NamesAreCleanedOfControlCharactersAndCutToTwentyFourCharacters) {
    EXPECT_EQ(LocalAccounts::CleanName("  An\tn\n "), "Ann");
    EXPECT_EQ(LocalAccounts::CleanName(std::string(30, 'x')), std::string(24, 'x'));
    // Twenty-four characters of three bytes each stay whole.
    std::string hangul;
    for (int i = 0; i < 30; ++i) hangul += "한";
    EXPECT_EQ(LocalAccounts::CleanName(hangul).size(), 24u * 3);
    EXPECT_NE(LocalAccounts::IdForName("Ann"), LocalAccounts::IdForName("Anne"));
}

TEST(LocalAchievements, ScreenListsEveryAchievementAndWhichAreUnlocked) {
    GamesWorld w;
    platform::Log log;
    LocalAccounts(log, w.folder.path / "games").SignIn({LocalAccounts::IdForName("Ann"), "Ann"});
    w.Make();
    w.SignIn();
    w.harness.AdvanceSeconds(0.2f);
    w.games->ReportProgress("ach3", 100.0, nullptr);
    w.harness.AdvanceSeconds(0.2f);
    w.games->ShowAchievementsUI();
    auto* screen = dynamic_cast<platform::AchievementsScreen*>(ServiceHost::Get(w.harness.GetEngine()).Top());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Rows().size(), 14u);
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
    m->currentLanguage = Language::Korean;
    EXPECT_EQ(ServiceTexts::Achievements(*m, GPGSIds::Keys())[1].title, "에피소드 1 해결");
}
