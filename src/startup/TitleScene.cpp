#include "startup/TitleScene.h"

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "startup/ScenePictures.h"
#include "startup/StartupLook.h"
#include "startup/TitleManager.h"
#include "ui/GameLook.h"

using namespace platform;

namespace {

// The title art is drawn at twice the canvas units, 1080 x 1920.
constexpr Vec2 kBackdrop{540, 960};
constexpr Vec2 kLogo{500, 320};
// The top of the tower's clock face in the backdrop art (540 x 960).
constexpr float kClockFaceTop = 486;
constexpr Vec2 kChoice{280, 72};

// A choice button: its picture with the label right of the icon, in a
// colour that reads on the picture.
Node* ChoiceButton(Engine& engine, startup::ScenePictures& pictures, Node* parent, const std::string& name,
                   const std::string& picture, UiKey label, Color labelColor, float y,
                   std::function<void()> onClick) {
    RectTransform* rect = ui::AddNode(parent, name, ui::Pinned({0.5f, 0}, {0.5f, 0.5f}, {0, y}, kChoice));
    pictures.Add(ui::AddImage(&rect->GetNode(), nullptr, {.isRaycastTarget = true, .preserveAspect = false}),
                 "Title/" + picture);
    ui::AddLabel(&rect->GetNode(), "Label", ui::Stretch({0, 0}), startup::ScreenText(engine, label),
                 {.fontSize = 24, .color = labelColor, .isBold = true})
        ->GetNode()
        .GetComponent<RectTransform>()
        ->SetAnchoredPosition({30, 0});
    ui::AddButton(&rect->GetNode(), std::move(onClick), ui::NoPunch());
    return &rect->GetNode();
}

}  // namespace

void BuildTitleScene(Engine& engine) {
    startup::AddMainCamera(engine);
    Canvas* canvas = Canvas::Create(engine);
    Node* ui = &canvas->GetNode();
    const Vec2 size = canvas->Size();

    auto* m = engine.CreateNode("TitleManager")->AddComponent<TitleManager>();
    m->canvas = canvas;
    // The title opens under a black cover: its art decodes behind the first
    // frame, and the manager puts it in before the cover lifts.
    m->pictures = std::make_unique<startup::ScenePictures>(engine);
    startup::ScenePictures& pictures = *m->pictures;
    auto picture = [&](Image* image, const std::string& name) {
        pictures.Add(image, "Title/" + name);
        return image;
    };

    // The backdrop and its lights share one rect, centred, covering the screen.
    const ui::Place backdrop = ui::Centre({0, 0}, startup::CoverSize(kBackdrop, size));
    auto layer = [&](const std::string& name, const std::string& art, float alpha) {
        return picture(ui::AddPanel(ui, name, backdrop, nullptr,
                                    {.color = Color::White().WithAlpha(alpha), .preserveAspect = false}),
                       art);
    };
    layer("BackGround", "bg", 1);
    m->backGroundEffect = layer("BackGroundEffect", "bg_glow", 0);
    m->middleTowerRightLight = layer("MiddleTowerRightLight", "tower_light", 0);
    m->ianLight = layer("IanLight", "lamp_light", 0);

    // The logo's pieces lie on one rect; it slides down to rest under the top
    // edge, its rule 20 above the clock face (the backdrop covers the screen,
    // so on a short screen the face comes up under it).
    const Vec2 cover = startup::CoverSize(kBackdrop, size);
    const float faceTop = size.y * 0.5f + (kClockFaceTop - kBackdrop.y * 0.5f) * cover.y / kBackdrop.y;
    m->logoRestY = -std::min(-TitleManager::kLogoRestY, faceTop - 20 - kLogo.y * 0.5f);
    m->titleIcon =
        ui::AddNode(ui, "TitleIcon", ui::Pinned({0.5f, 1}, {0.5f, 0.5f}, {0, m->logoRestY + 60}, kLogo));
    for (const char* piece : {"logo_rule", "logo_second", "logo_look", "logo_magnifier", "logo_glint"})
        picture(ui::AddPanel(&m->titleIcon->GetNode(), piece, ui::Stretch(), nullptr,
                             {.color = Color::White().WithAlpha(0), .preserveAspect = false}),
                piece);

    RectTransform* tap =
        ui::AddNode(ui, "TabToStart", ui::Pinned({0.5f, 0}, {0.5f, 0.5f}, {0, 190}, {360, 70}));
    picture(ui::AddImage(&tap->GetNode(), nullptr, {.preserveAspect = false}), "tap_plate");
    // Large and bright: it is the one thing to do on this screen.
    ui::AddLabel(&tap->GetNode(), "Label", ui::Stretch({12, 0}),
                 startup::ScreenText(engine, UiKey::TitleTapToStart),
                 {.fontSize = 34, .color = look::kPaper, .isBold = true});
    tap->GetNode().SetLocalScale({0.9f, 0.9f, 1});
    tap->GetNode().SetActive(false);
    m->tabToStart = &tap->GetNode();

    m->guest = ChoiceButton(engine, pictures, ui, "Guest", "btn_guest", UiKey::TitleGuest, look::kPaper, 250,
                            Bind(*m, [](TitleManager& self) { self.GuestLogin(); }));
    m->google = ChoiceButton(engine, pictures, ui, "Google", "btn_signin", UiKey::OptionSignIn, look::kInk,
                             150, Bind(*m, [](TitleManager& self) { self.GoogleLogin(); }));

    // A tap anywhere, once the intro is over.
    Image* next = ui::AddPanel(ui, "Next", ui::Centre({0, 0}, size), nullptr,
                               {.color = Color::Clear(), .isRaycastTarget = true});
    ui::AddButton(&next->GetNode(), Bind(*m, [](TitleManager& self) { self.Login(); }), ui::NoPunch());
    next->GetNode().SetActive(false);
    m->next = &next->GetNode();

    m->fadeGround =
        ui::AddPanel(ui, "FadeGround", ui::Centre({0, 0}, size), nullptr, {.color = Color::Black()});
    m->touchBarrier = ui::AddPanel(ui, "TouchBarrier", ui::Centre({0, 0}, size), nullptr,
                                   {.color = Color::Clear(), .isRaycastTarget = true});
    pictures.Start();
}
