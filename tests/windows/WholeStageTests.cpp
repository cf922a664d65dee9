#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "harness/StagePlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "stage/CheckData.h"
#include "stage/IBackKeyControl.h"
#include "stage/MainGame.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/GeneratedStage.h"
#include "windows/ScriptWindow.h"

using windowstest::GeneratedStage;

namespace {

// The lines of the trace, without their frame and time: "window script open".
std::vector<std::string> Events(const std::string& out) {
    std::vector<std::string> events;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("trace ")) continue;
        std::istringstream words(line);
        std::string trace, frame, seconds, rest;
        words >> trace >> frame >> seconds;
        std::getline(words, rest);
        // Reading the third word stops at the blank after it, so rest begins with that blank:
        // "trace 12 0.20 window script open" gives "window script open". A trace line must have
        // text after its time, since substr throws when the search finds nothing.
        events.push_back(rest.substr(rest.find_first_not_of(' ')));
    }
    return events;
}

// True when every wanted event occurs, in this order (others may lie between).
::testing::AssertionResult InOrder(const std::vector<std::string>& events,
                                   const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < events.size() && events[at].find(w) == std::string::npos) ++at;
        if (at == events.size())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << w << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Episode 5, stage 9 of the generated story: an opening dialogue, an evidence
// spot among ordinary ones, then the clear window. Played offscreen on the
// real content and pictures, and checked from the trace.
TEST(WholeStage, FromTheOpeningDialogueThroughTheEvidenceToTheClearWindow) {
    GeneratedStage world(5, 9);
    Harness& h = world.h;
    MainData* data = world.data;

    h.GetEngine().SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    h.LoadScene(game::scenes::kMainGame);
    auto* clear = h.FindComponent<GameClearWindow>("GameClearWindow");
    auto* game = h.FindComponent<MainGame>(game::nodes::kMainGame);
    bool isPlayed = stageplay::PlayEverySpot(h);
    isPlayed = isPlayed && stageplay::RunUntil(
                               h, [&] { return clear->isLoadComplete; }, 10);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(isPlayed) << out;

    const auto events = Events(out);
    EXPECT_TRUE(
        InOrder(events, {"stage: stage loaded Textures/Epi_05/img_ep_05_st_09", "window script open",
                         "window script closed", "stage: play begins", "evidence", "window evidence open",
                         "window evidence ready", "window evidence close", "window evidence closed",
                         "stage: stage clear", "window clear open", "window clear ready"}))
        << out;
    EXPECT_EQ(data->episodeDatas[4].stages[8].isClear, true);
    EXPECT_EQ(game->checkedCount, game->totalCheckCount);
}
