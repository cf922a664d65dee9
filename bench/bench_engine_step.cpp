// Engine::Step of a stage-sized scene: 1,000 nodes (300 UI elements with a
// RectTransform and an Image, 50 colliders, the rest plain or with a small
// behaviour) and 200 running tweens, without a device (no drawing).
// Goal: at most 0.2 ms per step.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

constexpr int kUiPanels = 30;
constexpr int kUiPerPanel = 9;  // 30 panels + 270 elements = 300 UI nodes
constexpr int kColliders = 50;
constexpr int kTotalNodes = 1000;

// What a small controller does every frame: read a little state, write a little.
struct Spinner : Behaviour {
    float angle = 0;
    void Update() override {
        angle += 90 * GetEngine().GetTime().deltaTime;
        if (angle > 360) angle -= 360;
    }
};

// Builds the scene; returns the number of nodes made.
int BuildScene(Engine& engine) {
    int nodes = 0;
    Node* cameraNode = engine.CreateNode("Main Camera");
    cameraNode->AddComponent<Camera>()->orthographicSize = 4.5f;
    ++nodes;
    Canvas* canvas = Canvas::Create(engine);
    ++nodes;
    int tweens = 0;
    for (int p = 0; p < kUiPanels; ++p) {
        RectTransform* panel = RectTransform::Create(engine, "Panel" + std::to_string(p), &canvas->GetNode());
        panel->SetSizeDelta({600, 60});
        panel->SetAnchoredPosition({0, -400.0f + 28 * float(p)});
        panel->GetNode().AddComponent<Image>();
        ++nodes;
        for (int i = 0; i < kUiPerPanel; ++i) {
            RectTransform* item = RectTransform::Create(engine, "Item", &panel->GetNode());
            item->SetSizeDelta({52, 52});
            item->SetAnchoredPosition({-260.0f + 64 * float(i), 0});
            auto* image = item->GetNode().AddComponent<Image>();
            ++nodes;
            // 100 UI tweens: slots bobbing and fading, as the stage HUD does.
            if (tweens < 100 && i % 3 == 0) {
                TweenAnchoredPositionY(&item->GetNode(), 8, 0.6f).SetLoops(-1, LoopType::Yoyo);
                ++tweens;
            } else if (tweens < 100 && i % 3 == 1) {
                TweenAlpha(image, 0.2f, 0.9f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
                ++tweens;
            }
        }
    }
    Node* world = engine.CreateNode("World");
    ++nodes;
    for (int i = 0; i < kColliders; ++i) {
        Node* spot = world->CreateChild("Spot" + std::to_string(i));
        spot->SetLocalPosition({float(i % 10) * 0.5f - 2.5f, float(i / 10) * 0.5f, 0});
        spot->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        ++nodes;
    }
    int worldTweens = 0;
    for (int i = 0; nodes < kTotalNodes; ++i) {
        Node* n = world->CreateChild("Prop" + std::to_string(i));
        n->SetLocalPosition({float(i % 20) * 0.3f - 3, float(i / 20) * 0.3f - 4, 0});
        if (i % 2 == 0) n->AddComponent<Spinner>();
        // 100 world tweens: pulses and drifts.
        if (worldTweens < 100 && i % 3 == 0) {
            if (worldTweens % 2 == 0)
                TweenScale(n, Vec3(1.2f), 0.5f).SetLoops(-1, LoopType::Yoyo);
            else
                TweenLocalPosition(n, n->LocalPosition() + Vec3(0, 0.2f, 0), 0.7f)
                    .SetLoops(-1, LoopType::Yoyo);
            ++worldTweens;
        }
        ++nodes;
    }
    return nodes;
}

void BM_EngineStep(benchmark::State& state) {
    Engine engine;
    engine.GetLog().SetVerbose(false);
    engine.RegisterScene("Bench", [](Engine& e) { BuildScene(e); });
    engine.LoadSceneNow("Bench");
    engine.Step(1.0f / 60);  // Starts run in the first frame
    for (auto _ : state) {
        engine.Step(1.0f / 60);
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = double(engine.NodeCount());
    state.counters["tweens"] = double(engine.Tweens().ActiveCount());
}
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
