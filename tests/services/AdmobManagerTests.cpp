#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/DataFixtures.h"
#include "harness/Harness.h"
#include "platform/assets/Assets.h"
#include "platform/render/ImageDecoder.h"
#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/RewardedVideoScreen.h"
#include "platform/services/ServiceHost.h"
#include "services/AdmobManager.h"
#include "services/DebugX.h"

using platform::LocalRewardedVideo;
using platform::ServiceFaults;

namespace {

// The ad wrapper over the local network on a bare node, with a 1 s load and a 15 s video.
struct AdWorld {
    // Declared first, so it is destroyed last, after the network pointer below has been released.
    Harness harness;
    std::shared_ptr<LocalRewardedVideo> network;
    // Not owned here: the component belongs to its node, so this pointer dangles once that node is
    // destroyed.
    AdmobManager* admob = nullptr;

    // An empty creative falls back to a plain one that has only a title. The faults text is parsed
    // before the network is created, so it already applies to the first load.
    explicit AdWorld(std::string adUnit = "ca-app-pub-0000000000000000/0000000000", std::string faults = "",
                     std::function<LocalRewardedVideo::Creative()> creative = {}) {
        auto& e = harness.GetEngine();
        // The empty sink keeps the log off the test output, while the capture started next is what
        // Events() reads.
        e.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        e.GetLog().StartCapture();
        LocalRewardedVideo::Options options;
        options.loadSeconds = 1.0f;
        options.videoSeconds = 15.0f;
        options.faults = ServiceFaults::Parse(faults);
        options.creative = creative ? std::move(creative) : [] {
            LocalRewardedVideo::Creative c;
            c.title = "Second Look";
            return c;
        };
        network = LocalRewardedVideo::Create(e, options);
        platform::Node* node = e.CreateNode("MainData");
        admob = node->AddComponent<AdmobManager>();
        admob->and_AppID = "ca-app-pub-0000000000000000~0000000000";
        admob->and_RewardvideoAdCode = std::move(adUnit);
        admob->network = network;
        admob->Initialize();
    }

    // The seven events' log lines, in order.
    std::vector<std::string> Events() {
        // The capture runs from construction on, so the result covers every video so far, and
        // lines without the prefix are dropped.
        std::vector<std::string> out;
        for (auto& [level, text] : harness.GetEngine().GetLog().Captured())
            if (text.starts_with("Reward ")) out.push_back(text);
        return out;
    }
    // The first poll only starts the load, so its answer is ignored. Stepping 1.1 s passes the 1 s
    // load time, and the second poll gives the real result.
    bool LoadAndWait() {
        admob->IsRewardvideoAdReady();
        harness.AdvanceSeconds(1.1f);
        return admob->IsRewardvideoAdReady();
    }
    // The close button, in screen pixels.
    void TapClose() { harness.Tap({52, 960 - 52}); }
};

}  // namespace

TEST(AdmobManager, VideoWatchedToTheEndPaysOnceAndFiresTheEventsInOrder) {
    AdWorld w;
    ASSERT_TRUE(w.LoadAndWait());
    std::vector<bool> told;
    ASSERT_TRUE(w.admob->ShowReward([&](bool earned) { told.push_back(earned); }));
    // 14 s is still short of the 15 s video, so nothing may be told yet; the further 1.5 s makes
    // 15.5 s and passes the end.
    w.harness.AdvanceSeconds(14.0f);
    EXPECT_TRUE(told.empty());
    w.harness.AdvanceSeconds(1.5f);
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(w.Events(), (std::vector<std::string>{"Reward Loaded", "Reward Opened", "Reward Started",
                                                    "Reward Rewarded", "Reward Closed"}));
    // The close asked for the next video.
    w.harness.AdvanceSeconds(1.1f);
    EXPECT_TRUE(w.admob->IsRewardvideoAdReady());
    // The second video becoming ready must not call the first show's callback again.
    EXPECT_EQ(told.size(), 1u);
}

// Reads a picture file "IMG <w> <h>" as a white texture of that size.
struct SizeDecoder : platform::ImageDecoder {
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t> bytes,
                                              std::string_view name) override {
        std::istringstream in(std::string(bytes.begin(), bytes.end()));
        std::string magic;
        int w = 0, h = 0;
        in >> magic >> w >> h;
        // Short or garbled text leaves a size at 0 or the magic word wrong, and gives null instead
        // of a texture. "IMG 64 40" passes and gives 64 by 40.
        if (magic != "IMG" || w <= 0 || h <= 0) return nullptr;
        return platform::Texture::Solid(w, h, platform::Color::White(), std::string(name));
    }
};

TEST(AdmobManager, AVideoWaitingToShowHoldsNoDecodedArt) {
    fixtures::TempFolder folder;
    std::filesystem::create_directories(folder.path / "Textures");
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before anything reads it.
    std::ofstream(folder.path / "Textures" / "still.png") << "IMG 64 40";
    AdWorld w("ca-app-pub-0000000000000000/0000000000", "", [] {
        LocalRewardedVideo::Creative c;
        c.pictures = {{"Textures/still", 0.5f}};
        return c;
    });
    auto& assets = w.harness.GetEngine().GetAssets();
    assets.SetRoot(folder.path);
    assets.SetImageDecoder(std::make_shared<SizeDecoder>());
    ASSERT_TRUE(w.LoadAndWait());
    EXPECT_EQ(assets.DecodeCount(), 0u) << "a loaded video may never show: its art waits";
    ASSERT_TRUE(w.admob->ShowReward(nullptr));
    EXPECT_EQ(assets.DecodeCount(), 1u) << "the art is decoded as the video shows";
    w.TapClose();
    w.harness.AdvanceSeconds(0.5f);
}

TEST(AdmobManager, VideoClosedEarlyPaysNothingAndTellsFalseOnce) {
    AdWorld w;
    ASSERT_TRUE(w.LoadAndWait());
    std::vector<bool> told;
    ASSERT_TRUE(w.admob->ShowReward([&](bool earned) { told.push_back(earned); }));
    w.harness.AdvanceSeconds(5.0f);
    w.TapClose();
    // Runs well past the point where the 15 s video would have ended, so a late reward or a second
    // callback would show up in the checks below.
    w.harness.AdvanceSeconds(20.0f);
    EXPECT_EQ(told, std::vector<bool>{false});
    const auto events = w.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Reward Rewarded"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Reward Closed"), 1);
}

TEST(AdmobManager, BackKeyClosesTheVideoAsTheCloseButtonDoes) {
    AdWorld w;
    ASSERT_TRUE(w.LoadAndWait());
    std::vector<bool> told;
    w.admob->ShowReward([&](bool earned) { told.push_back(earned); });
    w.harness.AdvanceSeconds(1.0f);
    w.harness.PressBack();
    w.harness.AdvanceFrames(2);
    EXPECT_EQ(told, std::vector<bool>{false});
}

TEST(AdmobManager, WhileTheVideoPlaysTheGameSeesNoTouches) {
    AdWorld w;
    ASSERT_TRUE(w.LoadAndWait());
    w.admob->ShowReward(nullptr);
    w.harness.AdvanceFrames(2);
    auto& input = w.harness.GetEngine().GetInput();
    w.harness.FingerDown(0, {320, 480});
    w.harness.AdvanceFrames(1);
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.CapturedTouches().size(), 1u);
    // The finger is lifted first so that the tap on the close button is a touch of its own.
    w.harness.FingerUp(0, {320, 480});
    w.harness.AdvanceFrames(1);
    w.TapClose();
    w.harness.AdvanceFrames(2);
    // Closing the video must also give input back to the game.
    EXPECT_FALSE(input.IsCaptured());
}

TEST(AdmobManager, PlayNowChipCountsAsLeavingTheAppAndKeepsPlaying) {
    AdWorld w;
    ASSERT_TRUE(w.LoadAndWait());
    std::vector<bool> told;
    w.admob->ShowReward([&](bool earned) { told.push_back(earned); });
    w.harness.AdvanceSeconds(1.0f);
    // The inner sum, 960 - 110 + 32 = 882, is measured from the opposite edge; flipping it gives y
    // = 78.
    w.harness.Tap({505, 960 - (960 - 110 + 32)});
    EXPECT_TRUE(told.empty());
    // With the second before the tap this makes 16 s, enough to finish a 15 s video only if the
    // tap did not stop it.
    w.harness.AdvanceSeconds(15.0f);
    EXPECT_EQ(told, std::vector<bool>{true});
    const auto events = w.Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Reward Leaving Application"), events.end());
}

struct NoVideoRow {
    const char* name;
    const char* adUnit;
    const char* faults;
    bool expectFailureLine;
};

// GoogleTest finds this overload by argument type and prints the row's name in its messages
// instead of raw bytes.
void PrintTo(const NoVideoRow& row, std::ostream* os) {
    *os << row.name;
}

class NoVideo : public ::testing::TestWithParam<NoVideoRow> {};

TEST_P(NoVideo, ButtonStaysDisabledAndShowNeitherShowsNorCallsBack) {
    const NoVideoRow& row = GetParam();
    AdWorld w(row.adUnit, row.faults);
    // Each 1.1 s step outlasts a load, so every later poll comes after an earlier request has had
    // time to answer.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(w.admob->IsRewardvideoAdReady());
        w.harness.AdvanceSeconds(1.1f);
    }
    bool isTold = false;
    EXPECT_FALSE(w.admob->ShowReward([&](bool) { isTold = true; }));
    w.harness.AdvanceSeconds(20.0f);
    EXPECT_FALSE(isTold);
    EXPECT_EQ(platform::ServiceHost::Get(w.harness.GetEngine()).ScreenCount(), 0u);
    const auto events = w.Events();
    // Comparing with the row's flag checks both directions: a failure must be the first event
    // where expected, and must not be where it isn't. The empty() test guards front().
    EXPECT_EQ(!events.empty() && events.front() == "Reward Failed To Load", row.expectFailureLine);
    if (std::string(row.adUnit).empty()) {
        EXPECT_EQ(w.network->LoadRequests(), 0);
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, NoVideo,
                         ::testing::Values(NoVideoRow{"NoFill", "unit", "no_fill", true},
                                           NoVideoRow{"LoadFailure", "unit", "load_fails", true},
                                           NoVideoRow{"NoInternet", "unit", "no_internet", true},
                                           NoVideoRow{"EmptyAdUnit", "", "", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AdmobManager, LoadFailureIsAWarningAndTheNextPollAsksAgain) {
    AdWorld w("unit", "load_fails");
    w.admob->IsRewardvideoAdReady();
    w.harness.AdvanceSeconds(1.1f);
    const auto captured = w.harness.GetEngine().GetLog().Captured();
    ASSERT_FALSE(captured.empty());
    EXPECT_EQ(captured.back().first, platform::LogLevel::Warning);
    const int before = w.network->LoadRequests();
    w.network->SetFaults({});
    // Still false although the fault is gone: this poll only sends the new request, which the
    // count below proves, and the video is ready 1.1 s later.
    EXPECT_FALSE(w.admob->IsRewardvideoAdReady());
    EXPECT_EQ(w.network->LoadRequests(), before + 1);
    w.harness.AdvanceSeconds(1.1f);
    EXPECT_TRUE(w.admob->IsRewardvideoAdReady());
}

TEST(AdmobManager, ShowWithNoVideoLoadedStartsALoad) {
    AdWorld w;
    // The refused show has a side effect: it leaves the network loading, so a later attempt can
    // succeed without a poll first.
    EXPECT_FALSE(w.admob->ShowReward(nullptr));
    EXPECT_EQ(w.network->GetState(), LocalRewardedVideo::State::Loading);
    w.harness.AdvanceSeconds(1.1f);
    EXPECT_TRUE(w.admob->IsRewardvideoAdReady());
}

TEST(AdmobManager, ACallerGoneBeforeTheAnswerIsNotCalled) {
    AdWorld w;
    ASSERT_TRUE(w.LoadAndWait());
    w.admob->ShowReward([](bool) { FAIL() << "the wrapper is gone"; });
    // From here on w.admob must not be used. The 16 s that follow outlast the video, so its end
    // arrives with the wrapper already gone.
    w.harness.GetEngine().Destroy(&w.admob->GetNode());
    w.harness.AdvanceSeconds(16.0f);
}
