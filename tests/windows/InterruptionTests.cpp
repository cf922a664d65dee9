// Two things at once: the back key or a tap at the wrong moment of a window's
// opening, reward or closing. A paid reward is always counted and saved, a
// cleared stage is never lost, a shown window is never left stuck.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "windows/WindowFixture.h"

using namespace windowstest;

namespace {

class Interruption : public WindowFixture {
protected:
    // Answers the video asked for, once; false when none was asked for.
    bool Pay(bool isPaid = true) {
        if (!ads->pending) return false;
        auto answer = std::move(ads->pending);
        ads->pending = nullptr;
        answer(isPaid);
        return true;
    }
    void TimeOut() {
        game->fRestTime = 0.05f;
        ASSERT_TRUE(AdvanceUntil([&] { return Over()->isOpen; }, 1));
    }
    void OpenHintWindow() {
        ads->isReady = true;
        TapButton(Hint()->no);
        ASSERT_TRUE(AdvanceUntil([&] { return Hint()->isLoadComplete; }, 2));
    }
};

// The evidence window is open when the clock runs out; Retry starts the
// attempt over, and the window goes with it: the evidence spot is to be found
// again and the replayed attempt can be cleared.
TEST_F(Interruption, RetryWithTheEvidenceWindowOpenLeavesAnAttemptThatCanBeCleared) {
    BootStage(1, 3);
    StartPlay();
    FindSpots({0, 2});
    harness->AdvanceSeconds(4);
    harness->Tap(MarkerScreen(1));
    ASSERT_TRUE(Evidence()->isOpen);
    harness->AdvanceSeconds(0.2f);
    TimeOut();
    ASSERT_TRUE(AdvanceUntil([&] { return Over()->isLoadComplete; }, 4));
    TapButton(Over()->retry);
    ASSERT_TRUE(AdvanceUntil([&] { return game->PauseCount() == 0; }, 2));
    EXPECT_FALSE(Evidence()->isOpen);
    EXPECT_FALSE(Evidence()->bgButton->GetNode().IsActiveSelf());
    EXPECT_EQ(game->evidenceCount, game->totalEvidenceCount);
    harness->AdvanceSeconds(2);
    EXPECT_EQ(game->checkUIIndex, 0) << "no icon flew for a spot that is not found any more";

    FindSpots({0, 2, 1});
    ASSERT_TRUE(Evidence()->isOpen);
    harness->AdvanceSeconds(0.6f);
    TapButton(Evidence()->bgButton);
    EXPECT_TRUE(AdvanceUntil([&] { return game->isGameClear; }, 6));
}

// The back key in the dim before the hint window's video, and the close
// button or the back key during the won hint's flight: the window waits, the
// hint is counted in and saved, and then the window closes and play goes on.
TEST_F(Interruption, TheHintWindowWaitsForItsRewardWhateverIsPressed) {
    struct Case {
        const char* name;
        float afterAsk;  // seconds after the video button, before the press
        bool isPaidFirst;
        bool isCloseButton;  // else the back key
    };
    const Case cases[] = {
        {"back key in the dim before the video", 0.1f, false, false},
        {"close button in the dim before the video", 0.1f, false, true},
        {"back key during the flight", 0.6f, true, false},
        {"close button during the flight", 0.6f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootStage(1, 4, 0);
        StartPlay();
        OpenHintWindow();
        TapButton(Hint()->ad);
        if (c.isPaidFirst) {
            harness->AdvanceSeconds(0.3f);
            ASSERT_TRUE(Pay());
        }
        harness->AdvanceSeconds(c.afterAsk);
        if (c.isCloseButton)
            TapButton(Hint()->close);
        else
            harness->PressBack();
        harness->AdvanceFrames(1);
        EXPECT_TRUE(Hint()->isOpen) << "the window waits for its reward";
        EXPECT_EQ(game->PauseCount(), 1) << "the clock stands while the video plays";
        if (!c.isPaidFirst) {
            harness->AdvanceSeconds(0.3f);
            ASSERT_TRUE(Pay());
        }
        ASSERT_TRUE(AdvanceUntil([&] { return !Hint()->isOpen; }, 4));
        EXPECT_EQ(mainData->restHintNum, 1);
        EXPECT_EQ(SavedHints(), 1);
        EXPECT_EQ(game->PauseCount(), 0);
        EXPECT_FALSE(IsBarrierUp());
    }
}

// The clear window's video: Menu during the two hints' flight, or the back
// key in the dim before the video, do not lose the paid hints nor leave while
// the video plays.
TEST_F(Interruption, TheClearWindowsPaidHintsAreCountedAndSavedWhateverIsPressed) {
    struct Case {
        const char* name;
        bool isPaidFirst;
        float afterAsk;
        bool isMenuButton;  // else the back key
    };
    const Case cases[] = {
        {"Menu during the flight", true, 0.75f, true},
        {"back key during the flight", true, 0.75f, false},
        {"back key in the dim before the video", false, 0.1f, false},
        {"Menu in the dim before the video", false, 0.1f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootStage(1, 6);
        ClearStage();
        const int before = mainData->restHintNum;
        ads->isReady = true;
        harness->AdvanceFrames(1);
        TapButton(Clear()->adPlusHint);
        if (c.isPaidFirst) {
            harness->AdvanceSeconds(0.3f);
            ASSERT_TRUE(Pay());
        }
        harness->AdvanceSeconds(c.afterAsk);
        if (c.isMenuButton)
            TapButton(Clear()->returnMainMenu);
        else
            harness->PressBack();
        harness->AdvanceSeconds(0.6f);
        EXPECT_FALSE(IsInMenu()) << "nothing leaves while the reward is on its way";
        if (!c.isPaidFirst) {
            ASSERT_TRUE(Pay());
        }
        ASSERT_TRUE(AdvanceUntil([&] { return Clear()->isLoadComplete; }, 4));
        EXPECT_EQ(mainData->restHintNum, before + 2) << "stage 6 pays two";
        EXPECT_EQ(SavedHints(), before + 2);
        harness->PressBack();
        ASSERT_TRUE(AdvanceUntil([&] { return IsInMenu(); }, 2));
        EXPECT_EQ(SavedHints(), before + 2);
    }
}

// Hints on their way when the scene goes anyway (the flight is cut short) are
// put in the stock and saved.
TEST_F(Interruption, HintsStillFlyingWhenTheSceneGoesAreCountedAndSaved) {
    BootStage(1, 4);
    ClearStage();
    const int before = mainData->restHintNum;
    ads->isReady = true;
    harness->AdvanceFrames(1);
    TapButton(Clear()->adPlusHint);
    harness->AdvanceSeconds(0.3f);
    ASSERT_TRUE(Pay());
    harness->AdvanceSeconds(0.5f);
    harness->LoadScene(game::scenes::kStageSelect);
    EXPECT_EQ(mainData->restHintNum, before + 1);
    EXPECT_EQ(SavedHints(), before + 1);
}

// The back key in the second after the time-out: the game-over window is on
// the stack from its first moment, so the key waits for it instead of opening
// the options, and Retry works the first time.
TEST_F(Interruption, TheBackKeyRightAfterATimeOutWaitsForTheGameOverWindow) {
    BootStage(1, 4);
    StartPlay();
    TimeOut();
    harness->AdvanceSeconds(0.3f);
    harness->PressBack();
    harness->AdvanceFrames(1);
    EXPECT_FALSE(Option()->isOpen);
    ASSERT_TRUE(AdvanceUntil([&] { return Over()->isLoadComplete; }, 4));
    TapButton(Over()->retry);
    ASSERT_TRUE(AdvanceUntil([&] { return game->PauseCount() == 0; }, 2));
    EXPECT_FALSE(Over()->isOpen);
    EXPECT_FALSE(Over()->backGround->GetNode().IsActiveSelf());
    EXPECT_EQ(game->restTime, 120);
    EXPECT_FALSE(IsBarrierUp());
}

// Every difference found, then the stage left during the closing dialogue:
// the clear was recorded and saved when the last spot's flight landed, so it
// stands and the next stage is open. The back key does not open the options
// over the dialogue (they would sit over the clear window that follows).
TEST_F(Interruption, LeavingDuringTheClosingDialogueKeepsTheClear) {
    BootStage(2, 10);
    StartPlay();
    FindSpots({0, 2, 1});
    ASSERT_TRUE(AdvanceUntil([&] { return Script()->isOpen; }));
    EXPECT_TRUE(mainData->episodeDatas[1].stages[9].isClear);
    pugi::xml_document doc;
    pugi::xml_node episode = SavedData(doc).child("episode_list").child("episode").next_sibling("episode");
    pugi::xml_node stage = episode.child("stage");
    for (int i = 0; i < 9; ++i) stage = stage.next_sibling("stage");
    EXPECT_STREQ(stage.attribute("clear").value(), "True") << "saved before the dialogue";

    harness->PressBack();
    harness->AdvanceSeconds(0.5f);
    EXPECT_FALSE(Option()->isOpen);
    EXPECT_TRUE(Script()->isOpen);
    harness->LoadScene(game::scenes::kStageSelect);
    EXPECT_TRUE(mainData->episodeDatas[1].stages[9].isClear);
    EXPECT_TRUE(mainData->episodeDatas[1].isClear);
}

// The back key, the option button or the empty hint button while the last
// spot's flight plays: no window opens over the clear window that follows
// (the back key would then leave from under it).
TEST_F(Interruption, NoWindowOpensWhileTheLastFindFlies) {
    enum class Press { BackKey, OptionButton, HintButton };
    for (Press press : {Press::BackKey, Press::OptionButton, Press::HintButton}) {
        SCOPED_TRACE(int(press));
        BootStage(1, 4, 0);
        StartPlay();
        FindSpots({0, 2, 1});
        ASSERT_GT(game->PauseCount(), 0) << "the last flight plays";
        harness->AdvanceSeconds(0.5f);
        if (press == Press::BackKey)
            harness->PressBack();
        else if (press == Press::OptionButton)
            TapNode(Option()->optionButton);
        else
            TapButton(Hint()->no);
        harness->AdvanceFrames(1);
        EXPECT_FALSE(Option()->isOpen);
        EXPECT_FALSE(Hint()->isOpen);
        ASSERT_TRUE(AdvanceUntil([&] { return Clear()->isLoadComplete; }, 6));
        EXPECT_FALSE(Option()->isOpen);
        EXPECT_FALSE(Hint()->isOpen);
        EXPECT_EQ(game->PauseCount(), 1);
    }
}

// --- the table: every press at every step ------------------------------------------

class InterruptionTable;

// One window's sequence as a timeline of steps from its start, the moments
// at which it is interrupted, and the presses tried there.
struct Scenario {
    const char* name;
    int episode, stage, hints;
    bool paysHints;  // the videos of this window pay hints (one each)
    std::function<void(InterruptionTable&)> prepare;
    std::vector<std::pair<float, std::function<void(InterruptionTable&)>>> timeline;
    std::vector<float> moments;
    std::vector<std::pair<const char*, std::function<void(InterruptionTable&)>>> presses;
    // Time after the last step and the press for everything to settle.
    float settle = 4.5f;
};

struct TableCase {
    int scenario;
    int moment;
    int press;
};

class InterruptionTable : public Interruption, public ::testing::WithParamInterface<TableCase> {
public:
    static const std::vector<Scenario>& Scenarios();
    static std::vector<TableCase> Cases();

    bool PayCounted(bool paysHints) {
        const bool isPaid = Pay();
        if (isPaid && paysHints) ++paid;
        return isPaid;
    }
    int paid = 0;
};

const std::vector<Scenario>& InterruptionTable::Scenarios() {
    const auto back = [](InterruptionTable& t) { t.harness->PressBack(); };
    static const std::vector<Scenario> all = {
        {"hint",
         1,
         4,
         0,
         true,
         [](InterruptionTable& t) { t.StartPlay(); },
         {{0.0f, [](InterruptionTable& t) { t.ads->isReady = true; }},
          {0.02f, [](InterruptionTable& t) { t.TapButton(t.Hint()->no); }},
          {0.8f, [](InterruptionTable& t) { t.TapButton(t.Hint()->ad); }},
          {1.1f, [](InterruptionTable& t) { t.PayCounted(true); }}},
         {0.1f, 0.4f, 0.9f, 1.2f, 1.5f, 2.0f, 2.4f, 2.7f},
         {{"back", back},
          {"close", [](InterruptionTable& t) { t.TapButton(t.Hint()->close); }},
          {"backdrop", [](InterruptionTable& t) { t.TapNode(&t.Hint()->hintWindowBg->GetNode()); }},
          {"video", [](InterruptionTable& t) { t.TapButton(t.Hint()->ad); }}}},
        {"option",
         1,
         4,
         2,
         false,
         [](InterruptionTable& t) { t.StartPlay(); },
         {{0.0f, [](InterruptionTable& t) { t.TapNode(t.Option()->optionButton); }},
          {0.8f, [](InterruptionTable& t) { t.TapNode(&t.Option()->bgButton->GetNode()); }}},
         {0.1f, 0.4f, 0.85f, 1.0f},
         {{"back", back},
          {"music", [](InterruptionTable& t) { t.TapButton(t.Option()->music); }},
          {"menu", [](InterruptionTable& t) { t.TapButton(t.Option()->returnMainMenu); }},
          {"backdrop", [](InterruptionTable& t) { t.TapNode(&t.Option()->bgButton->GetNode()); }}}},
        {"over retry",
         1,
         4,
         2,
         false,
         [](InterruptionTable& t) { t.StartPlay(); },
         {{0.0f, [](InterruptionTable& t) { t.game->fRestTime = 0.01f; }},
          {3.8f, [](InterruptionTable& t) { t.TapButton(t.Over()->retry); }}},
         {0.3f, 1.2f, 2.0f, 2.8f, 3.9f, 4.3f, 4.7f},
         {{"back", back},
          {"retry", [](InterruptionTable& t) { t.TapButton(t.Over()->retry); }},
          {"continue", [](InterruptionTable& t) { t.TapButton(t.Over()->adPlusTime); }},
          {"menu", [](InterruptionTable& t) { t.TapButton(t.Over()->returnMainMenu); }}}},
        {"over continue",
         1,
         4,
         2,
         false,
         [](InterruptionTable& t) {
             t.StartPlay();
             t.ads->isReady = true;
         },
         {{0.0f, [](InterruptionTable& t) { t.game->fRestTime = 0.01f; }},
          {3.8f, [](InterruptionTable& t) { t.TapButton(t.Over()->adPlusTime); }},
          {4.0f, [](InterruptionTable& t) { t.PayCounted(false); }}},
         {3.9f, 4.1f, 4.3f, 4.6f},
         {{"back", back},
          {"retry", [](InterruptionTable& t) { t.TapButton(t.Over()->retry); }},
          {"continue", [](InterruptionTable& t) { t.TapButton(t.Over()->adPlusTime); }},
          {"menu", [](InterruptionTable& t) { t.TapButton(t.Over()->returnMainMenu); }}}},
        {"clear",
         1,
         4,
         2,
         true,
         [](InterruptionTable& t) {
             t.StartPlay();
             t.ads->isReady = true;
         },
         {{0.0f,
           [](InterruptionTable& t) {
               t.FindSpots({0, 2, 1});
           }},
          {5.5f, [](InterruptionTable& t) { t.TapButton(t.Clear()->adPlusHint); }},
          {5.8f, [](InterruptionTable& t) { t.PayCounted(true); }}},
         {3.6f, 4.5f, 5.2f, 5.6f, 5.9f, 6.4f, 7.0f, 7.4f},
         {{"back", back},
          {"video", [](InterruptionTable& t) { t.TapButton(t.Clear()->adPlusHint); }},
          {"next", [](InterruptionTable& t) { t.TapButton(t.Clear()->next); }},
          {"menu", [](InterruptionTable& t) { t.TapButton(t.Clear()->returnMainMenu); }}}},
        {"evidence",
         1,
         3,
         2,
         false,
         [](InterruptionTable& t) {
             t.StartPlay();
             t.FindSpots({0, 2});
             t.harness->AdvanceSeconds(4);
         },
         {{0.0f, [](InterruptionTable& t) { t.harness->Tap(t.MarkerScreen(1)); }},
          {1.0f, [](InterruptionTable& t) { t.TapButton(t.Evidence()->bgButton); }}},
         {0.2f, 0.6f, 1.1f, 1.3f},
         {{"back", back}, {"backdrop", [](InterruptionTable& t) { t.TapButton(t.Evidence()->bgButton); }}},
         // The last spot's flight and the clear window's show.
         9.0f},
    };
    return all;
}

std::vector<TableCase> InterruptionTable::Cases() {
    std::vector<TableCase> cases;
    const auto& all = Scenarios();
    for (int s = 0; s < int(all.size()); ++s)
        for (int m = 0; m < int(all[std::size_t(s)].moments.size()); ++m)
            for (int p = 0; p < int(all[std::size_t(s)].presses.size()); ++p) cases.push_back({s, m, p});
    return cases;
}

TEST_P(InterruptionTable, NothingIsLostOrLeftStuck) {
    const TableCase c = GetParam();
    const Scenario& s = Scenarios()[std::size_t(c.scenario)];
    BootStage(s.episode, s.stage, s.hints);
    s.prepare(*this);
    ASSERT_EQ(game->PauseCount(), 0);
    const platform::NodeId stageNode = game->GetNode().Id();
    const int before = mainData->restHintNum;
    const float moment = s.moments[std::size_t(c.moment)];

    // The timeline with the press at its moment, then time for everything to settle,
    // answering (paying) every video asked for on the way.
    std::size_t next = 0;
    bool isPressed = false;
    const float end = std::max(s.timeline.back().first, moment) + s.settle;
    for (int frame = 0; frame < int(end * 60); ++frame) {
        const float t = float(frame) / 60;
        while (next < s.timeline.size() && s.timeline[next].first <= t) s.timeline[next++].second(*this);
        if (!isPressed && t >= moment) {
            isPressed = true;
            s.presses[std::size_t(c.press)].second(*this);
        }
        if (IsInMenu() || !harness->GetEngine().Resolve(stageNode)) break;
        if (t > s.timeline.back().first + 0.4f) PayCounted(s.paysHints);
        harness->AdvanceFrames(1);
    }
    // A scene left or loaded again ends the case: only what was paid is checked.
    const bool isLeft = IsInMenu() || !harness->GetEngine().Resolve(stageNode);
    EXPECT_EQ(mainData->restHintNum, before + paid) << "every paid hint is in the stock";
    EXPECT_EQ(SavedHints(), mainData->restHintNum) << "and saved";
    if (isLeft) return;

    struct Shown {
        const char* name;
        GameWindow* window;
        bool isPausing;
    };
    const Shown windows[] = {{"hint", Hint(), true},
                             {"option", Option(), true},
                             {"clear", Clear(), true},
                             {"over", Over(), true},
                             {"evidence", Evidence(), false}};
    int pausing = 0;
    for (const Shown& w : windows) {
        SCOPED_TRACE(w.name);
        if (!w.window->isOpen) continue;
        EXPECT_TRUE(w.window->isLoadComplete) << "a shown window is usable";
        const auto& stack = Stack()->listWindows;
        EXPECT_TRUE(std::any_of(stack.begin(), stack.end(), [&](const BackKeyControl::Window& e) {
            return e.window.Get() == w.window;
        })) << "a shown window is on the stack";
        if (w.isPausing) ++pausing;
    }
    EXPECT_EQ(game->PauseCount(), pausing) << "exactly the shown windows hold the stage";
    EXPECT_FALSE(IsBarrierUp()) << "no barrier is left up";
    if (game->isGameClear) {
        EXPECT_TRUE(mainData->episodeDatas[0].stages[std::size_t(s.stage - 1)].isClear);
    }
}

std::string CaseName(const ::testing::TestParamInfo<TableCase>& info) {
    const Scenario& s = InterruptionTable::Scenarios()[std::size_t(info.param.scenario)];
    std::string name = std::string(s.name) + "_at_" +
                       std::to_string(int(s.moments[std::size_t(info.param.moment)] * 100)) + "cs_" +
                       s.presses[std::size_t(info.param.press)].first;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryPressAtEveryStep, InterruptionTable,
                         ::testing::ValuesIn(InterruptionTable::Cases()), CaseName);

}  // namespace
