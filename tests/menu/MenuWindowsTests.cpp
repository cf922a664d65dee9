/*
 * Drives the option, language and review windows and the menu tutorials on the real stage select
 * scene, by clicks, back presses and direct calls. SetUp fills the fixture's settings and boots
 * the game state; a test then adjusts that state, calls Enter to load the scene, lets time pass
 * with the harness and reads the components. Since the game state outlives the scene, several
 * tests enter twice to see what is kept. What reached the save is checked by changing a flag in
 * memory and reading the file back over it. A few tests need no scene and check only the fixed
 * texts and the address rule of the review prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameShape.h"
#include "menu/MenuFixture.h"
#include "menu/SS_Language.h"
#include "menu/SS_Option.h"
#include "menu/SS_Review.h"
#include "menu/SS_Tutorial.h"
#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "windows/BackKeyControl.h"
#include "windows/UiLabel.h"

namespace {

using menutest::MenuFixture;
using platform::Node;

// A games service whose sign-in the test sets; signing out is heard.
struct MenuSocial : fixtures::FakeSocial {
    // Counted, not just flagged, so a test can tell one call from two.
    int signOuts = 0;
    int achievementScreens = 0;
    void SignOut() override {
        ++signOuts;
        isSignedIn = false;
    }
    void ShowAchievements() override { ++achievementScreens; }
};

// Visits the node itself first, then its children, hidden nodes included; a caller that wants only
// visible ones must filter.
void EachNode(Node* node, const std::function<void(Node*)>& fn) {
    fn(node);
    for (const auto& child : node->Children()) EachNode(child.get(), fn);
}

class MenuWindows : public MenuFixture {
protected:
    // Boot hands makeSocial and storePage to the game state's setup, so both must be set before it
    // is called.
    void SetUp() override {
        makeSocial = [this](Node& node) {
            social = node.AddComponent<MenuSocial>();
            return social;
        };
        storePage = "https://play.example.com/store/apps/details?id=second.look";
        Boot();
        // A scene with a single named node: finding "LoadingScene" is how the tests see that the
        // menu has been left.
        harness->RegisterScene(game::scenes::kLoading,
                               [](platform::Engine& e) { e.CreateNode("LoadingScene"); });
    }

    // These helpers search the current scene on each call, so they stay right after another Enter.
    // A pointer kept from one of them belongs to the scene it was found in and must be fetched
    // again after a load.
    SS_Option* Option() { return harness->FindComponent<SS_Option>("SS_Option"); }
    SS_Language* LanguageWindow() { return harness->FindComponent<SS_Language>("SS_Language"); }
    SS_Tutorial* RealTutorial() { return harness->FindComponent<SS_Tutorial>("SS_Tutorial"); }
    SS_Review* Review() { return harness->FindComponent<SS_Review>("SS_Review"); }
    BackKeyControl* BackKey() { return harness->FindComponent<BackKeyControl>("BackKeyControl"); }
    platform::Button* ButtonOf(const char* name) { return harness->FindComponent<platform::Button>(name); }
    platform::Image* ImageOf(const char* name) { return harness->FindComponent<platform::Image>(name); }

    // Enters the menu after its fade in, and opens the options fully.
    void OpenOptions() {
        harness->AdvanceSeconds(SS_Option::kFadeInDelay + SS_Option::kFadeInSeconds);
        // A failed ASSERT leaves only this helper, not the test that called it: the failure is
        // recorded and the test runs on.
        ASSERT_TRUE(harness->ClickButton("OptionButton"));
        harness->AdvanceSeconds(0.6f);
        ASSERT_TRUE(Option()->isLoadComplete);
    }
    // Goes through the option window, because the Language button is in it. Both windows are open
    // afterwards.
    void OpenLanguages() {
        OpenOptions();
        ASSERT_TRUE(harness->ClickButton("Language"));
        harness->AdvanceSeconds(0.6f);
        ASSERT_TRUE(LanguageWindow()->isLoadComplete);
    }
    // The save file as a new run would read it, into the game state.
    void ReadSaveBack() { ASSERT_TRUE(mainData->UserDataLoad(mainData->LocalFileText(), false)); }

    // Filled when makeSocial is called, and null in a fixture that clears makeSocial before Boot.
    MenuSocial* social = nullptr;
};

// --- the option window ----------------------------------------------------------

TEST_F(MenuWindows, OpeningAgainWhileOpeningOrOpenChangesNothing) {
    Enter();
    OpenOptions();
    SS_Option* option = Option();
    const float openY = option->window->GetRectTransform()->AnchoredPosition().y;
    // The open position depends on the canvas height: for a canvas 960 high it is -285 - 480 =
    // -765.
    EXPECT_FLOAT_EQ(openY, -285.0f - platform::Canvas::Find(harness->GetEngine())->Size().y * 0.5f);
    option->Open();
    harness->AdvanceFrames(2);
    EXPECT_TRUE(option->isLoadComplete);
    EXPECT_FLOAT_EQ(option->window->GetRectTransform()->AnchoredPosition().y, openY);
    // A second entry for the same window would make the back key need two presses to get past it.
    EXPECT_EQ(BackKey()->listWindows.size(), 1u);

    // And while it is still dropping: the drop is not restarted.
    Enter();
    harness->AdvanceSeconds(2.0f);
    Option()->Open();
    harness->AdvanceSeconds(0.3f);
    Option()->Open();
    // The window has now had 0.55 seconds since the first Open but only 0.25 since the second. A
    // drop restarted by the second call would not be complete yet.
    harness->AdvanceSeconds(0.25f);
    EXPECT_TRUE(Option()->isLoadComplete);
    EXPECT_EQ(BackKey()->listWindows.size(), 1u);
}

// The windows in listWindows close in the reverse of their opening order, one for each press. The
// 0.4 seconds after a press let the closing animation end before the state is read.
TEST_F(MenuWindows, BackKeyClosesTheLanguageWindowFirstThenTheOptions) {
    Enter();
    OpenLanguages();
    ASSERT_EQ(BackKey()->listWindows.size(), 2u);
    harness->PressBack();
    harness->AdvanceSeconds(0.4f);
    EXPECT_FALSE(LanguageWindow()->isOpen);
    EXPECT_TRUE(Option()->isLoadComplete);
    harness->PressBack();
    harness->AdvanceSeconds(0.4f);
    EXPECT_FALSE(Option()->isOpen);
    EXPECT_TRUE(BackKey()->listWindows.empty());
    EXPECT_FALSE(BackKey()->isShowEndWindow) << "closing the last window does not ask to quit";
}

TEST_F(MenuWindows, TheCurrentLanguageButtonIsTintedAndNotInteractable) {
    // Set after Boot and before Enter, so the window is built with Korean as the current language.
    mainData->currentLanguage = Language::Korean;
    Enter();
    OpenLanguages();
    for (int i = 0; i < kLanguageCount; ++i) {
        const std::string name = "Lang_" + std::string(kLanguageSuffixes[std::size_t(i)]);
        const bool isCurrent = Language(i) == Language::Korean;
        Node* button = harness->Find(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->GetComponent<platform::Button>()->interactable, !isCurrent) << name;
        // One index serves the suffix, the Language value and the entry in lgbs, so the three must
        // keep the same order.
        const platform::Color look = LanguageWindow()->lgbs[std::size_t(i)].look->color;
        EXPECT_EQ(look, isCurrent ? SS_Language::kCurrentTint : platform::Color::White()) << name;
    }
    // A tap on it does nothing.
    harness->ClickButton("Lang_kr");
    harness->AdvanceFrames(2);
    // A language choice closes this window, so its being still open shows that the tap was
    // ignored.
    EXPECT_TRUE(LanguageWindow()->isLoadComplete);
}

TEST_F(MenuWindows, ChoosingALanguageClosesTheWindowAndRetextsTheSceneInTheSameFrame) {
    Enter();
    OpenLanguages();
    // The window is still closing after this click; the checks up to the next time step need no
    // further frame.
    harness->ClickButton("Lang_de");
    // ClickButton's release frame has run: every keyed label already reads German.
    EXPECT_EQ(mainData->currentLanguage, Language::German);
    int labels = 0;
    EachNode(&platform::Canvas::Find(harness->GetEngine())->GetNode(), [&](Node* n) {
        auto* label = n->GetComponent<UiLabel>();
        // Labels in closed windows are skipped: only what the player can see must have changed
        // already.
        if (!label || !n->IsActiveInHierarchy()) return;
        ++labels;
        EXPECT_EQ(n->GetComponent<platform::Text>()->text,
                  mainData->uiTexts.Get(label->key, Language::German))
            << n->Name();
    });
    // Keeps the walk from passing without having compared anything.
    EXPECT_GE(labels, 7);  // the option window's title and five rows, the quit message
    // The tint and the lock move along with the choice: German is now the locked one and English
    // can be tapped.
    EXPECT_FALSE(ButtonOf("Lang_de")->interactable);
    EXPECT_TRUE(ButtonOf("Lang_en")->interactable);
    EXPECT_EQ(LanguageWindow()->lgbs[std::size_t(Language::English)].look->color, platform::Color::White());
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(LanguageWindow()->isOpen);
    EXPECT_TRUE(Option()->isLoadComplete);
}

TEST_F(MenuWindows, SigningOutTurnsTheAchievementsOffAtOnce) {
    mainData->isGoogleLogin = true;
    Enter();
    // Two separate states are at work: isGoogleLogin is the player's saved choice, isSignedIn is
    // what the games service reports. Both are set here so that the window opens in its signed-in
    // look.
    social->isSignedIn = true;
    OpenOptions();
    ASSERT_TRUE(ButtonOf("Achievement")->interactable);
    ASSERT_TRUE(harness->ClickButton("Achievement"));
    EXPECT_EQ(social->achievementScreens, 1);

    // The same button signs out or in, depending on the state it finds.
    ASSERT_TRUE(harness->ClickButton("GoogleLogin"));
    EXPECT_EQ(social->signOuts, 1);
    EXPECT_FALSE(mainData->isGoogleLogin);
    EXPECT_FALSE(ButtonOf("Achievement")->interactable);
    EXPECT_EQ(ImageOf("Achievement")->sprite, Option()->achievementOff);
    EXPECT_EQ(ImageOf("GoogleLogin")->sprite, Option()->login);
    EXPECT_EQ(harness->FindComponent<platform::Text>("GoogleLoginLabel")->text,
              mainData->UiText(UiKey::OptionSignIn));
    // The flag is set to the opposite of what is expected, so only a value read from the file can
    // make the next check pass. The other save checks work the same way.
    mainData->isGoogleLogin = true;
    ReadSaveBack();
    EXPECT_FALSE(mainData->isGoogleLogin) << "the sign-out is saved";
    // Signing out stays in the menu, unlike signing in, which goes on to the loading scene.
    EXPECT_EQ(harness->Find("LoadingScene"), nullptr);
}

TEST_F(MenuWindows, SigningInSavesFadesAndLoadsTheLoadingScene) {
    mainData->isGoogleLogin = false;
    Enter();
    OpenOptions();
    EXPECT_EQ(ImageOf("GoogleLogin")->sprite, Option()->login);
    EXPECT_FALSE(ButtonOf("Achievement")->interactable);
    ASSERT_TRUE(harness->ClickButton("GoogleLogin"));
    EXPECT_TRUE(mainData->isGoogleLogin);
    // The fade is sampled twice: at 0.4 seconds it is past half but the menu is still there, and
    // by 0.6 seconds the loading scene has replaced it.
    harness->AdvanceSeconds(0.4f);
    EXPECT_EQ(harness->Find("LoadingScene"), nullptr) << "still fading";
    EXPECT_GT(ImageOf("FadeGround")->color.a, 0.5f);
    harness->AdvanceSeconds(0.2f);
    EXPECT_NE(harness->Find("LoadingScene"), nullptr);
    mainData->isGoogleLogin = false;
    ReadSaveBack();
    EXPECT_TRUE(mainData->isGoogleLogin) << "the choice is saved before leaving";
}

TEST_F(MenuWindows, AResumeAfterASignOutElsewhereShowsTheSignInLookATenthOfASecondLater) {
    mainData->isGoogleLogin = true;
    // Writes the sign-in choice to the file first, so that the end of the test can show the resume
    // left the file alone.
    ASSERT_TRUE(mainData->DataSave());
    Enter();
    social->isSignedIn = true;
    OpenOptions();
    auto& e = harness->GetEngine();
    e.SendApplicationPause(true);
    // The service loses its sign-in while the game is paused, so no call of the menu's own is
    // involved.
    social->isSignedIn = false;
    e.SendApplicationPause(false);
    // The two steps enclose the tenth of a second: at 0.05 nothing has changed, at 0.12 the look
    // and the flag have.
    harness->AdvanceSeconds(0.05f);
    EXPECT_EQ(ImageOf("GoogleLogin")->sprite, Option()->logout);
    EXPECT_TRUE(mainData->isGoogleLogin);
    harness->AdvanceSeconds(0.07f);
    EXPECT_EQ(ImageOf("GoogleLogin")->sprite, Option()->login);
    EXPECT_FALSE(mainData->isGoogleLogin);
    EXPECT_FALSE(ButtonOf("Achievement")->interactable);
    // Not saved: the file still holds the sign-in choice.
    ReadSaveBack();
    EXPECT_TRUE(mainData->isGoogleLogin);

    // Still signed in: a resume changes nothing.
    social->isSignedIn = true;
    // The flag is true again because the file was just read back; the second resume needs that as
    // its starting point.
    ASSERT_TRUE(mainData->isGoogleLogin);
    e.SendApplicationPause(false);
    harness->AdvanceSeconds(0.2f);
    EXPECT_TRUE(mainData->isGoogleLogin);
}

TEST_F(MenuWindows, TogglesLiveInTheGameStateAcrossScenes) {
    Enter();
    OpenOptions();
    ASSERT_TRUE(harness->ClickButton("Music"));
    // One tap on Music turns it off, while two on Sound bring it back on, so both directions of a
    // toggle are covered.
    ASSERT_TRUE(harness->ClickButton("Sound"));
    ASSERT_TRUE(harness->ClickButton("Sound"));
    EXPECT_FALSE(mainData->isMusicOn);
    EXPECT_TRUE(mainData->isSoundOn);
    EXPECT_EQ(ImageOf("Music")->sprite, Option()->musicOff);
    // Loads the scene anew, so the sprites seen next can only come from the game state.
    Enter();
    OpenOptions();
    EXPECT_EQ(ImageOf("Music")->sprite, Option()->musicOff);
    EXPECT_EQ(ImageOf("Sound")->sprite, Option()->soundOn);
    ASSERT_TRUE(mainData->DataSave());
    mainData->isMusicOn = true;
    ReadSaveBack();
    EXPECT_FALSE(mainData->isMusicOn);
}

TEST_F(MenuWindows, TheSceneFadesInFromBlackAndLetsTouchesThrough) {
    Enter();
    platform::Image* fade = ImageOf("FadeGround");
    EXPECT_TRUE(fade->GetNode().IsActiveSelf());
    EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
    harness->AdvanceSeconds(0.9f);
    // Nearly a second in, the picture is still fully black, as the fade starts only after a delay.
    EXPECT_FLOAT_EQ(fade->color.a, 1.0f);
    // A tap during the fade still reaches the menu.
    ASSERT_TRUE(harness->ClickButton("OptionButton"));
    EXPECT_TRUE(Option()->isOpen);
    harness->AdvanceSeconds(0.7f);
    // Once faded, the node is switched off as a whole and not just left transparent.
    EXPECT_FALSE(fade->GetNode().IsActiveSelf());
    EXPECT_TRUE(fade->raycastTarget) << "the leave-the-scene fades take the touches again";
}

// --- the tutorials -----------------------------------------------------------------

class MenuTutorials : public MenuWindows {
protected:
    void SetUp() override {
        isRealTutorial = true;
        MenuWindows::SetUp();
    }
};

TEST_F(MenuTutorials, TheEpisodeTutorialWaitsTwoSecondsAndATapEndsItForGood) {
    ASSERT_TRUE(mainData->isShowStageSelectTutorial) << "a new player's";
    Enter();
    SS_Tutorial* t = RealTutorial();
    ASSERT_TRUE(t->isESTStart);
    EXPECT_TRUE(t->epiFinger->IsActiveSelf());
    harness->AdvanceSeconds(1.9f);
    // Just short of the two seconds the finger is shown but still upright, and the text window is
    // scaled to nothing.
    EXPECT_FLOAT_EQ(t->epiFinger->LocalEulerAngles().z, 0.0f);
    EXPECT_FLOAT_EQ(t->epiWindow->LocalScale().x, 0.0f);
    // Now about 2.4 seconds in: the finger is tilting and the window has grown to full size.
    harness->AdvanceSeconds(0.5f);
    EXPECT_GT(t->epiFinger->LocalEulerAngles().z, 0.0f);
    EXPECT_NEAR(t->epiWindow->LocalScale().x, 1.0f, 0.01f);

    Button(1)->ClickEpisode();
    EXPECT_FALSE(t->isESTStart);
    EXPECT_FALSE(t->epiFinger->IsActiveSelf());
    EXPECT_FALSE(t->epiWindow->IsActiveSelf());
    mainData->isShowStageSelectTutorial = true;
    ReadSaveBack();
    EXPECT_FALSE(mainData->isShowStageSelectTutorial) << "saved as seen";
    // On a second visit the tutorial must not start, since the game state now counts it as seen.
    Enter();
    EXPECT_FALSE(RealTutorial()->isESTStart);
    EXPECT_FALSE(RealTutorial()->epiFinger->IsActiveSelf());
}

TEST_F(MenuTutorials, TheEpisodeTutorialRunToItsEndIsSavedAsSeen) {
    Enter();
    SS_Tutorial* t = RealTutorial();
    // Two seconds of waiting and four tilts of one second make six, so the finger is still there
    // at 5.9 and gone by 6.4.
    harness->AdvanceSeconds(5.9f);
    EXPECT_TRUE(t->epiFinger->IsActiveSelf()) << "four tilts of a second after two seconds";
    harness->AdvanceSeconds(0.5f);
    EXPECT_FALSE(t->epiFinger->IsActiveSelf());
    EXPECT_FALSE(t->epiWindow->IsActiveSelf());
    EXPECT_NEAR(t->epiFinger->LocalEulerAngles().z, 0.0f, 0.01f) << "the yoyo ends upright";
    EXPECT_FALSE(mainData->isShowStageSelectTutorial);
    mainData->isShowStageSelectTutorial = true;
    ReadSaveBack();
    EXPECT_FALSE(mainData->isShowStageSelectTutorial);
}

TEST_F(MenuTutorials, OpeningTheOptionsEndsTheStageTutorial) {
    // Marked as seen so that the episode tutorial stays out of the way and only the stage tutorial
    // runs.
    mainData->isShowStageSelectTutorial = false;
    Enter();
    SS_Tutorial* t = RealTutorial();
    EXPECT_FALSE(t->isESTStart);
    t->StageSelectTutorial();
    EXPECT_TRUE(t->isSSTStart);
    EXPECT_TRUE(t->stageFinger->IsActiveSelf());
    EXPECT_EQ(t->stageLayer->Parent(), &platform::Canvas::Find(harness->GetEngine())->GetNode());
    // Later siblings are drawn over earlier ones, so the layer has to be the canvas's last child.
    EXPECT_EQ(t->stageLayer->SiblingIndex(), t->stageLayer->Parent()->ChildCount() - 1)
        << "over every window";
    harness->AdvanceSeconds(1.0f);
    Option()->Open();
    EXPECT_FALSE(t->isSSTStart);
    EXPECT_FALSE(t->stageFinger->IsActiveSelf());
    EXPECT_FALSE(t->stageWindow->IsActiveSelf());
    // Its own end hides it too, without saving anything.
    const bool wasShown = mainData->isShowStageSelectTutorial;
    t->StageSelectTutorial();
    harness->AdvanceSeconds(0.5f + 4.0f + 0.4f);
    EXPECT_FALSE(t->stageFinger->IsActiveSelf());
    // The stage tutorial must leave the episode tutorial's flag as it was.
    EXPECT_EQ(mainData->isShowStageSelectTutorial, wasShown);
}

TEST_F(MenuTutorials, TheStageFingerFollowsStageButtonOne) {
    mainData->isShowStageSelectTutorial = false;
    Enter();
    SS_Tutorial* t = RealTutorial();
    Node* target = harness->Find("OptionButton");  // any placed UI node stands for the button
    t->stageTarget = target;
    t->StageSelectTutorial();
    // No frame runs between the call and these checks, so StageSelectTutorial itself has to put
    // the finger on the target. World positions are compared because the two nodes can have
    // different parents.
    EXPECT_NEAR(t->stageFinger->Position().x, target->Position().x, 1e-4f);
    EXPECT_NEAR(t->stageFinger->Position().y, target->Position().y, 1e-4f);
}

// --- the review prompt ---------------------------------------------------------------

TEST_F(MenuWindows, TheReviewPromptShowsTheTextOfTheLanguageAndCloses) {
    mainData->currentLanguage = Language::French;
    Enter();
    SS_Review* review = Review();
    review->Open();
    EXPECT_TRUE(harness->Find("TouchBarrier")->IsActiveSelf());
    // The leading space and the no-break spaces before the punctuation belong to the text; an
    // ordinary space there would fail the comparison.
    EXPECT_EQ(review->script->text, " Aimez-vous notre jeu\u00a0? Merci de laisser un avis\u00a0!");
    harness->AdvanceSeconds(1.05f);
    // The barrier holds off touches only while the prompt is coming in. If it stayed, the Later
    // button could not be tapped.
    EXPECT_FALSE(harness->Find("TouchBarrier")->IsActiveSelf());
    EXPECT_NEAR(review->rachel->GetNode().GetRectTransform()->AnchoredPosition().x,
                SS_Review::kPortraitShownX, 0.01f);
    EXPECT_NEAR(review->backGround->color.a, 0.78125f, 1e-4f);
    ASSERT_TRUE(harness->ClickButton("Later"));
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(review->window->IsActiveSelf());
    EXPECT_FALSE(review->rachel->GetNode().IsActiveSelf());
    EXPECT_FALSE(review->backGround->GetNode().IsActiveSelf());
    EXPECT_FALSE(harness->Find("TouchBarrier")->IsActiveSelf());
    // Later only closes the prompt; no page may have been opened.
    EXPECT_TRUE(device->opened.empty());
}

// On every screen the review prompt's portrait keeps below the hint counter
// (a short screen with a cut-out draws her smaller).
class MenuReviewScreens : public MenuFixture {};

TEST_F(MenuReviewScreens, ThePortraitKeepsClearOfTheHintCounter) {
    struct Screen {
        int width, height, safeTop;
    };
    for (const Screen& screen :
         {Screen{640, 960, 0}, Screen{768, 1024, 80}, Screen{768, 1024, 0}, Screen{1080, 2340, 120}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + " top " +
                     std::to_string(screen.safeTop));
        // Each round boots a new harness with its own screen, which is why this fixture has no
        // SetUp that boots. Pointers into the previous round's scene are no longer valid after
        // this.
        Boot({.width = screen.width, .height = screen.height, .safeTop = screen.safeTop});
        Enter();
        auto* review = harness->FindComponent<SS_Review>("SS_Review");
        review->Open();
        harness->AdvanceSeconds(1.05f);
        const platform::Rect portrait = review->rachel->GetNode().GetRectTransform()->WorldRect();
        const platform::Rect counter = harness->Find("HintCounter")->GetRectTransform()->WorldRect();
        // World y grows upwards, so the portrait's top edge must lie under the counter's lower
        // edge.
        EXPECT_LT(portrait.YMax(), counter.y);
    }
}

TEST(MenuReview, TheSevenTextsAreTheGameOwn) {
    // The full-width exclamation mark takes three bytes in UTF-8, so the last three bytes of the
    // string are compared.
    EXPECT_EQ(SS_Review::scripts[int(Language::Japanese)].substr(
                  SS_Review::scripts[int(Language::Japanese)].size() - 3),
              "！");
    EXPECT_EQ(SS_Review::scripts[int(Language::French)].front(), ' ');
    EXPECT_EQ(SS_Review::scripts[int(Language::English)], "Do you like our game? Please write a review!");
}

TEST(MenuReview, OnlyAnHttpsAddressWithAHostIsAStorePage) {
    struct Case {
        const char* address;
        bool isStore;
    } cases[] = {
        {"https://play.google.com/store/apps/details?id=com.secondlook.game", true},
        {"https://apps.apple.com/app/id123", true},
        {"http://play.google.com/store", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://host/with space", false},
        {"https://host/\nsecond", false},
        {" https://host", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(SS_Review::IsStoreAddress(c.address), c.isStore) << c.address;
}

TEST_F(MenuWindows, GoOpensTheStorePageThroughTheDeviceThenCloses) {
    Enter();
    Review()->Open();
    harness->AdvanceSeconds(1.05f);
    ASSERT_TRUE(harness->ClickButton("Go"));
    // An ASSERT, because the next line reads the first entry and must not run on an empty list.
    ASSERT_EQ(device->opened.size(), 1u);
    EXPECT_EQ(device->opened[0], storePage);
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(Review()->window->IsActiveSelf());
}

class MenuReviewRefusal : public MenuWindows {
protected:
    // Replaces the base SetUp and does not call it, since the store page has to be in place before
    // Boot. Here social therefore stays null and the loading scene is not registered, so tests of
    // this class can use neither.
    void SetUp() override {
        makeSocial = {};
        storePage = "file:///home/player/.ssh/id_rsa";
        Boot();
    }
};

TEST_F(MenuReviewRefusal, ANonHttpsStorePageIsRefusedWithALogLineAndThePromptCloses) {
    auto& log = harness->GetEngine().GetLog();
    // Boot gave the log a sink that drops its lines, so they have to be captured to be read.
    // Capturing starts before Enter so that the whole visit is covered.
    log.StartCapture();
    Enter();
    Review()->Open();
    harness->AdvanceSeconds(1.05f);
    ASSERT_TRUE(harness->ClickButton("Go"));
    EXPECT_TRUE(device->opened.empty());
    bool isLogged = false;
    for (const auto& [level, line] : log.Captured())
        isLogged |= level == platform::LogLevel::Warning && line.find("https://") != std::string::npos &&
                    line.find("store_page") != std::string::npos;
    EXPECT_TRUE(isLogged);
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(Review()->window->IsActiveSelf());
}

// --- lifetimes ------------------------------------------------------------------------

TEST_F(MenuTutorials, LeavingTheSceneMidAnimationIsSafe) {
    // Every moving part at once, then the scene goes at each of a few moments.
    for (float at : {0.0f, 0.05f, 0.2f, 0.45f}) {
        Enter();
        // The waits add up to 2.2 seconds, past the two seconds after which the episode tutorial
        // begins to move.
        harness->AdvanceSeconds(1.6f);
        Option()->Open();
        harness->AdvanceSeconds(0.6f);
        Option()->ClickLanguage();
        RealTutorial()->StageSelectTutorial();
        Review()->Open();
        harness->GetEngine().SendApplicationPause(false);
        // The extra millisecond makes the first round, with 0.0, advance time a little as well.
        harness->AdvanceSeconds(at + 0.001f);
        harness->LoadScene(game::scenes::kStageSelect);
        // An animation or delayed call that outlived its scene would run during this second and
        // touch nodes that are gone.
        harness->AdvanceSeconds(1.0f);
    }
    // And from inside the sign-in fade.
    mainData->isGoogleLogin = false;
    Enter();
    OpenOptions();
    ASSERT_TRUE(harness->ClickButton("GoogleLogin"));
    // The sign-in fade takes between 0.4 and 0.6 seconds, so at 0.2 its scene change is still
    // pending.
    harness->AdvanceSeconds(0.2f);
    harness->LoadScene(game::scenes::kStageSelect);
    harness->AdvanceSeconds(1.0f);
    // The menu is still the current scene a second later, so the fade that was cut short did not
    // load the loading scene afterwards.
    EXPECT_NE(Option(), nullptr);
}

}  // namespace

namespace {

TEST_F(MenuWindows, HiddenPicturesDecodeOnlyWhenTheirWindowFirstShows) {
    // Boot points the assets at a folder made for having none, so the pictures are supplied in
    // memory. They must be there before the windows ask for them.
    harness->GetEngine().GetAssets().AddTexture(
        "Textures/Menu/review_portrait",
        platform::Texture::Solid(8, 10, platform::Color::White(), "portrait"));
    harness->GetEngine().GetAssets().AddTexture(
        "Textures/UI/panel_dark", platform::Texture::Solid(8, 10, platform::Color::White(), "panel"));
    Enter();
    // The picture exists by now, so a null sprite means that it has not been asked for yet.
    EXPECT_EQ(Review()->rachel->sprite, nullptr);
    EXPECT_EQ(harness->FindComponent<platform::Image>("Window")->sprite, nullptr);
    OpenOptions();
    EXPECT_NE(Option()->window->GetComponent<platform::Image>()->sprite, nullptr);
    Review()->Open();
    EXPECT_NE(Review()->rachel->sprite, nullptr);
}

}  // namespace

namespace {

// On the reference screen, a 3:4 tablet and a tall phone, with and without a
// cut-out: the option button and every open window lie on the screen and
// below the cut-out.
TEST_F(MenuWindows, TheWindowsFitEveryScreenBelowTheCutOut) {
    struct Screen {
        int width, height, safeTop;
    } screens[] = {{640, 960, 0}, {768, 1024, 60}, {768, 1024, 0}, {1080, 2340, 120}, {540, 1170, 0}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " safe " +
                     std::to_string(s.safeTop));
        // Only the screen changes from round to round; the game state from SetUp is kept and Enter
        // builds the menu again for the new size.
        harness->SetScreen(s.width, s.height, s.safeTop);
        Enter();
        auto* canvas = platform::Canvas::Find(harness->GetEngine());
        const platform::Rect screen = canvas->GetNode().GetRectTransform()->WorldRect();
        const float worldPerUnit = screen.height / canvas->Size().y;
        // The cut-out is given in canvas units and has to be turned into world units. If a canvas
        // 1000 units high spans 10 world units, one unit is 0.01, and an unsafe height of 60 puts
        // the limit 0.6 below the screen's top.
        const float safeTop = screen.YMax() - canvas->UnsafeHeight() * worldPerUnit;
        auto expectOnScreen = [&](const char* what, Node* node) {
            const platform::Rect r = node->GetRectTransform()->WorldRect();
            const float slack = 1e-3f;
            EXPECT_GE(r.x, screen.x - slack) << what;
            EXPECT_LE(r.XMax(), screen.XMax() + slack) << what;
            EXPECT_GE(r.y, screen.y - slack) << what;
            // The upper limit is the lower edge of the cut-out, while the other three sides are
            // held against the screen itself.
            EXPECT_LE(r.YMax(), safeTop + slack) << what;
        };
        OpenOptions();
        expectOnScreen("option button", Option()->optionButton);
        expectOnScreen("option window", Option()->window);
        ASSERT_TRUE(harness->ClickButton("Language"));
        harness->AdvanceSeconds(0.6f);
        expectOnScreen("language window", LanguageWindow()->window);
        // The first press closes the language window and the second the options, so the review
        // prompt opens on a menu without other windows.
        harness->PressBack();
        harness->AdvanceSeconds(0.3f);
        harness->PressBack();
        harness->AdvanceSeconds(0.3f);
        Review()->Open();
        harness->AdvanceSeconds(1.05f);
        expectOnScreen("review prompt", Review()->window);
        expectOnScreen("review portrait", &Review()->rachel->GetNode());
    }
}

}  // namespace
