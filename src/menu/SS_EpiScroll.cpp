/*
 * Moves the episode list by one entry per arrow tap. A click handler reads the current offset,
 * asks UpTarget or DownTarget for the rest to go to, and hands it to Step, which starts the tween
 * and a coroutine that waits for it. isAnim is set from Step until that coroutine resumes, and
 * both handlers return early while it is set. The targets are worked out from height and interval,
 * which must be set before Awake sizes the list.
 */
#include "menu/SS_EpiScroll.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"

using platform::Node;

void SS_EpiScroll::Awake() {
    if (!soundManager)
        if (Node* n = GetEngine().Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
    if (platform::RectTransform* list = List()) {
        platform::Vec2 size = list->SizeDelta();
        // There is one gap fewer than entries: 10 entries of height 100 with interval 20 give 1000
        // + 180 = 1180.
        size.y = float(episodeNums * height + interval * (episodeNums - 1));
        list->SetSizeDelta(size);
    }
    isAnim = false;
}

void SS_EpiScroll::Start() {
    // Below a display cut-out. The shift is in canvas units: pixels would move
    // the list further than the cut-out on any screen wider than 640 pixels.
    if (epiScroll)
        if (auto* canvas = platform::Canvas::Find(GetEngine()))
            epiScroll->SetAnchoredPosition(epiScroll->AnchoredPosition() -
                                           platform::Vec2(0, canvas->UnsafeHeight()));
}

platform::RectTransform* SS_EpiScroll::List() const {
    return GetNode().GetRectTransform();
}

float SS_EpiScroll::Offset() const {
    platform::RectTransform* list = List();
    return list ? list->AnchoredPosition().y : 0.0f;
}

// With height 100 and interval 20 the pitch is 120. From 240 (k = 2, rest 0) the list goes to 120;
// from 150 (k = 1, rest 30) it first goes back to that entry's start, 120; from 50 it goes to 0.
// An offset that rounds to 0 counts as the top and is returned unchanged.
float SS_EpiScroll::UpTarget(float y) const {
    if (std::nearbyint(y) == 0) return y;
    if (y < float(height)) return 0;
    const float p = float(height + interval);
    const float k = std::floor(y / p);
    const float rest = y - k * p;
    // Resting on the start of entry k (a half counts so when the height is even).
    const bool isOnStart = rest < 0.5f || (rest == 0.5f && height % 2 == 0);
    return isOnStart ? (k - 1) * p : k * p;
}

// With the same sizes, 0 goes to 120, and 120 or 150 goes to 240. From 220 (2 * 100 + 20) on, the
// list stays where it is.
float SS_EpiScroll::DownTarget(float y) const {
    const float p = float(height + interval);
    if (y >= float(2 * height + interval)) return y;
    return y < p ? p : 2 * p;
}

void SS_EpiScroll::ClickUp() {
    if (isAnim) return;
    if (soundManager) soundManager->PlaySfxButton();
    const float y = Offset();
    // The tap has sounded by now, but at the top neither the arrow nor the list moves. UpTarget
    // uses the same test.
    if (std::nearbyint(y) == 0) return;
    upTween_.Kill();
    if (UpArrow) upTween_ = platform::PunchScale(UpArrow, {0.15f, 0.15f, 0}, 0.5f, 1, 1.0f);
    Step(UpTarget(y));
}

void SS_EpiScroll::ClickDown() {
    if (isAnim) return;
    if (soundManager) soundManager->PlaySfxButton();
    const float y = Offset();
    if (y >= float(2 * height + interval)) return;
    downTween_.Kill();
    if (DownArrow) downTween_ = platform::PunchScale(DownArrow, {0.15f, 0.15f, 0}, 0.5f, 1, 1.0f);
    Step(DownTarget(y));
}

void SS_EpiScroll::Step(float target) {
    isAnim = true;
    // The time follows the distance: a step of 120 units at 200 per second takes 0.6 s. The
    // OutBack ease runs slightly past the target before settling on it.
    const float seconds = std::abs(target - Offset()) / kSpeed;
    StartCoroutine(Scroll(
        platform::TweenAnchoredPositionY(&GetNode(), target, seconds).SetEase(platform::Ease::OutBack)));
}

platform::Coroutine SS_EpiScroll::Scroll(platform::Tween move) {
    platform::Tween moving = move;
    co_await moving;
    // Ended or cut short, the list takes the arrows again.
    isAnim = false;
}
