#include "startup/PrologueScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "startup/PrologueManager.h"
#include "startup/ScenePictures.h"
#include "startup/StartupLook.h"
#include "ui/GameLook.h"

using namespace platform;

namespace {

// Each picture scene is laid out in the art's 1080 x 1920 picture space
// (y up from its centre); the controller scales it to the canvas.
constexpr Vec2 kSceneSize{1080, 1920};

// One picture scene under construction.
struct SceneBuilder {
    startup::ScenePictures& pictures;
    int number;
    Node* root;
    float cover;  // how much a full-scene picture grows to cover a taller screen

    // A layer placed by its centre in the art's picture space (x right, y down from the top left).
    Image* Layer(const std::string& name, const std::string& picture, Vec2 centre, Vec2 size, float alpha = 1,
                 Vec2 pivot = {0.5f, 0.5f}) {
        const Vec2 at(centre.x - kSceneSize.x / 2 + (pivot.x - 0.5f) * size.x,
                      kSceneSize.y / 2 - centre.y + (pivot.y - 0.5f) * size.y);
        return Layer(root, name, picture, at, size, alpha, pivot);
    }
    Image* Layer(Node* parent, const std::string& name, const std::string& picture, Vec2 at, Vec2 size,
                 float alpha, Vec2 pivot = {0.5f, 0.5f}) {
        ui::Place place = ui::Centre(at, size);
        place.pivot = pivot;
        // Decoded only when the prologue plays, a scene ahead of the one on screen.
        Image* image = ui::AddPanel(parent, name, place, nullptr,
                                    {.color = Color::White().WithAlpha(alpha), .preserveAspect = false});
        pictures.Add(image, "Prologue/" + picture, number);
        return image;
    }
    // A picture over the whole scene, grown to cover a taller screen.
    Image* Fill(const std::string& name, const std::string& picture, float alpha = 1, float atScale = 1) {
        return Layer(root, name, picture, {0, 0}, kSceneSize * (cover / atScale), alpha);
    }
    // A layer that a scale tween brings in: drawn at its picture's size once
    // the tween has reached `toScale`, invisible before.
    Image* ScaledIn(const std::string& name, const std::string& picture, Vec2 centre, Vec2 size,
                    float toScale) {
        Image* image = Layer(name, picture, centre, size / toScale);
        image->GetNode().SetLocalScale({0, 0, 1});
        return image;
    }
    // A prologue text block, transparent, `rise` units short of its place;
    // pivot at its bottom (top) edge, so longer texts grow away from the middle.
    Text* Block(const std::string& name, float y, float rise, bool isBelow = false) {
        const float h = 520;
        ui::Place place = ui::Centre({0, y - rise}, {880, h});
        place.pivot = {0.5f, isBelow ? 1.0f : 0.0f};
        Text* text =
            ui::AddLabel(root, name, place, "",
                         {.fontSize = 50,
                          .color = look::kPaper.WithAlpha(0),
                          .alignment = isBelow ? TextAlignment::UpperCenter : TextAlignment::LowerCenter,
                          .lineSpacing = 1.15f});
        return text;
    }
    // A shade that darkens the lower part of the picture towards the bottom,
    // so the text block over it reads on any picture. Each layer reaches the
    // bottom, so the ramp has no seams: only small steps where a layer starts.
    void Shade(float darkest = 0.72f) {  // darkest: at the bottom
        constexpr int kSteps = 16;
        constexpr float kTop = -230, kRamp = 320;
        const float layerAlpha = 1 - std::pow(1 - darkest, 1.0f / kSteps);
        const float bottom = -kSceneSize.y / 2 * cover;
        const float width = kSceneSize.x * cover;
        Node* shade = &ui::AddNode(root, "TextShade", ui::Centre({0, 0}, {0, 0}))->GetNode();
        for (int i = 0; i < kSteps; ++i) {
            const float top = kTop - kRamp * float(i) / kSteps;
            ui::AddPanel(shade, "Layer" + std::to_string(i),
                         ui::Centre({0, (top + bottom) / 2}, {width, top - bottom}), nullptr,
                         {.color = look::kInk.WithAlpha(layerAlpha)});
        }
    }
    // The scene's black cover, reaching far past any screen edge.
    Image* Cover(const std::string& name) {
        return ui::AddPanel(root, name, ui::Stretch({-2000, -2000}), nullptr, {.color = Color::Black()});
    }
};

}  // namespace

void BuildPrologueScene(Engine& engine) {
    startup::AddMainCamera(engine);
    Canvas* canvas = Canvas::Create(engine);
    Node* ui = &canvas->GetNode();
    const Vec2 size = canvas->Size();
    const float sceneScale = size.x * PrologueManager::kSceneScalePerUnit;
    const float cover = std::max(1.0f, size.y / sceneScale / kSceneSize.y);

    Node* managerNode = engine.CreateNode("PrologueManager");
    auto* m = managerNode->AddComponent<PrologueManager>();
    m->pictures = std::make_unique<startup::ScenePictures>(engine);

    m->backGround = ui::AddPanel(ui, "BackGround", ui::Centre({0, 0}, size), nullptr, {.color = look::kInk});

    auto makeScene = [&](int number) {
        Node* root =
            &ui::AddNode(ui, "Scene" + std::to_string(number), ui::Centre({0, 0}, kSceneSize))->GetNode();
        root->SetActive(false);
        return SceneBuilder{*m->pictures, number - 1, root, cover};
    };

    // 1: night fog over the city, two lines.
    SceneBuilder s1 = makeScene(1);
    m->scene1 = s1.root;
    s1.Fill("Scene1_BackGround", "scene1_bg");
    m->scene1_text1 = s1.Block("Scene1_Text1", 100, -60);
    m->scene1_text2 = s1.Block("Scene1_Text2", -100, 60, true);
    m->scene1_fadeGround = s1.Cover("Scene1_FadeGround");

    // 2: rooftops under the moon, the floating puzzle cube.
    SceneBuilder s2 = makeScene(2);
    m->scene2 = s2.root;
    m->scene2_backGround =
        s2.Layer(s2.root, "Scene2_BackGround", "scene2_bg", {0, -80}, kSceneSize * cover, 0);
    // The cube rests 60 units under the top of its float.
    Node* cubeHolder = &ui::AddNode(s2.root, "Scene2_CubicHolder", ui::Centre({0, -190}, {0, 0}))->GetNode();
    m->scene2_cubic = s2.Layer(cubeHolder, "Scene2_Cubic", "scene2_cubic", {0, 190}, {500, 520}, 0);
    s2.Shade();
    m->scene2_text = s2.Block("Scene2_Text", -575, 60);
    m->scene2_fadeGround = s2.Cover("Scene2_FadeGround");

    // 3: the big top: spotlight, tightrope, the girl, the balloons, the crowd.
    SceneBuilder s3 = makeScene(3);
    m->scene3 = s3.root;
    m->scene3_backGround = s3.Fill("Scene3_BackGround", "scene3_bg");
    m->scene3_light = s3.Layer("Scene3_Light", "scene3_light", {540, 700}, {700, 1400}, 0);
    m->scene3_rope = s3.Layer("Scene3_Rope", "scene3_rope", {540, 1000}, {1080, 1000}, 0);
    m->scene3_girl = s3.Layer("Scene3_Girl", "scene3_girl", {540, 495}, {300, 420}, 0);
    // Balloons sway about the end of their strings.
    m->scene3_redBalloon =
        s3.Layer("Scene3_RedBalloon", "scene3_red_balloon", {300, 560}, {200, 420}, 0, {0.5f, 0});
    m->scene3_blueBalloon =
        s3.Layer("Scene3_BlueBalloon", "scene3_blue_balloon", {800, 620}, {200, 420}, 0, {0.5f, 0});
    m->scene3_people1 = s3.Layer("Scene3_People1", "scene3_people1", {540, 1670}, {1080, 500}, 0);
    s3.Shade();
    m->scene3_text = s3.Block("Scene3_Text", -575, 60);
    m->scene3_fadeGround = s3.Cover("Scene3_FadeGround");

    // 4: the rainy alley, the strike of lightning, the man in the tall hat.
    SceneBuilder s4 = makeScene(4);
    m->scene4 = s4.root;
    m->scene4_backGround = s4.Fill("Scene4_BackGround", "scene4_bg");
    m->scene4_light = s4.ScaledIn("Scene4_Light", "scene4_light", {700, 400}, {1080, 1080}, 0.25f);
    m->scene4_lightning = s4.ScaledIn("Scene4_Lightning", "scene4_lightning", {700, 500}, {400, 1000}, 0.2f);
    m->scene4_spark = s4.ScaledIn("Scene4_Spark", "scene4_spark", {700, 1000}, {400, 400}, 0.2f);
    m->scene4_rain1 = s4.Fill("Scene4_Rain1", "scene4_rain1", 0);
    m->scene4_rain2 = s4.Fill("Scene4_Rain2", "scene4_rain2", 1);
    m->scene4_sonyeo = s4.Layer("Scene4_Sonyeo", "scene4_sonyeo", {300, 1300}, {260, 520}, 1);
    // The man bobs 25 units over his place in the picture.
    Node* chasHolder = &ui::AddNode(s4.root, "Scene4_ChasHolder", ui::Centre({260, -540}, {0, 0}))->GetNode();
    m->scene4_chas = s4.Layer(chasHolder, "Scene4_Chas", "scene4_chas", {0, 250}, {320, 620}, 1);
    m->scene4_rainfall1 = s4.Layer("Scene4_Rainfall1", "scene4_rainfall1", {540, 1720}, {1080, 400}, 0);
    m->scene4_rainfall2 = s4.Layer("Scene4_Rainfall2", "scene4_rainfall2", {540, 1720}, {1080, 400}, 1);
    // The lightning's noise goes under the shade, so it never flickers over the caption.
    m->scene4_noise = s4.Fill("Scene4_Noise", "scene4_noise", 0);
    s4.Shade(0.82f);
    m->scene4_text = s4.Block("Scene4_Text", -575, 60);
    m->scene4_fadeGround = s4.Cover("Scene4_FadeGround");

    // 5: the detective at her window; the picture settles from a little close.
    SceneBuilder s5 = makeScene(5);
    m->scene5 = s5.root;
    m->scene5_backGround = s5.Fill("Scene5_BackGround", "scene5_bg", 0, 0.175f);
    m->scene5_backGround->GetNode().SetLocalScale({0.19f, 0.19f, 1});
    s5.Shade();
    m->scene5_text = s5.Block("Scene5_Text", -575, 60);
    m->scene5_fadeGround = s5.Cover("Scene5_FadeGround");

    // The skip button sits on top; its cover above it hides everything while skipping.
    RectTransform* skip =
        ui::AddNode(ui, "Skip",
                    ui::Pinned({1, 1}, {0.5f, 0.5f}, {-100, -50},
                               {PrologueManager::kSkipWidth, PrologueManager::kSkipHeight}));
    ui::AddImage(&skip->GetNode(), look::UiSprite(engine, "btn_skip"),
                 {.isRaycastTarget = true, .preserveAspect = false});
    ui::AddButton(&skip->GetNode(), Bind(*m, [](PrologueManager& self) { self.Skip(); }), ui::NoPunch());
    m->skip = skip;
    // Inset from the pill's round ends.
    m->skipFont = ui::AddLabel(&skip->GetNode(), "SkipFont", ui::Stretch({16, 3}),
                               startup::ScreenText(engine, UiKey::PrologueSkip),
                               {.fontSize = 35, .color = look::kPaper, .isBold = true});
    m->skipFade = ui::AddPanel(ui, "SkipFade", ui::Centre({0, 0}, size), nullptr,
                               {.color = Color::Clear(), .isRaycastTarget = true});
}
