#pragma once

// Plays a loaded "MainGame" stage as a player would: through its opening
// dialogue, then a tap on every spot (evidence first), closing each evidence
// window that opens. Shared by the whole-stage and whole-game tests.

#include <string_view>
#include <vector>

#include "harness/Harness.h"
#include "stage/CheckData.h"
#include "stage/IBackKeyControl.h"
#include "stage/MainGame.h"
#include "windows/EvidenceWindow.h"
#include "windows/ScriptWindow.h"

namespace stageplay {

// Frames until condition holds, at most `seconds`; whether it held.
template <class Condition>
bool RunUntil(Harness& h, Condition condition, float seconds) {
    for (int i = 0; i < int(seconds * 60) && !condition(); ++i) h.AdvanceFrames(1);
    return condition();
}

// Taps through the dialogue window on screen until it closes.
inline bool FinishDialogue(Harness& h, ScriptWindow* script, int taps = 40) {
    if (!script) return false;
    for (int i = 0; i < taps && script->isOpen; ++i) {
        h.AdvanceSeconds(0.7f);
        h.Tap(h.ScreenPointOf(script->backGround->GetNode()));
    }
    return !script->isOpen;
}

// Plays the stage from its opening (dialogue or not) to its last spot; true
// when every spot was tapped with the stage in play.
inline bool PlayEverySpot(Harness& h) {
    auto* script = h.FindComponent<ScriptWindow>("ScriptWindow");
    auto* evidence = h.FindComponent<EvidenceWindow>("EvidenceWindow");
    auto* game = h.FindComponent<MainGame>("MainGame");
    if (!script || !evidence || !game) return false;
    // The opening dialogue, if the stage has one, opens within its first seconds.
    RunUntil(h, [&] { return script->isOpen || (game->isStop == 0 && game->backKeyControl->IsActive()); }, 5);
    if (script->isOpen && !FinishDialogue(h, script)) return false;
    if (!RunUntil(h, [&] { return game->isStop == 0 && game->backKeyControl->IsActive(); }, 6)) return false;
    std::vector<int> order;
    for (int i = 0; i < int(game->arrChecks.size()); ++i)
        if (game->arrChecks[std::size_t(i)]->data->evidenceIndex != 0) order.insert(order.begin(), i);
        else order.push_back(i);
    for (int spot : order) {
        auto* check = game->arrChecks[std::size_t(spot)];
        h.Tap(h.WorldToScreen(platform::Vec2(check->firstCheck->Position())));
        h.AdvanceSeconds(0.2f);
        if (evidence->isOpen) {
            h.AdvanceSeconds(0.5f);
            h.Tap(h.ScreenPointOf(evidence->bgButton->GetNode()));
            h.AdvanceSeconds(0.6f);
        }
    }
    return game->checkedCount == game->totalCheckCount;
}

}  // namespace stageplay
