#pragma once

// What the episode window asks of the review prompt (SS_Review).
class IReviewPrompt {
public:
    virtual ~IReviewPrompt() = default;
    virtual void Open() = 0;
};
