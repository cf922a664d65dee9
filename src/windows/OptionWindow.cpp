/*
 * Adds the stage's own rules to the shared option panel: it opens only over running play, and its
 * menu button saves and leaves for the stage select scene.
 */
#include "windows/OptionWindow.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"

void OptionWindow::Awake() {
    OptionWindowBase::Awake();
    traceName = "option";
}

bool OptionWindow::CanOpen() const {
    // Without a stage controller there is no play to protect, so opening is allowed.
    return !mainGame || (mainGame->PauseCount() == 0 && !mainGame->isGameClear && !mainGame->isGameOver);
}

void OptionWindow::OnOpen() {
    if (restHint) restHint->SetActive(true);
}

void OptionWindow::OnClose() {
    if (restHint) restHint->SetActive(false);
}

void OptionWindow::ClickReturnMainMenu() {
    if (!returnMainMenu || !isLoadComplete) return;
    // Cleared at once, so a second tap or a Close during the punch does nothing.
    isLoadComplete = false;
    StartCoroutine(ReturnToMenu());
}

platform::Coroutine OptionWindow::ReturnToMenu() {
    PlayButtonSound();
    if (soundManager) {
        soundManager->StopSfxClock();
        soundManager->StopSfxClockAlarm();
    }
    RaiseBarrier();
    co_await Press(&returnMainMenu->GetNode(), returnTween, false);
    // Saved before the fade starts, ahead of the scene change.
    if (mainData) mainData->DataSave();
    // The stage's progress is abandoned: nothing about it is recorded.
    LeaveScene(std::string(game::scenes::kStageSelect), 0.25f);
}
