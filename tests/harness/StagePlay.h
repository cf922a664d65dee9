#pragma once

// Plays a loaded "MainGame" stage as a player would: through its opening
// dialogue, then a tap on every spot (evidence first), closing each evidence
// window that opens. Shared by the whole-stage and whole-game tests.

#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "data/GameShape.h"
#include "harness/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "stage/CheckData.h"
#include "stage/IBackKeyControl.h"
#include "stage/MainGame.h"
#include "windows/EvidenceWindow.h"
#include "windows/GameClearWindow.h"
#include "windows/ScriptDialogue.h"
#include "windows/ScriptWindow.h"

namespace stageplay {

// Frames until condition holds, at most `seconds`; whether it held.
template <class Condition>
bool RunUntil(Harness& h, Condition condition, float seconds) {
    for (int i = 0; i < int(seconds * 60) && !condition(); ++i) h.AdvanceFrames(1);
    return condition();
}

// Taps through a dialogue on screen (the stage's or the menu's) until it closes.
inline bool FinishDialogue(Harness& h, ScriptDialogue* script, int taps = 40) {
    if (!script) return false;
    for (int i = 0; i < taps && script->isOpen; ++i) {
        h.AdvanceSeconds(0.7f);
        h.Tap(h.ScreenPointOf(script->backGround->GetNode()));
    }
    return !script->isOpen;
}

// From the stage's start through its opening dialogue, if it has one, until
// the stage is in play: its spots laid out, nothing pausing it, the back key
// reaching it.
inline bool ReachPlay(Harness& h) {
    auto* script = h.FindComponent<ScriptWindow>("ScriptWindow");
    auto* game = h.FindComponent<MainGame>(game::nodes::kMainGame);
    if (!script || !game) return false;
    // The pictures decode on a worker, which a busy machine slows in frames
    // though not in time: wait for the spots by the clock.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (game->totalCheckCount == 0 && std::chrono::steady_clock::now() < giveUp) {
        h.AdvanceFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    auto inPlay = [&] {
        return game->totalCheckCount > 0 && game->PauseCount() == 0 && game->backKeyControl->IsActive();
    };
    RunUntil(
        h, [&] { return script->isOpen || inPlay(); }, 8);
    if (script->isOpen && !FinishDialogue(h, script)) return false;
    return RunUntil(h, inPlay, 6);
}

// Plays the stage from its opening to its last spot; true when every spot was
// tapped with the stage in play.
inline bool PlayEverySpot(Harness& h) {
    if (!ReachPlay(h)) return false;
    auto* evidence = h.FindComponent<EvidenceWindow>("EvidenceWindow");
    auto* game = h.FindComponent<MainGame>(game::nodes::kMainGame);
    if (!evidence) return false;
    std::vector<int> order;
    for (int i = 0; i < int(game->arrChecks.size()); ++i)
        if (game->arrChecks[std::size_t(i)]->data->evidenceIndex != 0)
            order.insert(order.begin(), i);
        else
            order.push_back(i);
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

// After the last spot: through the closing dialogue, if the stage has one,
// until the clear window is ready for the player.
inline bool ReachClearWindow(Harness& h, float seconds = 20) {
    auto* script = h.FindComponent<ScriptWindow>("ScriptWindow");
    auto* clear = h.FindComponent<GameClearWindow>("GameClearWindow");
    if (!script || !clear) return false;
    for (int i = 0; i < int(seconds * 60) && !clear->isLoadComplete; ++i) {
        if (script->isOpen) FinishDialogue(h, script);
        h.AdvanceFrames(1);
    }
    return clear->isLoadComplete;
}

}  // namespace stageplay
