/*
 * Counts the time played and turns game actions into named analytics events. Start launches a
 * readiness check whose answer, on a worker thread, puts the service's handle into a shared
 * atomic. The event methods build a parameter name and pass it to Send, which logs it through that
 * handle or drops it while there is none.
 */
#include "services/FireBaseManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "services/DebugX.h"

namespace {

// Numbers are joined without padding: ("UseHint_ep", 3, 7) gives "UseHint_ep3_st_7".
std::string StageParameter(std::string_view prefix, int epiNum, int stageNum) {
    return std::string(prefix) + std::to_string(epiNum) + "_st_" + std::to_string(stageNum);
}

}  // namespace

void FireBaseManager::Start() {
    playTime = 0;
    if (!service) return;
    // The answer captures this shared pointer instead of the component, so the atomic still exists
    // if the component is destroyed first.
    std::shared_ptr<std::atomic<App*>> slot = app;
    std::shared_ptr<platform::AnalyticsService> checked = service;
    platform::Trace(GetEngine(), "analytics readiness check");
    try {
        // The answer runs on the worker: it only stores the handle and logs.
        // A service waits for its worker before it dies, so the bare pointer
        // stays good for as long as the answer can run; so does the engine's
        // log, which outlives every node and is safe from any thread.
        platform::AnalyticsService* raw = checked.get();
        platform::Log* log = &GetEngine().GetLog();
        checked->CheckAndFixDependenciesAsync(
            [slot, raw, log](platform::AnalyticsService::DependencyStatus status) {
                if (status == platform::AnalyticsService::DependencyStatus::Available) {
                    // The release store pairs with the acquire load in GetApp: a thread that sees
                    // the handle also sees everything written before it.
                    slot->store(raw->DefaultInstance(), std::memory_order_release);
                    DebugX::Log(*log, "Firebase is ready to use by your app.");
                } else {
                    slot->store(nullptr, std::memory_order_release);
                    DebugX::LogWarning(*log, "Could not resolve all Firebase dependencies: " +
                                                 std::string(platform::AnalyticsService::NameOf(status)));
                }
            });
    } catch (const std::exception& e) {
        slot->store(nullptr, std::memory_order_release);
        DebugX::LogWarning(GetEngine().GetLog(), e);
    }
}

void FireBaseManager::Update() {
    playTime += GetEngine().GetTime().deltaTime;
}

std::string FireBaseManager::PlayTimeLabel(float seconds) {
    // The cast truncates: 299 s gives step 0, 300 s gives step 1 ("PlayTime >= 5min & < 10min"),
    // and 3600 s gives step 12, the open-ended label.
    const int step = seconds < 0 ? 0 : int(seconds / 300.0f);
    if (step == 0) return "PlayTime < 5min";
    if (step >= 12) return "PlayTime >= 60min";
    return "PlayTime >= " + std::to_string(step * 5) + "min & < " + std::to_string(step * 5 + 5) + "min";
}

void FireBaseManager::Send(const std::string& parameterName) {
    // Read once, so the trace line and the send below agree even if the worker publishes the
    // handle in between.
    App* ready = GetApp();
    platform::Trace(GetEngine(), std::string(ready ? "analytics event " : "analytics dropped ") +
                                     std::string(kEventName) + " " + parameterName);
    if (ready) ready->LogEvent(kEventName, parameterName, 1);
}

void FireBaseManager::WhatUseHintToStage(int epiNum, int stageNum) {
    Send(StageParameter("UseHint_ep", epiNum, stageNum));
}
void FireBaseManager::WhatHintRewardAdToStage(int epiNum, int stageNum) {
    Send(StageParameter("RewartADHint_ep", epiNum, stageNum));
}
void FireBaseManager::WhatTimeRewardAdToStage(int epiNum, int stageNum) {
    Send(StageParameter("RewardADTime_ep", epiNum, stageNum));
}
void FireBaseManager::ClickHintRewardInPlay() {
    Send("ClickHintRewardInPlay");
}
void FireBaseManager::ClickHintRewardInClear() {
    Send("ClickHintRewardInClear");
}
void FireBaseManager::ClickTimeRewardInPlay() {
    Send("ClickTimeRewardInPlay");
}
void FireBaseManager::ClickTimeRewardInOver() {
    Send("ClickTimeRewardInOver");
}
void FireBaseManager::WhenPlayTimeToGame() {
    Send(PlayTimeLabel(playTime));
}
