#include "menu/EpisodeWindowBuilder.h"

#include <functional>
#include <string>

#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/SS_Epi.h"
#include "menu/SS_Select.h"
#include "menu/SS_Stage.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "ui/GameLook.h"
#include "windows/BackKeyControl.h"

using namespace platform;
using namespace platform::ui;

namespace {

constexpr Color kPageInk = Color::Hex(0x23304f);
constexpr ImageStyle kTouchable{.isRaycastTarget = true};

// The window's geometry, canvas units. The panel keeps its size on every
// screen and sits in the middle of the safe area: tall phones get more
// margin, 3:4 screens less.
constexpr Vec2 kPage{600, 660};
constexpr float kTabHeight = 64;
constexpr Vec2 kTab{190, kTabHeight};
constexpr Vec2 kPortrait{180, 225};
// From the page's rect to its content: the paper art keeps a shadow margin of 28.
constexpr float kMargin = 40;
constexpr Vec2 kStageButton{92, 92};
constexpr float kStageGap = 14;
constexpr float kStageRowGap = 22;
constexpr Vec2 kEvidence{84, 84};
constexpr float kEvidenceGap = 16;
constexpr Vec2 kClose{64, 64};
// The tabs come down onto the paper's edge (the page art has a shadow margin).
constexpr float kTabDrop = 22;
constexpr float kStagesTabLeft = 36;
constexpr float kStoryTabLeft = kStagesTabLeft + kTab.x + 8;

// Every Textures/Menu/ picture the window draws.
constexpr const char* kMenuArt[] = {"epi_page",       "portrait_frame",      "tab_stages_on",
                                    "tab_stages_off", "tab_story_on",        "tab_story_off",
                                    "stage_button",   "stage_lock_mark",     "stage_clear_mark",
                                    "story_seal",     "evidence_placeholder"};

std::shared_ptr<Sprite> MenuArt(Engine& e, const std::string& name) {
    return e.GetAssets().LoadSprite("Textures/Menu/" + name);
}

// A rect by its top-left corner in the page (y down from the page's top edge).
Place FromTopLeft(Vec2 topLeft, Vec2 size) {
    return Pinned({0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
}

struct PageBuilder {
    Engine& e;
    const MainData* data;
    Image* fadeGround;

    Text* Number(Node* page, Vec2 topLeft, Vec2 size, float fontSize) const {
        return AddLabel(page, "EpiNum", FromTopLeft(topLeft, size), "01",
                        {.fontSize = fontSize,
                         .color = kPageInk,
                         .alignment = TextAlignment::MiddleLeft,
                         .isBold = true,
                         .isSerif = true});
    }

    // The page's close button at its top-right corner (its picture in *shown
    // when asked); a button only on a page with a window to close.
    Button* CloseButton(Node* page, SS_Epi* window, Node** shown = nullptr) const {
        Image* art = AddPanel(page, "Close", Pinned({1, 1}, {0.5f, 0.5f}, {-44, -44}, kClose),
                              look::UiSprite(e, "btn_close"), kTouchable);
        if (shown) *shown = &art->GetNode();
        if (!window) return nullptr;
        return AddButton(&art->GetNode(), Bind(*window, [](SS_Epi& w) { w.Close(); }));
    }

    // One stage button: its number, the lock mark and the clear mark.
    SS_Stage* StageButton(Node* parent, int s, Vec2 topLeft, bool isDisplay) const {
        Image* art = AddPanel(parent, "Stage" + std::to_string(s), FromTopLeft(topLeft, kStageButton),
                              MenuArt(e, "stage_button"), kTouchable);
        Node* node = &art->GetNode();
        AddLabel(node, "Number", Centre({0, 3}, {76, 56}), std::to_string(s),
                 {.fontSize = 34, .color = look::kAmber, .isBold = true, .isSerif = true});
        Node* lock = &AddPanel(node, "Lock", Stretch(), MenuArt(e, "stage_lock_mark"))->GetNode();
        lock->SetActive(false);
        Node* clear =
            &AddPanel(node, "Clear", Centre({27, -27}, {54, 54}), MenuArt(e, "stage_clear_mark"))->GetNode();
        clear->SetActive(false);
        auto* stage = node->AddComponent<SS_Stage>();
        stage->lockMark = lock;
        stage->clearMark = clear;
        stage->SetStage(1, s, false);
        // The staging copy only shows the state while it slides in; the
        // display panel's buttons are the ones that start a stage.
        stage->isActive = isDisplay;
        stage->fadeGround = fadeGround;
        AddButton(node, Bind(*stage, [](SS_Stage& st) { st.ClickStage(); }));
        return stage;
    }

    // The stage page: the portrait, the objective, the evidence row, the
    // number, the close button and the stage buttons.
    void StagePage(Node* panel, SS_Epi::Panel& parts, SS_Epi* window) const {
        Image* paper = AddPanel(panel, "StagePage", Pinned({0.5f, 0}, {0.5f, 0}, {0, 0}, kPage),
                                MenuArt(e, "epi_page"), {.isRaycastTarget = true, .preserveAspect = false});
        Node* page = &paper->GetNode();
        parts.stagePage = page;

        Image* frame = AddPanel(page, "Portrait", FromTopLeft({kMargin, kMargin}, kPortrait),
                                MenuArt(e, "portrait_frame"), {.preserveAspect = false});
        parts.character = AddPanel(&frame->GetNode(), "Character", Stretch({8, 8}), nullptr);

        const float textLeft = kMargin + kPortrait.x + 20;
        const float textWidth = kPage.x - textLeft - kMargin;
        parts.characterInfoText = AddLabel(
            page, "CharacterInfoText", FromTopLeft({textLeft, 130}, {textWidth, kMargin + kPortrait.y - 130}),
            "", {.fontSize = 20, .color = kPageInk, .alignment = TextAlignment::UpperLeft});

        const float evidenceTop = kMargin + kPortrait.y + 22;
        const float rowWidth = 5 * kEvidence.x + 4 * kEvidenceGap;
        Node* row = &AddNode(page, "Evidences",
                             FromTopLeft({(kPage.x - rowWidth) / 2, evidenceTop}, {rowWidth, kEvidence.y}))
                         ->GetNode();
        for (int k = 0; k < 5; ++k) {
            Image* icon = AddPanel(row, "Evidence" + std::to_string(k + 1),
                                   FromTopLeft({float(k) * (kEvidence.x + kEvidenceGap), 0}, kEvidence),
                                   MenuArt(e, "evidence_placeholder"));
            icon->GetNode().SetActive(false);
            parts.evidences[std::size_t(k)] = icon;
        }

        parts.epiNum = Number(page, {textLeft, 20}, {200, 110}, 70);
        Node* close = nullptr;
        parts.stageClose = CloseButton(page, window, &close);
        parts.pageTrim = {row, &parts.epiNum->GetNode(), close};

        const float gridTop = evidenceTop + kEvidence.y + 28;
        const float gridWidth = 5 * kStageButton.x + 4 * kStageGap;
        Node* tab = &AddNode(page, "StageTab", Stretch())->GetNode();
        parts.stageTab = tab;
        for (int s = 1; s <= game::kStageCount; ++s) {
            const int col = (s - 1) % 5, row_ = (s - 1) / 5;
            const Vec2 at{(kPage.x - gridWidth) / 2 + float(col) * (kStageButton.x + kStageGap),
                          gridTop + float(row_) * (kStageButton.y + kStageRowGap)};
            parts.stages[std::size_t(s - 1)] = StageButton(tab, s, at, window != nullptr);
        }
    }

    // The clear page behind the stage page: the recap's area, the number and
    // the close button.
    Node* ClearPage(Node* panel, SS_Epi::Panel& parts, SS_Epi& window) const {
        Image* paper = AddPanel(panel, "ClearPage", Pinned({0.5f, 0}, {0.5f, 0}, {0, 0}, kPage),
                                MenuArt(e, "epi_page"), {.isRaycastTarget = true, .preserveAspect = false});
        Node* page = &paper->GetNode();
        parts.clearPage = page;
        AddPanel(page, "Seal", FromTopLeft({kMargin, 34}, {56, 56}), MenuArt(e, "story_seal"));
        AddPanel(page, "Rule", FromTopLeft({kMargin, 108}, {kPage.x - 2 * kMargin, 3}),
                 look::UiSprite(e, "white"),
                 {.color = look::kAmber.WithAlpha(0.7f), .preserveAspect = false});
        // From kMargin in at the sides and the bottom to below the rule.
        constexpr float kRecapTop = 120;
        RectTransform* recap = AddNode(page, "RecapArea",
                                       {.anchorMin = {0, 0},
                                        .anchorMax = {1, 1},
                                        .pivot = {0.5f, 0.5f},
                                        .position = {0, (kMargin - kRecapTop) / 2},
                                        .size = {-2 * kMargin, -(kMargin + kRecapTop)}});
        parts.clearEpiNum = Number(page, {kMargin + 70, 14}, {200, 90}, 56);
        parts.clearClose = CloseButton(page, &window);
        return &recap->GetNode();
    }

    // A tab: its selected look and the tab button.
    SS_Epi::Tab TabPair(Node* panel, const std::string& name, float left, const std::string& art,
                        std::function<void()> onClick) const {
        Node* root = &AddNode(panel, name, Pinned({0, 1}, {0, 1}, {left, -kTabDrop}, kTab))->GetNode();
        Image* on = AddPanel(root, "Selected", Stretch(), MenuArt(e, art + "_on"),
                             {.isRaycastTarget = true, .preserveAspect = false});
        Image* off = AddPanel(root, "Button", Stretch(), MenuArt(e, art + "_off"),
                              {.isRaycastTarget = true, .preserveAspect = false});
        return {root, AddButton(&off->GetNode(), std::move(onClick)), &on->GetNode(), &off->GetNode()};
    }
};

// A panel hangs from the canvas's right edge, so that at kShownX it stands in
// the middle of the screen and at kParkedX it is out to the right.
Node* PanelRoot(Node* parent, const std::string& name, Canvas* canvas, float x) {
    const Vec2 size{kPage.x, kPage.y + kTabHeight - 8};
    const float pivotX = 0.5f + (canvas->Size().x * 0.5f + SS_Epi::kShownX) / size.x;
    // Centred in the safe area below any cut-out.
    const float y = -canvas->UnsafeHeight() * 0.5f;
    return &AddNode(parent, name, Pinned({1, 0.5f}, {pivotX, 0.5f}, {x, y}, size))->GetNode();
}

}  // namespace

std::vector<std::string> EpisodeWindowArtPaths() {
    std::vector<std::string> paths;
    for (const char* name : kMenuArt) paths.push_back(std::string("Textures/Menu/") + name);
    for (const char* name : {"btn_close", "white"}) paths.push_back(std::string("Textures/UI/") + name);
    return paths;
}

EpisodeWindowParts BuildEpisodeWindow(Engine& e, Node* ui, Node* episodeList, BackKeyControl* backKeyControl,
                                      Image* fadeGround) {
    Node* mainDataNode = e.Find("MainData");
    const MainData* data = mainDataNode ? mainDataNode->GetComponent<MainData>() : nullptr;
    Canvas* canvas = Canvas::Find(e);
    const PageBuilder b{e, data, fadeGround};

    Node* root = &AddNode(ui, "EpisodeWindow", Stretch())->GetNode();
    auto* epi = root->AddComponent<SS_Epi>();
    epi->backKeyControl = backKeyControl;
    epi->fadeGround = fadeGround;
    epi->selects = episodeList;
    epi->notCleareviSprite = MenuArt(e, "evidence_placeholder");

    // The backdrop closes the window when tapped.
    // A flat ink: the window fades its alpha to the dim level itself.
    epi->button =
        AddPanel(root, "EpisodeBackdrop", Stretch(), nullptr,
                 {.color = look::kInk.WithAlpha(0), .isRaycastTarget = true, .preserveAspect = false});
    AddButton(&epi->button->GetNode(), Bind(*epi, [](SS_Epi& w) { w.Close(); }), NoPunch());
    epi->button->GetNode().SetActive(false);

    // The display panel: the clear page behind the stage page, the tabs on top.
    Node* first = PanelRoot(root, "First", canvas, SS_Epi::kShownX);
    epi->first.root = first;
    EpisodeWindowParts parts{.episode = epi};
    parts.recapArea = b.ClearPage(first, epi->first, *epi);
    b.StagePage(first, epi->first, epi);
    epi->stageSelect = b.TabPair(first, "StageSelectTab", kStagesTabLeft, "tab_stages",
                                 Bind(*epi, [](SS_Epi& w) { w.StageSelected(); }));
    epi->clearSelect = b.TabPair(first, "ClearSelectTab", kStoryTabLeft, "tab_story",
                                 Bind(*epi, [](SS_Epi& w) { w.ClearSelected(); }));
    first->SetActive(false);

    // The staging panel, parked and hidden until an episode slides in.
    Node* second = PanelRoot(root, "Second", canvas, SS_Epi::kParkedX);
    epi->second.root = second;
    b.StagePage(second, epi->second, nullptr);
    // Its tabs are pictures only, as they stand while an episode comes in.
    AddPanel(second, "StagingStageSelectTab", Pinned({0, 1}, {0, 1}, {kStagesTabLeft, -kTabDrop}, kTab),
             MenuArt(e, "tab_stages_on"), {.preserveAspect = false});
    AddPanel(second, "StagingClearSelectTab", Pinned({0, 1}, {0, 1}, {kStoryTabLeft, -kTabDrop}, kTab),
             MenuArt(e, "tab_story_off"), {.preserveAspect = false});
    second->SetActive(false);

    // The episode buttons open this window.
    if (episodeList)
        for (const auto& child : episodeList->Children())
            if (auto* select = child->GetComponent<SS_Select>()) select->episode = epi;
    return parts;
}
