#pragma once

#include "data/GameShape.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class Node;
class RectTransform;
}  // namespace platform
class SoundManager;

// The episode list's arrows: they step the list (its anchored Y, 0 at the
// top, growing as the list moves up) between the rests 0, p and 2p, where p
// is one entry's pitch (cell height + spacing). Taps during a step are
// ignored, sound included.
class SS_EpiScroll : public platform::Behaviour {
public:
    void Awake() override;
    void Start() override;

    void ClickUp();
    void ClickDown();

    // The arrows' step speed, canvas units per second.
    static constexpr float kSpeed = 200;

    // The list's vertical offset now (its anchored Y).
    float Offset() const;
    // Where ClickUp goes from offset y (y itself when it stays).
    float UpTarget(float y) const;
    // Where ClickDown goes from offset y, or y when it stays.
    float DownTarget(float y) const;

    int height = 0;
    int interval = 0;
    bool isAnim = false;
    int episodeNums = game::kEpisodeCount;
    SoundManager* soundManager = nullptr;
    platform::Node* UpArrow = nullptr;
    platform::Node* DownArrow = nullptr;
    // The visible frame of the list; moved below a cut-out when the scene starts.
    platform::RectTransform* epiScroll = nullptr;

private:
    platform::Coroutine Scroll(platform::Tween move);
    void Step(float target);
    platform::RectTransform* List() const;
    platform::Tween upTween_;
    platform::Tween downTween_;
};
