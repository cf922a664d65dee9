#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataFixtures.h"
#include "harness/Harness.h"
#include "platform/assets/Assets.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "stage/IBackKeyControl.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"
#include "stage/CheckData.h"
#include "stage/MainGame.h"
#include "windows/StageWindows.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/ScriptWindow.h"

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
        events.push_back(rest.substr(rest.find_first_not_of(' ')));
    }
    return events;
}

// True when every wanted event occurs, in this order (others may lie between).
::testing::AssertionResult InOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
    std::size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < events.size() && events[at].find(w) == std::string::npos) ++at;
        if (at == events.size()) return ::testing::AssertionFailure() << "missing, or out of order: \"" << w << "\"";
        ++at;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

// Episode 5, stage 9 of the generated story: an opening dialogue, an evidence
// spot among ordinary ones, then the clear window. Played offscreen on the
// real content and pictures, and checked from the trace.
TEST(WholeStage, FromTheOpeningDialogueThroughTheEvidenceToTheClearWindow) {
    Harness h;
    auto& e = h.GetEngine();
    fixtures::TempFolder folder;
    e.GetAssets().SetRoot(SL_TEST_ASSETS);
    e.GetAssets().SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
    MainData::Setup setup;
    setup.storage = std::make_shared<platform::Storage>(e.GetLog(), folder.path);
    setup.encryption.emplace(fixtures::kTestKey);
    setup.device = std::make_shared<fixtures::FakeDevice>();
    MainData* data = MainData::Create(e, setup);
    data->Load();
    data->episodeNum = 5;
    data->stageNum = 9;
    SoundManager::Create(e);
    h.RegisterScene("MainGame", [](platform::Engine& engine) { BuildStageScene(engine); });
    h.RegisterScene("StageSelect", [](platform::Engine& engine) { engine.CreateNode("Menu"); });

    platform::SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    h.LoadScene("MainGame");
    auto until = [&](auto condition, float seconds) {
        for (int i = 0; i < int(seconds * 60) && !condition(); ++i) h.AdvanceFrames(1);
        return condition();
    };
    auto* script = h.FindComponent<ScriptWindow>("ScriptWindow");
    auto* evidence = h.FindComponent<EvidenceWindow>("EvidenceWindow");
    auto* clear = h.FindComponent<GameClearWindow>("GameClearWindow");
    auto* game = h.FindComponent<MainGame>("MainGame");
    bool isPlayed = until([&] { return script->isOpen; }, 5);
    for (int i = 0; i < 40 && script->isOpen; ++i) {
        h.AdvanceSeconds(0.7f);
        h.Tap(h.ScreenPointOf(script->backGround->GetNode()));
    }
    isPlayed = isPlayed && until([&] { return game->isStop == 0 && game->backKeyControl->IsActive(); }, 6);
    // The evidence first, then every other spot.
    std::vector<int> order;
    for (int i = 0; i < int(game->arrChecks.size()); ++i)
        if (game->arrChecks[std::size_t(i)]->data->evidenceIndex != 0) order.insert(order.begin(), i);
        else order.push_back(i);
    for (int spot : order) {
        auto* check = game->arrChecks[std::size_t(spot)];
        h.Tap(h.WorldToScreen(platform::Vec2(check->firstCheck->Position())));
        h.AdvanceSeconds(0.2f);
        if (evidence->isOpen) {
            h.AdvanceSeconds(0.5f);
            h.Tap(h.ScreenPointOf(evidence->bgButton->GetNode()));
            h.AdvanceSeconds(0.6f);
        }
    }
    isPlayed = isPlayed && until([&] { return clear->isLoadComplete; }, 10);
    const std::string out = ::testing::internal::GetCapturedStdout();
    platform::SetTraceEnabled(false);
    ASSERT_TRUE(isPlayed) << out;

    const auto events = Events(out);
    EXPECT_TRUE(InOrder(events, {"stage: stage loaded Textures/Epi_05/img_ep_05_st_09", "window script open",
                                 "window script closed", "stage: play begins", "evidence", "window evidence open",
                                 "window evidence ready", "window evidence close", "window evidence closed",
                                 "stage: stage clear", "window clear open", "window clear ready"}))
        << out;
    EXPECT_EQ(data->episodeDatas[4].stages[8].isClear, true);
    EXPECT_EQ(game->checkedCount, game->totalCheckCount);
}
