/*
 * Plays a stage dialogue between HoldStage and ReleaseStage, then passes control on. Load copies
 * the lines and starts them, the base class calls CloseScripts after the last one, and HandOver
 * frees the stage before the next window opens.
 */
#include "windows/ScriptWindow.h"

#include "data/GameShape.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "stage/MainGame.h"
#include "windows/GameClearWindow.h"

using platform::Node;

void ScriptWindow::Awake() {
    ScriptDialogue::Awake();
    traceName = "script";
    if (!mainGame)
        if (Node* n = GetEngine().Find(game::nodes::kMainGame)) mainGame = n->GetComponent<MainGame>();
}

void ScriptWindow::Load(const std::vector<MainData::ScriptData>& arr, bool b) {
    HoldStage();
    if (Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
    CoverCanvas();
    arrScripts = arr;
    isStart = b;
    PlayFromStart();
}

void ScriptWindow::CloseScripts() {
    // Cleared before the wait in HandOver, so a tap on the remaining backdrop fails the loop test
    // in ScriptsUpdate and cannot close twice.
    isOpen = false;
    HideLines();
    StartCoroutine(HandOver());
}

platform::Coroutine ScriptWindow::HandOver() {
    co_await platform::WaitForSeconds(0.25f);
    backGround->GetNode().SetActive(false);
    isShow = false;
    TraceWindow("closed");
    ReleaseStage();
    if (isStart) {
        if (mainGame) mainGame->ShowStageWindow();
    } else if (gameClearWindow) {
        gameClearWindow->Open();
    }
}
