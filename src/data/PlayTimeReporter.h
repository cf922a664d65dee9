#pragma once

// The analytics wrapper's play-time event, sent by MainData when the app
// quits. The analytics component on the "MainData" object implements it.
class PlayTimeReporter {
public:
    virtual ~PlayTimeReporter() = default;
    virtual void WhenPlayTimeToGame() = 0;
};
