/*
 * Runs one episode's page as a chain of coroutines around two panels. Open checks the request,
 * fills `second` from the catalogue and slides it in; when that tween ends, Change copies the
 * widgets' state to `first`, resets the page and parks `second`. From then on the tab handlers
 * work on `first`, each pairing a rotation tween with a timed coroutine held in flip_. Close
 * settles such a flip, then slides `first` out and resets epiNum. isLoadComplete holds Close back
 * until Change has run, and mainData->isReturnInGame must stay set from the first Update through
 * Change, which reads and then clears it.
 */
#include "menu/SS_Epi.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/EpisodePage.h"
#include "menu/IMenuTutorial.h"
#include "menu/IReviewPrompt.h"
#include "menu/IStoryRecap.h"
#include "menu/SS_Select.h"
#include "menu/SS_Stage.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

using platform::Node;

namespace {

// The helpers here accept null because a panel may lack parts: `second` has no tabs or close
// buttons, and a builder may leave a slot empty.
void SetInteractable(platform::Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

platform::Button* ButtonOf(const SS_Stage* stage) {
    return stage ? stage->GetNode().GetComponent<platform::Button>() : nullptr;
}

void SetAnchoredX(Node* node, float x) {
    if (auto* rt = node ? node->GetRectTransform() : nullptr)
        rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
}

}  // namespace

SS_Epi::SS_Epi() {
    // Nothing to wait for before the first open.
    isLoadComplete = true;
}

void SS_Epi::Awake() {
    GameWindow::Awake();
    traceName = "episode";
    if (mainData) language = mainData->currentLanguage;
}

void SS_Epi::Start() {
    // CopyStagingToDisplay does not carry the tutorial over, so the display panel's buttons get it
    // here. One that already has a tutorial keeps it.
    for (SS_Stage* stage : first.stages)
        if (stage && !stage->tutorial) stage->tutorial = tutorial;
}

void SS_Epi::Update() {
    if (!isReturnChecked_) {
        // The first frame, after every episode button has taken its look.
        isReturnChecked_ = true;
        ReopenAfterStage();
    }
    // The check waits for the display panel: a language change made while it is hidden is picked
    // up once it shows, unless Open has already taken the new language.
    if (mainData && first.root && first.root->IsActiveSelf() && language != mainData->currentLanguage)
        ChangeLanguage();
}

// Replays the tap on the button of the episode just played. The flag is left set when the window
// opens, because Change still needs it to choose the page and to keep the flip silent; isOpen
// tells whether the click had that effect.
void SS_Epi::ReopenAfterStage() {
    if (!mainData || !mainData->isReturnInGame || !selects) return;
    for (const auto& child : selects->Children())
        if (auto* select = child->GetComponent<SS_Select>();
            select && select->epiNum == mainData->episodeNum) {
            select->ClickEpisode();
            break;
        }
    // Nothing opened (no such button, or its episode is not reachable): the
    // return is over, so the next tap is an ordinary one.
    if (!isOpen) mainData->isReturnInGame = false;
}

// --- opening -----------------------------------------------------------------

void SS_Epi::ClearOpenFlags() {
    // Open refuses while isOpen is set. Clearing it but keeping epiNum lets another episode
    // replace the one on show, while a request for the same episode is still refused.
    isOpen = false;
    isShowStageTutorial = false;
}

void SS_Epi::Open(int en) {
    // Episode numbers start at 1 and index the catalogue as en - 1, so with ten entries 0 and 11
    // are both refused here. A closed window has epiNum 0, which equals no valid number.
    if (en == epiNum || isOpen || !mainData || en < 1 || en > int(mainData->episodeDatas.size())) return;
    // Close returns at once while this is false, so the window cannot be closed halfway through
    // its slide in.
    isLoadComplete = false;
    MarkOpen(WindowKind::Episode);
    // The episode buttons stay off during the slide; Change turns them back on, as SlideOut does
    // after a close.
    ForEachSelect([](Node& n) { n.GetComponent<SS_Select>()->ButtonOff(); });

    language = mainData->currentLanguage;
    if (button) {
        button->GetNode().SetActive(true);
        platform::TweenAlpha(button, kBackdropAlpha, kBackdropSeconds);
    }
    epiNum = en;
    FillStaging(en);

    // The staging panel shows only while it moves in.
    SetActive(second.root, true);
    auto slide = platform::TweenAnchoredPositionX(second.root, kShownX, kSlideSeconds);
    // An earlier tween must not compete with the new one for the display panel's position. If the
    // panel is hidden there is nothing to slide out, and firstTween stays killed.
    firstTween.Kill();
    if (first.root && first.root->IsActiveSelf())
        firstTween = platform::TweenAnchoredPositionX(first.root, kParkedX, kSlideSeconds);
    // Change will show the stage page whatever page was open before, so the tabs are set to match
    // already.
    ShowStageTab(true);
    StartCoroutine(SlideIn(slide));
}

platform::Coroutine SS_Epi::SlideIn(platform::Tween slide) {
    platform::Tween in = slide;
    // The await yields false when the slide did not run to its end; the contents are then not
    // copied to the display panel.
    const bool isIn = co_await in;
    if (!isIn) co_return;
    // Both slides last kSlideSeconds, so the outgoing one may still have a step left. It would
    // pull the display panel back towards kParkedX after Change has placed it at kShownX.
    firstTween.Kill();
    Change();
}

// Expects mainData set and en in range, as Open has checked. The lock, clear and evidence
// decisions come from EpisodePage; this method just applies them to the widgets.
void SS_Epi::FillStaging(int en) {
    const EpisodeData& episode = mainData->episodeDatas[std::size_t(en - 1)];
    const EpisodePage page = EpisodePage::For(episode, en);
    if (second.epiNum) second.epiNum->text = page.number;
    if (second.character) second.character->sprite = episode.characterFace.Get();
    // Kept in every language, so that ChangeLanguage can retext the page without going back to the
    // catalogue.
    objective = episode.objective;
    if (second.characterInfoText) second.characterInfoText->text = objective[std::size_t(language)];

    for (int s = 0; s < EpisodePage::kStages; ++s) {
        SS_Stage* stage = second.stages[std::size_t(s)];
        if (!stage) continue;
        const EpisodePage::StageButton& state = page.stages[std::size_t(s)];
        SetInteractable(ButtonOf(stage), state.isInteractable);
        SetActive(stage->lockMark, state.isLockShown);
        SetActive(stage->clearMark, state.isClearShown);
        // Stage numbers start at 1: the button at index 0 is stage 1.
        stage->SetStage(en, s + 1, state.isClear);
    }
    for (int k = 0; k < EpisodePage::kEvidenceSlots; ++k) {
        platform::Image* icon = second.evidences[std::size_t(k)];
        if (!icon) continue;
        const EpisodePage::EvidenceSlot& slot = page.evidences[std::size_t(k)];
        icon->GetNode().SetActive(slot.isShown);
        // A hidden slot keeps its old sprite. slot.evidence is read just for a slot that is both
        // shown and found; a shown but unfound one gets the placeholder.
        if (slot.isShown) icon->sprite = slot.isFound ? slot.evidence->evidence.Get() : notCleareviSprite;
    }
}

// Swaps the panels within one call, with no wait between steps: `first` is put in place and filled
// while `second` still holds the contents, and `second` is hidden afterwards.
void SS_Epi::Change() {
    SetActive(first.root, true);
    SetAnchoredX(first.root, kShownX);
    CopyStagingToDisplay();

    // A flip still running from before the last close must not reach into this page.
    if (flip_) StopCoroutine(flip_);
    flip_ = {};
    pageTween_.Kill();
    SetActive(first.stageTab, true);
    SetActive(first.stagePage, true);
    // A flip to the clear page leaves the stage page turned by 180 degrees and inactive, so both
    // are undone here.
    if (first.stagePage) first.stagePage->SetLocalEulerAngles({0, 0, 0});
    ShowPageTrim(true);
    // A flip or a close may have left these controls and the stage buttons off, so they are
    // switched on again for the new page.
    SetInteractable(first.stageClose, true);
    SetInteractable(first.clearClose, true);
    SetInteractable(clearSelect.button, true);
    if (button) SetInteractable(button->GetNode().GetComponent<platform::Button>(), true);
    SetStagesActive(true);

    // With ten stages, a return from stage 10 goes on to the clear page, while a return from stage
    // 4 stays on the stage page.
    const bool isFromLastStage =
        mainData && mainData->isReturnInGame && mainData->stageNum == game::kStageCount;
    if (isFromLastStage) {
        if (clearScroll) clearScroll->ClearLoad(epiNum, true);
        // Runs while isReturnInGame is still set, which makes ClearSelected skip the paper sound.
        // Clearing the flag earlier would let it play.
        ClearSelected();
        if (mainData->isShowReview) {
            // Cleared before opening, so the prompt is asked for once per request.
            mainData->isShowReview = false;
            if (review) review->Open();
        }
    } else if (clearScroll) {
        clearScroll->ClearLoad(epiNum, false);
    }
    if (mainData) mainData->isReturnInGame = false;

    // Back at the parked position, so the next Open has a distance to slide over.
    SetAnchoredX(second.root, kParkedX);
    SetActive(second.root, false);
    if (isShowStageTutorial && tutorial) tutorial->StageSelectTutorial();
    ForEachSelect([](Node& n) { n.GetComponent<SS_Select>()->ButtonOn(); });
    MarkLoadComplete();
}

// Reads the staging widgets instead of the catalogue, so the page that stays is the one that slid
// in. A part missing on either side is skipped and keeps what it had.
void SS_Epi::CopyStagingToDisplay() {
    if (second.epiNum) {
        if (first.epiNum) first.epiNum->text = second.epiNum->text;
        // The clear page has its own number label, which the staging panel lacks, so one source
        // fills both.
        if (first.clearEpiNum) first.clearEpiNum->text = second.epiNum->text;
    }
    if (first.character && second.character) first.character->sprite = second.character->sprite;
    if (first.characterInfoText && second.characterInfoText)
        first.characterInfoText->text = second.characterInfoText->text;
    for (std::size_t s = 0; s < first.stages.size(); ++s) {
        SS_Stage* to = first.stages[s];
        const SS_Stage* from = second.stages[s];
        if (!to || !from) continue;
        if (auto* b = ButtonOf(from)) SetInteractable(ButtonOf(to), b->interactable);
        if (from->lockMark) SetActive(to->lockMark, from->lockMark->IsActiveSelf());
        if (from->clearMark) SetActive(to->clearMark, from->clearMark->IsActiveSelf());
        to->SetStage(from->epiNum, from->stageNum, from->isClear);
    }
    for (std::size_t k = 0; k < first.evidences.size(); ++k) {
        platform::Image* to = first.evidences[k];
        const platform::Image* from = second.evidences[k];
        if (!to || !from) continue;
        to->GetNode().SetActive(from->GetNode().IsActiveSelf());
        to->sprite = from->sprite;
    }
}

// --- closing -----------------------------------------------------------------

void SS_Epi::Close() {
    if (!isLoadComplete) return;
    EndStageTutorial();
    BeginClose();
    // A flip must not wake the stage buttons of a page on its way out, and the
    // page that slides out is the one the flip was turning to.
    SettleFlip();
    PlayButtonSound();
    if (button) {
        platform::TweenAlpha(button, 0.0f, kBackdropSeconds);
        SetInteractable(button->GetNode().GetComponent<platform::Button>(), false);
    }
    // The close controls go off for the slide out, so a second tap on them does not start another
    // close.
    SetInteractable(first.stageClose, false);
    SetInteractable(first.clearClose, false);
    ForEachSelect([](Node& n) { n.GetComponent<SS_Select>()->ButtonOff(); });
    // The selection tint goes with the window.
    ForEachSelect([](Node& n) {
        if (auto* image = n.GetComponent<platform::Image>()) image->color = platform::Color::White();
    });
    StartCoroutine(SlideOut());
}

platform::Coroutine SS_Epi::SlideOut() {
    const bool isOut = co_await platform::TweenAnchoredPositionX(first.root, kParkedX, kSlideSeconds);
    if (!isOut) co_return;
    SetActive(button ? &button->GetNode() : nullptr, false);
    // Put back at the shown position and hidden in the same step, with no wait between, so the
    // panel is not drawn there.
    SetAnchoredX(first.root, kShownX);
    SetActive(first.root, false);
    ForEachSelect([](Node& n) { n.GetComponent<SS_Select>()->ButtonOn(); });
    // Without this reset, Open would take the same episode for the one still on show and refuse
    // it.
    epiNum = 0;
    MarkClosed();
}

// --- the page flip -------------------------------------------------------------

void SS_Epi::ShowStageTab(bool isStageSelected) {
    // Each tab shows exactly one of its two looks, and the two tabs get opposite values.
    for (auto [tab, selected] :
         {std::pair{&stageSelect, isStageSelected}, std::pair{&clearSelect, !isStageSelected}}) {
        SetActive(tab->selected, selected);
        SetActive(tab->unselected, !selected);
    }
}

void SS_Epi::ClearSelected() {
    EndStageTutorial();
    if (soundManager && !(mainData && mainData->isReturnInGame)) soundManager->PlaySfxPaper();
    ShowStageTab(false);
    // The opposite tab stays off until FlipToClear ends, so the page cannot be sent back in
    // mid-turn.
    SetInteractable(stageSelect.button, false);
    pageTween_.Kill();
    pageTween_ = platform::TweenRotation(first.stagePage, {0, 180, 0}, kFlipSeconds);
    StartFlip(FlipToClear(), true);
}

void SS_Epi::StageSelected() {
    if (soundManager) soundManager->PlaySfxPaper();
    ShowStageTab(true);
    SetInteractable(clearSelect.button, false);
    // FlipToClear left the page inactive; it has to be active again for its turn back to be seen.
    SetActive(first.stagePage, true);
    pageTween_.Kill();
    pageTween_ = platform::TweenRotation(first.stagePage, {0, 0, 0}, kFlipSeconds);
    StartFlip(FlipToStage(), false);
}

// Keeps at most one flip running and records its direction for SettleFlip. Both flips wait before
// they finish, so their own reset of flip_ comes after the id is stored here.
void SS_Epi::StartFlip(platform::Coroutine flip, bool isToClear) {
    if (flip_) StopCoroutine(flip_);
    isFlipToClear_ = isToClear;
    flip_ = StartCoroutine(std::move(flip));
}

void SS_Epi::SettleFlip() {
    if (!flip_) return;
    StopCoroutine(flip_);
    flip_ = {};
    // Complete, not Kill: the page has to land on its final angle instead of stopping partway. The
    // stage buttons stay inactive, and Change wakes them at the next open.
    pageTween_.Complete();
    SetActive(first.stageTab, !isFlipToClear_);
    ShowPageTrim(!isFlipToClear_);
    SetActive(first.stagePage, !isFlipToClear_);
}

void SS_Epi::ShowPageTrim(bool isShown) {
    for (Node* trim : first.pageTrim) SetActive(trim, isShown);
}

// Runs beside the rotation tween. The waits add up to 0.65 s against kFlipSeconds of 0.5 s, so the
// controls return after the turn is over.
platform::Coroutine SS_Epi::FlipToClear() {
    SetStagesActive(false);
    SetInteractable(first.stageClose, false);
    co_await platform::WaitForSeconds(0.15f);
    SetActive(first.stageTab, false);
    ShowPageTrim(false);
    SetActive(first.stagePage, false);
    co_await platform::WaitForSeconds(0.5f);
    SetInteractable(stageSelect.button, true);
    SetInteractable(first.clearClose, true);
    // An empty id means that no flip is running; StartFlip, SettleFlip and Change test it before
    // stopping anything.
    flip_ = {};
}

// The reverse order: stage buttons and trim reappear after 0.2 s, but take taps again after 0.7 s
// in total, when the page has finished turning.
platform::Coroutine SS_Epi::FlipToStage() {
    SetInteractable(first.clearClose, false);
    co_await platform::WaitForSeconds(0.2f);
    SetActive(first.stageTab, true);
    ShowPageTrim(true);
    co_await platform::WaitForSeconds(0.5f);
    SetStagesActive(true);
    SetInteractable(clearSelect.button, true);
    SetInteractable(first.stageClose, true);
    flip_ = {};
}

// Uses the stages' own flag and leaves the buttons' interactable state alone, so a locked stage
// stays locked when the page wakes again.
void SS_Epi::SetStagesActive(bool isActive) {
    for (SS_Stage* stage : first.stages)
        if (stage) stage->isActive = isActive;
}

// --- language --------------------------------------------------------------------

void SS_Epi::ChangeLanguage() {
    if (!mainData) return;
    language = mainData->currentLanguage;
    // The staging panel needs no retext, since Open fills it anew in the current language.
    if (first.characterInfoText) first.characterInfoText->text = objective[std::size_t(language)];
    if (clearScroll) clearScroll->ChangeLanguage();
}

// --- helpers ----------------------------------------------------------------------

void SS_Epi::ForEachSelect(void (*step)(Node&)) {
    // Children without an SS_Select are passed over, so a step may use that component unchecked.
    // The step is a plain function pointer, so a lambda passed here cannot capture anything.
    if (!selects) return;
    for (const auto& child : selects->Children())
        if (child->GetComponent<SS_Select>()) step(*child);
}

void SS_Epi::EndStageTutorial() {
    if (tutorial && tutorial->IsStageTutorialStarted()) tutorial->SSTEnd();
}
