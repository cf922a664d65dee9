#include "windows/OptionWindow.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/ui/Button.h"
#include "services/SoundManager.h"

using platform::Bind;

void OptionWindow::Awake() {
    OptionWindowBase::Awake();
    traceName = "option";
}

void OptionWindow::OnOpen() {
    if (restHint) restHint->SetActive(true);
}

void OptionWindow::OnClose() {
    if (restHint) restHint->SetActive(false);
}

void OptionWindow::ClickReturnMainMenu() {
    if (!returnMainMenu) return;
    PlayButtonSound();
    if (soundManager) {
        soundManager->StopSfxClock();
        soundManager->StopSfxClockAlarm();
    }
    RaiseBarrier();
    Press(&returnMainMenu->GetNode(), returnTween, false).OnComplete(Bind(*this, [](OptionWindow& self) {
        self.LowerBarrier();
        if (self.mainData) self.mainData->DataSave();
        // The stage's progress is abandoned: nothing about it is recorded.
        self.LeaveScene(std::string(game::scenes::kStageSelect), 0.25f);
    }));
}
