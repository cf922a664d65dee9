/*
 * Builds ready-made tweens for nodes, UI parts, sprites and text out of the generic makers of
 * TweenManager. Each maker finds the manager through the node's engine, names that node as the
 * owner, and hands over small lambdas that read and write one property packed into a Vec4. The
 * lambdas hold plain pointers, which relies on the manager dropping a tween once its owner is
 * gone. A null node or component gives a dead handle, so callers can chain setters on the result
 * without checking.
 */
#include "platform/tween/TweenShortcuts.h"

#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"

namespace platform {

namespace {

Vec4 FromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Color ToColor(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

// Dereferences the node at once, so callers test it for null first.
TweenManager& Manager(Node* node) {
    return node->GetEngine().Tweens();
}

// Logs a warning naming the calling shortcut and the node, then gives null; the callers turn that
// into a dead handle, so a wrong node costs a log line and no animation.
RectTransform* RequireRect(Node* node, const char* what) {
    RectTransform* rt = node->GetRectTransform();
    if (!rt)
        node->GetEngine().GetLog().Warning(
            std::string(what) + ": node '" + node->Name() +
            "' has no RectTransform; make UI nodes with RectTransform::Create");
    return rt;
}

// Local transform values, for punch and shake.
enum class Channel { Position, Rotation, Scale };

// Packs the three local values into x, y and z with w at 0. The lambda reads the node when it is
// called, not when the tween is made, so after a delay it sees the value of that moment.
TweenManager::Getter LocalGetter(Node* node, Channel channel) {
    return [node, channel] {
        switch (channel) {
            case Channel::Position:
                return Vec4(node->LocalPosition(), 0);
            case Channel::Rotation:
                return Vec4(node->LocalEulerAngles(), 0);
            case Channel::Scale:
                // Scale leaves the switch for the return below it, which gives the lambda a value
                // on every path.
                break;
        }
        return Vec4(node->LocalScale(), 0);
    };
}

// The counterpart of LocalGetter: it must use the same channel, and it drops w, which carries
// nothing.
TweenManager::Setter LocalSetter(Node* node, Channel channel) {
    return [node, channel](Vec4 v) {
        switch (channel) {
            case Channel::Position:
                node->SetLocalPosition(Vec3(v));
                return;
            case Channel::Rotation:
                node->SetLocalEulerAngles(Vec3(v));
                return;
            case Channel::Scale:
                node->SetLocalScale(Vec3(v));
                return;
        }
    };
}

Tween Punch(Node* node, Channel channel, Vec3 punch, float seconds, int vibrato, float elasticity) {
    if (!node) return {};
    return Manager(node).Punch(node->Id(), LocalGetter(node, channel), LocalSetter(node, channel),
                               Vec4(punch, 0), seconds, vibrato, elasticity);
}

// Takes seconds before strength, while the manager's Shake wants strength first; the two are
// swapped in the call.
Tween Shake(Node* node, Channel channel, float seconds, Vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
    if (!node) return {};
    return Manager(node).Shake(node->Id(), LocalGetter(node, channel), LocalSetter(node, channel),
                               Vec4(strength, 0), seconds, vibrato, randomness, fadeOut);
}

// Colour tweens of any component with a `color` field.
template <class T>
Tween ColorTo(T* target, Color to, float seconds) {
    if (!target) return {};
    // A component has no id of its own here, so its node owns the tween and KillTweens on that
    // node ends it too.
    Node* node = &target->GetNode();
    return Manager(node).To(
        node->Id(), [target] { return FromColor(target->color); },
        [target](Vec4 v) { target->color = ToColor(v); }, FromColor(to), seconds);
}

// Animates only the alpha, carried in x, and leaves red, green and blue as they are at each step.
// ColorTo writes all four channels, so running both on one target makes them compete for the
// alpha.
template <class T>
Tween AlphaTo(T* target, float to, float seconds) {
    if (!target) return {};
    Node* node = &target->GetNode();
    return Manager(node).To(
        node->Id(), [target] { return Vec4(target->color.a, 0, 0, 0); },
        [target](Vec4 v) { target->color.a = v.x; }, Vec4(to, 0, 0, 0), seconds);
}

}  // namespace

// --- transform -----------------------------------------------------------

Tween TweenPosition(Node* node, Vec3 to, float seconds) {
    // Uses Position and SetPosition, where TweenLocalPosition uses the local pair, so the two
    // targets are not interchangeable for a node whose parent is moved.
    if (!node) return {};
    return Manager(node).To(
        node->Id(), [node] { return Vec4(node->Position(), 0); },
        [node](Vec4 v) { node->SetPosition(Vec3(v)); }, Vec4(to, 0), seconds);
}

Tween TweenLocalPosition(Node* node, Vec3 to, float seconds) {
    if (!node) return {};
    return Manager(node).To(node->Id(), LocalGetter(node, Channel::Position),
                            LocalSetter(node, Channel::Position), Vec4(to, 0), seconds);
}

Tween TweenAnchoredPosition(Node* node, Vec2 to, float seconds) {
    if (!node) return {};
    RectTransform* rt = RequireRect(node, "TweenAnchoredPosition");
    if (!rt) return {};
    return Manager(node).To(
        node->Id(), [rt] { return Vec4(rt->AnchoredPosition(), 0, 0); },
        [rt](Vec4 v) { rt->SetAnchoredPosition(Vec2(v)); }, Vec4(to, 0, 0), seconds);
}

// Only x is animated, in the first float of the Vec4, so this can run beside
// TweenAnchoredPositionY on the same node.
Tween TweenAnchoredPositionX(Node* node, float to, float seconds) {
    if (!node) return {};
    RectTransform* rt = RequireRect(node, "TweenAnchoredPositionX");
    if (!rt) return {};
    return Manager(node).To(
        node->Id(), [rt] { return Vec4(rt->AnchoredPosition().x, 0, 0, 0); },
        [rt](Vec4 v) {
            // The current y is read again at every step; a y stored at the start would undo
            // whatever else moves the node vertically meanwhile.
            rt->SetAnchoredPosition({v.x, rt->AnchoredPosition().y});
        },
        Vec4(to, 0, 0, 0), seconds);
}

Tween TweenAnchoredPositionY(Node* node, float to, float seconds) {
    if (!node) return {};
    RectTransform* rt = RequireRect(node, "TweenAnchoredPositionY");
    if (!rt) return {};
    return Manager(node).To(
        node->Id(), [rt] { return Vec4(rt->AnchoredPosition().y, 0, 0, 0); },
        [rt](Vec4 v) {
            // Here v.x carries the y value, since a single animated float always travels in the
            // first component.
            rt->SetAnchoredPosition({rt->AnchoredPosition().x, v.x});
        },
        Vec4(to, 0, 0, 0), seconds);
}

Tween TweenScale(Node* node, Vec3 to, float seconds) {
    if (!node) return {};
    return Manager(node).To(node->Id(), LocalGetter(node, Channel::Scale), LocalSetter(node, Channel::Scale),
                            Vec4(to, 0), seconds);
}

// The angles go in as plain numbers and nothing here picks the shorter way round. From 350
// degrees, a target of 10 is a change of -340, while 370 is a change of 20.
Tween TweenRotation(Node* node, Vec3 eulerTo, float seconds) {
    if (!node) return {};
    return Manager(node).To(node->Id(), LocalGetter(node, Channel::Rotation),
                            LocalSetter(node, Channel::Rotation), Vec4(eulerTo, 0), seconds);
}

// --- colour and material ---------------------------------------------------

Tween TweenAlpha(Image* image, float to, float seconds) {
    return AlphaTo(image, to, seconds);
}
Tween TweenAlpha(Text* text, float to, float seconds) {
    return AlphaTo(text, to, seconds);
}
Tween TweenAlpha(SpriteRenderer* renderer, float to, float seconds) {
    return AlphaTo(renderer, to, seconds);
}
Tween TweenColor(Image* image, Color to, float seconds) {
    return ColorTo(image, to, seconds);
}
Tween TweenColor(Text* text, Color to, float seconds) {
    return ColorTo(text, to, seconds);
}
Tween TweenColor(SpriteRenderer* renderer, Color to, float seconds) {
    return ColorTo(renderer, to, seconds);
}

Tween TweenMaterialFloat(SpriteRenderer* renderer, const std::string& name, float to, float seconds) {
    if (!renderer) return {};
    Node* node = &renderer->GetNode();
    // Both lambdas keep their own copy of the name, so the caller's string may go away while the
    // tween runs.
    return Manager(node).To(
        node->Id(), [renderer, name] { return Vec4(renderer->GetMaterialFloat(name, 0), 0, 0, 0); },
        [renderer, name](Vec4 v) { renderer->SetMaterialFloat(name, v.x); }, Vec4(to, 0, 0, 0), seconds);
}

// --- plain values ------------------------------------------------------------

Tween TweenValue(Node* owner, float from, float to, float seconds, std::function<void(float)> setter) {
    if (!owner) return {};
    return Manager(owner).Value(owner->Id(), from, to, seconds, std::move(setter));
}

// --- punch and shake -----------------------------------------------------------

Tween PunchScale(Node* node, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, Channel::Scale, punch, seconds, vibrato, elasticity);
}
Tween PunchRotation(Node* node, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, Channel::Rotation, punch, seconds, vibrato, elasticity);
}
Tween PunchPosition(Node* node, Vec3 punch, float seconds, int vibrato, float elasticity) {
    return Punch(node, Channel::Position, punch, seconds, vibrato, elasticity);
}
Tween ShakePosition(Node* node, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(node, Channel::Position, seconds, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Node* node, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(node, Channel::Rotation, seconds, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Node* node, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(node, Channel::Scale, seconds, strength, vibrato, randomness, fadeOut);
}

// --- paths and typing ---------------------------------------------------------

Tween TweenPath(Node* node, std::vector<Vec3> points, float seconds, int samplesPerSegment) {
    if (!node) return {};
    // The getter supplies the starting point of the curve, so the points list needs only the
    // places to go to.
    return Manager(node).Path(
        node->Id(), [node] { return Vec4(node->Position(), 0); },
        [node](Vec4 v) { node->SetPosition(Vec3(v)); }, std::move(points), seconds, samplesPerSegment);
}

Tween TweenText(Text* text, float charsPerSecond) {
    if (!text) return {};
    Node* node = &text->GetNode();
    // Length and duration are fixed here: 30 characters at 20 per second take 1.5 seconds. Text
    // changed later keeps the old count. A rate of zero or less gives a duration of 0 instead of a
    // division by zero.
    const int length = text->VisibleLength();
    const float seconds = charsPerSecond > 0 ? float(length) / charsPerSecond : 0.0f;
    // Hidden at once, so nothing shows during a delay.
    text->visibleCharacters = 0;
    // Counts up from a constant 0, whatever was visible before. Linear easing keeps the typing
    // rate even: halfway through 30 characters 15 are shown, where the default OutQuad would
    // already show 22.
    return Manager(node)
        .To(
            node->Id(), [] { return Vec4(0); },
            [text, length](Vec4 v) {
                // The small addition keeps float rounding from holding a character back: 2.99995
                // counts as 3, not 2.
                int shown = int(std::floor(v.x + 1e-4f));
                // The last step stores -1 in place of the count, so no limit taken from the old
                // length stays behind. An empty text gets -1 on its first step.
                text->visibleCharacters = shown >= length ? -1 : shown;
            },
            Vec4(float(length), 0, 0, 0), seconds)
        .SetEase(Ease::Linear);
}

// Ends the tweens this node owns, whichever shortcut made them, and leaves each value where it
// stood; typing stopped halfway keeps its partial count. A null node is ignored.
void KillTweens(Node* node) {
    if (node) Manager(node).Kill(node->Id());
}

}  // namespace platform
