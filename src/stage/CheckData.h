#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/world/Sprite.h"
#include "platform/world/SpriteRenderer.h"
#include "stage/CheckSpot.h"

// One difference spot of a stage: its record, a marker on each picture (what
// taps hit), the found and hint marks on them, and the markers' size under zoom.
class CheckData : public platform::Behaviour {
public:
    using Data = CheckSpot;

    // Binds the spot to its record and places the markers on the two
    // pictures (which must be at scale 1 and unmoved).
    void SetCheck(Data* d, platform::Node* firstPicture, platform::Node* secondPicture);
    // Markers keep 0.1 * sqrt(zoom) of the frame: larger when zoomed in, but
    // less than the picture.
    void SetScale(platform::Vec3 s);
    void HintActive();
    void CheckActive();
    void Restart();

    Data* data = nullptr;
    std::shared_ptr<platform::Sprite> checkSprite;
    std::shared_ptr<platform::Sprite> hintSprite;
    platform::Node* firstCheck = nullptr;
    platform::SpriteRenderer* firstCheckSprite = nullptr;
    platform::SpriteRenderer* firstHintSprite = nullptr;
    platform::Node* secondCheck = nullptr;
    platform::SpriteRenderer* secondCheckSprite = nullptr;
    platform::SpriteRenderer* secondHintSprite = nullptr;
    platform::Node* first = nullptr;  // the pictures the markers sit on
    platform::Node* second = nullptr;
    platform::Vec3 scale{0.1f, 0.1f, 1};
    platform::Tween firstHintTween;
    platform::Tween secondHintTween;

private:
    void PlaceMarker(platform::Node* marker, platform::Node* picture);
    void StartHint(platform::Node* marker, platform::SpriteRenderer* hint, platform::Tween& tween);
    void ShowFound(platform::Node* marker, platform::SpriteRenderer* found, platform::SpriteRenderer* hint,
                   platform::Tween& hintTween);
};
