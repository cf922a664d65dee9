/*
 * Starts a stage from its button in the episode window. ClickStage writes the choice into
 * mainData, then loads the game scene, either at once or through FadeToStage when there is a
 * dimmer.
 */
#include "menu/SS_Stage.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/IMenuTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "services/SoundManager.h"

using platform::Node;

void SS_Stage::Awake() {
    auto& engine = GetEngine();
    if (!mainData)
        if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (!soundManager)
        if (Node* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
}

void SS_Stage::SetStage(int en, int sn, bool b) {
    epiNum = en;
    stageNum = sn;
    isClear = b;
}

void SS_Stage::ClickStage() {
    if (!isActive || !mainData) return;
    if (tutorial && tutorial->IsStageTutorialStarted()) tutorial->SSTEnd();
    if (soundManager) soundManager->PlaySfxButton();
    // Written before any load begins, since mainData carries the choice out of this scene. While
    // isReturnInGame is set, SS_Select::ClickEpisode skips its sound and press animation.
    mainData->episodeNum = epiNum;
    mainData->stageNum = stageNum;
    mainData->isReturnInGame = true;
    if (!fadeGround) {
        GetEngine().LoadScene(game::scenes::kMainGame);
        return;
    }
    // The stage's pictures decode while the fade runs.
    GetEngine().PrefetchSceneArt(game::scenes::kMainGame);
    fadeGround->GetNode().SetActive(true);
    // Starts from clear, whatever colour an earlier fade left on the dimmer.
    fadeGround->color = platform::Color{0, 0, 0, 0};
    StartCoroutine(FadeToStage());
}

platform::Coroutine SS_Stage::FadeToStage() {
    const bool isCovered = co_await platform::TweenAlpha(fadeGround, 1.0f, kFadeSeconds);
    // A fade that was stopped early does not load the scene.
    if (isCovered) GetEngine().LoadScene(game::scenes::kMainGame);
}
