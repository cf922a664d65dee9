#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdl/SdlDevice.h"

using namespace platform;

// A frame that begins with the last frame's draws starts from the picture
// kept after them. These tests draw the same frames on a device that keeps
// the picture and, one frame each, on a fresh device that draws everything,
// and ask for the same pixels, byte for byte.

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

// Pixels for a texture: a gradient, opaque or with alpha running across it.
std::vector<std::uint8_t> Gradient(int w, int h, int seed, bool isOpaque) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 3 + seed);
            p[1] = std::uint8_t(y * 5 + seed * 2);
            p[2] = std::uint8_t((x ^ y) + seed);
            p[3] = isOpaque ? 255 : std::uint8_t(x * 255 / std::max(1, w - 1));
        }
    return px;
}

struct Art {
    int width, height;
    std::vector<std::uint8_t> pixels;
};

struct Quad {
    int art = -1;  // index into the scene's art, -1 for a plain colour
    float x, y, w, h;
    Color color = Color::White();
    bool hasClip = false;
    RectInt clip{0, 0, 0, 0};
};

// What a frame draws: art and quads in order, over a clear colour.
struct Scene {
    std::vector<Art> art;
    std::vector<Quad> quads;
    Color clear = Color::Black();
};

std::unique_ptr<SdlDevice> Offscreen(Log& log, int w = kWidth, int h = kHeight) {
    SdlDeviceOptions options;
    options.isOffscreen = true;
    options.width = w;
    options.height = h;
    options.isAudioEnabled = false;
    return std::make_unique<SdlDevice>(options, log);
}

// A device and the handles of the scene's art on it.
struct Drawer {
    std::unique_ptr<SdlDevice> device;
    std::vector<TextureHandle> handles;

    explicit Drawer(std::unique_ptr<SdlDevice> d) : device(std::move(d)) {}
    void Upload(const Scene& scene) {
        for (std::size_t i = handles.size(); i < scene.art.size(); ++i)
            handles.push_back(
                device->CreateTexture(scene.art[i].width, scene.art[i].height, scene.art[i].pixels.data()));
    }
    void Draws(const Scene& scene) {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        for (const Quad& q : scene.quads) {
            const Vertex v[4] = {{{q.x, q.y}, {0, 0}, q.color},
                                 {{q.x + q.w, q.y}, {1, 0}, q.color},
                                 {{q.x + q.w, q.y + q.h}, {1, 1}, q.color},
                                 {{q.x, q.y + q.h}, {0, 1}, q.color}};
            device->DrawTriangles(q.art >= 0 ? handles[std::size_t(q.art)] : 0, v, kIndices,
                                  q.hasClip ? &q.clip : nullptr);
        }
    }
    std::vector<std::uint8_t> Frame(const Scene& scene) {
        Upload(scene);
        device->BeginFrame(scene.clear);
        Draws(scene);
        device->EndFrame();
        return device->ReadPixels();
    }
};

// The scene drawn once from nothing.
std::vector<std::uint8_t> Reference(Log& log, const Scene& scene) {
    Drawer fresh(Offscreen(log));
    return fresh.Frame(scene);
}

// The number of bytes that differ.
int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// A backdrop, a translucent bar over it (stretched), a marker that moves
// from frame to frame, and art drawn over the marker after it.
Scene StageLike() {
    Scene s;
    s.art.push_back({kWidth, kHeight, Gradient(kWidth, kHeight, 1, true)});  // 0: backdrop
    s.art.push_back({64, 16, Gradient(64, 16, 40, false)});                  // 1: bar
    s.art.push_back({24, 24, Gradient(24, 24, 90, false)});                  // 2: badge
    s.quads.push_back({0, 0, 0, kWidth, kHeight});
    s.quads.push_back({1, 0, 10, kWidth, 30});
    s.quads.push_back({-1, 20, 50, 30, 30, Color::Hex(0xff2040).WithAlpha(0.7f)});  // the marker
    s.quads.push_back({2, 30, 60, 48, 48});
    return s;
}

// Frames with the marker moving, so that the device keeps the backdrop and
// the bar and starts later frames from them.
void PlayMoving(Drawer& drawer, Scene& scene, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        scene.quads[2].x = 20.0f + 10.0f * float(frame);
        drawer.Frame(scene);
    }
    ASSERT_GT(drawer.device->PrefixRestores(), 0u);
}

}  // namespace

// The marker moves every frame: later frames start from the kept backdrop
// and bar, put back where the marker and the badge were, and match a full draw.
TEST(FramePrefixTest, FramesStartedFromTheKeptPictureMatchAFullDraw) {
    Log log;
    Drawer kept(Offscreen(log));
    Scene scene = StageLike();
    for (int frame = 0; frame < 8; ++frame) {
        scene.quads[2].x = 20.0f + 13.5f * float(frame);
        scene.quads[2].y = 50.0f + 7.25f * float(frame % 3);
        scene.quads[3].x = 30.0f + 9.0f * float(frame % 4);
        EXPECT_EQ(Differing(kept.Frame(scene), Reference(log, scene)), 0) << "frame " << frame;
    }
    EXPECT_EQ(kept.device->PrefixLength(), 2u) << "the backdrop and the bar";
    EXPECT_GE(kept.device->PrefixRestores(), 5u);

    // A frame that repeats the last one whole starts from it whole.
    const std::uint64_t restores = kept.device->PrefixRestores();
    kept.Frame(scene);
    EXPECT_EQ(Differing(kept.Frame(scene), Reference(log, scene)), 0);
    EXPECT_EQ(kept.device->PrefixLength(), scene.quads.size());
    EXPECT_GT(kept.device->PrefixRestores(), restores);
}

// What the kept picture was drawn from changing makes the next frame draw
// it again: new pixels for a texture under it, its texture gone, another
// clear colour, a draw of it moved, fewer draws than it covers.
TEST(FramePrefixTest, ChangesUnderTheKeptPictureAreDrawn) {
    struct Case {
        const char* name;
        void (*change)(Scene& scene, Drawer& drawer);
    };
    const Case cases[] = {
        {"backdrop gets new pixels",
         [](Scene& s, Drawer& d) {
             s.art[0].pixels = Gradient(kWidth, kHeight, 77, true);
             d.device->UpdateTexture(d.handles[0], kWidth, kHeight, s.art[0].pixels.data());
         }},
        {"bar gets new pixels of another size",
         [](Scene& s, Drawer& d) {
             s.art[1] = {32, 8, Gradient(32, 8, 5, false)};
             d.device->UpdateTexture(d.handles[1], 32, 8, s.art[1].pixels.data());
         }},
        {"bar's texture is gone",
         [](Scene& s, Drawer& d) {
             d.device->DestroyTexture(d.handles[1]);
             s.art[1] = {1, 1, {0, 0, 0, 0}};  // the fresh device draws a clear texel: nothing
         }},
        {"another clear colour under translucent art",
         [](Scene& s, Drawer&) {
             s.quads.erase(s.quads.begin());  // no backdrop: the clear shows through the bar
             s.clear = Color::Hex(0x20a040);
         }},
        {"bar moved", [](Scene& s, Drawer&) { s.quads[1].y += 3.5f; }},
        {"bar clipped",
         [](Scene& s, Drawer&) {
             s.quads[1].hasClip = true, s.quads[1].clip = {0, 0, 90, kHeight};
         }},
        {"only the backdrop drawn", [](Scene& s, Drawer&) { s.quads.resize(1); }},
    };
    for (const Case& c : cases) {
        Log log;
        Drawer kept(Offscreen(log));
        Scene scene = StageLike();
        PlayMoving(kept, scene, 4);
        c.change(scene, kept);
        for (int frame = 0; frame < 3; ++frame) {
            if (scene.quads.size() > 2) scene.quads[2].x = 60.0f + 10.0f * float(frame);
            EXPECT_EQ(Differing(kept.Frame(scene), Reference(log, scene)), 0)
                << c.name << ", frame " << frame;
        }
    }
}

// Pixels read in the middle of a frame show every draw asked for so far,
// even those the kept picture would have stood in for.
TEST(FramePrefixTest, ReadInTheMiddleOfAFrameShowsItsDraws) {
    Log log;
    Drawer kept(Offscreen(log));
    Scene scene = StageLike();
    PlayMoving(kept, scene, 3);
    Scene firstOnly = scene;
    firstOnly.quads.resize(1);
    kept.device->BeginFrame(scene.clear);
    kept.Draws(firstOnly);
    EXPECT_EQ(Differing(kept.device->ReadPixels(), Reference(log, firstOnly)), 0);
    kept.device->EndFrame();
}

// A window that changes size draws its next frame whole at the new size,
// not from the picture kept at the old one.
TEST(FramePrefixTest, ResizedWindowDrawsAtItsNewSize) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Log log;
    SdlDeviceOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.isAudioEnabled = false;
    std::unique_ptr<SdlDevice> window;
    try {
        window = std::make_unique<SdlDevice>(options, log);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no dummy video driver: " << e.what();
    }
    ASSERT_TRUE(window->IsDrawingDirect());
    Drawer kept(std::move(window));
    Scene scene;
    scene.art.push_back({8, 8, Gradient(8, 8, 3, false)});
    scene.quads.push_back({-1, 0, 0, kWidth, kHeight, Color::Hex(0x3050ff)});  // a plain backdrop
    scene.quads.push_back({0, 0, 0, 40, 40});
    scene.quads.push_back({-1, 10, 10, 10, 10, Color::Hex(0xff0000)});
    for (int frame = 0; frame < 4; ++frame) {
        scene.quads.back().x = 10.0f + 5.0f * float(frame);
        kept.Frame(scene);
    }
    ASSERT_GT(kept.device->PrefixRestores(), 0u);
    SDL_SetWindowSize(kept.device->Window(), kWidth + 60, kHeight + 140);
    ASSERT_TRUE(kept.device->RefreshOutputSize());
    const int w = kept.device->OutputWidth(), h = kept.device->OutputHeight();
    ASSERT_EQ(w, kWidth + 60);
    scene.quads[0].w = float(w), scene.quads[0].h = float(h);
    for (int frame = 0; frame < 3; ++frame) {
        scene.quads.back().x = 30.0f + 5.0f * float(frame);
        const std::vector<std::uint8_t> px = kept.Frame(scene);
        Drawer fresh(Offscreen(log, w, h));
        EXPECT_EQ(Differing(px, fresh.Frame(scene)), 0) << "frame " << frame;
    }
}
