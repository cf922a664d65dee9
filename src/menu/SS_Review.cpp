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

// Hides the node of `id` when it still exists.
auto HideLater(platform::NodeId id) {
    return [id](SS_Review& self) {
        if (Node* n = self.GetEngine().Resolve(id)) n->SetActive(false);
    };
}

}  // namespace

void SS_Review::Awake() {
    auto& engine = GetEngine();
    if (!mainData)
        if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (!canvas) canvas = platform::Canvas::Find(engine);
}

bool SS_Review::IsStoreAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.size() <= scheme.size() || address.substr(0, scheme.size()) != scheme) return false;
    // No spaces or control characters anywhere, and a host before any path.
    const bool isClean = std::none_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == 0x7f;
    });
    const char first = address[scheme.size()];
    return isClean && first != '/' && first != '?' && first != '#' && first != ':' && first != '@';
}

void SS_Review::SetBarrier(bool isRaised) {
    if (touchBarrier) touchBarrier->SetActive(isRaised);
}

void SS_Review::Open() {
    platform::Trace(GetEngine(), "review open");
    SetBarrier(true);
    if (window) {
        window->SetLocalScale({0, 0, 1});
        window->SetActive(true);
        platform::TweenScale(window, {1, 1, 1}, 0.5f)
            .SetDelay(0.5f)
            .SetEase(platform::Ease::OutBack)
            .OnComplete(Bind(*this, [](SS_Review& self) { self.SetBarrier(false); }));
    }
    if (backGround) {
        backGround->GetNode().SetActive(true);
        platform::TweenAlpha(backGround, kBackdropAlpha, 0.5f);
    }
    if (rachel) {
        rachel->GetNode().SetActive(true);
        platform::TweenAnchoredPositionX(&rachel->GetNode(), kPortraitShownX, 0.5f);
        platform::TweenAlpha(rachel, 1.0f, 0.5f);
    }
    if (script && mainData) script->text = std::string(scripts[std::size_t(mainData->currentLanguage)]);
}

void SS_Review::Close() {
    platform::Trace(GetEngine(), "review close");
    SetBarrier(true);
    if (window)
        platform::TweenScale(window, {0, 0, 1}, 0.25f)
            .SetEase(platform::Ease::InBack)
            .OnComplete(Bind(*this, HideLater(window->Id())));
    if (backGround)
        platform::TweenAlpha(backGround, 0.0f, 0.25f)
            .OnComplete(Bind(*this, HideLater(backGround->GetNode().Id())));
    if (rachel) {
        platform::TweenAnchoredPositionX(&rachel->GetNode(), kPortraitAwayX, 0.25f)
            .OnComplete(Bind(*this, HideLater(rachel->GetNode().Id())));
        platform::TweenAlpha(rachel, 0.0f, 0.25f).OnComplete(Bind(*this, [](SS_Review& self) {
            self.SetBarrier(false);
        }));
    } else {
        SetBarrier(false);
    }
}

void SS_Review::ClickGo() {
    const std::string address = mainData ? mainData->StorePage() : std::string();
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
