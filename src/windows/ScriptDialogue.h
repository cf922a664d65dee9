#pragma once

#include <cstdint>
#include <vector>

#include "data/CatalogueRecords.h"
#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"

namespace platform {
class Canvas;
class Image;
class Text;
}  // namespace platform

// How the game plays a dialogue, in a stage (ScriptWindow) and over the menu
// (SS_Script): one portrait at a time slides in from its side and fades in,
// the bubble pops, and 0.5 s later the speaker's name and line show in the
// player's language with the line typed out. A tap while the line types shows
// it whole; the next tap moves on; taps in the first 0.5 s of a line do
// nothing. After the last line CloseScripts runs; what follows is the
// window's own.
//
// The dialogue takes taps while isOpen; isShow says it is on screen.
class ScriptDialogue : public GameWindow {
public:
    // The portraits' centre above the canvas bottom: low enough that their
    // flat bottom edge stays behind the bubble's frame.
    static constexpr float kPortraitY = 470;

    void Awake() override;

    // Shows the dialogue elements, both texts empty, and starts the first line.
    void OpenScripts();
    // Advances the dialogue; bound to taps on backGround.
    void ScriptsUpdate();
    // Ends the dialogue; run by ScriptsUpdate after the last line.
    virtual void CloseScripts() = 0;

    // Typing speed of a line.
    static constexpr float kCharsPerSecond = 32;
    // Before a line's name and typing start, after its portrait came in.
    static constexpr float kLineStartSeconds = 0.5f;

    platform::Image* backGround = nullptr;  // the full-screen backdrop; taps advance
    platform::Image* character1 = nullptr;  // left portrait
    platform::Image* character2 = nullptr;  // right portrait
    platform::Node* script = nullptr;       // the bubble
    platform::Text* characterName = nullptr;
    platform::Text* scriptText = nullptr;
    int scriptIndex = 0;
    bool isShow = false;
    // The next tap (or pass of ScriptsUpdate) puts the line at scriptIndex on screen.
    bool isFirst = false;
    // The current line's name and typing have started.
    bool isScriptLoadStart = false;
    platform::Tween scriptTween;
    platform::Canvas* canvas = nullptr;  // found when not set

protected:
    // A Load's common end: the dialogue takes taps from here (isOpen) and
    // starts again from its first line.
    void PlayFromStart();
    // The lines being played.
    virtual const std::vector<ScriptData>& Lines() const = 0;
    // Lays backGround over the whole canvas.
    void CoverCanvas();
    // Hides the portraits, the bubble and both texts, emptied.
    void HideLines();
    // The player's language as an index into the localized texts.
    std::size_t LanguageIndex() const;

private:
    void StartLine(const ScriptData& line);
    platform::Coroutine LineStart(int index, std::uint64_t serial);

    // Counts the lines put on screen, so a reveal left over from an earlier
    // run of the dialogue never writes into the current one.
    std::uint64_t lineSerial_ = 0;
};
