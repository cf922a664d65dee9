#pragma once

#include <vector>

#include "data/MainData.h"
#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"
#include "stage/IScriptWindow.h"

namespace platform {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace platform
class GameClearWindow;

// Plays a stage's opening or closing dialogue: one portrait at a time slides
// in from its side, the bubble pops, the speaker's name and line show in the
// player's language with the line typed out. A tap while typing shows the
// whole line; the next tap moves on. After the last line it hands over to the
// title card (opening) or the clear window (closing). It pauses the stage while
// it runs and does not register on the window stack.
class ScriptWindow : public GameWindow, public IScriptWindow {
public:
    void Awake() override;

    void Load(const std::vector<MainData::ScriptData>& arr, bool b) override;
    void OpenScripts();
    void ScriptsUpdate();
    void CloseScripts();

    // Typing speed of a line.
    static constexpr float kCharsPerSecond = 32;

    platform::Image* backGround = nullptr;  // the full-screen backdrop; taps advance
    platform::Image* character1 = nullptr;  // left portrait
    platform::Image* character2 = nullptr;  // right portrait
    platform::Node* script = nullptr;       // the bubble
    platform::Text* characterName = nullptr;
    platform::Text* scriptText = nullptr;
    std::vector<MainData::ScriptData> arrScripts;
    int scriptIndex = 0;
    bool isShow = false;
    bool isStart = false;
    bool isFirst = false;
    bool isScriptLoadStart = false;
    platform::Tween scriptTween;
    GameClearWindow* gameClearWindow = nullptr;
    platform::Canvas* canvas = nullptr;

private:
    void StartLine(const MainData::ScriptData& line);
    platform::Coroutine LineStart(int index);
    platform::Coroutine HandOver();
    int Language() const;
};
