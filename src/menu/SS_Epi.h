#pragma once

#include <array>
#include <memory>

#include "data/GameShape.h"
#include "data/Language.h"
#include "menu/IEpisodeWindow.h"
#include "platform/core/Coroutine.h"
#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Image;
class Node;
class Sprite;
class Text;
}  // namespace platform
class IMenuTutorial;
class IReviewPrompt;
class IStoryRecap;
class SS_Stage;

// The episode window: slides in from the right over the episode list with the
// stage page of one episode (number, portrait, objective, ten stage buttons,
// up to five evidence icons); its tabs flip that page over to the clear page
// with the story recap.
//
// Two panels of one layout: the staging panel (`second`) is filled and slides
// in, then its contents are copied to the display panel (`first`), which
// takes its place, and the staging panel is parked off screen again. Switching
// episodes while open slides the display panel out as the staging one comes in.
class SS_Epi : public GameWindow, public IEpisodeWindow {
public:
    SS_Epi();

    void Awake() override;
    // Hands the tutorial to the stage buttons (set by the builders after this one).
    void Start() override;
    void Update() override;

    // --- IEpisodeWindow ------------------------------------------------------
    // Opens the window on episode en (1-10); nothing when that episode is
    // already shown or the window is open or opening.
    void Open(int en) override;
    void ClearOpenFlags() override;
    void ShowStageTutorialNext() override { isShowStageTutorial = true; }

    // Finishes an open: runs when the staging panel's slide ends.
    void Change();
    // The close controls (backdrop, the pages' close buttons) and the back key.
    void Close() override;
    // The tabs: flip the stage page back in, or over to the clear page.
    void StageSelected();
    void ClearSelected();
    // Retexts the objective and the recap in the current language.
    void ChangeLanguage();

    // One panel's parts. The staging panel has no tabs, clear page or close
    // buttons of its own (their pointers stay null).
    struct Panel {
        platform::Node* root = nullptr;
        platform::Node* stagePage = nullptr;
        platform::Node* clearPage = nullptr;
        platform::Node* stageTab = nullptr;  // the stage page's stage buttons
        platform::Text* epiNum = nullptr;    // the stage page's number (its fourth child)
        platform::Text* clearEpiNum = nullptr;
        platform::Image* character = nullptr;
        platform::Text* characterInfoText = nullptr;
        std::array<SS_Stage*, game::kStageCount> stages{};
        std::array<platform::Image*, 5> evidences{};
        platform::Button* stageClose = nullptr;
        platform::Button* clearClose = nullptr;
        // What goes and comes back with the stage page during a flip: the
        // evidence row, the number and the close button.
        std::array<platform::Node*, 3> pageTrim{};
    };

    // A tab: its selected look, and the tab button shown while the tab is not
    // selected.
    struct Tab {
        platform::Node* root = nullptr;
        platform::Button* button = nullptr;
        platform::Node* selected = nullptr;
        platform::Node* unselected = nullptr;
    };

    static constexpr float kShownX = -250;
    static constexpr float kParkedX = 250;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kBackdropSeconds = 0.25f;
    static constexpr float kBackdropAlpha = 0.78125f;
    static constexpr float kFlipSeconds = 0.5f;

    // --- scene references, set by the scene builder ---------------------------
    platform::Image* button = nullptr;  // the backdrop, also a close button
    Panel first;
    Panel second;
    Tab stageSelect;
    Tab clearSelect;
    std::shared_ptr<platform::Sprite> notCleareviSprite;
    // The episode list: its children are the episode buttons.
    platform::Node* selects = nullptr;
    // May be null: the scene then runs without them.
    IStoryRecap* clearScroll = nullptr;
    IMenuTutorial* tutorial = nullptr;
    IReviewPrompt* review = nullptr;

    int epiNum = 0;
    Language language = Language::English;
    LocalizedText objective{};
    platform::Tween firstTween;
    bool isShowStageTutorial = false;

private:
    void FillStaging(int en);
    void CopyStagingToDisplay();
    void ShowStageTab(bool isStageSelected);
    void SetStagesActive(bool isActive);
    void ForEachSelect(void (*step)(platform::Node&));
    void EndStageTutorial();
    void ReopenAfterStage();
    platform::Coroutine FlipToClear();
    platform::Coroutine FlipToStage();
    void StartFlip(platform::Coroutine flip, bool isToClear);
    // Ends a running flip at once in the state it was turning to.
    void SettleFlip();
    void ShowPageTrim(bool isShown);
    platform::Coroutine SlideIn(platform::Tween slide);
    platform::Coroutine SlideOut();

    bool isReturnChecked_ = false;
    platform::CoroutineId flip_;
    bool isFlipToClear_ = false;
    platform::Tween pageTween_;
};
