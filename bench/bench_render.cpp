// Offscreen frame cost with the software renderer.
// - BM_RenderFrame: a 640 x 960 frame holding the two stage pictures (1280 x
//   800 each, masked to their frames), 150 UI images and 30 texts. Goals:
//   <= 8 ms per frame; peak memory of the process (VmHWM) <= 150 MB with the
//   CJK font loaded.
// - BM_StageFrame: the real stage scene at phone sizes and a very wide one,
//   at zoom 1 and 3. Goals: zoom 3 at most 1.3 times zoom 1 at every size;
//   1080 x 2340 at zoom 1 <= 12 ms; cost in proportion to the pixels at any
//   aspect ratio. A frame at rest starts from the kept picture of its
//   unchanged first draws (the backdrop, the pictures, the bars).
// - BM_StageFrameRedrawn: the same frames with every draw made again (the
//   backdrop's colour changes a hair each frame): the art's own cost.
// - BM_StageLoadFrame: the slowest frame from the end of the opening fade to
//   play (layout load, picture upload; for a change stage also the preview
//   and its picture swap). Goal: at most 10 ms above an ordinary frame, 25 ms
//   for a change stage.
#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include "StageBenchWorld.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"

using namespace platform;

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Peak resident memory of this process in megabytes.
double PeakMegabytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::shared_ptr<Texture> Picture(int w, int h, std::uint8_t seed) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x + seed);
            p[1] = std::uint8_t(y * 2);
            p[2] = std::uint8_t((x ^ y) + seed);
            p[3] = 255;
        }
    return std::make_shared<Texture>(w, h, std::move(px), "picture");
}

const char* kTexts[] = {"The lamp was moved.",        "램프가 옮겨졌습니다.", "ランプが動かされた。",
                        "La lampe a été déplacée.",   "La lámpara se movió.", "Лампу передвинули.",
                        "Die Lampe wurde verschoben."};

struct Scene {
    std::unique_ptr<SdlDevice> device;
    std::unique_ptr<Engine> engine;
    std::vector<Text*> texts;

    Scene() {
        engine = std::make_unique<Engine>();
        engine->GetLog().SetVerbose(false);
        SdlDeviceOptions options;
        options.isOffscreen = true;
        options.width = 640;
        options.height = 960;
        device = std::make_unique<SdlDevice>(options, engine->GetLog());
        engine->SetDevice(device.get());
        engine->GetScreen().SetSize(640, 960);
        engine->RegisterScene("bench", [this](Engine& e) { Build(e); });
        engine->LoadSceneNow("bench");
    }
    ~Scene() {
        engine.reset();  // its textures live on the device
        device.reset();
    }

    void Build(Engine& e) {
        e.CreateNode("Main Camera")->AddComponent<Camera>();
        // The two pictures, each 600 x 375 canvas units (5.625 x 3.52 world units).
        const float ppu = 1280.0f / 5.625f;
        for (int i = 0; i < 2; ++i) {
            Node* frame = e.CreateNode("Frame" + std::to_string(i));
            frame->SetLocalPosition({0, i == 0 ? 1.9f : -1.7f, 0});
            frame->AddComponent<SpriteMask>()->sprite =
                Sprite::Create(Texture::Solid(8, 8, Color::White()), {0, 0, 8, 8}, {0.5f, 0.5f}, 8 / 5.625f);
            auto* r = frame->CreateChild("Picture")->AddComponent<SpriteRenderer>();
            r->sprite = Sprite::Create(Picture(1280, 800, std::uint8_t(i * 70)), {0, 0, 1280, 800},
                                       {0.5f, 0.5f}, ppu);
            r->GetNode().SetLocalScale({1.2f, 1.2f, 1});  // zoomed in a little, as in play
        }
        Canvas* canvas = Canvas::Create(e);
        auto icon = Sprite::FromTexture(Picture(64, 64, 9));
        for (int i = 0; i < 150; ++i) {
            RectTransform* rt = RectTransform::Create(e, "Icon", &canvas->GetNode());
            rt->SetSize({40, 40});
            rt->SetAnchoredPosition({-300.0f + float(i % 15) * 42, -440.0f + float(i / 15) * 20});
            auto* img = rt->GetNode().AddComponent<Image>();
            img->sprite = icon;
            img->color = Color{1, 1, 1, 0.9f};
        }
        for (int i = 0; i < 30; ++i) {
            RectTransform* rt = RectTransform::Create(e, "Label", &canvas->GetNode());
            rt->SetSize({300, 60});
            rt->SetAnchoredPosition({i % 2 == 0 ? -160.0f : 160.0f, 440.0f - float(i / 2) * 40});
            auto* t = rt->GetNode().AddComponent<Text>();
            t->text = kTexts[i % 7];
            t->fontSize = 20;
            texts.push_back(t);
        }
    }
};

void BM_RenderFrame(benchmark::State& state) {
    Scene scene;
    scene.engine->Step(1.0f / 60);  // first frame: textures uploaded, texts rasterised
    for (auto _ : state) scene.engine->Step(1.0f / 60);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame while every text changes (typing in every label): the cost of re-rasterising.
void BM_RenderFrameTyping(benchmark::State& state) {
    Scene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Text* t : scene.texts) t->visibleCharacters = 1 + frame % 12;
        scene.engine->Step(1.0f / 60);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_RenderFrameTyping)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// args: width, height, zoom.
// The stage at rest at the benchmark's size and zoom; isRedrawn: the
// backdrop's colour changes a hair each frame (not a pixel's worth), so no
// draw repeats the last frame's and every frame is drawn whole.
void StageFrames(benchmark::State& state, bool isRedrawn) {
    StageBenchWorld w(int(state.range(0)), int(state.range(1)));
    if (!w.IsReady()) {
        state.SkipWithError("no generated content: build the sl_assets target first");
        return;
    }
    w.SetStage(1, 1);
    w.LoadStage();
    w.PlayUntilReady();
    w.SetZoom(float(state.range(2)));
    auto* backdrop = w.engine->Find("Backdrop")->GetComponent<SpriteRenderer>();
    for (int i = 0; i < 3; ++i) w.engine->Step(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        if (isRedrawn) backdrop->color = (++frame % 2) ? Color::White() : Color{0.9999f, 0.9999f, 0.9999f, 1};
        w.engine->Step(1.0f / 60);
    }
    state.counters["Mpx"] = double(state.range(0) * state.range(1)) / 1e6;
}

void BM_StageFrame(benchmark::State& state) {
    StageFrames(state, false);
}
BENCHMARK(BM_StageFrame)
    ->ArgNames({"w", "h", "zoom"})
    ->Args({640, 960, 1})
    ->Args({640, 960, 3})
    ->Args({1080, 2340, 1})
    ->Args({1080, 2340, 3})
    ->Args({1440, 3200, 1})
    ->Args({1440, 3200, 3})
    ->Args({4000, 300, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The same frames drawn whole: what the frame's art costs to draw, in
// proportion to the pixels at any aspect ratio.
void BM_StageFrameRedrawn(benchmark::State& state) {
    StageFrames(state, true);
}
BENCHMARK(BM_StageFrameRedrawn)
    ->ArgNames({"w", "h", "zoom"})
    ->Args({640, 960, 1})
    ->Args({640, 960, 3})
    ->Args({1080, 2340, 1})
    ->Args({4000, 300, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// arg: the stage of episode 1 (1 ordinary, 2 opens with the picture change).
// Each iteration is a fresh process-like world, so nothing is decoded or
// uploaded yet when the stage starts.
void BM_StageLoadFrame(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double ordinary = 0;
    int slowestAt = 0;
    double slowestCpu = 0;
    for (auto _ : state) {
        StageBenchWorld w(640, 960);
        if (!w.IsReady()) {
            state.SkipWithError("no generated content: build the sl_assets target first");
            return;
        }
        w.SetStage(1, int(state.range(0)));
        w.LoadStage();
        w.PlayFade(80);  // the load comes at about frame 90
        double slowest = 0;
        for (int i = 0; i < 12 * 60 && !(w.game->isLoaded && w.game->PauseCount() == 0); ++i) {
            auto start = Clock::now();
            double cpuStart = ThreadCpuSeconds();
            w.engine->Step(1.0f / 60);
            double spent = std::chrono::duration<double>(Clock::now() - start).count();
            if (spent > slowest) {
                slowest = spent;
                slowestAt = i;
                slowestCpu = ThreadCpuSeconds() - cpuStart;
            }
        }
        state.SetIterationTime(slowest);
        auto start = Clock::now();
        for (int i = 0; i < 30; ++i) w.engine->Step(1.0f / 60);
        ordinary = std::chrono::duration<double>(Clock::now() - start).count() / 30;
    }
    state.counters["ordinary_ms"] = ordinary * 1000;
    state.counters["slowest_frame"] = slowestAt;  // frames after the timed part began (the load is about 10)
    // The main thread's own work in that frame; the rest is waiting (the
    // save's write to disk).
    state.counters["slowest_cpu_ms"] = slowestCpu * 1000;
}
BENCHMARK(BM_StageLoadFrame)
    ->ArgName("stage")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
