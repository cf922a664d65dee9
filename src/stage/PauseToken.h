#pragma once

#include "platform/core/Lifetime.h"

class MainGame;

// One party's hold on the stage's pause counter (MainGame::PauseCount): made by
// MainGame::Pause(), which raises the counter; released by Release() or by
// its destructor, which lowers it again. Touches and the clock run only while
// no token is held. Move-only, so a pause is lowered exactly once.
//
// It holds the stage controller by handle: a token that outlives the stage
// (a coroutine frame freed with its behaviour, a window that stays) lowers
// nothing. Keep it in the coroutine or the object that owns the pause, never
// a copy of the counter.
class PauseToken {
public:
    PauseToken() = default;
    // Takes over the other token's hold; the other holds nothing afterwards.
    PauseToken(PauseToken&& other) noexcept;
    // Releases this token's own hold first, then takes over the other's.
    PauseToken& operator=(PauseToken&& other) noexcept;
    PauseToken(const PauseToken&) = delete;
    PauseToken& operator=(const PauseToken&) = delete;
    // Resumes play (see Release).
    ~PauseToken();

    // Lowers the counter once (never below 0); afterwards, and when the stage
    // is gone or being left, a no-op. Safe inside any callback.
    void Release();
    // True until released (whether or not the stage is still there).
    bool IsHeld() const { return isHeld_; }

private:
    friend class MainGame;
    PauseToken(MainGame& game, platform::NodeId holder);

    platform::WeakRef<MainGame> game_;
    platform::NodeId holder_;  // the node that holds play (a window), when one was named
    bool isHeld_ = false;
};
