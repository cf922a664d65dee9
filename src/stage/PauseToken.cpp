#include "stage/PauseToken.h"

#include <utility>

#include "stage/MainGame.h"

PauseToken::PauseToken(MainGame& game) : game_(game), isHeld_(true) {
    game.isStop += 1;
}

PauseToken::PauseToken(PauseToken&& other) noexcept
    : game_(std::exchange(other.game_, {})), isHeld_(std::exchange(other.isHeld_, false)) {}

PauseToken& PauseToken::operator=(PauseToken&& other) noexcept {
    if (this != &other) {
        Release();
        game_ = std::exchange(other.game_, {});
        isHeld_ = std::exchange(other.isHeld_, false);
    }
    return *this;
}

PauseToken::~PauseToken() {
    Release();
}

void PauseToken::Release() {
    if (!std::exchange(isHeld_, false)) return;
    MainGame* game = std::exchange(game_, {}).Get();
    if (!game) return;
    if (game->isStop <= 0) {
        // Someone lowered the counter by hand; stay at 0 rather than unpause twice.
        game->GetEngine().GetLog().Warning(
            "pause released while play was not paused; the counter stays at 0");
        return;
    }
    game->isStop -= 1;
}
