#pragma once

#include "platform/core/Behaviour.h"
#include "data/PlayTimeReporter.h"

// The analytics wrapper on the "MainData" node, as the stage calls it. The
// analytics issue supplies the implementation; until then the node has none
// and the calls are skipped.
class FireBaseManager : public platform::Behaviour, public PlayTimeReporter {
public:
    virtual void WhatTimeRewardAdToStage(int epiNum, int stageNum) = 0;
    virtual void WhatUseHintToStage(int epiNum, int stageNum) = 0;
    virtual void ClickTimeRewardInPlay() = 0;
    // The windows' events; a wrapper without them sends nothing.
    virtual void ClickHintRewardInPlay() {}
    virtual void ClickHintRewardInClear() {}
    virtual void ClickTimeRewardInOver() {}
    virtual void WhatHintRewardAdToStage(int /*epiNum*/, int /*stageNum*/) {}
};
