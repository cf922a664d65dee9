/*
 * Decides what a press of the back key does. Update hands it to Close while listWindows has
 * entries; otherwise it opens the option window in a stage or runs the two-press quit in the menu.
 * Windows shut by their own controls can still be listed, so Close sorts out stale entries as it
 * meets them. GameEndCount and isShowEndWindow carry the quit confirmation between Update and the
 * GameEndMessage coroutine.
 */
#include "windows/BackKeyControl.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/device/Input.h"
#include "platform/tween/TweenShortcuts.h"
#include "windows/OptionWindow.h"

namespace {

constexpr float kEndShownY = -250.0f;

const char* KindName(WindowKind kind) {
    switch (kind) {
        case WindowKind::Option:
            return "Option";
        case WindowKind::Language:
            return "Language";
        case WindowKind::hint:
            return "hint";
        case WindowKind::Episode:
            return "Episode";
        case WindowKind::Clear:
            return "Clear";
        case WindowKind::Over:
            return "Over";
        case WindowKind::Evidence:
            return "Evidence";
    }
    return "?";
}

}  // namespace

void BackKeyControl::Update() {
    if (!isActive || !GetEngine().GetInput().IsBackKeyDown()) return;
    if (!listWindows.empty()) {
        Close();
        return;
    }
    if (!isStageSelect) {
        OpenOption();
        return;
    }
    // The first press finds 0, leaves 1 and shows the message; a second press finds 1 and quits.
    // GameEndMessage sets the counter back to 0 after 0.5 + 1 + 0.5 = 2 seconds.
    const int count = GameEndCount;
    GameEndCount += 1;
    if (count != 0) {
        GameEnd();
    } else if (!isShowEndWindow) {
        // Add can zero the counter while the message is still moving; the flag then keeps a second
        // coroutine from sliding the same node.
        ShowGameEndMessage();
    }
}

void BackKeyControl::Add(GameWindow& g, WindowKind k) {
    const bool isListed = std::any_of(listWindows.begin(), listWindows.end(),
                                      [&](const Window& w) { return w.window.Get() == &g; });
    if (isListed) return;
    listWindows.emplace_back(g, k);
    // A newly listed window cancels a pending quit, so the menu asks again afterwards.
    GameEndCount = 0;
}

// Goes down from the top until one entry settles the press. With B shut on top of A ready, a
// single press drops B and closes A.
void BackKeyControl::Close() {
    while (!listWindows.empty()) {
        const Window top = listWindows.back();
        GameWindow* window = top.window.Get();
        if (window && window->isLoadComplete) {
            // Popped before the window's own handler runs; top is a copy, so its kind is still
            // readable below.
            listWindows.pop_back();
            Trace(std::string("back key: ") +
                  (top.kind == WindowKind::Clear || top.kind == WindowKind::Over ? "leave from " : "close ") +
                  KindName(top.kind));
            if (top.kind == WindowKind::Clear || top.kind == WindowKind::Over)
                window->ClickReturnMainMenu();
            else
                window->Close();
            return;
        }
        if (window && window->isOpen) {
            Trace(std::string("back key: wait for ") + KindName(top.kind));
            return;
        }
        Trace(std::string("back key: drop closed ") + KindName(top.kind));
        listWindows.pop_back();
    }
    // Reached once every entry proved stale. In the menu such a press is spent on the clean-up and
    // does not count towards quitting.
    if (!isStageSelect) OpenOption();
}

void BackKeyControl::OpenOption() {
    Trace("back key: open Option");
    if (option) option->Open();
}

void BackKeyControl::ShowGameEndMessage() {
    StartCoroutine(GameEndMessage());
}

platform::Coroutine BackKeyControl::GameEndMessage() {
    isShowEndWindow = true;
    Trace("back key: quit message");
    // Without the message on screen the confirmation still lasts as long.
    if (endWindow)
        co_await platform::TweenAnchoredPositionY(endWindow, kEndShownY, 0.5f)
            .SetEase(platform::Ease::OutBack);
    else
        co_await platform::WaitForSeconds(0.5f);
    co_await platform::WaitForSeconds(1.0f);
    if (endWindow)
        co_await platform::TweenAnchoredPositionY(endWindow, 0.0f, 0.5f).SetEase(platform::Ease::InBack);
    else
        co_await platform::WaitForSeconds(0.5f);
    GameEndCount = 0;
    isShowEndWindow = false;
}

void BackKeyControl::GameEnd() {
    Trace("back key: quit");
    GetEngine().Quit();
}

void BackKeyControl::Trace(const std::string& what) {
    platform::Trace(GetEngine(), what);
}
