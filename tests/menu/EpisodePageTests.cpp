/*
 * Checks how an episode's progress turns into page state, and what a tap on a stage button does.
 * In the parameterised half, each row fills an EpisodeData, passes it through EpisodePage::For and
 * compares ten stage buttons and five evidence slots with two strings that hold one character per
 * item. The second half boots the menu through its fixture, puts a single SS_Stage on the canvas
 * and follows a tap from the shared mainData through the fade to the next scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menu/EpisodePage.h"
#include "menu/MenuFixture.h"
#include "menu/SS_Stage.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"

using namespace menutest;

namespace {

TEST(EpisodePageNumber, TwoDigitsForEveryEpisode) {
    EXPECT_EQ(EpisodePage::NumberText(5), "05");
    EXPECT_EQ(EpisodePage::NumberText(1), "01");
    EXPECT_EQ(EpisodePage::NumberText(10), "10");
}

struct PageCase {
    // Becomes part of the generated test name, so it must be unique among the rows and, as
    // GoogleTest requires, hold only letters, digits or underscores.
    const char* name;
    std::vector<int> cleared;         // stages cleared (1-10)
    std::vector<int> evidenceCounts;  // evidences per stage 1..10
    std::string playable;             // per stage: 'p' playable, 'c' cleared, 'l' locked
    std::string slots;                // per slot: 'f' found picture, 'q' placeholder, '-' hidden
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase; without it a failing row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const PageCase& c) {
    return os << c.name;
}

class EpisodePageTest : public testing::TestWithParam<PageCase> {};

TEST_P(EpisodePageTest, StageButtonsAndEvidenceSlotsFollowTheProgress) {
    const PageCase& c = GetParam();
    EpisodeData episode;
    for (int s = 0; s < 10; ++s) {
        episode.stages[std::size_t(s)].stageNum = s + 1;
        episode.stages[std::size_t(s)].evidences.resize(std::size_t(c.evidenceCounts[std::size_t(s)]));
        episode.stages[std::size_t(s)].isEvidence = c.evidenceCounts[std::size_t(s)] > 0;
    }
    // Stage numbers count from 1 and the array from 0, so cleared stage 5 sets stages[4].
    for (int s : c.cleared) episode.stages[std::size_t(s - 1)].isClear = true;
    const EpisodePage page = EpisodePage::For(episode, 3);
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE("stage " + std::to_string(s + 1));
        const auto& b = page.stages[std::size_t(s)];
        const char want = c.playable[std::size_t(s)];
        EXPECT_EQ(b.isInteractable, want != 'l');
        EXPECT_EQ(b.isLockShown, want == 'l');
        EXPECT_EQ(b.isClearShown, want == 'c');
        EXPECT_EQ(b.isClear, want == 'c');
    }
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k + 1));
        const auto& slot = page.evidences[std::size_t(k)];
        const char want = c.slots[std::size_t(k)];
        EXPECT_EQ(slot.isShown, want != '-');
        EXPECT_EQ(slot.isFound, want == 'f');
        // A placeholder slot has its evidence set as well: a non-null pointer means the slot is
        // used, not that the picture was found.
        EXPECT_EQ(slot.evidence != nullptr, want != '-');
    }
}

// Slot 1 belongs to stage 2, slots 2 and 3 to stage 4, slot 4 to stage 7 and slot 5 to stage 10.
// Clearing stages 1 to 4 thus gives fffqq, while clearing 1 and 5 finds no picture.
const std::vector<int> kEvidences = {0, 1, 0, 2, 0, 0, 1, 0, 0, 1};  // five in all

INSTANTIATE_TEST_SUITE_P(
    Progress, EpisodePageTest,
    testing::Values(PageCase{"NewEpisode", {}, kEvidences, "plllllllll", "qqqqq"},
                    PageCase{"ThreeCleared", {1, 2, 3}, kEvidences, "cccpllllll", "fqqqq"},
                    PageCase{"FourCleared", {1, 2, 3, 4}, kEvidences, "ccccplllll", "fffqq"},
                    // A cleared stage after a gap stays playable; the one after it too.
                    PageCase{"ClearedAfterAGap", {1, 5}, kEvidences, "cpllcpllll", "qqqqq"},
                    PageCase{
                        "AllCleared", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kEvidences, "cccccccccc", "fffff"},
                    PageCase{"FewEvidences", {1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, "cpllllllll", "fq---"},
                    // More than five: the slots are full and the rest is not shown.
                    PageCase{"MoreThanFive", {}, {3, 3, 0, 0, 0, 0, 0, 0, 0, 0}, "plllllllll", "qqqqq"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- starting a stage -------------------------------------------------------------

class StageButtonTest : public MenuFixture {
protected:
    void SetUp() override {
        Boot();
        Enter();
        auto& e = harness->GetEngine();
        platform::Canvas* canvas = platform::Canvas::Find(e);
        platform::Image* fade =
            platform::ui::AddPanel(&canvas->GetNode(), "FadeGround", platform::ui::Stretch(), nullptr,
                                   {.color = platform::Color(0, 0, 0, 0)});
        fade->GetNode().SetActive(false);
        platform::RectTransform* node =
            platform::ui::AddNode(&canvas->GetNode(), "StageButton", platform::ui::Centre({0, 0}, {80, 80}));
        stage = node->GetNode().AddComponent<SS_Stage>();
        stage->fadeGround = fade;
        stage->tutorial = &tutorial;
        stage->SetStage(4, 7, false);
        harness->AdvanceFrames(1);
    }
    SS_Stage* stage = nullptr;
};

TEST_F(StageButtonTest, AStageButtonFadesToBlackAndStartsItsStage) {
    tutorial.isStageStarted = true;
    stage->ClickStage();
    EXPECT_EQ(tutorial.stageEnded, 1);
    EXPECT_EQ(mainData->episodeNum, 4);
    EXPECT_EQ(mainData->stageNum, 7);
    EXPECT_TRUE(mainData->isReturnInGame);
    EXPECT_TRUE(stage->fadeGround->GetNode().IsActiveSelf());
    // The fade is caught partway: at 0.25 s the panel is partly opaque and the scene is unchanged,
    // and by 0.65 s the load has happened.
    harness->AdvanceSeconds(0.25f);
    EXPECT_GT(stage->fadeGround->color.a, 0.2f);
    EXPECT_LT(stage->fadeGround->color.a, 0.99f);
    EXPECT_EQ(harness->Find("Stage"), nullptr);
    harness->AdvanceSeconds(0.4f);
    EXPECT_NE(harness->Find("Stage"), nullptr);  // "MainGame" loaded
}

TEST_F(StageButtonTest, AButtonOfAFlippedPageIgnoresTheTap) {
    stage->isActive = false;
    stage->ClickStage();
    EXPECT_FALSE(mainData->isReturnInGame);
    // One second is longer than the 0.65 s in which the test above has its stage loaded, so a late
    // start would show here.
    harness->AdvanceSeconds(1);
    EXPECT_EQ(harness->Find("Stage"), nullptr);
}

}  // namespace
