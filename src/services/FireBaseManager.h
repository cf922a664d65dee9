#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "data/PlayTimeReporter.h"
#include "platform/core/Behaviour.h"
#include "platform/services/AnalyticsService.h"

// The analytics wrapper on the "MainData" node: usage events, each the event
// "custum_progress_event" with one integer parameter of value 1 whose name
// tells what happened (hint use per stage, rewarded-video presses and
// payouts, the length of a run). Nothing in the events names the player.
//
// The service's readiness check runs on a worker thread; its answer publishes
// the service's handle through an atomic. Until then, and for the whole run
// when the check fails, every event is dropped.
class FireBaseManager : public platform::Behaviour, public PlayTimeReporter {
public:
    using App = platform::AnalyticsService::App;
    static constexpr std::string_view kEventName = "custum_progress_event";

    // The platform's analytics service (set by the factory); none: no events.
    std::shared_ptr<platform::AnalyticsService> service;
    // Seconds played in this run: 0 when the first scene starts, then every
    // frame's duration (frames that do not run, in the background, count nothing).
    float playTime = 0;

    // The handle once the service is ready, else nullptr. Any thread.
    App* GetApp() const { return app->load(std::memory_order_acquire); }

    void Start() override;
    void Update() override;

    virtual void WhatUseHintToStage(int epiNum, int stageNum);
    virtual void WhatHintRewardAdToStage(int epiNum, int stageNum);
    virtual void WhatTimeRewardAdToStage(int epiNum, int stageNum);
    virtual void ClickHintRewardInPlay();
    virtual void ClickHintRewardInClear();
    virtual void ClickTimeRewardInPlay();
    virtual void ClickTimeRewardInOver();
    // The play-time event, sent when the app quits.
    void WhenPlayTimeToGame() override;

    // The label of a run's length in 5-minute steps ("PlayTime < 5min" ...
    // "PlayTime >= 60min"); lower bounds included.
    static std::string PlayTimeLabel(float seconds);

private:
    void Send(const std::string& parameterName);

    // Shared with the worker's answer, which may come after this object is
    // gone. The service waits for its worker when it dies, so a handle stored
    // here never outlives it while this object can read it.
    std::shared_ptr<std::atomic<App*>> app = std::make_shared<std::atomic<App*>>(nullptr);
};
