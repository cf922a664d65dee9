/*
 * Assembles the stage scene: it makes the nodes through the part builders and then connects them
 * by plain pointers. One StagePlan, computed from the screen and the canvas, feeds the UI builders
 * and the first layout pass, so their sizes agree. The builders return small structs of pointers,
 * and the second half of BuildMainGameScene copies these into the controller, the layout component
 * and the preview. Creation order matters twice: the controllers come before the canvas, and the
 * canvas children come in a fixed order.
 */
#include "stage/MainGameScene.h"

#include "data/AssetPaths.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "services/SoundManager.h"
#include "stage/ClockManager.h"
#include "stage/MainGame.h"
#include "stage/MainGamePreview.h"
#include "stage/StageParts.h"
#include "stage/StageScreenLayout.h"
#include "stage/XmlManager.h"
#include "stage/ZoomTutorial.h"
#include "ui/GameLook.h"

using namespace platform;

namespace {

// Every picture of Textures/UI the scene draws, decoded side by side before
// the nodes are made (the parts' loads then find them in the cache).
constexpr const char* kSceneArt[] = {
    "stage_background",  "picture_frame", "minimap_frame", "top_bar",     "bottom_bar",       "clock",
    "gauge_back",        "gauge_fill",    "btn_option",    "hint_button", "count_badge",      "slot_row",
    "time_bonus_button", "pinch_closed",  "pinch_open",    "title_card",  "ribbon_left",      "slot_question",
    "slot_empty",        "mark_found",    "mark_hint",     "mark_fail",   "particle_sparkle", "particle_dot",
    "mouse_wheel",       "plus_hint"};

std::vector<std::shared_ptr<Texture>> PreloadSceneArt(Engine& e) {
    return e.GetAssets().LoadTextures(MainGameSceneArt());
}

// "EPISODE 3  ·  STAGE 7" in the player's language.
std::string StageLabel(const MainData* data) {
    // Without MainData the label is left empty and the scene is still built.
    if (!data) return {};
    return data->uiTexts.Format(UiKey::StageLabel, data->currentLanguage,
                                {std::to_string(data->episodeNum), std::to_string(data->stageNum)});
}

}  // namespace

std::vector<std::string> MainGameSceneArt() {
    std::vector<std::string> paths;
    for (const char* name : kSceneArt) paths.push_back(AssetPaths::Ui(name));
    return paths;
}

MainGameSceneParts BuildMainGameScene(Engine& e) {
    // Held until this function returns, so that no preloaded texture loses its last owner before
    // the builders below have asked for it.
    const auto art = PreloadSceneArt(e);
    // The builders name these layers as plain strings: the backdrop uses Background, the two
    // pictures and their marks the image layers, the borders Frame, the map MiniMap and the
    // particles Effects. A layer renamed here must be renamed there too.
    e.GetRenderer().SetSortingLayers(
        {"Background", "Default", "FirstImageLayer", "SecondImageLayer", "Frame", "MiniMap", "Effects"});
    // Either lookup may find nothing; the pointer is then null, and StageLabel and the preview
    // both check theirs before use.
    Node* dataNode = e.Find("MainData");
    MainData* data = dataNode ? dataNode->GetComponent<MainData>() : nullptr;
    Node* soundNode = e.Find("SoundManager");
    SoundManager* sound = soundNode ? soundNode->GetComponent<SoundManager>() : nullptr;

    e.CreateNode("Main Camera")->AddComponent<Camera>()->backgroundColor = look::kInk;
    const StageFrames frames = BuildStageFrames(e);

    // The controllers are made before the canvas, so that in every frame the
    // stage counts down before the clock shows the time.
    auto* game = e.CreateNode(std::string(game::nodes::kMainGame))->AddComponent<MainGame>();
    auto* xml = e.CreateNode("XmlManager")->AddComponent<XmlManager>();
    const StageMiniMap miniMap = BuildStageMiniMap(e, frames);

    Canvas* canvas = Canvas::Create(e);
    Node* ui = &canvas->GetNode();
    const StagePlan plan = StagePlan::For(e.GetScreen(), *canvas);
    // These calls fix the sibling order under the canvas: the preview comes after the HUD, the
    // title card after the dimmer that darkens the stage, and the touch barrier last, since it has
    // to lie over the rest. Moving a call changes that order.
    const StageHud hud = BuildStageHud(e, ui, plan);
    const StageSlotRow slotRow = BuildStageSlotRow(e, ui, plan);
    const StageBottomBar bottom = BuildStageBottomBar(e, ui, plan, StageLabel(data));
    const StageZoomTutorial tutorial = BuildStageZoomTutorial(e, ui, plan);
    const StagePreview preview = BuildStagePreview(e, ui, plan);
    Image* fade = BuildStageDimmer(e, ui);
    const StageTitleCard card = BuildStageTitleCard(e, ui, plan);
    Node* touchBarrier = BuildStageTouchBarrier(e, ui);
    const StageTemplates templates = BuildStageTemplates(e);

    // --- buttons: the option and hint buttons belong to their windows ------------
    bottom.adPlusTime->AddListener(Bind(*game, [](MainGame& g) { g.ClickAdPlusTime(); }));

    // --- the controller --------------------------------------------------------
    game->xmlManager = xml;
    game->touchBarrier = touchBarrier;
    game->fadeGround = fade;
    game->first = frames.first;
    game->firstPicture = frames.firstPicture;
    game->second = frames.second;
    game->secondPicture = frames.secondPicture;
    game->checkManager = frames.checkManager;
    // The empty slot node, not slotRow.back, which has the same place but carries the row's
    // background image.
    game->findChecks = &slotRow.slots->GetNode();
    game->adPlusTimeButton = &bottom.adPlusTime->GetNode();
    game->miniMap = miniMap.miniMap;
    game->stageWindow = &card.card->GetNode();
    game->stageTitle = card.title;
    game->zoomTutorial = tutorial.tutorial;
    // The link goes both ways: the controller holds the tutorial and the tutorial holds the
    // controller.
    tutorial.tutorial->mainGame = game;
    // Templates are callables, not hidden nodes: nothing of a slot, spot, mark or effect exists in
    // the scene until the controller calls one with a parent.
    game->checkUI = templates.checkUI;
    game->check = templates.check;
    game->fail = templates.fail;
    game->checkParticle = templates.checkParticle;
    game->pathParticle = templates.pathParticle;
    game->questionMark = templates.questionMark;
    hud.clockManager->mainGame = game;

    // --- the layout, applied now and whenever the screen changes ----------------
    auto* layout = e.CreateNode("StageLayout")->AddComponent<StageScreenLayout>();
    // The layout component takes world nodes (backdrop, frames, borders, minimap) as well as
    // canvas rectangles. A part left out of this list keeps the place its builder gave it when the
    // screen changes.
    layout->backdrop = frames.backdrop;
    layout->first = frames.first;
    layout->second = frames.second;
    layout->firstBorder = frames.firstBorder;
    layout->secondBorder = frames.secondBorder;
    layout->miniMap = miniMap.root;
    layout->topBar = hud.topBar;
    layout->bottomBar = hud.bottomBar;
    layout->top = hud.top;
    layout->clock = hud.clock;
    layout->lefttop = hud.lefttop;
    layout->righttop = hud.righttop;
    layout->slotRowBack = slotRow.back;
    layout->findChecks = slotRow.slots;
    layout->bottom = bottom.bottom;
    layout->tutorial = tutorial.rect;
    layout->card = card.card;
    layout->firstField = preview.firstField;
    layout->secondField = preview.secondField;
    // Must follow the assignments above, because it works on those pointers. The backdrop, frames
    // and borders have no place or size of their own before this call.
    layout->Apply(plan);

    xml->mainGame = game;
    xml->mgPreview = preview.preview;
    // Set while the preview's node is still inactive. MainGamePreview::Awake looks up the canvas
    // and the sound manager just when they are null, but mainGame has no such fallback and must be
    // set here.
    preview.preview->mainGame = game;
    preview.preview->canvas = canvas;
    preview.preview->soundManager = sound;
    // The order follows the fields of MainGameSceneParts.
    return {game, hud.optionButton, bottom.hintSlot, hud.hintCount};
}
