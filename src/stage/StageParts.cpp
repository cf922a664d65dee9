/*
 * Builds the pieces of the stage scene and returns pointers to them, leaving the wiring between
 * pieces to the caller. World parts (frames, minimap) are created without a place, which the stage
 * layout gives them later; canvas parts take their first place from the StagePlan. Parts that are
 * shown on demand are built inactive. The templates are closures that build a fresh node under the
 * given parent each time they are called, long after BuildStageTemplates has returned, so they own
 * the sprites they use.
 */
#include "stage/StageParts.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/LineRenderer.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"
#include "stage/Check.h"
#include "stage/CheckData.h"
#include "stage/CheckSlot.h"
#include "stage/ClockManager.h"
#include "stage/HintCountLabel.h"
#include "stage/MainGamePreview.h"
#include "stage/MiniMap.h"
#include "stage/StageScreenLayout.h"
#include "stage/ZoomTutorial.h"
#include "ui/GameLook.h"

using namespace platform;
using namespace platform::ui;
using look::UiSprite;
using look::UiWorldSprite;

namespace {

// Frames and preview fields share these two numbers: the colliders use the ratio, the fields the
// size times the plan's k, so both keep the same proportions.
constexpr float kFrameW = StagePlan::kFrameW;
constexpr float kFrameH = StagePlan::kFrameH;

// One picture frame; the stage layout places and sizes it.
void BuildFrame(Engine& e, const std::string& name, const std::string& layer, Node*& frame, Node*& picture,
                Node*& border) {
    frame = e.CreateNode(name);
    // Width 1, height as a fraction of the width: a frame of 400 x 300 would get 1 x 0.75. The
    // node's scale then sets the real size. The picture's collider below is equal, so an unzoomed
    // picture exactly fills its frame and the minimap outline covers the whole map.
    frame->AddComponent<BoxCollider2D>()->size = {1, kFrameH / kFrameW};
    frame->AddComponent<SpriteMask>();
    // A child of the masked frame, so it can zoom and pan while the mask and the frame's collider
    // stay where they are.
    picture = frame->CreateChild(name + "Image");
    // Each picture has a layer of its own, which the marks lying on that picture share.
    picture->AddComponent<SpriteRenderer>()->sortingLayer = layer;
    picture->AddComponent<BoxCollider2D>()->size = {1, kFrameH / kFrameW};

    // A separate root node, not a child of the frame, so it has to be placed and sized on its own;
    // the layout component holds it for that.
    border = e.CreateNode(name + "Border");
    auto* art = border->AddComponent<SpriteRenderer>();
    art->sprite = UiWorldSprite(e, "picture_frame");
    art->sortingLayer = "Frame";
}

// A stretched sprite: bars, gauges, badges.
constexpr ImageStyle kStretched{.preserveAspect = false};
// A sprite that takes touches (buttons).
constexpr ImageStyle kTouchable{.isRaycastTarget = true};

}  // namespace

StageFrames BuildStageFrames(Engine& e) {
    StageFrames f;
    f.backdrop = e.CreateNode("Backdrop");
    auto* backArt = f.backdrop->AddComponent<SpriteRenderer>();
    backArt->sprite = UiWorldSprite(e, "stage_background");
    backArt->sortingLayer = "Background";
    BuildFrame(e, "First", "FirstImageLayer", f.first, f.firstPicture, f.firstBorder);
    BuildFrame(e, "Second", "SecondImageLayer", f.second, f.secondPicture, f.secondBorder);
    f.checkManager = e.CreateNode("CheckManager");
    return f;
}

StageMiniMap BuildStageMiniMap(Engine& e, const StageFrames& frames) {
    // 2 x 1 of its own units; the stage layout places and scales the root.
    Node* root = e.CreateNode("MiniMap");
    auto* miniMap = root->AddComponent<MiniMap>();
    Node* mapFrame = root->CreateChild("MapFrame");
    auto* mapFrameArt = mapFrame->AddComponent<SpriteRenderer>();
    mapFrameArt->sprite = UiWorldSprite(e, "minimap_frame", 2.16f);
    mapFrameArt->sortingLayer = "MiniMap";
    // Stretches the art to a height of 1.16, which leaves 0.08 above and below the map's 1 unit,
    // as a width of 2.16 does beside its 2 units. Without a sprite there is no size to divide by.
    if (mapFrameArt->sprite) mapFrame->SetLocalScale({1, 1.16f / mapFrameArt->sprite->Size().y, 1});
    // Built without a sprite or a collider size; MiniMap::SetMap fills in both from the first
    // picture.
    Node* map = root->CreateChild("Map");
    auto* mapArt = map->AddComponent<SpriteRenderer>();
    mapArt->sortingLayer = "MiniMap";
    // Within the MiniMap layer the map lies over its frame art, and the outline, with order 2,
    // over the map.
    mapArt->sortingOrder = 1;
    map->AddComponent<BoxCollider2D>();
    Node* lineNode = root->CreateChild("Line");
    auto* line = lineNode->AddComponent<LineRenderer>();
    // LineDraw gives four corners; the loop adds the closing side. The corners are relative to the
    // line's own node, hence no world space.
    line->loop = true;
    line->useWorldSpace = false;
    line->width = 0.03f;
    line->color = look::kAmber;
    line->sortingLayer = "MiniMap";
    line->sortingOrder = 2;
    miniMap->first = frames.first;
    miniMap->firstSprite = frames.firstPicture;
    miniMap->map = map;
    miniMap->frame = mapFrame;
    miniMap->Line = line;
    // Matches MiniMap::Awake, which starts with isOpen false; MiniMapOpen shows all three
    // together.
    map->SetActive(false);
    lineNode->SetActive(false);
    mapFrame->SetActive(false);
    return {root, miniMap};
}

StageHud BuildStageHud(Engine& e, Node* ui, const StagePlan& p) {
    StageHud h;
    // The bars' backgrounds span the screen; the groups over them may be
    // drawn smaller (3:4 screens) without narrowing the bars.
    h.topBar = AddNode(ui, "TopBar", TopStrip(p.topBar * p.hud + p.unsafe));
    AddImage(&h.topBar->GetNode(), UiSprite(e, "top_bar"), kStretched);
    h.bottomBar = AddNode(ui, "BottomBar", BottomStrip(p.bottomBar * p.hud));
    AddImage(&h.bottomBar->GetNode(), UiSprite(e, "bottom_bar"), kStretched);

    // This group is laid out at full size, without the hud factor. With a bar of 100 and an unsafe
    // strip of 40 the clock's centre is 90 below the top edge, the middle of the bar's usable
    // part.
    h.top = AddNode(ui, "Top", TopStrip(p.topBar + p.unsafe));
    h.clock = AddNode(&h.top->GetNode(), "Clock",
                      Pinned({0.5f, 1}, {0.5f, 0.5f}, {0, -p.topBar * 0.5f - p.unsafe}, {250, 60}));
    Node* clock = &h.clock->GetNode();
    h.clockManager = clock->AddComponent<ClockManager>();
    h.clockManager->clock = AddPanel(clock, "Icon", Centre({-100, 0}, {46, 46}), UiSprite(e, "clock"));
    h.clockManager->timeText =
        AddLabel(clock, "Time", Centre({22, 10}, {190, 36}), "00 : 00", {.fontSize = 30, .isBold = true});
    // Centred at x 22 and 190 wide, so its left end is at 22 - 95 = -73. The fill is pinned by its
    // left end at that same x, so it stays aligned there when it gets narrower; change the two
    // together.
    h.clockManager->backGauge =
        AddPanel(clock, "GaugeBack", Centre({22, -17}, {190, 12}), UiSprite(e, "gauge_back"), kStretched);
    // Filled from its left end.
    h.clockManager->frontGauge =
        AddPanel(clock, "GaugeFill", Pinned({0.5f, 0.5f}, {0, 0.5f}, {-73, -17}, {190, 12}),
                 UiSprite(e, "gauge_fill"), kStretched);

    // Pinned straight to the canvas, outside the Top group, so the hud factor goes into the
    // offset: with a bar of 100, a factor of 0.8 and an unsafe strip of 40 it sits 80 below the
    // top edge, the middle of the scaled bar.
    h.lefttop = AddNode(ui, "LeftTop",
                        Pinned({0, 1}, {0, 0.5f}, {14, -p.unsafe - p.topBar * 0.5f * p.hud}, {52, 52}));
    AddImage(&h.lefttop->GetNode(), UiSprite(e, "btn_option"), kTouchable);
    // The option window punches it when it opens, by tap or by the back key.
    h.optionButton = AddButton(&h.lefttop->GetNode(), nullptr, NoPunch());

    // The hint stock: the hint token and the count on a badge, flat like the
    // windows' counter (it is no button: the hint button is at the bottom).
    h.righttop = AddNode(ui, "RightTop",
                         Pinned({1, 1}, {1, 0.5f}, {-14, -p.unsafe - p.topBar * 0.5f * p.hud}, {110, 48}));
    Node* stock = &h.righttop->GetNode();
    AddPanel(stock, "Badge", Stretch(), UiSprite(e, "count_badge"), kStretched);
    AddPanel(stock, "Icon", Centre({-32, 0}, {40, 40}), UiSprite(e, "plus_hint"));
    h.hintCount = stock->AddComponent<HintCountLabel>();
    h.hintCount->label = AddLabel(stock, "Count", Centre({18, 0}, {66, 40}), "0",
                                  {.fontSize = 26, .color = look::kPaper, .isBold = true});
    return h;
}

StageSlotRow BuildStageSlotRow(Engine& e, Node* ui, const StagePlan& p) {
    // The offset equals the height of the TopBar background, so the row starts where the bar ends.
    // Both nodes below use this place; they are separate so that the background image is not among
    // the children of the slot node.
    const Place row =
        Pinned({0.5f, 1}, {0.5f, 1}, {0, -p.topBar * p.hud - p.unsafe}, {kFrameW, StagePlan::kSlotRow});
    StageSlotRow r;
    r.back = AddNode(ui, "SlotRowBack", row);
    AddImage(&r.back->GetNode(), UiSprite(e, "slot_row"), kStretched);
    r.slots = AddNode(ui, "FindChecks", row);
    return r;
}

StageBottomBar BuildStageBottomBar(Engine& e, Node* ui, const StagePlan& p, std::string stageLabel) {
    StageBottomBar b;
    b.bottom = AddNode(ui, "Bottom", BottomStrip(p.bottomBar));
    Node* bottom = &b.bottom->GetNode();
    // Left empty here: the button is put in from outside. It mirrors the time bonus button, 200 to
    // either side of the label.
    b.hintSlot = AddNode(bottom, "HintButton", Centre({-200, 2}, {66, 66}));
    b.stageLabel = AddLabel(bottom, "StageLabel", Centre({0, 2}, {300, 40}), std::move(stageLabel),
                            {.fontSize = 20, .color = look::kAmber, .isBold = true});
    Image* bonus = AddPanel(bottom, "AdPlusTime", Centre({200, 2}, {66, 66}),
                            UiSprite(e, "time_bonus_button"), kTouchable);
    // It pulses while offered; a punch would end the pulse.
    b.adPlusTime = AddButton(&bonus->GetNode(), nullptr, NoPunch());
    // Hidden until the bonus is offered.
    bonus->GetNode().SetActive(false);
    return b;
}

StageZoomTutorial BuildStageZoomTutorial(Engine& e, Node* ui, const StagePlan& p) {
    StageZoomTutorial z;
    z.rect = AddNode(ui, "ZoomTutorial", Centre({0, p.firstY}, {220, 220}));
    Node* node = &z.rect->GetNode();
    z.tutorial = node->AddComponent<ZoomTutorial>();
    // Both pinch pictures fill the same rectangle, so switching between them reads as fingers
    // moving.
    z.tutorial->pinchOff =
        AddPanel(node, "PinchOff", Centre({0, 0}, {200, 200}), UiSprite(e, "pinch_closed"));
    z.tutorial->pinchOn = AddPanel(node, "PinchOn", Centre({0, 0}, {200, 200}), UiSprite(e, "pinch_open"));
    z.tutorial->wheel = AddPanel(node, "Wheel", Centre({90, 0}, {150, 150}), UiSprite(e, "mouse_wheel"));
    // Switched off separately from its parent, so activating the tutorial node alone brings up the
    // pinch pictures without the wheel.
    z.tutorial->wheel->GetNode().SetActive(false);
    node->SetActive(false);
    return z;
}

StagePreview BuildStagePreview(Engine&, Node* ui, const StagePlan& p) {
    StagePreview s;
    Node* node = &AddNode(ui, "MainGamePreview", Stretch())->GetNode();
    s.preview = node->AddComponent<MainGamePreview>();
    // The alpha equals kDimmedAlpha in the preview's own code, which PrevChange sets again at each
    // start. As a raycast target the panel also keeps touches from what lies under the overlay.
    s.preview->backGround = AddPanel(node, "BackGround", Stretch(), nullptr,
                                     {.color = Color::Black().WithAlpha(0.78125f), .isRaycastTarget = true});
    // Sized and centred by the same plan values as the picture frames, so that the fields line up
    // with the pictures that replace them when the stage starts.
    const Vec2 field{kFrameW * p.k, kFrameH * p.k};
    s.preview->firstField = AddPanel(node, "FirstField", Centre({0, p.firstY}, field), nullptr, kStretched);
    s.preview->secondField =
        AddPanel(node, "SecondField", Centre({0, p.secondY}, field), nullptr, kStretched);
    s.firstField = s.preview->firstField->GetNode().GetRectTransform();
    s.secondField = s.preview->secondField->GetNode().GetRectTransform();
    // Added after the two fields because it has to cover them. It starts transparent;
    // MainGamePreview::Change raises its alpha before the pictures are swapped.
    s.preview->changeGround =
        AddPanel(node, "ChangeGround", Stretch(), nullptr, {.color = look::kInk.WithAlpha(0)});
    // PrevChange activates the node before it starts its coroutine.
    node->SetActive(false);
    return s;
}

StageTitleCard BuildStageTitleCard(Engine& e, Node* ui, const StagePlan& p) {
    StageTitleCard t;
    // Centred midway between the two pictures: with firstY 200 and secondY -100 the card's centre
    // is at 50.
    t.card = AddNode(ui, "StageWindow", Centre({0, (p.firstY + p.secondY) * 0.5f}, {440, 200}));
    Node* card = &t.card->GetNode();
    AddPanel(card, "Shadow", Stretch(), nullptr, {.color = Color::Clear()});
    AddPanel(card, "Card", Stretch(), UiSprite(e, "title_card"), kStretched);
    AddPanel(card, "Ribbon", Centre({0, 84}, {300, 48}), UiSprite(e, "ribbon_left"));
    t.title = AddLabel(card, "Title", Stretch(), "",
                       {.fontSize = 38, .color = look::kPaper, .isBold = true, .isSerif = true});
    // Activating the card is not enough to show it; its x and y scale must also be raised from 0.
    card->SetLocalScale({0, 0, 1});
    card->SetActive(false);
    return t;
}

Image* BuildStageDimmer(Engine&, Node* ui) {
    // Starts active and opaque, so the scene is black and takes no touches underneath until the
    // controller fades it.
    return AddPanel(ui, "FadeGround", Stretch(), nullptr, {.color = Color::Black(), .isRaycastTarget = true});
}

// Invisible but still a raycast target: what stops the touches is the flag, not the colour. It
// blocks just while its node is active.
Node* BuildStageTouchBarrier(Engine&, Node* ui) {
    Node* barrier =
        &AddPanel(ui, "TouchBarrier", Stretch(), nullptr, {.color = Color::Clear(), .isRaycastTarget = true})
             ->GetNode();
    barrier->SetActive(false);
    return barrier;
}

StageTemplates BuildStageTemplates(Engine& e) {
    StageTemplates t;
    t.questionMark = UiSprite(e, "slot_question");
    auto slotFrame = UiSprite(e, "slot_empty");
    // The sprites are captured by value, because t and the locals are gone or moved when a slot is
    // made. The question mark is also returned on its own, so the controller can use the same
    // sprite.
    t.checkUI = [question = t.questionMark, slotFrame](Node* parent) {
        auto* slot = AddNode(parent, "Slot", Centre({0, 0}, {48, 48}));
        AddPanel(&slot->GetNode(), "Frame", Stretch(), slotFrame);
        slot->GetNode().AddComponent<CheckSlot>()->icon =
            AddPanel(&slot->GetNode(), "Icon", Centre({0, 0}, {40, 40}), question);
        return &slot->GetNode();
    };
    auto found = UiWorldSprite(e, "mark_found");
    auto hint = UiWorldSprite(e, "mark_hint");
    // The engine is captured by reference, here and in the templates below, so it must outlive
    // them.
    t.check = [&e, found, hint](Node* parent) {
        Node* spot = e.CreateNode("Check", parent);
        auto* data = spot->AddComponent<CheckData>();
        data->checkSprite = found;
        data->hintSprite = hint;
        // Builds one marker and hands its two renderers back through the reference parameters.
        // Capturing by reference is fine for this inner closure, since it is called just within
        // the same template call.
        auto marker = [&](const char* name, const char* layer, SpriteRenderer*& mark,
                          SpriteRenderer*& hintMark) {
            Node* m = spot->CreateChild(name);
            // A unit square, so the marker node's scale alone decides how large the collider is.
            m->AddComponent<BoxCollider2D>()->size = {1, 1};
            m->AddComponent<Check>();
            mark = m->CreateChild("Found")->AddComponent<SpriteRenderer>();
            mark->sortingLayer = layer;
            // The found mark lies over the hint mark (order 4), and a fail mark (order 10) over
            // both when they share a layer.
            mark->sortingOrder = 5;
            hintMark = m->CreateChild("Hint")->AddComponent<SpriteRenderer>();
            hintMark->sortingLayer = layer;
            hintMark->sortingOrder = 4;
            return m;
        };
        // A spot has one marker for each picture, and both write their renderers into the same
        // CheckData.
        data->firstCheck =
            marker("FirstCheck", "FirstImageLayer", data->firstCheckSprite, data->firstHintSprite);
        data->secondCheck =
            marker("SecondCheck", "SecondImageLayer", data->secondCheckSprite, data->secondHintSprite);
        return spot;
    };
    auto failArt = UiWorldSprite(e, "mark_fail");
    // The controller picks the sorting layer of the picture it lands on.
    t.fail = [&e, failArt](Node* parent) {
        Node* mark = e.CreateNode("Fail", parent);
        auto* art = mark->AddComponent<SpriteRenderer>();
        art->sprite = failArt;
        art->sortingOrder = 10;
        return mark;
    };
    auto sparkle = UiWorldSprite(e, "particle_sparkle");
    auto dot = UiWorldSprite(e, "particle_dot");
    t.checkParticle = [&e, sparkle](Node* parent) {
        Node* n = e.CreateNode("CheckParticle", parent);
        auto* p = n->AddComponent<ParticleEffect>();
        p->sprite = sparkle;
        // A single burst: with an emission rate of 0 nothing follows these 24 particles, and each
        // lives at most 0.8 s.
        p->burstCount = 24;
        p->emissionRate = 0;
        p->duration = 0.2f;
        p->lifetime = {0.4f, 0.8f};
        p->startSpeed = {0.6f, 1.6f};
        p->startSize = {0.08f, 0.18f};
        p->startColorMin = Color::Hex(0x3fb6a8);
        p->startColorMax = look::kAmber;
        p->gravity = {0, -1.5f};
        p->sortingLayer = "Effects";
        return n;
    };
    t.pathParticle = [&e, dot](Node* parent) {
        Node* n = e.CreateNode("PathParticle", parent);
        auto* p = n->AddComponent<ParticleEffect>();
        p->sprite = dot;
        // A continuous trail with no burst. At 40 particles a second, living 0.45 s on average,
        // about 18 are alive at once; it does not end by itself.
        p->isLooping = true;
        p->burstCount = 0;
        p->emissionRate = 40;
        p->lifetime = {0.3f, 0.6f};
        p->startSpeed = {0.05f, 0.3f};
        p->startSize = {0.05f, 0.12f};
        p->startColorMin = look::kAmber;
        p->startColorMax = Color::White();
        p->sortingLayer = "Effects";
        return n;
    };
    return t;
}
