#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Lifetime.h"
#include "stage/IBackKeyControl.h"
#include "windows/GameWindow.h"
#include "windows/WindowKind.h"

namespace platform {
class Node;
}
class OptionWindow;

// The window stack of a window scene ("MainGame" or "StageSelect") and the
// meaning of the back key: close the topmost window; with none open, open the
// option window in a stage, or ask for confirmation and quit in the menu.
//
// No window removes its own entry: an entry whose window was closed by its
// own controls stays until the back key finds it on top and drops it.
class BackKeyControl : public platform::Behaviour, public IBackKeyControl {
public:
    using WindowKind = ::WindowKind;

    // One entry of the stack; the window is held by handle, so an entry of a
    // window that is gone is dropped like a closed one.
    struct Window {
        Window(GameWindow& g, WindowKind k) : window(g), kind(k) {}
        platform::WeakRef<GameWindow> window;
        WindowKind kind;
    };

    void Update() override;

    // Registers g under k as the new top, unless g is in the list already
    // (anywhere: then nothing changes, not even GameEndCount).
    void Add(GameWindow& g, WindowKind k);
    // The back key's action on the stack.
    void Close();
    // Slides the quit message in, holds it 1 s and slides it out.
    void ShowGameEndMessage();
    // Quits the app at once.
    void GameEnd();

    void SetActive(bool active) override { isActive = active; }
    bool IsActive() const override { return isActive; }

    std::vector<Window> listWindows;
    int GameEndCount = 0;
    bool isStageSelect = false;
    bool isShowEndWindow = false;
    // Menu scene: the quit message (anchored Y 0 hidden, -250 shown).
    platform::Node* endWindow = nullptr;
    // Stage scene: the in-stage option window.
    OptionWindow* option = nullptr;
    bool isActive = true;

private:
    platform::Coroutine GameEndMessage();
    void OpenOption();
    void Trace(const std::string& what);
};
