/*
 * Finds the running scene's stage controller and tests its state and nodes for a reason to be
 * paused, stopping at the first one met. Nothing here changes the stage.
 */
#include "stage/StagePauseState.h"

#include "data/GameShape.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "stage/MainGame.h"

MainGame* StagePauseState::Find(platform::Engine& engine) {
    platform::Node* node = engine.Find(game::nodes::kMainGame);
    return node ? node->GetComponent<MainGame>() : nullptr;
}

bool StagePauseState::IsAnyHolderActive(platform::Engine& engine, const MainGame& game) {
    auto isActive = [](const platform::Node* node) { return node && node->IsActiveInHierarchy(); };
    if (game.fadeGround && isActive(&game.fadeGround->GetNode())) return true;
    if (isActive(game.touchBarrier) || isActive(game.stageWindow)) return true;
    if (isActive(engine.Find("MainGamePreview"))) return true;
    if (game.isRewardClick || game.isGameClear) return true;
    if (IsWindowHolding(engine, game)) return true;
    // The check for above 0 matters: with no spots, 0 == 0 would count as a finished stage.
    return game.totalCheckCount > 0 && game.checkedCount == game.totalCheckCount;
}

bool StagePauseState::IsWindowHolding(platform::Engine& engine, const MainGame& game) {
    // An id that resolves to no node is passed over, so it holds nothing.
    for (platform::NodeId holder : game.pauseHolders)
        if (platform::Node* node = engine.Resolve(holder); node && node->IsActiveInHierarchy()) return true;
    return false;
}
