#pragma once

// The stage's hold on the back key: ignored while inactive (during the opening
// fade and the title card).
class IBackKeyControl {
public:
    virtual ~IBackKeyControl() = default;
    virtual void SetActive(bool isActive) = 0;
    virtual bool IsActive() const = 0;
};
