// The stage scene names every interface picture it draws, so that the menu's
// fade can decode them ahead (PrefetchSceneArt) instead of the scene's build.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "data/GameShape.h"
#include "platform/assets/Assets.h"
#include "platform/core/Node.h"
#include "platform/render/ImageDecoder.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/ui/Image.h"
#include "windows/GeneratedStage.h"
#include "windows/StageWindows.h"

namespace {

// Decodes as the game does and notes each picture's name.
struct NotingDecoder : platform::ImageDecoder {
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t> bytes,
                                              std::string_view name) override {
        {
            std::lock_guard lock(mutex);
            names.emplace(name);
            if (std::this_thread::get_id() == mainThread) mainThreadNames.emplace(name);
        }
        return inner.Decode(bytes, name);
    }
    platform::SdlImageDecoder inner;
    std::mutex mutex;
    std::set<std::string> names;
    std::set<std::string> mainThreadNames;
    std::thread::id mainThread = std::this_thread::get_id();
};

}  // namespace

TEST(StageSceneArt, NamesEveryInterfacePictureTheStageAndItsWindowsDraw) {
    windowstest::GeneratedStage world(1, 6);
    auto decoder = std::make_shared<NotingDecoder>();
    world.h.GetEngine().GetAssets().SetImageDecoder(decoder);
    world.h.LoadScene(game::scenes::kMainGame);
    world.h.AdvanceFrames(3);

    auto listed = StageSceneArt();
    for (auto& path : StageLateArt()) listed.push_back(std::move(path));
    std::set<std::string> missing;
    {
        std::lock_guard lock(decoder->mutex);
        ASSERT_FALSE(decoder->names.empty());
        for (std::string name : decoder->names) {
            if (!name.starts_with("Textures/UI/")) continue;
            if (name.ends_with(".png")) name.resize(name.size() - 4);
            if (std::find(listed.begin(), listed.end(), name) == listed.end()) missing.insert(name);
        }
    }
    std::string report;
    for (const auto& name : missing) report += name + "\n";
    EXPECT_TRUE(missing.empty())
        << "drawn by the stage scene but in neither StageSceneArt() nor StageLateArt():\n"
        << report;
}

// The late windows' art waits for the first frame, then decodes on a worker
// and is held, so a window that opens decodes nothing.
TEST(StageLateArt, IsDecodedAfterTheFirstFrameOffTheMainThread) {
    windowstest::GeneratedStage world(1, 6);
    auto decoder = std::make_shared<NotingDecoder>();
    auto& e = world.h.GetEngine();
    e.GetAssets().SetImageDecoder(decoder);
    auto isLate = [](std::string name) {
        if (name.ends_with(".png")) name.resize(name.size() - 4);
        const auto late = StageLateArt();
        return std::find(late.begin(), late.end(), name) != late.end();
    };
    auto lateNoted = [&] {
        std::lock_guard lock(decoder->mutex);
        return std::count_if(decoder->names.begin(), decoder->names.end(), isLate);
    };
    e.LoadSceneNow(game::scenes::kMainGame);
    e.Step(1.0f / 60);  // the first frame
    {
        std::lock_guard lock(decoder->mutex);
        std::string early;
        for (const auto& name : decoder->names)
            if (isLate(name)) early += name + "\n";
        EXPECT_TRUE(early.empty()) << "decoded before the stage's first frame:\n" << early;
    }
    world.h.AdvanceFrames(1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!e.GetAssets().IsPrefetched("MainGame:late") && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(e.GetAssets().IsPrefetched("MainGame:late"));
    EXPECT_EQ(std::size_t(lateNoted()), StageLateArt().size());
    {
        std::lock_guard lock(decoder->mutex);
        EXPECT_TRUE(std::none_of(decoder->mainThreadNames.begin(), decoder->mainThreadNames.end(), isLate))
            << "late art decoded on the main thread";
    }
    // What the late art holds while the stage plays: every piece's pixels and
    // half-size copy, decoded and not yet drawn. The windows' flat and soft
    // pieces (panels, mount, rays) are stored at half size and drawn
    // stretched: the whole stays under what the full-size options panel,
    // rays and mount alone held (7.8 + 5.2 + 3.9 MB).
    std::size_t heldBytes = 0;
    std::string pieces;
    for (const auto& path : StageLateArt()) {
        const auto texture = e.GetAssets().LoadTexture(path);
        ASSERT_NE(texture, nullptr) << path;
        const std::size_t bytes = texture->Pixels().size() + texture->HalfPixels().size();
        heldBytes += bytes;
        pieces += path + ": " + std::to_string(bytes) + "\n";
    }
    EXPECT_LE(heldBytes, std::size_t{10} << 20) << pieces;
    // A window that opens now finds its pictures: no decode at all.
    const std::size_t decodes = e.GetAssets().DecodeCount();
    e.Find("GameClearWindow")->FindInSubtree("Show")->SetActive(true);
    for (const char* name : {"BackEffect", "SuccessImg", "StageText", "ClearText"})
        e.Find("GameClearWindow")->FindInSubtree(name)->SetActive(true);
    EXPECT_NE(e.Find("GameClearWindow")->FindInSubtree("Rays")->GetComponent<platform::Image>()->sprite,
              nullptr);
    EXPECT_EQ(e.GetAssets().DecodeCount(), decodes);
}
