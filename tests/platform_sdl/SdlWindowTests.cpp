#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/sdl/DisplayProbe.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"

using namespace platform;

namespace {

// A real 320 x 480 window on SDL's dummy video driver: no display (and no GL
// driver) needed. nullptr, with the reason, where the driver is missing.
std::unique_ptr<SdlDevice> OpenDummyWindow(Engine& engine, std::string& why) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SdlDeviceOptions options;
    options.width = 320;
    options.height = 480;
    options.isAudioEnabled = false;
    try {
        return std::make_unique<SdlDevice>(options, engine.GetLog());
    } catch (const std::exception& e) {
        why = e.what();
        return nullptr;
    }
}

// A frame of one red square, its left edge at x.
struct RedSquare {
    Vertex v[4] = {{{10, 10}, {0, 0}, Color::Hex(0xff0000)},
                   {{60, 10}, {1, 0}, Color::Hex(0xff0000)},
                   {{60, 60}, {1, 1}, Color::Hex(0xff0000)},
                   {{10, 60}, {0, 1}, Color::Hex(0xff0000)}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    void Frame(SdlDevice& device, float x) {
        v[0].position.x = v[3].position.x = x;
        device.BeginFrame(Color::Black());
        device.DrawTriangles(0, v, idx, nullptr);
        device.EndFrame();
    }
};

}  // namespace

TEST(SdlWindowTest, OpensPortraitAndTheScreenFollowsAResize) {
    Engine engine;
    std::string why;
    std::unique_ptr<SdlDevice> device = OpenDummyWindow(engine, why);
    if (!device) GTEST_SKIP() << "no dummy video driver: " << why;
    ASSERT_FALSE(device->IsOffscreen());
    EXPECT_FALSE(device->HasVsync()) << "the software renderer's present never waits: the app paces it";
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

// In a window a frame that draws exactly what the last one drew is left on
// the screen; any change (a draw, a texture, the size) draws and presents.
TEST(SdlWindowTest, UnchangedFrameIsNotDrawnAgain) {
    Engine engine;
    std::string why;
    std::unique_ptr<SdlDevice> device = OpenDummyWindow(engine, why);
    if (!device) GTEST_SKIP() << "no dummy video driver: " << why;
    RedSquare square;
    auto frame = [&](float x) { square.Frame(*device, x); };
    frame(10);
    EXPECT_EQ(device->SkippedFrames(), 0u) << "the first frame always draws";
    frame(10);
    EXPECT_EQ(device->SkippedFrames(), 1u);
    frame(12);
    EXPECT_EQ(device->SkippedFrames(), 1u) << "a moved quad draws";
    frame(12);
    EXPECT_EQ(device->SkippedFrames(), 2u);
    auto texture = Texture::Solid(4, 4, Color::White());
    texture->DeviceHandle(*device);
    frame(12);
    EXPECT_EQ(device->SkippedFrames(), 2u) << "a new texture draws";
    device->Invalidate();
    frame(12);
    EXPECT_EQ(device->SkippedFrames(), 2u) << "an uncovered window draws";
    frame(12);
    EXPECT_EQ(device->SkippedFrames(), 3u);
    texture.reset();  // released into the device, which outlives it
}

// A window whose frames stopped changing waits for input before its next
// step: until the change the engine expects (a clock's next second), never
// longer than a quarter of a second, and not at all once a frame changes.
TEST(SdlWindowTest, AtRestItWaitsUntilTheExpectedChange) {
    Engine engine;
    std::string why;
    std::unique_ptr<SdlDevice> device = OpenDummyWindow(engine, why);
    if (!device) GTEST_SKIP() << "no dummy video driver: " << why;
    RedSquare square;
    auto frame = [&](float x, double expected) {
        device->ExpectChangeIn(expected);
        square.Frame(*device, x);
    };
    const double kSoon = 0.04, kNever = std::numeric_limits<double>::infinity();
    frame(10, kSoon);
    for (int i = 0; i < 6; ++i) {
        frame(10, kSoon);
        EXPECT_EQ(device->LastRestWait(), 0) << "frame " << i << ": not at rest yet, frames keep their pace";
    }
    frame(10, kSoon);
    EXPECT_GT(device->LastRestWait(), 0) << "at rest";
    EXPECT_LE(device->LastRestWait(), kSoon) << "no longer than the expected change";
    frame(10, kNever);
    EXPECT_GT(device->LastRestWait(), kSoon);
    EXPECT_LE(device->LastRestWait(), SdlDevice::kLongestRest);
    frame(12, kNever);
    EXPECT_EQ(device->LastRestWait(), 0) << "a changed frame is presented at once";
}

// In a window on the software renderer, a turned quad is drawn straight into
// the window's own pixels (their byte order may differ from the offscreen
// surface's): a red diamond lands red, in the right place, and the frame
// around it keeps its clear colour.
TEST(SdlWindowTest, TurnedQuadLandsInTheWindowsPixels) {
    Engine engine;
    std::string why;
    std::unique_ptr<SdlDevice> device = OpenDummyWindow(engine, why);
    if (!device) GTEST_SKIP() << "no dummy video driver: " << why;
    const Vec2 c(160, 240);
    const float r = 60;
    Vertex v[4] = {{c + Vec2(0, -r), {0, 0}, Color::Hex(0xff0000)},
                   {c + Vec2(r, 0), {1, 0}, Color::Hex(0xff0000)},
                   {c + Vec2(0, r), {1, 1}, Color::Hex(0xff0000)},
                   {c + Vec2(-r, 0), {0, 1}, Color::Hex(0xff0000)}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    const std::uint64_t before = device->DirectDraws();
    device->BeginFrame(Color::Hex(0x0000ff));
    device->DrawTriangles(0, v, idx, nullptr);
    device->EndFrame();
    ASSERT_TRUE(device->IsDrawingDirect()) << "the dummy driver's renderer is the software one";
    EXPECT_GT(device->DirectDraws(), before);
    const std::vector<std::uint8_t> px = device->ReadPixels();
    ASSERT_EQ(px.size(), std::size_t(device->OutputWidth()) * device->OutputHeight() * 4);
    auto at = [&](int x, int y) { return &px[(std::size_t(y) * device->OutputWidth() + x) * 4]; };
    EXPECT_GT(at(160, 240)[0], 250);
    EXPECT_LT(at(160, 240)[2], 5);
    EXPECT_GT(at(160, 240 - 55)[0], 250) << "near the top corner";
    EXPECT_GT(at(110, 200)[2], 250) << "outside the diamond, beside its edge";
    EXPECT_LT(at(110, 200)[0], 5);
}

// A display without any way to render GL directly gets the software
// renderer; one with any of them keeps GL.
TEST(DisplayProbeTest, SoftwareOnlyWithoutAnyDirectRendering) {
    const struct {
        std::set<std::string> extensions;
        DisplayGl expected;
    } cases[] = {
        {{}, DisplayGl::SoftwareOnly},
        {{"GLX", "MIT-SHM", "RANDR", "XInputExtension"}, DisplayGl::SoftwareOnly},  // Xvfb
        {{"GLX", "MIT-SHM", "DRI3", "Present"}, DisplayGl::Hardware},
        {{"GLX", "DRI2"}, DisplayGl::Hardware},
        {{"GLX", "NV-GLX", "NV-CONTROL"}, DisplayGl::Hardware},
        {{"DRI"}, DisplayGl::SoftwareOnly},  // a name that only starts like one
    };
    for (const auto& c : cases) {
        std::string names;
        for (const std::string& e : c.extensions) names += e + " ";
        EXPECT_EQ(DisplayGlFromExtensions([&](const char* e) { return c.extensions.count(e) > 0; }),
                  c.expected)
            << names;
    }
}

TEST(DisplayProbeTest, NonX11WindowIsUnknownAndKeepsItsRenderer) {
    Engine engine;
    std::string why;
    std::unique_ptr<SdlDevice> device = OpenDummyWindow(engine, why);
    if (!device) GTEST_SKIP() << "no dummy video driver: " << why;
    EXPECT_EQ(ProbeDisplayGl(device->Window()), DisplayGl::Unknown);
    EXPECT_EQ(ProbeDisplayGl(nullptr), DisplayGl::Unknown);
}

// F11 on an X display without a window manager (Xvfb): fullscreen takes the
// whole display and a second F11 gives the window its size back, and each
// time the screen the game lays out on is the size the renderer draws.
// Skipped without a display.
TEST(SdlWindowTest, FullscreenAndBackKeepTheScreenInStepWithTheWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no X display (run under xvfb-run to check this)";
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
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
        GTEST_SKIP() << "no X11 video: " << e.what();
    }
    SdlInput input(engine, *device);
    auto settle = [&] {
        for (int i = 0; i < 40; ++i) {
            input.Pump();
            device->BeginFrame(Color::Black());
            device->EndFrame();
            SDL_Delay(10);
        }
    };
    auto inStep = [&](const char* when) {
        int w = 0, h = 0;
        SDL_GetWindowSize(device->Window(), &w, &h);
        int rw = 0, rh = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(device->Window()), &rw, &rh);
        EXPECT_EQ(engine.GetScreen().width, rw) << when;
        EXPECT_EQ(engine.GetScreen().height, rh) << when;
        EXPECT_EQ(device->OutputWidth(), rw) << when;
        EXPECT_EQ(device->OutputHeight(), rh) << when;
        EXPECT_EQ(rw, int(float(w) * device->PixelsPerPoint() + 0.5f)) << when;
        return std::pair{w, h};
    };
    settle();
    inStep("windowed");
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.scancode = SDL_SCANCODE_F11;
    input.Handle(f11);
    settle();
    auto [fw, fh] = inStep("fullscreen");
    EXPECT_EQ(fw, mode.w);
    EXPECT_EQ(fh, mode.h);
    input.Handle(f11);
    settle();
    auto [ww, wh] = inStep("windowed again");
    EXPECT_EQ(ww, 320);
    EXPECT_EQ(wh, 480);
}
