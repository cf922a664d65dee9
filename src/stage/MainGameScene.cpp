#include "stage/MainGameScene.h"

#include <algorithm>
#include <cmath>

#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/world/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Image.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/ParticleEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/Renderer.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/tween/TweenShortcuts.h"
#include "services/SoundManager.h"
#include "stage/Check.h"
#include "stage/CheckData.h"
#include "stage/ClockManager.h"
#include "stage/HintCountLabel.h"
#include "stage/MainGame.h"
#include "stage/MainGamePreview.h"
#include "stage/MiniMap.h"
#include "stage/StageScreenLayout.h"
#include "stage/XmlManager.h"
#include "stage/ZoomTutorial.h"

using namespace platform;

namespace {

constexpr Color kInk = Color::Hex(0x141a2e);
constexpr Color kPaper = Color::Hex(0xf4ecd8);
constexpr Color kAmber = Color::Hex(0xf3c86b);
constexpr float kFrameW = StagePlan::kFrameW;
constexpr float kFrameH = StagePlan::kFrameH;
constexpr float kSlotRow = StagePlan::kSlotRow;

std::shared_ptr<Sprite> UiSprite(Engine& e, const std::string& name) {
    return e.GetAssets().LoadSprite("Textures/UI/" + name);
}

// A sprite from a picture, a given number of world units wide.
std::shared_ptr<Sprite> WorldSprite(Engine& e, const std::string& path, float worldWidth = 1) {
    auto texture = e.GetAssets().LoadTexture(path);
    if (!texture) return nullptr;
    return Sprite::FromTexture(texture, float(texture->Width()) / worldWidth);
}

RectTransform* UiNode(Engine& e, Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    auto* rt = RectTransform::Create(e, name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* Centered(Engine& e, Node* parent, const std::string& name, Vec2 position, Vec2 size) {
    return UiNode(e, parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

RectTransform* Stretched(Engine& e, Node* parent, const std::string& name) {
    return UiNode(e, parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image* AddImage(Node* node, std::shared_ptr<Sprite> sprite, Color color = Color::White(),
                bool raycast = false) {
    auto* image = node->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = raycast;
    image->preserveAspect = image->sprite != nullptr;
    return image;
}

Text* AddText(Node* node, std::string text, float size, Color color, TextAlignment align, bool bold = false) {
    auto* t = node->AddComponent<Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    t->isBold = bold;
    return t;
}

struct FrameParts {
    Node* frame;
    Node* picture;
    Node* border;
};

// One picture frame: collider and mask on the frame, the picture (child 0)
// with its own collider, and a border drawn outside the mask. The stage
// layout places and sizes them.
FrameParts BuildFrame(Engine& e, const std::string& name, const std::string& layer) {
    Node* frame = e.CreateNode(name);
    frame->AddComponent<BoxCollider2D>()->size = {1, kFrameH / kFrameW};
    frame->AddComponent<SpriteMask>();
    Node* picture = frame->CreateChild(name + "Image");
    auto* renderer = picture->AddComponent<SpriteRenderer>();
    renderer->sortingLayer = layer;
    picture->AddComponent<BoxCollider2D>()->size = {1, kFrameH / kFrameW};

    // A sibling, so the mask does not clip it.
    Node* border = e.CreateNode(name + "Border");
    auto* art = border->AddComponent<SpriteRenderer>();
    art->sprite = WorldSprite(e, "Textures/UI/picture_frame", 1.0f);
    art->sortingLayer = "Frame";
    return {frame, picture, border};
}

}  // namespace

void BuildMainGameScene(Engine& e) {
    auto& screen = e.GetScreen();
    e.GetRenderer().SetSortingLayers(
        {"Background", "Default", "FirstImageLayer", "SecondImageLayer", "Frame", "MiniMap", "Effects"});

    // --- camera and backdrop ------------------------------------------------
    Node* cameraNode = e.CreateNode("Main Camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->backgroundColor = kInk;

    Node* backdrop = e.CreateNode("Backdrop");
    auto* backArt = backdrop->AddComponent<SpriteRenderer>();
    backArt->sprite = WorldSprite(e, "Textures/UI/stage_background", 1.0f);
    backArt->sortingLayer = "Background";

    // --- controllers: made before the canvas, so that in every frame the
    // stage counts down before the clock shows the time ----------------------
    Node* gameNode = e.CreateNode("MainGame");
    auto* game = gameNode->AddComponent<MainGame>();
    Node* xmlNode = e.CreateNode("XmlManager");
    auto* xml = xmlNode->AddComponent<XmlManager>();

    // --- canvas and the vertical plan -----------------------------------------
    Canvas* canvas = Canvas::Create(e);
    Node* ui = &canvas->GetNode();
    const StagePlan plan = StagePlan::For(screen, *canvas);
    const float unsafe = plan.unsafe, hud = plan.hud, topBar = plan.topBar, bottomBar = plan.bottomBar;
    const float firstY = plan.firstY, secondY = plan.secondY, k = plan.k;

    // --- the two frames ------------------------------------------------------------
    auto [first, firstPicture, firstBorder] = BuildFrame(e, "First", "FirstImageLayer");
    auto [second, secondPicture, secondBorder] = BuildFrame(e, "Second", "SecondImageLayer");
    Node* checkManager = e.CreateNode("CheckManager");

    // --- minimap: 2 x 1 units at the top-right corner of the first frame -----------
    Node* miniRoot = e.CreateNode("MiniMap");
    auto* miniMap = miniRoot->AddComponent<MiniMap>();
    Node* mapFrame = miniRoot->CreateChild("MapFrame");
    auto* mapFrameArt = mapFrame->AddComponent<SpriteRenderer>();
    mapFrameArt->sprite = WorldSprite(e, "Textures/UI/minimap_frame", 2.16f);
    mapFrameArt->sortingLayer = "MiniMap";
    if (mapFrameArt->sprite) {
        Vec2 s = mapFrameArt->sprite->Size();
        mapFrame->SetLocalScale({1, 1.16f / s.y, 1});
    }
    Node* map = miniRoot->CreateChild("Map");
    auto* mapArt = map->AddComponent<SpriteRenderer>();
    mapArt->sortingLayer = "MiniMap";
    mapArt->sortingOrder = 1;
    map->AddComponent<BoxCollider2D>();
    Node* lineNode = miniRoot->CreateChild("Line");
    auto* line = lineNode->AddComponent<LineRenderer>();
    line->loop = true;
    line->useWorldSpace = false;
    line->width = 0.03f;
    line->color = kAmber;
    line->sortingLayer = "MiniMap";
    line->sortingOrder = 2;
    miniMap->first = first;
    miniMap->firstSprite = firstPicture;
    miniMap->map = map;
    miniMap->frame = mapFrame;
    miniMap->Line = line;
    map->SetActive(false);
    lineNode->SetActive(false);
    mapFrame->SetActive(false);

    // --- HUD: top bar (clock), left top (options), right top (hints) ---------------
    // The bars' backgrounds span the screen; the HUD groups over them may be
    // drawn smaller (3:4 screens) without narrowing the bars.
    auto* topBarRt = UiNode(e, ui, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, topBar * hud + unsafe});
    AddImage(&topBarRt->GetNode(), UiSprite(e, "top_bar"))->preserveAspect = false;
    auto* bottomBarRt = UiNode(e, ui, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, bottomBar * hud});
    AddImage(&bottomBarRt->GetNode(), UiSprite(e, "bottom_bar"))->preserveAspect = false;
    auto* top = UiNode(e, ui, "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, topBar + unsafe});
    auto* clockRt = UiNode(e, &top->GetNode(), "Clock", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                           {0, -topBar * 0.5f}, {250, 60});
    auto* clock = clockRt->GetNode().AddComponent<ClockManager>();
    clock->clock = AddImage(&Centered(e, &clockRt->GetNode(), "Icon", {-100, 0}, {46, 46})->GetNode(),
                            UiSprite(e, "clock"));
    clock->timeText = AddText(&Centered(e, &clockRt->GetNode(), "Time", {22, 10}, {190, 36})->GetNode(),
                              "00 : 00", 30, Color::White(), TextAlignment::MiddleCenter, true);
    clock->backGauge =
        AddImage(&Centered(e, &clockRt->GetNode(), "GaugeBack", {22, -17}, {190, 12})->GetNode(),
                 UiSprite(e, "gauge_back"));
    clock->backGauge->preserveAspect = false;
    auto* fill = UiNode(e, &clockRt->GetNode(), "GaugeFill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f},
                        {-73, -17}, {190, 12});
    clock->frontGauge = AddImage(&fill->GetNode(), UiSprite(e, "gauge_fill"));
    clock->frontGauge->preserveAspect = false;

    auto* lefttop =
        UiNode(e, ui, "LeftTop", {0, 1}, {0, 1}, {0, 0.5f}, {14, -unsafe - topBar * 0.5f}, {52, 52});
    // The option window (a layer above) makes this its button.
    AddImage(&lefttop->GetNode(), UiSprite(e, "btn_option"), Color::White(), true);

    // The hint stock: a magnifier and the count on a badge.
    auto* righttop =
        UiNode(e, ui, "RightTop", {1, 1}, {1, 1}, {1, 0.5f}, {-14, -unsafe - topBar * 0.5f}, {110, 48});
    AddImage(&Centered(e, &righttop->GetNode(), "Icon", {-33, 0}, {44, 44})->GetNode(),
             UiSprite(e, "hint_button"));
    AddImage(&Centered(e, &righttop->GetNode(), "Badge", {22, 0}, {66, 44})->GetNode(),
             UiSprite(e, "count_badge"))
        ->preserveAspect = false;
    auto* counter = righttop->GetNode().AddComponent<HintCountLabel>();
    counter->label = AddText(&Centered(e, &righttop->GetNode(), "Count", {22, 0}, {66, 40})->GetNode(), "+0",
                             24, kPaper, TextAlignment::MiddleCenter, true);

    // --- slot row: the row art follows the cut-out like the row itself -------------
    auto* slotRowBack = UiNode(e, ui, "SlotRowBack", {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                               {0, -topBar * hud - unsafe}, {kFrameW, kSlotRow});
    AddImage(&slotRowBack->GetNode(), UiSprite(e, "slot_row"))->preserveAspect = false;
    // MainGame lifts the row by the unsafe height when the scene starts; it is
    // placed that far lower here so that it ends up right under the top bar.
    auto* findChecks = UiNode(e, ui, "FindChecks", {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                              {0, -topBar * hud - 2 * unsafe}, {kFrameW, kSlotRow});

    // --- bottom bar: hint button, time bonus ---------------------------------------
    auto* bottom = UiNode(e, ui, "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, bottomBar});
    UiNode(e, &bottom->GetNode(), "HintButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              {-200, 2}, {66, 66});
    // The hint manager puts its two looks of the button here.
    if (auto* data = e.Find("MainData") ? e.Find("MainData")->GetComponent<MainData>() : nullptr) {
        // "Episode" and "stage" in the seven languages, in language order.
        static constexpr const char* kWords[7][2] = {
            {"EPISODE", "STAGE"},  {"에피소드", "스테이지"}, {"エピソード", "ステージ"},
            {"ÉPISODE", "NIVEAU"}, {"EPISODIO", "NIVEL"},    {"ЭПИЗОД", "ЭТАП"},
            {"EPISODE", "STUFE"},
        };
        const auto& words = kWords[std::clamp(int(data->currentLanguage), 0, 6)];
        std::string label = std::string(words[0]) + " " + std::to_string(data->episodeNum) + "  ·  " +
                            words[1] + " " + std::to_string(data->stageNum);
        AddText(&Centered(e, &bottom->GetNode(), "StageLabel", {0, 2}, {300, 40})->GetNode(), label, 20,
                kAmber, TextAlignment::MiddleCenter, true);
    }
    auto* bonus = UiNode(e, &bottom->GetNode(), "AdPlusTime", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {200, 2}, {66, 66});
    AddImage(&bonus->GetNode(), UiSprite(e, "time_bonus_button"), Color::White(), true);
    bonus->GetNode().AddComponent<Button>()->AddListener(
        Bind(*game, [](MainGame& g) { g.ClickAdPlusTime(); }));
    bonus->GetNode().SetActive(false);

    // --- zoom tutorial over the first frame -------------------------------------
    auto* tutorialRt = Centered(e, ui, "ZoomTutorial", {0, firstY}, {220, 220});
    auto* tutorial = tutorialRt->GetNode().AddComponent<ZoomTutorial>();
    tutorial->pinchOff =
        AddImage(&Centered(e, &tutorialRt->GetNode(), "PinchOff", {0, 0}, {200, 200})->GetNode(),
                 UiSprite(e, "pinch_closed"));
    tutorial->pinchOn =
        AddImage(&Centered(e, &tutorialRt->GetNode(), "PinchOn", {0, 0}, {200, 200})->GetNode(),
                 UiSprite(e, "pinch_open"));
    tutorialRt->GetNode().SetActive(false);

    // --- the preview overlay ---------------------------------------------------
    auto* previewRt = Stretched(e, ui, "MainGamePreview");
    auto* preview = previewRt->GetNode().AddComponent<MainGamePreview>();
    preview->backGround = AddImage(&Stretched(e, &previewRt->GetNode(), "BackGround")->GetNode(), nullptr,
                                   Color::Black().WithAlpha(0.78125f), true);
    auto* firstField =
        Centered(e, &previewRt->GetNode(), "FirstField", {0, firstY}, {kFrameW * k, kFrameH * k});
    preview->firstField = AddImage(&firstField->GetNode(), nullptr);
    preview->firstField->preserveAspect = false;
    auto* secondField =
        Centered(e, &previewRt->GetNode(), "SecondField", {0, secondY}, {kFrameW * k, kFrameH * k});
    preview->secondField = AddImage(&secondField->GetNode(), nullptr);
    preview->secondField->preserveAspect = false;
    preview->changeGround =
        AddImage(&Stretched(e, &previewRt->GetNode(), "ChangeGround")->GetNode(), nullptr, kInk.WithAlpha(0));
    previewRt->GetNode().SetActive(false);

    // --- dimmer, title card and touch barrier (topmost) ----------------------------
    // Stretched over the canvas, so they keep covering it when the screen changes.
    auto* fade = Stretched(e, ui, "FadeGround");
    auto* fadeImage = AddImage(&fade->GetNode(), nullptr, Color::Black(), true);

    // The title card shows over the dimmer, so it is made after it.
    auto* card = Centered(e, ui, "StageWindow", {0, (firstY + secondY) * 0.5f}, {440, 200});
    AddImage(&Stretched(e, &card->GetNode(), "Shadow")->GetNode(), nullptr, Color::Clear());
    AddImage(&Stretched(e, &card->GetNode(), "Card")->GetNode(), UiSprite(e, "title_card"))->preserveAspect =
        false;
    AddImage(&Centered(e, &card->GetNode(), "Ribbon", {0, 84}, {300, 48})->GetNode(),
             UiSprite(e, "ribbon_left"));
    auto* title = AddText(&Stretched(e, &card->GetNode(), "Title")->GetNode(), "", 38, kPaper,
                          TextAlignment::MiddleCenter, true);
    title->isSerif = true;
    card->GetNode().SetLocalScale({0, 0, 1});
    card->GetNode().SetActive(false);

    auto* barrier = Stretched(e, ui, "TouchBarrier");
    AddImage(&barrier->GetNode(), nullptr, Color::Clear(), true);
    barrier->GetNode().SetActive(false);

    // --- templates --------------------------------------------------------------
    auto question = UiSprite(e, "slot_question");
    auto slotFrame = UiSprite(e, "slot_empty");
    game->checkUI = [&e, question, slotFrame](Node* parent) {
        auto* slot = Centered(e, parent, "Slot", {0, 0}, {48, 48});
        AddImage(&Stretched(e, &slot->GetNode(), "Frame")->GetNode(), slotFrame);
        AddImage(&Centered(e, &slot->GetNode(), "Icon", {0, 0}, {40, 40})->GetNode(), question);
        return &slot->GetNode();
    };
    auto found = WorldSprite(e, "Textures/UI/mark_found");
    auto hint = WorldSprite(e, "Textures/UI/mark_hint");
    game->check = [&e, found, hint](Node* parent) {
        Node* spot = e.CreateNode("Check", parent);
        auto* data = spot->AddComponent<CheckData>();
        data->checkSprite = found;
        data->hintSprite = hint;
        auto marker = [&](const char* name, const char* layer, SpriteRenderer*& mark,
                          SpriteRenderer*& hintMark) {
            Node* m = spot->CreateChild(name);
            m->AddComponent<BoxCollider2D>()->size = {1, 1};
            m->AddComponent<Check>();
            mark = m->CreateChild("Found")->AddComponent<SpriteRenderer>();
            mark->sortingLayer = layer;
            mark->sortingOrder = 5;
            hintMark = m->CreateChild("Hint")->AddComponent<SpriteRenderer>();
            hintMark->sortingLayer = layer;
            hintMark->sortingOrder = 4;
            return m;
        };
        data->firstCheck =
            marker("FirstCheck", "FirstImageLayer", data->firstCheckSprite, data->firstHintSprite);
        data->secondCheck =
            marker("SecondCheck", "SecondImageLayer", data->secondCheckSprite, data->secondHintSprite);
        return spot;
    };
    auto failArt = WorldSprite(e, "Textures/UI/mark_fail");
    game->fail = [&e, failArt](Node* parent) {
        Node* mark = e.CreateNode("Fail", parent);
        auto* art = mark->CreateChild("Art")->AddComponent<SpriteRenderer>();
        art->sprite = failArt;
        art->sortingOrder = 10;
        return mark;
    };
    auto sparkle = WorldSprite(e, "Textures/UI/particle_sparkle");
    auto dot = WorldSprite(e, "Textures/UI/particle_dot");
    game->checkParticle = [&e, sparkle](Node* parent) {
        Node* n = e.CreateNode("CheckParticle", parent);
        auto* p = n->AddComponent<ParticleEffect>();
        p->sprite = sparkle;
        p->burstCount = 24;
        p->emissionRate = 0;
        p->duration = 0.2f;
        p->lifetime = {0.4f, 0.8f};
        p->startSpeed = {0.6f, 1.6f};
        p->startSize = {0.08f, 0.18f};
        p->startColorMin = Color::Hex(0x3fb6a8);
        p->startColorMax = kAmber;
        p->gravity = {0, -1.5f};
        p->sortingLayer = "Effects";
        return n;
    };
    game->pathParticle = [&e, dot](Node* parent) {
        Node* n = e.CreateNode("PathParticle", parent);
        auto* p = n->AddComponent<ParticleEffect>();
        p->sprite = dot;
        p->isLooping = true;
        p->burstCount = 0;
        p->emissionRate = 40;
        p->lifetime = {0.3f, 0.6f};
        p->startSpeed = {0.05f, 0.3f};
        p->startSize = {0.05f, 0.12f};
        p->startColorMin = kAmber;
        p->startColorMax = Color::White();
        p->sortingLayer = "Effects";
        return n;
    };

    // --- wiring --------------------------------------------------------------------
    game->xmlManager = xml;
    game->touchBarrier = &barrier->GetNode();
    game->first = first;
    game->second = second;
    game->findChecks = &findChecks->GetNode();
    game->checkManager = checkManager;
    game->adPlusTimeButton = &bonus->GetNode();
    game->miniMap = miniMap;
    game->fadeGround = fadeImage;
    game->questionMark = question;
    game->stageWindow = &card->GetNode();
    game->top = &top->GetNode();
    game->lefttop = &lefttop->GetNode();
    game->righttop = &righttop->GetNode();
    game->bottom = &bottom->GetNode();
    game->zoomTutorial = tutorial;
    Node* layoutNode = e.CreateNode("StageLayout");
    auto* layout = layoutNode->AddComponent<StageScreenLayout>();
    layout->backdrop = backdrop;
    layout->first = first;
    layout->second = second;
    layout->firstBorder = firstBorder;
    layout->secondBorder = secondBorder;
    layout->miniMap = miniRoot;
    layout->topBar = topBarRt;
    layout->bottomBar = bottomBarRt;
    layout->top = top;
    layout->clock = clockRt;
    layout->lefttop = lefttop;
    layout->righttop = righttop;
    layout->slotRowBack = slotRowBack;
    layout->findChecks = findChecks;
    layout->bottom = bottom;
    layout->tutorial = tutorialRt;
    layout->card = card;
    layout->firstField = firstField;
    layout->secondField = secondField;
    layout->Apply(plan, false);

    xml->mainGame = game;
    xml->mgPreview = preview;
    preview->mainGame = game;
    preview->canvas = canvas;
    if (Node* n = e.Find("SoundManager")) preview->soundManager = n->GetComponent<SoundManager>();
}
