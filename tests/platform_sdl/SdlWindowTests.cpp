#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"

using namespace platform;

// A real window on SDL's dummy video driver: no display (and no GL driver) needed.
TEST(SdlWindowTest, OpensPortraitAndTheScreenFollowsAResize) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Engine engine;
    SdlDeviceOptions options;
    options.width = 320;
    options.height = 480;
    options.isAudioEnabled = false;
    std::unique_ptr<SdlDevice> device;
    try {
        device = std::make_unique<SdlDevice>(options, engine.GetLog());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no dummy video driver: " << e.what();
    }
    ASSERT_FALSE(device->IsOffscreen());
    EXPECT_EQ(device->OutputWidth(), 320);
    EXPECT_EQ(device->OutputHeight(), 480);
    SdlInput input(engine, *device);
    EXPECT_EQ(engine.GetScreen().width, 320);

    // Drawing and reading back work on the window's renderer too.
    device->BeginFrame(Color::Hex(0x3fb6a8));
    auto pixels = device->ReadPixels();
    ASSERT_EQ(pixels.size(), std::size_t(320) * 480 * 4);
    EXPECT_NEAR(pixels[0], 0x3f, 2);
    EXPECT_NEAR(pixels[1], 0xb6, 2);
    device->EndFrame();

    SDL_SetWindowSize(device->Window(), 400, 700);
    for (int i = 0; i < 10 && engine.GetScreen().height != 700; ++i) {
        input.Pump();
        SDL_Delay(5);
    }
    EXPECT_EQ(engine.GetScreen().width, 400);
    EXPECT_EQ(engine.GetScreen().height, 700);
    EXPECT_EQ(device->OutputWidth(), 400);
}
