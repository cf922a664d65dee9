#include "startup/LoadingScene.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "startup/LoadingManager.h"
#include "startup/StartupLook.h"
#include "ui/GameLook.h"

using namespace platform;

void BuildLoadingScene(Engine& engine) {
    startup::AddMainCamera(engine);
    Canvas* canvas = Canvas::Create(engine);
    Node* ui = &canvas->GetNode();
    const Vec2 size = canvas->Size();

    auto* m = engine.CreateNode("LoadingManager")->AddComponent<LoadingManager>();
    m->canvas = canvas;
    // The background takes the canvas; its picture covers it without stretching.
    m->backGround = ui::AddPanel(ui, "BackGround", ui::Centre({0, 0}, size), nullptr, {.color = look::kInk});
    ui::AddPanel(&m->backGround->GetNode(), "Picture",
                 ui::Centre({0, 0}, startup::CoverSize({540, 960}, size)),
                 startup::Picture(engine, "Loading/bg"), {.preserveAspect = false});
    // Typed from the left, so the label grows rightwards and does not jitter.
    m->loadingText = ui::AddLabel(
        ui, "LoadingText", ui::Pinned({0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {320, 60}),
        std::string(LoadingManager::kLabel),
        {.fontSize = 36, .color = look::kPaper, .alignment = TextAlignment::MiddleLeft, .isSerif = true});
    // The box as wide as the whole label, so the label stands centred once typed out.
    m->loadingText->GetNode().GetRectTransform()->SetSizeDelta(
        {std::ceil(m->loadingText->PreferredWidth()) + 2, 60});
    m->statusText =
        ui::AddLabel(ui, "StatusText", ui::Pinned({0.5f, 0}, {0.5f, 0.5f}, {0, 60}, {560, 80}), "",
                     {.fontSize = 26, .color = look::kPaper, .alignment = TextAlignment::MiddleCenter});
    m->fadeGround =
        ui::AddPanel(ui, "FadeGround", ui::Centre({0, 0}, size), nullptr, {.color = Color::Black()});
}
