// A stage at rest changes what shows only when the clock's digits do: the
// frames in between repeat the last one draw for draw, so a window leaves them
// on the screen (a present costs the processor and the display server alike).

#include <gtest/gtest.h>

#include <memory>

#include "data/GameShape.h"
#include "harness/StagePlay.h"
#include "platform/sdl/SdlDevice.h"
#include "windows/GeneratedStage.h"

namespace {

// The generated stage drawn by the offscreen device (its fixed 1/60 s clock).
struct DrawnStage {
    // Declared first: the engine's textures live on it, so it goes last.
    std::unique_ptr<platform::SdlDevice> device;
    windowstest::GeneratedStage world;

    DrawnStage(int episode, int stage, int width, int height) : world(episode, stage) {
        platform::SdlDeviceOptions options;
        options.isOffscreen = true;
        options.width = width;
        options.height = height;
        auto& e = world.h.GetEngine();
        device = std::make_unique<platform::SdlDevice>(options, e.GetLog());
        e.SetDevice(device.get());
        world.h.SetScreen(width, height);
    }
};

}  // namespace

// Stages of different lengths on screens of different widths: the gauge's
// steps fall on other frames for each, unless they follow the digits.
TEST(IdleFrames, AStageAtRestChangesAtMostTwoFramesASecond) {
    struct Case {
        int episode, stage, width, height;
    };
    for (const Case c : {Case{1, 3, 640, 960}, Case{1, 6, 1080, 2340}, Case{2, 4, 4000, 300}}) {
        SCOPED_TRACE(testing::Message()
                     << c.episode << "-" << c.stage << " at " << c.width << "x" << c.height);
        DrawnStage drawn(c.episode, c.stage, c.width, c.height);
        Harness& h = drawn.world.h;
        // A player who has zoomed before: the pinch tutorial's pulse stays away.
        drawn.world.data->isShowZoomTutorial = false;
        h.LoadScene(game::scenes::kMainGame);
        ASSERT_TRUE(stageplay::ReachPlay(h));
        auto* game = h.FindComponent<MainGame>(game::nodes::kMainGame);
        h.AdvanceSeconds(1);  // the opening's last steps settle
        ASSERT_EQ(game->PauseCount(), 0);
        ASSERT_GT(game->fRestTime, 25.0f) << "the clock's warning pulse would change every frame";

        constexpr int kSeconds = 10;
        const std::uint64_t framesBefore = drawn.device->FrameCount();
        const std::uint64_t changedBefore = drawn.device->ChangedFrames();
        h.AdvanceSeconds(float(kSeconds));
        const std::uint64_t frames = drawn.device->FrameCount() - framesBefore;
        const std::uint64_t changed = drawn.device->ChangedFrames() - changedBefore;
        EXPECT_EQ(frames, std::uint64_t(kSeconds * 60));
        EXPECT_LE(changed, std::uint64_t(2 * kSeconds)) << changed << " of " << frames << " frames changed";
        // The clock still runs: its digits change every second.
        EXPECT_GE(changed, std::uint64_t(kSeconds - 1));
    }
}

// A window at rest waits for input until the frame's next change by itself,
// as the engine expects it: no frame may change before the frame ahead of it
// said (it would show late), and the clock says when its digits next move,
// so the waits are long: most frames at rest expect no change for a while.
TEST(IdleFrames, TheExpectedChangeComesNoEarlierThanSaid) {
    DrawnStage drawn(1, 3, 640, 960);
    Harness& h = drawn.world.h;
    drawn.world.data->isShowZoomTutorial = false;
    h.LoadScene(game::scenes::kMainGame);
    ASSERT_TRUE(stageplay::ReachPlay(h));
    h.AdvanceSeconds(1);
    auto& engine = h.GetEngine();
    constexpr double kFrame = Harness::kFrameSeconds;
    double now = 0, quietUntil = 0;
    int changes = 0, longWaits = 0, frames = 0;
    for (; frames < 10 * 60; ++frames) {
        const std::uint64_t changedBefore = drawn.device->ChangedFrames();
        h.AdvanceFrames(1);
        now += kFrame;
        if (drawn.device->ChangedFrames() != changedBefore) {
            ++changes;
            // Half a frame of slack for the clock's float sums.
            EXPECT_GE(now + kFrame * 0.5, quietUntil)
                << "frame " << frames << " changed before it was expected";
        }
        const double expected = engine.ExpectedChangeIn();
        quietUntil = now + expected;
        longWaits += expected >= 0.25;
    }
    EXPECT_GE(changes, 9) << "the clock still runs";
    EXPECT_GT(longWaits, frames / 2) << "a stage at rest knows when it next changes";
}
