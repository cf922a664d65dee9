#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

// The named tweens the game writes. Each reads its start value when it starts
// (after its delay), belongs to the node it animates (for a component: that
// component's node) and ends silently when that node goes. A null target
// gives a dead handle; so does a node without the RectTransform an anchored
// tween needs, with a warning in the log. Durations are seconds.
namespace platform {

class Image;
class Node;
class SpriteRenderer;
class Text;

// --- transform -----------------------------------------------------------
// World position.
Tween TweenPosition(Node* node, Vec3 to, float seconds);
Tween TweenLocalPosition(Node* node, Vec3 to, float seconds);
// The RectTransform's anchored position, canvas units.
Tween TweenAnchoredPosition(Node* node, Vec2 to, float seconds);
Tween TweenAnchoredPositionX(Node* node, float to, float seconds);
Tween TweenAnchoredPositionY(Node* node, float to, float seconds);
Tween TweenScale(Node* node, Vec3 to, float seconds);
// Local Euler angles in degrees, interpolated as numbers: 0 -> 360 turns once.
Tween TweenRotation(Node* node, Vec3 eulerTo, float seconds);

// --- colour and material ---------------------------------------------------
Tween TweenAlpha(Image* image, float to, float seconds);
Tween TweenAlpha(Text* text, float to, float seconds);
Tween TweenAlpha(SpriteRenderer* renderer, float to, float seconds);
Tween TweenColor(Image* image, Color to, float seconds);
Tween TweenColor(Text* text, Color to, float seconds);
Tween TweenColor(SpriteRenderer* renderer, Color to, float seconds);
// A material float of the renderer ("_FillAmount"); an unset one starts from 0.
Tween TweenMaterialFloat(SpriteRenderer* renderer, const std::string& name, float to, float seconds);

// --- plain values ------------------------------------------------------------
// From `from` to `to`, handed to setter every step; ends with owner.
Tween TweenValue(Node* owner, float from, float to, float seconds, std::function<void(float)> setter);

// --- punch and shake (local values; always end on the start value) -----------
// Their ease defaults to Linear: the swings already set the rhythm.
// vibrato: half swings; elasticity 0..1: how far the swings go back past the start.
Tween PunchScale(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Node* node, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
// strength per axis (position units, degrees, scale); vibrato: jolts per
// second; randomness 0..180; fadeOut: the jolts shrink to nothing.
Tween ShakePosition(Node* node, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Node* node, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Node* node, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// --- paths and typing ---------------------------------------------------------
// Moves the node's world position from where it is through every point on a
// Catmull-Rom curve, at constant speed along the curve.
Tween TweenPath(Node* node, std::vector<Vec3> points, float seconds, int samplesPerSegment = 10);
// Types the text's visible characters (rich-text tags not counted) at
// charsPerSecond, from none to all, linearly; the duration follows from the
// visible length when the tween is made, and the text is hidden from then on.
// At the end visibleCharacters is -1 (all).
Tween TweenText(Text* text, float charsPerSecond);

// Kills every tween of the node (not of its children), without on-complete.
void KillTweens(Node* node);

}  // namespace platform
