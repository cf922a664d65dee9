#include "menu/StageSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/EpisodeDialogue.h"
#include "menu/EpisodeWindowBuilder.h"
#include "menu/MenuWindowsBuilder.h"
#include "menu/SS_ClearScroll.h"
#include "menu/SS_Epi.h"
#include "menu/SS_EpiScroll.h"
#include "menu/SS_Review.h"
#include "menu/SS_Select.h"
#include "menu/SS_Stage.h"
#include "menu/SS_Tutorial.h"
#include "menu/StageSelectLayout.h"
#include "menu/StoryRecap.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"
#include "platform/world/Camera.h"
#include "ui/GameLook.h"
#include "windows/BackKeyControl.h"
#include "windows/DialogueView.h"
#include "windows/SS_Hint.h"
#include "windows/UiLabel.h"

using namespace platform;
using namespace platform::ui;

namespace {

std::shared_ptr<Sprite> MenuSprite(Engine& e, const std::string& name) {
    return e.GetAssets().LoadSprite("Textures/Menu/" + name);
}

// Given to the panels that carry a button, so that touches reach them.
constexpr ImageStyle kTouchable{.isRaycastTarget = true};

// Every picture the scene draws, decoded side by side before the nodes are
// made (the builders' loads then find them in the cache, or join a decode
// started ahead by PrefetchSceneArt).
std::vector<std::shared_ptr<Texture>> PreloadMenuArt(Engine& e) {
    return e.GetAssets().LoadTextures(StageSelectArt());
}

// The height of the bar art's card middle, from the bottom (its shadow takes the lowest part).
constexpr float kBarMiddle = 1 - 136.0f / 300.0f;

// The ten episode buttons in a one-column grid under the list frame.
SS_EpiScroll* BuildEpisodeList(Engine& e, Node* ui, const StageSelectLayout& layout, MainData* data) {
    RectTransform* frame =
        AddNode(ui, "EpiScroll", Pinned({0.5f, 1}, {0.5f, 1}, {0, -layout.listTop}, layout.frameSize));
    frame->GetNode().AddComponent<RectMask2D>();
    RectTransform* list =
        AddNode(&frame->GetNode(), "EpiContent", Pinned({0.5f, 1}, {0.5f, 1}, {0, 0}, {layout.cell.x, 0}));
    auto* grid = list->GetNode().AddComponent<GridLayout>();
    grid->cellSize = layout.cell;
    grid->spacing = float(layout.interval);
    grid->isFitHeight = false;

    auto looks = [&e](SS_Select& s) {
        s.activeButtonSprite = MenuSprite(e, "episode_open");
        s.unactiveButtonSprite = MenuSprite(e, "episode_locked");
        s.clearButtonSprite = MenuSprite(e, "episode_cleared");
        s.comingSoonButtonSprite = MenuSprite(e, "episode_coming_soon");
    };
    for (int n = 1; n <= game::kEpisodeCount; ++n) {
        char name[24];  // room for any int, so the compiler can prove no truncation
        std::snprintf(name, sizeof name, "Episode%02d", n);
        Image* art = AddPanel(&list->GetNode(), name, Centre({0, 0}, layout.cell), nullptr, kTouchable);
        art->preserveAspect = true;
        Node* node = &art->GetNode();
        auto* select = node->AddComponent<SS_Select>();
        select->epiNum = n;
        select->mainData = data;
        looks(*select);
        art->sprite = select->activeButtonSprite;
        char digits[12];
        std::snprintf(digits, sizeof digits, "%02d", n);
        // The medallion at the left end of the art, centred on its ring (the
        // digits sit a little high in their line box, which has room below
        // for descenders they do not have).
        Text* number = AddLabel(
            node, "Number",
            Pinned({0.134f, kBarMiddle}, {0.5f, 0.5f}, {0, layout.numberFont * 0.08f}, layout.numberSize),
            digits, {.fontSize = layout.numberFont, .color = look::kAmber, .isBold = true, .isSerif = true});
        select->number = &number->GetNode();
        // Beside it the episode's picture, then its title over its progress.
        char thumb[48];
        std::snprintf(thumb, sizeof thumb, "episode_thumb_%02d", n);
        select->thumb =
            &AddPanel(node, "Thumb", Pinned({0.226f, kBarMiddle}, {0, 0.5f}, {0, 0}, layout.thumbSize),
                      MenuSprite(e, thumb), {.preserveAspect = false})
                 ->GetNode();
        select->title =
            AddLabel(node, "Title",
                     Pinned({0.42f, kBarMiddle}, {0, 0}, {0, -layout.cell.y * 0.1f}, layout.titleSize), "",
                     {.fontSize = layout.titleFont,
                      .color = look::kPaper,
                      .alignment = TextAlignment::LowerLeft,
                      .isBold = true});
        select->progress = AddLabel(
            node, "Progress",
            Pinned({0.42f, kBarMiddle}, {0, 1}, {0, -layout.cell.y * 0.1f}, layout.progressSize), "",
            {.fontSize = layout.progressFont, .color = look::kAmber, .alignment = TextAlignment::UpperLeft});
        select->titleFont = layout.titleFont;
        // A bar still to come says so in words.
        select->soon =
            AddKeyedLabel(node, "ComingSoon",
                          Pinned({0.25f, kBarMiddle}, {0, 0.5f}, {0, 0},
                                 {std::floor(layout.cell.x * 0.68f), std::floor(layout.cell.y * 0.5f)}),
                          UiKey::EpisodeComingSoon,
                          {.fontSize = layout.titleFont,
                           .color = look::kDimPaper,
                           .alignment = TextAlignment::MiddleLeft,
                           .isBold = true},
                          data, layout.titleFont * 0.6f);
        AddButton(node, Bind(*select, [](SS_Select& s) { s.ClickEpisode(); }), NoPunch());
    }

    auto* scroll = list->GetNode().AddComponent<SS_EpiScroll>();
    scroll->height = int(layout.cell.y);
    scroll->interval = layout.interval;
    scroll->episodeNums = game::kEpisodeCount;
    scroll->epiScroll = frame;
    // The arrows below the frame; each punches itself when used.
    Image* up =
        AddPanel(ui, "UpArrow", Pinned({0.5f, 0}, {0.5f, 0.5f}, {-70, layout.arrowY}, layout.arrowSize),
                 MenuSprite(e, "arrow_up"), kTouchable);
    Image* down =
        AddPanel(ui, "DownArrow", Pinned({0.5f, 0}, {0.5f, 0.5f}, {70, layout.arrowY}, layout.arrowSize),
                 MenuSprite(e, "arrow_down"), kTouchable);
    scroll->UpArrow = &up->GetNode();
    scroll->DownArrow = &down->GetNode();
    AddButton(&up->GetNode(), Bind(*scroll, [](SS_EpiScroll& s) { s.ClickUp(); }), NoPunch());
    AddButton(&down->GetNode(), Bind(*scroll, [](SS_EpiScroll& s) { s.ClickDown(); }), NoPunch());
    return scroll;
}

// The hint stock at the top right: the pill with its number label.
void BuildHintCounter(Engine& e, Node* ui, const StageSelectLayout& layout) {
    Image* pill = AddPanel(ui, "HintCounter", Pinned({1, 1}, {1, 1}, {-16, -layout.topMargin}, {140, 56}),
                           MenuSprite(e, "hint_counter"));
    Node* node = &pill->GetNode();
    Node* token = &AddNode(node, "Token", Centre({-40, 0}, {48, 48}))->GetNode();
    Text* count = AddLabel(node, "Count", Centre({22, 0}, {80, 44}), "0",
                           {.fontSize = 26, .color = look::kPaper, .isBold = true});
    auto* counter = node->AddComponent<SS_Hint>();
    counter->hintButton = node;
    counter->token = token;
    counter->countLabel = count;
}

// The quit message: the question and how to answer it, in the band between
// the options gear and the hint counter, clear of both and of the list below.
// The back key control slides it kQuitSlide down from its rest and back up,
// so the rest is that far above where it comes to stand.
Node* BuildQuitMessage(Engine& e, Node* ui, const StageSelectLayout& layout, float unsafeHeight) {
    constexpr float kQuitSlide = 250;
    const float standsAt = layout.topMargin - 12 + unsafeHeight;  // its top edge, below the top
    RectTransform* rest =
        AddNode(ui, "EndWindowRest",
                Pinned({0.5f, 1}, {0.5f, 0.5f}, {0, kQuitSlide - standsAt - layout.quitSize.y}, {0, 0}));
    Image* panel =
        AddPanel(&rest->GetNode(), "EndWindow", Pinned({0.5f, 0.5f}, {0.5f, 0}, {0, 0}, layout.quitSize),
                 look::UiSprite(e, "quit_panel"), {.preserveAspect = false});
    Node* node = &panel->GetNode();
    const float inner = layout.quitSize.x - 28;
    AddKeyedLabel(node, "Text", Pinned({0.5f, 1}, {0.5f, 1}, {0, -10}, {inner, layout.quitSize.y * 0.5f - 6}),
                  UiKey::QuitAsk, {.fontSize = 24, .color = look::kPaper, .isBold = true}, nullptr, 16);
    AddKeyedLabel(node, "Again", Pinned({0.5f, 0}, {0.5f, 0}, {0, 10}, {inner, layout.quitSize.y * 0.5f - 8}),
                  UiKey::QuitAgain, {.fontSize = 16, .color = look::kAmber}, nullptr, 11);
    return node;
}

}  // namespace

std::vector<std::string> StageSelectArt() {
    std::vector<std::string> paths;
    for (const char* name : {"bg", "episode_open", "episode_locked", "episode_cleared", "episode_coming_soon",
                             "arrow_up", "arrow_down", "hint_counter"})
        paths.push_back(std::string("Textures/Menu/") + name);
    for (int n = 1; n <= game::kEpisodeCount; ++n) {
        char thumb[48];
        std::snprintf(thumb, sizeof thumb, "Textures/Menu/episode_thumb_%02d", n);
        paths.push_back(thumb);
    }
    paths.push_back("Textures/UI/quit_panel");
    for (std::string& path : DialogueViewArt()) paths.push_back(std::move(path));
    for (std::string& path : EpisodeWindowArtPaths()) paths.push_back(std::move(path));
    for (std::string& path : MenuWindowsArt()) paths.push_back(std::move(path));
    for (std::string& path : StoryRecapArt()) paths.push_back(std::move(path));
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

void BuildStageSelectScene(Engine& e) {
    const auto art = PreloadMenuArt(e);
    Node* mainDataNode = e.Find("MainData");
    MainData* data = mainDataNode ? mainDataNode->GetComponent<MainData>() : nullptr;

    e.CreateNode("Main Camera")->AddComponent<Camera>()->backgroundColor = look::kInk;
    Canvas* canvas = Canvas::Create(e);
    Node* ui = &canvas->GetNode();
    const StageSelectLayout layout = StageSelectLayout::For(canvas->Size(), canvas->UnsafeHeight());

    AddPanel(ui, "Background", Stretch(), MenuSprite(e, "bg"), {.preserveAspect = false});
    SS_EpiScroll* list = BuildEpisodeList(e, ui, layout, data);
    BuildHintCounter(e, ui, layout);

    auto* backKey = e.CreateNode("BackKeyControl")->AddComponent<BackKeyControl>();
    backKey->isStageSelect = true;
    // The fade to black on the way into a stage; over everything, and it takes the touches while it runs.
    Image* fade =
        AddPanel(ui, "FadeGround", Stretch(), nullptr,
                 {.color = platform::Color{0, 0, 0, 0}, .isRaycastTarget = true, .preserveAspect = false});
    fade->GetNode().SetActive(false);

    const EpisodeWindowParts window = BuildEpisodeWindow(e, ui, &list->GetNode(), backKey, fade);
    window.episode->clearScroll = BuildStoryRecap(e, window.recapArea);
    BuildEpisodeDialogue(ui, &list->GetNode(), backKey, window.episode);
    // The option and language windows, the tutorials and the review prompt;
    // the dimmer and the touch barrier end up over everything.
    const MenuWindows windows = BuildMenuWindows(e, ui, backKey, fade);
    window.episode->tutorial = windows.tutorial;
    window.episode->review = windows.review;
    windows.tutorial->stageTarget = &window.episode->first.stages[0]->GetNode();
    // Over the tutorials' bubbles too: it answers the back key, whatever shows.
    backKey->endWindow = BuildQuitMessage(e, ui, layout, canvas->UnsafeHeight());
}
