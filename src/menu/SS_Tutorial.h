#pragma once

#include "menu/IMenuTutorial.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace platform {
class Node;
}
class MainData;

// The menu's two tutorials: a wiggling finger and a hint bubble pointing at
// the episode list for a new player (shown at every entry until seen, then
// saved), and at stage button 1 right after episode 1's start dialogue (not
// saved; it shows that once).
class SS_Tutorial : public platform::Behaviour, public IMenuTutorial {
public:
    void Awake() override;

    void EpiScrollTutorial();
    void ESTEnd() override;
    void StageSelectTutorial() override;
    void SSTEnd() override;
    bool IsEpisodeListTutorialStarted() const override { return isESTStart; }
    bool IsStageTutorialStarted() const override { return isSSTStart; }

    // The episode-list tutorial's bubble and finger wait this long.
    static constexpr float kEpisodeDelay = 2.0f;
    // The stage-button tutorial's finger waits this long.
    static constexpr float kStageDelay = 0.5f;
    // One tilt of the finger, its angle (degrees about z) and how often it goes.
    static constexpr float kWiggleSeconds = 1.0f;
    static constexpr float kWiggleDegrees = 10.0f;
    static constexpr int kWiggleLoops = 4;
    static constexpr float kBubbleSeconds = 0.25f;

    platform::Node* epiFinger = nullptr;
    platform::Node* epiWindow = nullptr;
    platform::Tween eft, ewt;
    bool isESTStart = false;
    platform::Node* stageFinger = nullptr;
    platform::Node* stageWindow = nullptr;
    platform::Tween sft, swt;
    bool isSSTStart = false;
    MainData* mainData = nullptr;
    // The stage tutorial's layer: drawn over everything else when it starts,
    // so it lies above the episode window.
    platform::Node* stageLayer = nullptr;
    // Stage button 1 of the episode window, when the scene has one: the
    // finger's tip and the bubble follow it when the tutorial starts.
    platform::Node* stageTarget = nullptr;

private:
    struct Parts {
        platform::Node* finger;
        platform::Node* bubble;
        platform::Tween& fingerTween;
        platform::Tween& bubbleTween;
    };
    Parts Episode() { return {epiFinger, epiWindow, eft, ewt}; }
    Parts Stage() { return {stageFinger, stageWindow, sft, swt}; }
    // Finger and bubble shown from their resting looks (upright, bubble at 0).
    static void Show(const Parts& parts);
    static void Hide(const Parts& parts);
    // The finger's tilt out and back twice, after `delay`.
    static platform::Tween Wiggle(platform::Node* finger, float delay);
    static platform::Tween BubbleTo(platform::Node* bubble, float scale);
    // Takes the bubble away and hides both; then `done` (may be empty).
    // The bubble shrinks away, then both hide; the seen flag is saved when asked.
    platform::Coroutine Finish(Parts parts, bool isSaving);
    platform::Coroutine EpisodeTutorial();
    platform::Coroutine StageTutorial();
    void FollowStageTarget();
};
