/*
 * Keeps the two markers of one spot, one on each picture, in the same state. SetCheck must run
 * first, because HintActive, CheckActive and Restart all write to the record it stores. After that
 * a spot goes from plain to hinted to found, or straight to found, and Restart takes it back to
 * plain.
 */
#include "stage/CheckData.h"

#include <cmath>

#include "platform/core/Node.h"
#include "stage/Check.h"

using platform::Vec3;

void CheckData::SetCheck(Data* d, platform::Node* f, platform::Node* s) {
    data = d;
    first = f;
    second = s;
    scale = {0.1f, 0.1f, 1};
    firstCheck->GetComponent<Check>()->SetCheckParent(this);
    secondCheck->GetComponent<Check>()->SetCheckParent(this);
    PlaceMarker(firstCheck, first);
    PlaceMarker(secondCheck, second);
}

void CheckData::PlaceMarker(platform::Node* marker, platform::Node* picture) {
    marker->SetParent(picture);
    marker->SetLocalPosition({0, 0, 0});
    marker->SetLocalScale(scale);
    platform::Rect b = picture->GetComponent<platform::SpriteRenderer>()->Bounds();
    // Replaces the local zero set above with a world position: with the picture's left edge at -2
    // and a width of 4, a pos.x of 0.25 gives -1.
    marker->SetPosition({b.x + data->pos.x * b.width, b.y + data->pos.y * b.height, 0});
}

void CheckData::SetScale(Vec3 s) {
    // The marker is a child of the picture and grows with it, so dividing by the root leaves only
    // root growth: at zoom 3 the local scale is about 0.058, which the picture's scale brings to
    // about 0.173.
    Vec3 local{scale.x / std::sqrt(s.x), scale.y / std::sqrt(s.y), 1};
    firstCheck->SetLocalScale(local);
    secondCheck->SetLocalScale(local);
}

void CheckData::StartHint(platform::Node* marker, platform::SpriteRenderer* hint, platform::Tween& tween) {
    hint->sprite = hintSprite;
    marker->SetLocalEulerAngles({0, 0, -30});
    tween.Kill();
    tween = platform::TweenRotation(marker, {0, 0, 30}, 2.0f)
                .SetEase(platform::Ease::Linear)
                .SetLoops(-1, platform::LoopType::Yoyo);
}

void CheckData::HintActive() {
    data->isHint = true;
    StartHint(firstCheck, firstHintSprite, firstHintTween);
    StartHint(secondCheck, secondHintSprite, secondHintTween);
}

void CheckData::ShowFound(platform::Node* marker, platform::SpriteRenderer* found,
                          platform::SpriteRenderer* hint, platform::Tween& hintTween) {
    found->SetMaterialFloat("_FillAmount", 0);
    found->sprite = checkSprite;
    // The hint swing loops without end, so it is killed before the angle is set to zero; otherwise
    // it would turn the marker again.
    hintTween.Kill();
    hint->sprite = nullptr;
    marker->SetLocalEulerAngles({0, 0, 0});
    platform::TweenMaterialFloat(found, "_FillAmount", 1.0f, 0.5f);
}

void CheckData::CheckActive() {
    ShowFound(firstCheck, firstCheckSprite, firstHintSprite, firstHintTween);
    ShowFound(secondCheck, secondCheckSprite, secondHintSprite, secondHintTween);
    data->isCheck = true;
    data->isHint = false;
}

void CheckData::Restart() {
    for (platform::Node* marker : {firstCheck, secondCheck}) marker->SetLocalScale({scale.x, scale.y, 1});
    firstCheckSprite->sprite = nullptr;
    secondCheckSprite->sprite = nullptr;
    firstHintSprite->sprite = nullptr;
    secondHintSprite->sprite = nullptr;
    firstHintTween.Kill();
    secondHintTween.Kill();
    firstCheck->SetLocalEulerAngles({0, 0, 0});
    secondCheck->SetLocalEulerAngles({0, 0, 0});
    data->isCheck = data->isHint = false;
}
