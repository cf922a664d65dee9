/*
 * Shows the review prompt and takes it away again, and passes the store address to the device when
 * the player agrees. Open and Close each raise the touch barrier, start their tweens and hand over
 * to a coroutine, Opening or Closing, which lowers the barrier once the movement is done. ClickGo
 * checks the address with IsStoreAddress before it reaches the device, then closes the prompt
 * whatever the outcome. The barrier hold is the state these steps share.
 */
#include "menu/SS_Review.h"

#include <algorithm>
#include <string>

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/core/Trace.h"
#include "platform/device/DeviceInfo.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/DebugX.h"

using platform::Bind;
using platform::Node;

namespace {

constexpr float kBackdropAlpha = 0.78125f;

}  // namespace

void SS_Review::Awake() {
    auto& engine = GetEngine();
    if (!mainData)
        if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (!canvas) canvas = platform::Canvas::Find(engine);
}

bool SS_Review::IsStoreAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    // The scheme is 8 characters long and the address must be longer, so reading the character at
    // index 8 further down stays in bounds.
    if (address.size() <= scheme.size() || address.substr(0, scheme.size()) != scheme) return false;
    // No spaces or control characters anywhere, and a host before any path.
    const bool isClean = std::none_of(address.begin(), address.end(), [](char c) {
        // Compared as unsigned, bytes of 0x80 and above pass; where char is signed they would be
        // negative and count as control characters.
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
    const char first = address[scheme.size()];
    // Any of these right after the scheme means that the host name is empty.
    return isClean && first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
}

// At most one hold is kept: raising while one is held changes nothing, so a single lowering is
// enough. Without a barrier on the node there is nothing to hold and the prompt still works.
void SS_Review::SetBarrier(bool isRaised) {
    if (!isRaised)
        barrier_.Release();
    else if (auto* barrier = TouchBarrier::On(touchBarrier); barrier && !barrier_.IsHeld())
        barrier_ = barrier->Hold();
}

void SS_Review::OnDestroy() {
    // The prompt can be destroyed while it is still moving, before a coroutine has reached its own
    // release.
    barrier_.Release();
}

void SS_Review::Open() {
    platform::Trace(GetEngine(), "review open");
    SetBarrier(true);
    if (backGround) {
        backGround->GetNode().SetActive(true);
        platform::TweenAlpha(backGround, kBackdropAlpha, 0.5f);
    }
    if (rachel) {
        rachel->GetNode().SetActive(true);
        platform::TweenAnchoredPositionX(&rachel->GetNode(), kPortraitShownX, 0.5f);
        platform::TweenAlpha(rachel, 1.0f, 0.5f);
    }
    // The language value is used directly as the index, so the order of scripts must match the
    // Language enum.
    if (script && mainData) script->text = std::string(scripts[std::size_t(mainData->currentLanguage)]);
    StartCoroutine(Opening());
}

platform::Coroutine SS_Review::Opening() {
    if (window) {
        // Scaled to nothing before it is activated, so the panel does not flash at full size
        // during the delay.
        window->SetLocalScale({0, 0, 1});
        window->SetActive(true);
        // The panel waits 0.5 s for the backdrop and portrait to finish, then grows for 0.5 s, so
        // touches stay blocked for about 1 s.
        co_await platform::TweenScale(window, {1, 1, 1}, 0.5f)
            .SetDelay(0.5f)
            .SetEase(platform::Ease::OutBack);
    }
    SetBarrier(false);
}

void SS_Review::Close() {
    platform::Trace(GetEngine(), "review close");
    SetBarrier(true);
    StartCoroutine(Closing());
}

platform::Coroutine SS_Review::Closing() {
    // The three go away together over 0.25 s; each hides when its own tween ends.
    platform::Tween shrink, fade, slide, portraitFade;
    if (window) shrink = platform::TweenScale(window, {0, 0, 1}, 0.25f).SetEase(platform::Ease::InBack);
    if (backGround) fade = platform::TweenAlpha(backGround, 0.0f, 0.25f);
    if (rachel) {
        slide = platform::TweenAnchoredPositionX(&rachel->GetNode(), kPortraitAwayX, 0.25f);
        portraitFade = platform::TweenAlpha(rachel, 0.0f, 0.25f);
    }
    // All the tweens are already running, so awaiting them one by one adds no time. Each result
    // tells whether the tween reached its end, and a part is hidden on that condition.
    const bool isShrunk = co_await shrink;
    if (isShrunk) window->SetActive(false);
    const bool isFaded = co_await fade;
    if (isFaded) backGround->GetNode().SetActive(false);
    const bool isAway = co_await slide;
    if (isAway) rachel->GetNode().SetActive(false);
    co_await portraitFade;
    SetBarrier(false);
}

void SS_Review::ClickGo() {
    const std::string address = mainData ? mainData->StorePage() : std::string();
    // Without mainData the address is empty and fails this check, so the branches below can use
    // mainData freely.
    if (!IsStoreAddress(address)) {
        DebugX::LogWarning(GetEngine().GetLog(),
                           "review: not opening the store page '" + address +
                               "': it must be an https:// address ([services] store_page in the settings)");
    } else if (!mainData->Device() || !mainData->Device()->OpenAddress(address)) {
        DebugX::LogWarning(GetEngine().GetLog(),
                           "review: the store page '" + address + "' could not be opened");
    } else {
        platform::Trace(GetEngine(), "review store page " + address);
    }
    Close();
}
