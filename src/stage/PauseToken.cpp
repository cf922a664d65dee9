/*
 * Counts a pause up when a token is made and down once when it is released, however often the
 * token was moved in between. Moves leave the counter alone and empty the source, so the source's
 * destructor finds nothing to lower.
 */
#include "stage/PauseToken.h"

#include <algorithm>
#include <utility>

#include "stage/MainGame.h"

PauseToken::PauseToken(MainGame& game, platform::NodeId holder)
    : game_(game), holder_(holder), isHeld_(true) {
    game.pauseCount_ += 1;
    if (holder_) game.pauseHolders.push_back(holder_);
}

PauseToken::PauseToken(PauseToken&& other) noexcept
    : game_(std::exchange(other.game_, {})),
      holder_(std::exchange(other.holder_, {})),
      isHeld_(std::exchange(other.isHeld_, false)) {}

PauseToken& PauseToken::operator=(PauseToken&& other) noexcept {
    if (this != &other) {
        // Assigning over a held token ends that hold: with two tokens held, the counter goes from
        // 2 to 1.
        Release();
        game_ = std::exchange(other.game_, {});
        holder_ = std::exchange(other.holder_, {});
        isHeld_ = std::exchange(other.isHeld_, false);
    }
    return *this;
}

PauseToken::~PauseToken() {
    Release();
}

void PauseToken::Release() {
    // The flag is cleared before anything else, so a nested or repeated call returns here.
    if (!std::exchange(isHeld_, false)) return;
    MainGame* game = std::exchange(game_, {}).Get();
    const platform::NodeId holder = std::exchange(holder_, {});
    if (!game) return;
    if (holder) {
        auto& holders = game->pauseHolders;
        // Erases one entry, so a window that holds two tokens stays listed for the other.
        if (auto it = std::find(holders.begin(), holders.end(), holder); it != holders.end())
            holders.erase(it);
    }
    if (game->pauseCount_ <= 0) {
        // The stage reset its counter under this token; stay at 0 rather than unpause twice.
        game->GetEngine().GetLog().Warning(
            "pause released while play was not paused; the counter stays at 0");
        return;
    }
    game->pauseCount_ -= 1;
}
