// The stage scene names every interface picture it draws, so that the menu's
// fade can decode them ahead (PrefetchSceneArt) instead of the scene's build.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "data/GameShape.h"
#include "platform/render/ImageDecoder.h"
#include "platform/sdl/SdlImageDecoder.h"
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
        }
        return inner.Decode(bytes, name);
    }
    platform::SdlImageDecoder inner;
    std::mutex mutex;
    std::set<std::string> names;
};

}  // namespace

TEST(StageSceneArt, NamesEveryInterfacePictureTheStageAndItsWindowsDraw) {
    windowstest::GeneratedStage world(1, 6);
    auto decoder = std::make_shared<NotingDecoder>();
    world.h.GetEngine().GetAssets().SetImageDecoder(decoder);
    world.h.LoadScene(game::scenes::kMainGame);
    world.h.AdvanceFrames(3);

    const auto listed = StageSceneArt();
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
    EXPECT_TRUE(missing.empty()) << "drawn by the stage scene but not in StageSceneArt():\n" << report;
}
