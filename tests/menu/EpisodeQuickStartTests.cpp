/*
 * Checks which stage a quick start picks for an episode, and that opening an episode leads from
 * the menu scene to the game. The fixture boots a new save, enters the menu and takes the
 * component from the scene. Tests then set clear flags in the shared save data, call Open and let
 * the harness run past the fade.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "menu/EpisodeQuickStart.h"
#include "menu/MenuFixture.h"
#include "platform/core/Engine.h"

using namespace menutest;

namespace {

class EpisodeQuickStartTest : public MenuFixture {
protected:
    void SetUp() override {
        // Boot makes the harness and the save that Enter needs to load the scene.
        Boot();
        Enter();
        platform::Node* node = harness->Find("EpisodeQuickStart");
        ASSERT_NE(node, nullptr);
        quickStart = node->GetComponent<EpisodeQuickStart>();
        ASSERT_NE(quickStart, nullptr);
    }
    // Episodes and stages count from 1 and the arrays from 0, so Clear(1, {1, 2}) sets stages[0]
    // and stages[1] of episodeDatas[0].
    void Clear(int episode, std::initializer_list<int> stages) {
        for (int s : stages) mainData->episodeDatas[std::size_t(episode - 1)].stages[std::size_t(s - 1)].isClear = true;
    }
    EpisodeQuickStart* quickStart = nullptr;
};

TEST_F(EpisodeQuickStartTest, TheNextStageIsTheFirstPlayableOneNotYetCleared) {
    struct Case {
        const char* name;
        std::initializer_list<int> cleared;
        int next;
    } cases[] = {
        {"new episode", {}, 1},
        {"three cleared", {1, 2, 3}, 4},
        {"a cleared stage after a gap", {1, 5}, 2},
        {"all cleared starts again at 1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so no case leaves flags behind in the save.
        EpisodeData episode = mainData->episodeDatas[0];
        for (auto& s : episode.stages) s.isClear = false;
        for (int s : c.cleared) episode.stages[std::size_t(s - 1)].isClear = true;
        EXPECT_EQ(EpisodeQuickStart::NextStage(episode, 1), c.next);
    }
}

TEST_F(EpisodeQuickStartTest, OpeningAnEpisodeFadesIntoTheStageThePlayerIsUpTo) {
    Clear(1, {1, 2});
    quickStart->Open(1);
    EXPECT_EQ(mainData->episodeNum, 1);
    EXPECT_EQ(mainData->stageNum, 3);
    EXPECT_TRUE(mainData->isReturnInGame);
    // The MainGame scene creates this node, so its absence shows that the save data is set before
    // the scene changes.
    EXPECT_EQ(harness->Find("Stage"), nullptr);  // still fading
    harness->AdvanceSeconds(0.7f);
    EXPECT_EQ(harness->GetEngine().ActiveSceneName(), "MainGame");
}

TEST_F(EpisodeQuickStartTest, AnEpisodeOutOfRangeStartsNothing) {
    for (int en : {0, 11, -3}) quickStart->Open(en);
    // As long as a valid open needs, so a wrongly started fade would show.
    harness->AdvanceSeconds(0.7f);
    EXPECT_EQ(harness->GetEngine().ActiveSceneName(), "StageSelect");
}

}  // namespace
