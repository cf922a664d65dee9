// The menu's art is named for decoding ahead (StageSelectArt): once that
// decode has ended, building the menu and drawing its first frames decodes
// nothing on the main thread.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "data/GameShape.h"
#include "menu/StageSelectScene.h"
#include "platform/render/ImageDecoder.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "windows/GeneratedStage.h"

namespace {

// Decodes as the game does and notes what the main thread decoded.
struct MainThreadNotingDecoder : platform::ImageDecoder {
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t> bytes,
                                              std::string_view name) override {
        if (std::this_thread::get_id() == mainThread) {
            std::lock_guard lock(mutex);
            onMain.emplace(name);
        }
        return inner.Decode(bytes, name);
    }
    std::set<std::string> Noted() {
        std::lock_guard lock(mutex);
        return onMain;
    }
    std::thread::id mainThread = std::this_thread::get_id();
    platform::SdlImageDecoder inner;
    std::mutex mutex;
    std::set<std::string> onMain;
};

std::string Lines(const std::set<std::string>& names) {
    std::string out;
    for (const auto& name : names) out += name + "\n";
    return out;
}

}  // namespace

// A cleared episode on the list, so the build makes the story recap too.
TEST(MenuArtAhead, TheMenuBuildDecodesNothingOnTheMainThreadOnceItsArtWasDecodedAhead) {
    windowstest::GeneratedStage world(1, 1);
    Harness& h = world.h;
    auto& e = h.GetEngine();
    auto& episode = world.data->episodeDatas[0];
    for (auto& stage : episode.stages) stage.isClear = true;
    episode.isClear = true;
    auto decoder = std::make_shared<MainThreadNotingDecoder>();
    e.GetAssets().SetImageDecoder(decoder);
    h.RegisterScene(game::scenes::kStageSelect,
                    [](platform::Engine& engine) { BuildStageSelectScene(engine); });
    e.SetSceneArt(game::scenes::kStageSelect, StageSelectArt());

    e.PrefetchSceneArt(game::scenes::kStageSelect);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!e.GetAssets().IsPrefetched("scene StageSelect") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(e.GetAssets().IsPrefetched("scene StageSelect"));
    ASSERT_TRUE(decoder->Noted().empty()) << "the decode ahead ran on the main thread:\n"
                                          << Lines(decoder->Noted());

    h.LoadScene(game::scenes::kStageSelect);
    h.AdvanceFrames(3);
    EXPECT_TRUE(decoder->Noted().empty()) << "decoded on the main thread by the menu's build:\n"
                                          << Lines(decoder->Noted());
}
