/*
 * Builds a one-message screen whose whole area is a button leading to "MainGame". Image, text and
 * button sit on the same node, so they share one rectangle. The message follows the language in
 * MainData when that object exists.
 */
#include "app/MenuPlaceholderScene.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "windows/WindowTexts.h"

void MenuPlaceholderScene::Build(platform::Engine& engine) {
    auto* camera = engine.CreateNode("Main Camera")->AddComponent<platform::Camera>();
    camera->backgroundColor = platform::Color::Hex(0x141a2e);
    platform::Canvas* canvas = platform::Canvas::Create(engine);
    auto* rt = platform::RectTransform::Create(engine, "Placeholder", &canvas->GetNode());
    // Anchors at opposite corners make the rectangle follow the canvas size; the negative width
    // below then leaves it 80 units narrower.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({-80, 0});
    auto* tap = rt->GetNode().AddComponent<platform::Image>();
    // Fully transparent, so the image covers the area without hiding the background.
    tap->color = platform::Color::Clear();
    auto* text = rt->GetNode().AddComponent<platform::Text>();
    platform::Node* mainData = engine.Find("MainData");
    // Falls back to English when there is no game state, so the scene can be built without
    // MainData.
    auto* data = mainData ? mainData->GetComponent<MainData>() : nullptr;
    text->text = WindowTexts::Get(WindowText::MenuPlaceholder, data ? data->currentLanguage : Language::English);
    text->fontSize = 28;
    text->color = platform::Color::Hex(0xf4ecd8);
    text->alignment = platform::TextAlignment::MiddleCenter;
    platform::Engine* e = &engine;
    // The engine outlives its scenes, so the tap may hold it.
    rt->GetNode().AddComponent<platform::Button>()->AddListener([e] {
        platform::Trace(*e, "menu placeholder: back to the stage");
        e->LoadScene("MainGame");
    });
}
