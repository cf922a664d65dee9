/*
 * Plays the start dialogue of one episode and then hands over to the episode window. Load picks
 * the episode and starts playback, the base class reads the text through Lines, and CloseScripts
 * records the dialogue as shown before the window opens.
 */
#include "menu/SS_Script.h"

#include "data/MainData.h"
#include "menu/IEpisodeWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "windows/BackKeyControl.h"

using platform::Node;

void SS_Script::Awake() {
    ScriptDialogue::Awake();
    traceName = "episode dialogue";
    if (!backKeyControl)
        if (Node* n = GetEngine().Find("BackKeyControl")) backKeyControl = n->GetComponent<BackKeyControl>();
}

void SS_Script::Start() {
    CoverCanvas();
}

const std::vector<ScriptData>& SS_Script::Lines() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::vector<ScriptData> kNone;
    if (!mainData || epiNum < 1 || epiNum > int(mainData->episodeDatas.size())) return kNone;
    return mainData->episodeDatas[std::size_t(epiNum - 1)].epiScripts;
}

void SS_Script::Load(int en) {
    // Checked before the back key goes off, so a refused number leaves the key working.
    if (!mainData || en < 1 || en > int(mainData->episodeDatas.size())) {
        GetEngine().GetLog().Warning("episode dialogue: no episode " + std::to_string(en) + " to play");
        return;
    }
    if (backKeyControl) backKeyControl->SetActive(false);
    // Set before playback starts, because Lines uses it to find the text; episode 3 is read from
    // index 2.
    epiNum = en;
    PlayFromStart();
}

void SS_Script::CloseScripts() {
    isShow = false;
    isOpen = false;
    HideLines();
    backGround->GetNode().SetActive(false);
    TraceWindow("closed");
    // Relies on the checks in Load for both mainData and the index.
    mainData->episodeDatas[std::size_t(epiNum - 1)].isShowStartScript = true;
    mainData->DataSave();
    if (episode) {
        // Clearing the window's flags also clears its tutorial flag, so the
        // tutorial is asked for after that.
        episode->ClearOpenFlags();
        if (epiNum == 1) episode->ShowStageTutorialNext();
        episode->Open(epiNum);
    }
    if (backKeyControl) backKeyControl->SetActive(true);
}
