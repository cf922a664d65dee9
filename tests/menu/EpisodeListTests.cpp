#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "menu/MenuFixture.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "windows/BackKeyControl.h"

using namespace menutest;

namespace {

// The four states of a bar. Open and Cleared both allow taps and share most checks below; they
// differ in sprite and progress text.
enum class Look { Open, Locked, Cleared, ComingSoon };

// Puts a readable word into the failure trace.
const char* Name(Look look) {
    switch (look) {
        case Look::Open:
            return "open";
        case Look::Locked:
            return "locked";
        case Look::Cleared:
            return "cleared";
        case Look::ComingSoon:
            return "coming soon";
    }
    // Reached just for a value outside the enum; the function still has to return something there.
    return "?";
}

// One state of the player's progress with the ten looks it must lead to; looks[n - 1] belongs to
// episode n.
struct LookCase {
    const char* name;
    int clearedEpisodes;   // episodes 1..n cleared
    int releasedEpisodes;  // episodes 1..n released
    Look looks[10];
};

// Lets the test framework print a case by its name; without it, a failure would show the struct as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const LookCase& c) {
    return os << c.name;
}

class EpisodeLookTest : public MenuFixture, public testing::WithParamInterface<LookCase> {};

TEST_P(EpisodeLookTest, EveryButtonShowsItsEpisodesState) {
    const LookCase& c = GetParam();
    Boot();
    ClearEpisodes(c.clearedEpisodes);
    // Set before Enter, so the scene starts with this progress. With 5 released, indices 0 to 4
    // are true, which are episodes 1 to 5.
    for (int i = 0; i < 10; ++i) mainData->episodeDatas[std::size_t(i)].isUpdate = i < c.releasedEpisodes;
    Enter();
    for (int n = 1; n <= 10; ++n) {
        // The checks below run for ten buttons, so the trace has to say which one failed.
        SCOPED_TRACE("episode " + std::to_string(n) + ", expected " + Name(c.looks[n - 1]));
        SS_Select* s = Button(n);
        auto sprite = s->GetNode().GetComponent<platform::Image>()->sprite;
        auto* button = s->GetNode().GetComponent<platform::Button>();
        // A cleared episode can be played again, so it counts as open for everything but its
        // sprite and progress.
        const bool isOpen = c.looks[n - 1] == Look::Open || c.looks[n - 1] == Look::Cleared;
        switch (c.looks[n - 1]) {
            case Look::Open:
                EXPECT_EQ(sprite, s->activeButtonSprite);
                break;
            case Look::Locked:
                EXPECT_EQ(sprite, s->unactiveButtonSprite);
                break;
            case Look::Cleared:
                EXPECT_EQ(sprite, s->clearButtonSprite);
                break;
            case Look::ComingSoon:
                EXPECT_EQ(sprite, s->comingSoonButtonSprite);
                break;
        }
        EXPECT_EQ(s->isActive, isOpen);
        EXPECT_EQ(button->interactable, isOpen);
        EXPECT_EQ(s->number->IsActiveSelf(), isOpen);
        // The words and the picture: an open bar its picture, title and
        // progress; a locked one its title; one still to come says so.
        const bool isComingSoon = c.looks[n - 1] == Look::ComingSoon;
        const auto& episode = mainData->episodeDatas[std::size_t(n - 1)];
        EXPECT_EQ(s->thumb->IsActiveSelf(), isOpen);
        EXPECT_EQ(s->progress->GetNode().IsActiveSelf(), isOpen);
        EXPECT_EQ(s->title->GetNode().IsActiveSelf(), !isComingSoon);
        EXPECT_EQ(s->soon->GetNode().IsActiveSelf(), isComingSoon);
        if (isComingSoon) {
            EXPECT_EQ(s->soon->text, mainData->UiText(UiKey::EpisodeComingSoon));
        } else {
            EXPECT_EQ(s->title->text, mainData->Localized(episode.replacement));
        }
        // A locked bar hides its progress, so its text is not checked. The cases clear whole
        // episodes, which leaves 0 and 10 as the possible counts.
        if (isOpen) {
            EXPECT_EQ(s->progress->text, c.looks[n - 1] == Look::Cleared ? "10 / 10" : "0 / 10");
        }
    }
}

// The progress counts the cleared stages, and the title follows a language change.
class EpisodeBarTest : public MenuFixture {};

TEST_F(EpisodeBarTest, ProgressCountsClearedStagesAndTheTitleFollowsTheLanguage) {
    Boot();
    auto& first = mainData->episodeDatas[0];
    // Six of the ten stages, so the episode is neither untouched nor cleared, which the table of
    // looks doesn't cover.
    for (int i = 0; i < 6; ++i) first.stages[std::size_t(i)].isClear = true;
    Enter();
    SS_Select* s = Button(1);
    EXPECT_EQ(s->progress->text, "6 / 10");
    // Changed with the scene already showing: the bar has to pick up the new title within one
    // frame, without a reload.
    mainData->currentLanguage = Language::German;
    harness->AdvanceFrames(1);
    EXPECT_EQ(s->title->text, first.replacement[std::size_t(Language::German)]);
}

// Short names keep the ten looks of a case on one line in the table below.
constexpr Look O = Look::Open, L = Look::Locked, C = Look::Cleared, S = Look::ComingSoon;

// In a row, the cleared episodes come first, the next released one is open, later released ones
// are locked and the rest are coming soon. "InEpisode3" has 2 cleared and 5 released: 1 and 2
// cleared, 3 open, 4 and 5 locked, 6 to 10 coming soon.
INSTANTIATE_TEST_SUITE_P(
    Progress, EpisodeLookTest,
    testing::Values(LookCase{"NewPlayer", 0, 5, {O, L, L, L, L, S, S, S, S, S}},
                    LookCase{"InEpisode3", 2, 5, {C, C, O, L, L, S, S, S, S, S}},
                    // Released with its predecessor cleared: open though never played.
                    LookCase{"ReleasedAndReached", 4, 5, {C, C, C, C, O, S, S, S, S, S}},
                    // Not released: coming soon even with its predecessor cleared.
                    LookCase{"ClearedUpToTheLastRelease", 5, 5, {C, C, C, C, C, S, S, S, S, S}},
                    LookCase{"AllReleasedAndCleared", 10, 10, {C, C, C, C, C, C, C, C, C, C}}),
    [](const auto& row) { return std::string(row.param.name); });

// Enters the menu with the progress Boot leaves, where episode 1 is the one open bar. Tests that
// need more change the data afterwards.
class EpisodeListTest : public MenuFixture {
protected:
    void SetUp() override {
        Boot();
        Enter();
    }
};

TEST_F(EpisodeListTest, ALockedButtonReachedAnywayPunchesButOpensNothing) {
    SS_Select* locked = Button(3);
    ASSERT_FALSE(locked->GetNode().GetComponent<platform::Button>()->interactable);
    harness->Tap(harness->ScreenPointOf(locked->GetNode()));
    EXPECT_FALSE(locked->thisTween.IsActive());  // not interactable: the tap does nothing
    // The direct call gets past the button's own check, so the handler has to refuse by itself.
    // The punch shows that it ran.
    locked->ClickEpisode();
    EXPECT_TRUE(locked->thisTween.IsActive());
    EXPECT_TRUE(window.opened.empty());
    EXPECT_TRUE(dialogue.loaded.empty());
}

TEST_F(EpisodeListTest, AFirstTapPlaysTheStartDialogueALaterOneOpensTheWindow) {
    harness->Tap(harness->ScreenPointOf(Button(1)->GetNode()));
    EXPECT_EQ(dialogue.loaded, std::vector<int>{1});
    EXPECT_TRUE(window.opened.empty());
    mainData->episodeDatas[0].isShowStartScript = true;
    harness->AdvanceSeconds(0.6f);
    harness->Tap(harness->ScreenPointOf(Button(1)->GetNode()));
    EXPECT_EQ(window.opened, std::vector<int>{1});
    EXPECT_EQ(window.cleared, 1);  // flags cleared first, so another episode may replace the shown one
}

TEST_F(EpisodeListTest, TheTappedEpisodeStaysMarkedAndTheOthersWhite) {
    ClearEpisodes(1);
    // Marked as shown, so that the tap on episode 2 goes to the window and not to its dialogue.
    mainData->episodeDatas[1].isShowStartScript = true;
    // Tapped first so that it takes the mark. Finding it white again below shows that the mark
    // moved on to episode 2 instead of staying on both.
    Button(1)->ClickEpisode();
    Button(2)->ClickEpisode();
    const auto& c = Button(2)->GetNode().GetComponent<platform::Image>()->color;
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
    EXPECT_FLOAT_EQ(c.b, 0.75f);
    for (int n : {1, 3, 10})
        EXPECT_EQ(Button(n)->GetNode().GetComponent<platform::Image>()->color, platform::Color::White());
}

TEST_F(EpisodeListTest, TappingAnEpisodeEndsTheListTutorial) {
    tutorial.isStarted = true;
    Button(1)->ClickEpisode();
    EXPECT_EQ(tutorial.ended, 1);
    // The count stays at 1: a second tap must not end the tutorial again.
    Button(1)->ClickEpisode();
    EXPECT_EQ(tutorial.ended, 1);
}

TEST_F(EpisodeListTest, EnteringFromAStageReopensWithoutPressAnimation) {
    // With the dialogue already shown, the click leads to the window.
    mainData->episodeDatas[0].isShowStartScript = true;
    // Makes the click count as a return from a stage: the window opens, but no tween starts and
    // the bar keeps its full size.
    mainData->isReturnInGame = true;
    Button(1)->ClickEpisode();
    EXPECT_FALSE(Button(1)->thisTween.IsActive());
    EXPECT_EQ(Button(1)->GetNode().LocalScale(), platform::Vec3(1, 1, 1));
    EXPECT_EQ(window.opened, std::vector<int>{1});
}

TEST_F(EpisodeListTest, ButtonOnAndOffSwitchOnlyOpenEpisodes) {
    for (int n = 1; n <= 10; ++n) Button(n)->ButtonOff();
    EXPECT_FALSE(Button(1)->GetNode().GetComponent<platform::Button>()->interactable);
    // Switching on is asked of all ten, but a locked or unreleased bar has to stay off. Otherwise
    // closing a window could unlock the list.
    for (int n = 1; n <= 10; ++n) Button(n)->ButtonOn();
    EXPECT_TRUE(Button(1)->GetNode().GetComponent<platform::Button>()->interactable);
    for (int n = 2; n <= 10; ++n)
        EXPECT_FALSE(Button(n)->GetNode().GetComponent<platform::Button>()->interactable);
}

// Quitting takes a second press while the question is still up. The first question is left to run
// out, so the next press asks again, and the one 0.5 s later quits.
TEST_F(EpisodeListTest, TheBackKeyWithNoWindowAsksBeforeQuitting) {
    auto* backKey = harness->FindComponent<BackKeyControl>("BackKeyControl");
    ASSERT_TRUE(backKey->isStageSelect);
    harness->PressBack();
    EXPECT_TRUE(backKey->isShowEndWindow);
    EXPECT_FALSE(harness->GetEngine().IsQuitRequested());
    // Slid in, held and slid out again: the next press only shows it again.
    harness->AdvanceSeconds(2.2f);
    EXPECT_FALSE(backKey->isShowEndWindow);
    harness->PressBack();
    EXPECT_FALSE(harness->GetEngine().IsQuitRequested());
    harness->AdvanceSeconds(0.5f);
    harness->PressBack();  // within the 2 s
    EXPECT_TRUE(harness->GetEngine().IsQuitRequested());
}

// --- arrows ----------------------------------------------------------------------

struct StepCase {
    // Also names the test, so it must be unique in the table and hold just letters, digits and
    // underscores.
    const char* name;
    float from;  // in pitches p (and units after them)
    // Added to the pitches: from 1 with 30 units starts 30 units below the first rest after the
    // top.
    float units;
    bool isUp;
    float toPitches;  // the target in pitches, or NAN: stays
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    return os << c.name;
}

// Builds on the list fixture, so the scene is loaded and the scroll is there before a case runs.
class ArrowTargetTest : public EpisodeListTest, public testing::WithParamInterface<StepCase> {};

TEST_P(ArrowTargetTest, TheArrowsRestTheListAtZeroPAndTwoP) {
    const StepCase& c = GetParam();
    SS_EpiScroll* s = Scroll();
    // The pitch is one entry and the gap after it. If height were 100 and interval 10, p would be
    // 110; from 1 with 30 units is then 140, and the up arrow must aim for 110.
    const float p = float(s->height + s->interval);
    const float y = c.from * p + c.units;
    const float target = c.isUp ? s->UpTarget(y) : s->DownTarget(y);
    // NAN equals nothing, itself included, so it has to be asked for this way. Staying put means
    // the target is the offset passed in.
    if (std::isnan(c.toPitches))
        EXPECT_FLOAT_EQ(target, y);
    else
        EXPECT_FLOAT_EQ(target, c.toPitches * p);
}

// Offsets within a fraction of a unit of a rest count as being on it: 0.3 past p goes up to 0,
// while 30 past p goes back to p first. From above the top, down still goes to p, and 2p is as far
// down as the arrow leads.
INSTANTIATE_TEST_SUITE_P(
    Steps, ArrowTargetTest,
    testing::Values(StepCase{"UpAtTheTop", 0, 0, true, NAN}, StepCase{"UpNearlyAtTheTop", 0, 0.4f, true, NAN},
                    StepCase{"UpInsideTheFirstEntry", 0, 20, true, 0}, StepCase{"UpFromP", 1, 0, true, 0},
                    StepCase{"UpFromTwoP", 2, 0, true, 1}, StepCase{"UpPartWayIntoAnEntry", 1, 30, true, 1},
                    StepCase{"UpJustPastTheStart", 1, 0.3f, true, 0},
                    StepCase{"DownFromTheTop", 0, 0, false, 1}, StepCase{"DownFromAbove", 0, -40, false, 1},
                    StepCase{"DownFromP", 1, 0, false, 2}, StepCase{"DownPartWay", 1, 5, false, 2},
                    StepCase{"DownAtTwoP", 2, 0, false, NAN}),
    [](const auto& row) { return std::string(row.param.name); });

// The offset goes from 0 to p, to 2p, stays at 2p and comes back to p. The second tap falls into
// the first move; had it counted, the list would not rest at p.
TEST_F(EpisodeListTest, ArrowStepsMoveTheListAndIgnoreTapsWhileMoving) {
    SS_EpiScroll* s = Scroll();
    const float p = float(s->height + s->interval);
    harness->Tap(harness->ScreenPointOf(*s->DownArrow));
    EXPECT_TRUE(s->isAnim);
    harness->Tap(harness->ScreenPointOf(*s->DownArrow));  // ignored: still moving
    harness->AdvanceSeconds(2);
    EXPECT_FALSE(s->isAnim);
    EXPECT_NEAR(s->Offset(), p, 0.01f);
    harness->Tap(harness->ScreenPointOf(*s->DownArrow));
    harness->AdvanceSeconds(2);
    EXPECT_NEAR(s->Offset(), 2 * p, 0.01f);
    // At the lowest rest the down arrow neither moves the list nor punches.
    harness->AdvanceSeconds(1);
    harness->Tap(harness->ScreenPointOf(*s->DownArrow));
    EXPECT_FALSE(s->isAnim);
    // A punch would have changed the scale by now, so full size shows that the arrow ignored the
    // tap.
    EXPECT_EQ(s->DownArrow->LocalScale(), platform::Vec3(1, 1, 1));
    harness->Tap(harness->ScreenPointOf(*s->UpArrow));
    harness->AdvanceSeconds(2);
    EXPECT_NEAR(s->Offset(), p, 0.01f);
}

TEST_F(EpisodeListTest, TheListIsAsTallAsItsTenEntries) {
    SS_EpiScroll* s = Scroll();
    auto* list = s->GetNode().GetRectTransform();
    // Nine gaps for ten entries, as none follows the last. With height 100 and interval 10 that is
    // 1090, not 1100.
    EXPECT_FLOAT_EQ(list->Size().y, float(10 * s->height + 9 * s->interval));
}

// --- screens -----------------------------------------------------------------------

struct ScreenCase {
    const char* name;
    // In screen pixels, as the harness takes them; the test itself compares canvas units.
    int width, height, safeTop;
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& c) {
    return os << c.name;
}

class MenuScreenTest : public MenuFixture, public testing::WithParamInterface<ScreenCase> {};

TEST_P(MenuScreenTest, TheListAndArrowsFitBelowTheCutOut) {
    const ScreenCase& c = GetParam();
    Boot({.width = c.width, .height = c.height, .safeTop = c.safeTop});
    Enter();
    auto* canvas = platform::Canvas::Find(harness->GetEngine());
    // The highest usable y, measured from the canvas centre. At 1080 x 2340 with 120 cut off, the
    // canvas is about 1386.7 high and the cut-out about 71.1, which leaves 622.2.
    const float top = canvas->Size().y * 0.5f - canvas->UnsafeHeight();
    auto* frame = harness->Find("EpiScroll")->GetRectTransform();
    platform::Rect f = frame->WorldRect();
    // Rects come in world units and the limits are in canvas units, so the edges are converted
    // before they are compared.
    platform::Vec2 frameTop = canvas->WorldToCanvas({0, f.YMax(), 0});
    platform::Vec2 frameBottom = canvas->WorldToCanvas({0, f.y, 0});
    EXPECT_LE(frameTop.y, top - 60);  // below the counter row
    for (const char* arrow : {"UpArrow", "DownArrow"}) {
        platform::Rect a = harness->Find(arrow)->GetRectTransform()->WorldRect();
        EXPECT_GT(canvas->WorldToCanvas({0, a.y, 0}).y, -canvas->Size().y * 0.5f);  // on screen
        EXPECT_LT(canvas->WorldToCanvas({0, a.YMax(), 0}).y, frameBottom.y);        // under the list
    }
    SS_EpiScroll* s = Scroll();
    // However short the screen, an entry must not shrink below this, or it gets hard to hit.
    EXPECT_GE(s->height, 48);
    platform::Rect hint = harness->Find("HintCounter")->GetRectTransform()->WorldRect();
    EXPECT_LE(canvas->WorldToCanvas({0, hint.YMax(), 0}).y, top);
    // The list reaches down to its arrows: no empty band between them.
    platform::Rect arrow = harness->Find("UpArrow")->GetRectTransform()->WorldRect();
    // The arrows were checked above to lie under the list, so the gap is between 0 and 40 canvas
    // units.
    EXPECT_LT(frameBottom.y - canvas->WorldToCanvas({0, arrow.YMax(), 0}).y, 40.0f);

    // The quit message, once down, stands clear of the hint counter, the
    // options gear and the list, under the cut-out.
    harness->PressBack();
    // Long enough for the message to be down, and well short of the 2.2 s after which it is gone
    // again.
    harness->AdvanceSeconds(0.8f);
    const platform::Rect quit = harness->Find("EndWindow")->GetRectTransform()->WorldRect();
    auto overlaps = [](const platform::Rect& a, const platform::Rect& b) {
        // Rects that merely touch don't overlap: one ending at 10 and one starting at 10 are clear
        // of each other. The rects passed in are all in world units, so none needs converting.
        return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
    };
    EXPECT_FALSE(overlaps(quit, hint));
    EXPECT_FALSE(overlaps(quit, f));
    EXPECT_FALSE(overlaps(quit, harness->Find("OptionButton")->GetRectTransform()->WorldRect()));
    EXPECT_LE(canvas->WorldToCanvas({0, quit.YMax(), 0}).y, top);
}

// The width is always 640 canvas units, so the shapes differ in height: 960 for the reference,
// about 1386.7 for the tall phones and about 853.3 for 768 x 1024, where space is tightest.
INSTANTIATE_TEST_SUITE_P(Screens, MenuScreenTest,
                         testing::Values(ScreenCase{"Reference", 640, 960, 0},
                                         ScreenCase{"TallPhone", 1080, 2340, 0},
                                         ScreenCase{"TallPhoneWithCutOut", 1080, 2340, 120},
                                         ScreenCase{"ThreeByFour", 768, 1024, 0},
                                         ScreenCase{"ReferenceWithCutOut", 640, 960, 60}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
