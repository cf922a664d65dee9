#pragma once

#include <memory>

#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Canvas;
class Image;
class Node;
class Sprite;
}  // namespace platform

// What the two option windows share, the stage's (OptionWindow) and the
// menu's (SS_Option): the panel that hangs above the top edge at anchored Y 0
// and drops down with OutBack when opened, its backdrop, the option button's
// punch and the music and sound-effect toggles with their looks. Each window
// adds its own buttons and its own steps around opening and closing.
class OptionWindowBase : public GameWindow {
public:
    void Awake() override;
    void Start() override;

    void Open();
    void Close() override;
    // Invert the flag first, then the press feedback and the look. The flags
    // take effect through the sound player; they are saved with the next save.
    void ClickMusic();
    void ClickSound();

    platform::Node* optionButton = nullptr;
    platform::Image* bgButton = nullptr;
    platform::Node* window = nullptr;
    platform::Button* music = nullptr;
    platform::Button* sound = nullptr;
    std::shared_ptr<platform::Sprite> musicOn, musicOff, soundOn, soundOff;
    platform::Tween musicTween, soundTween, optionTween;
    platform::Canvas* canvas = nullptr;
    // The option button moves down by the unsafe height when the scene starts;
    // off where the scene's layout already keeps it below the cut-out.
    bool isOptionButtonShift = true;

protected:
    // How far the open panel's anchored Y sits below the canvas's half height.
    float openDrop = 200;
    // How far the backdrop reaches past the top and bottom edges (it covers a
    // stage that pans under it; 0 in the menu, where it is the canvas).
    float backdropOverhang = 800;

    // The window's own steps: once Open has begun (before the panel moves),
    // and once Close has begun.
    virtual void OnOpen() {}
    virtual void OnClose() {}
    // Whether the window may open now (the stage's window only while play runs).
    virtual bool CanOpen() const { return true; }
    // Every look that follows the game state; the base sets the two toggles.
    virtual void ShowLooks();
    // The picture of a button's own image.
    static void SetLook(platform::Button* button, const std::shared_ptr<platform::Sprite>& sprite);

private:
    float OpenY() const;
};
