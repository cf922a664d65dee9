/*
 * Runs two finger-and-bubble hints, one for the episode list and one for the stage buttons. Each
 * start method resets its parts, starts the two tweens and launches a coroutine that waits for the
 * finger to finish, after which Finish shrinks the bubble and hides both. ESTEnd and SSTEnd cut a
 * hint short by lowering its flag and killing its tweens. Seeing the episode-list hint is saved
 * either way; the stage hint saves nothing.
 */
#include "menu/SS_Tutorial.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Node;

namespace {

void SaveSeen(SS_Tutorial& self) {
    if (!self.mainData) return;
    // Despite its name, this flag decides whether Awake starts the episode-list tutorial.
    self.mainData->isShowStageSelectTutorial = false;
    self.mainData->DataSave();
}

}  // namespace

void SS_Tutorial::Awake() {
    if (!mainData)
        if (Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
    Hide(Episode());
    Hide(Stage());
    if (mainData && mainData->isShowStageSelectTutorial) EpiScrollTutorial();
}

void SS_Tutorial::Show(const Parts& parts) {
    if (parts.finger) {
        parts.finger->SetLocalEulerAngles({0, 0, 0});
        parts.finger->SetActive(true);
    }
    if (parts.bubble) {
        parts.bubble->SetLocalScale({0, 0, 1});
        parts.bubble->SetActive(true);
    }
}

void SS_Tutorial::Hide(const Parts& parts) {
    // Killed before hiding, so no old tween keeps turning or scaling the nodes when they are shown
    // again. Parts holds references, so this acts on the tween members themselves.
    parts.fingerTween.Kill();
    parts.bubbleTween.Kill();
    if (parts.finger) parts.finger->SetActive(false);
    if (parts.bubble) parts.bubble->SetActive(false);
}

platform::Tween SS_Tutorial::Wiggle(Node* finger, float delay) {
    if (!finger) return {};
    // Four yoyo loops of 1 s tilt to 10 degrees and back twice, ending upright. With its delay the
    // episode finger takes 2 + 4 = 6 s and the stage finger 0.5 + 4 = 4.5 s.
    return platform::TweenRotation(finger, {0, 0, kWiggleDegrees}, kWiggleSeconds)
        .SetDelay(delay)
        .SetEase(platform::Ease::InOutQuad)
        .SetLoops(kWiggleLoops, platform::LoopType::Yoyo);
}

platform::Tween SS_Tutorial::BubbleTo(Node* bubble, float scale) {
    if (!bubble) return {};
    return platform::TweenScale(bubble, {scale, scale, 1}, kBubbleSeconds)
        .SetEase(scale > 0 ? platform::Ease::OutBack : platform::Ease::InBack);
}

platform::Coroutine SS_Tutorial::Finish(Parts parts, bool isSaving) {
    // The bubble shrinks away, then finger and bubble hide.
    parts.bubbleTween = BubbleTo(parts.bubble, 0);
    platform::Tween shrink = parts.bubbleTween;
    const bool isShrunk = co_await shrink;
    // With no bubble there is no tween to complete, so the finger is still hidden. With a bubble,
    // an unfinished shrink means something else took over, and nothing more is done here.
    if (parts.bubble && !isShrunk) co_return;
    for (Node* n : {parts.finger, parts.bubble})
        if (n) n->SetActive(false);
    if (isSaving) SaveSeen(*this);
}

// --- the episode list ------------------------------------------------------------

void SS_Tutorial::EpiScrollTutorial() {
    isESTStart = true;
    platform::Trace(GetEngine(), "tutorial episodes start");
    const Parts parts = Episode();
    // Clears away tweens from an earlier run before the resting looks are set.
    Hide(parts);
    Show(parts);
    ewt = BubbleTo(epiWindow, 1);
    ewt.SetDelay(kEpisodeDelay);
    eft = Wiggle(epiFinger, kEpisodeDelay);
    StartCoroutine(EpisodeTutorial());
}

platform::Coroutine SS_Tutorial::EpisodeTutorial() {
    // A local copy keeps the wait on this run's tween even if the member is assigned a new one.
    platform::Tween wiggle = eft;
    const bool isWiggled = co_await wiggle;
    if (!isWiggled || !isESTStart) co_return;
    platform::Trace(GetEngine(), "tutorial episodes seen");
    StartCoroutine(Finish(Episode(), true));
}

void SS_Tutorial::ESTEnd() {
    isESTStart = false;
    platform::Trace(GetEngine(), "tutorial episodes end");
    Hide(Episode());
    // Ending the hint early counts as seen, so it does not return at the next entry.
    SaveSeen(*this);
}

// --- the stage buttons ---------------------------------------------------------------

void SS_Tutorial::FollowStageTarget() {
    if (!stageTarget || !stageFinger) return;
    // The finger's tip is its pivot; the bubble keeps its offset from the finger.
    const platform::Vec3 to = stageTarget->Position();
    // Read before the finger moves, because the bubble shifts by the difference: a finger going
    // from x 100 to x 130 moves the bubble 30 to the right.
    const platform::Vec3 from = stageFinger->Position();
    stageFinger->SetPosition(to);
    if (stageWindow) stageWindow->SetPosition(stageWindow->Position() + (to - from));
}

void SS_Tutorial::StageSelectTutorial() {
    isSSTStart = true;
    platform::Trace(GetEngine(), "tutorial stages start");
    if (stageLayer) stageLayer->SetAsLastSibling();
    FollowStageTarget();
    const Parts parts = Stage();
    Hide(parts);
    Show(parts);
    // The bubble grows at once here, while the finger waits kStageDelay; in the episode list both
    // wait.
    swt = BubbleTo(stageWindow, 1);
    sft = Wiggle(stageFinger, kStageDelay);
    StartCoroutine(StageTutorial());
}

platform::Coroutine SS_Tutorial::StageTutorial() {
    platform::Tween wiggle = sft;
    const bool isWiggled = co_await wiggle;
    if (!isWiggled || !isSSTStart) co_return;
    StartCoroutine(Finish(Stage(), false));
}

void SS_Tutorial::SSTEnd() {
    isSSTStart = false;
    platform::Trace(GetEngine(), "tutorial stages end");
    Hide(Stage());
}
