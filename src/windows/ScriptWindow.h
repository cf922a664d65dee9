#pragma once

#include <vector>

#include "data/MainData.h"
#include "stage/IScriptWindow.h"
#include "windows/ScriptDialogue.h"

class GameClearWindow;

// Plays a stage's opening or closing dialogue (ScriptDialogue shows the
// lines). After the last line the backdrop stays 0.25 s, then it hands over
// to the title card (opening) or the clear window (closing). It pauses the
// stage while it runs and does not register on the window stack.
class ScriptWindow : public ScriptDialogue, public IScriptWindow {
public:
    void Awake() override;

    void Load(const std::vector<MainData::ScriptData>& arr, bool b) override;
    void CloseScripts() override;

    std::vector<MainData::ScriptData> arrScripts;
    bool isStart = false;
    GameClearWindow* gameClearWindow = nullptr;

protected:
    const std::vector<ScriptData>& Lines() const override { return arrScripts; }

private:
    platform::Coroutine HandOver();
};
