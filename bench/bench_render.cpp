// Offscreen frame cost with the software renderer: a 640 x 960 frame holding
// the two stage pictures (1280 x 800 each, masked to their frames), 150 UI
// images and 30 texts. Goals: <= 8 ms per frame; peak memory of the process
// (VmHWM) <= 150 MB with the CJK font loaded.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/world/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlDevice.h"

using namespace platform;

namespace {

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

}  // namespace

BENCHMARK_MAIN();
