/*
 * Helpers that build UI nodes in code. The Place functions describe anchors, pivot, position and
 * size; AddNode turns a Place into a child node, and AddPanel and AddLabel put an image or a text
 * on such a node. AddImage and AddButton instead add to a node that already exists, so a panel's
 * node can become a button.
 */
#include "platform/ui/UiKit.h"

#include "platform/core/Lifetime.h"
#include "platform/core/Node.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

Place Centre(Vec2 position, Vec2 size) {
    return {.position = position, .size = size};
}

Place Stretch(Vec2 inset) {
    // The size is a delta beyond the anchors, so the inset is taken off both sides: 10 in a parent
    // 640 wide leaves 620.
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = -2.0f * inset};
}

Place Pinned(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    return {.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .position = position, .size = size};
}

void ShrinkToFit(Text* text, float minSize) {
    RectTransform* rt = text ? text->GetNode().GetRectTransform() : nullptr;
    if (!rt) return;
    const Vec2 box = rt->Size();
    // Steps down by half a unit while the text overflows by more than 0.5, and never goes below
    // minSize: from 24 with a minimum of 20.2 it stops at 20.5 at the latest. Text may still
    // overflow there.
    while (text->fontSize - 0.5f >= minSize &&
           (text->PreferredHeight() > box.y + 0.5f || text->PreferredWidth() > box.x + 0.5f))
        text->fontSize -= 0.5f;
}

// y points up, so the offset is negated to move down from the parent's top edge. In a parent 960
// high, height 80 and offset 10 cover 870 to 950.
Place TopStrip(float height, float offset) {
    return {.anchorMin = {0, 1},
            .anchorMax = {1, 1},
            .pivot = {0.5f, 1},
            .position = {0, -offset},
            .size = {0, height}};
}

Place BottomStrip(float height, float offset) {
    return {.anchorMin = {0, 0},
            .anchorMax = {1, 0},
            .pivot = {0.5f, 0},
            .position = {0, offset},
            .size = {0, height}};
}

// parent must not be null. The setters lay out at once, so the position comes last, when anchors,
// pivot and size are final.
RectTransform* AddNode(Node* parent, std::string name, const Place& place) {
    auto* rt = RectTransform::Create(parent->GetEngine(), std::move(name), parent);
    rt->SetAnchors(place.anchorMin, place.anchorMax);
    rt->SetPivot(place.pivot);
    rt->SetSizeDelta(place.size);
    rt->SetAnchoredPosition(place.position);
    return rt;
}

Image* AddImage(Node* node, std::shared_ptr<Sprite> sprite, const ImageStyle& style) {
    auto* image = node->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = style.color;
    image->raycastTarget = style.isRaycastTarget;
    // Tests the member because the sprite parameter has been moved from and is empty by now.
    image->preserveAspect = style.preserveAspect && image->sprite != nullptr;
    return image;
}

Image* AddPanel(Node* parent, std::string name, const Place& place, std::shared_ptr<Sprite> sprite,
                const ImageStyle& style) {
    return AddImage(&AddNode(parent, std::move(name), place)->GetNode(), std::move(sprite), style);
}

// wrap, visibleCharacters and raycastTarget keep Text's defaults: the label wraps at its rect
// width, shows all characters and does not block touches.
Text* AddLabel(Node* parent, std::string name, const Place& place, std::string text,
               const LabelStyle& style) {
    auto* label = AddNode(parent, std::move(name), place)->GetNode().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->alignment = style.alignment;
    label->isBold = style.isBold;
    label->isSerif = style.isSerif;
    label->lineSpacing = style.lineSpacing;
    return label;
}

Button* AddButton(Node* node, std::function<void()> onClick, const Punch& punch) {
    auto* button = node->AddComponent<Button>();
    // The listener lives on the button; the handle still keeps a click that
    // destroys the button from punching a dead node.
    button->AddListener(Bind(*button, [punch, onClick = std::move(onClick)](Button& self) {
        if (punch.seconds > 0) {
            Node* n = &self.GetNode();
            // A click during an earlier punch would otherwise start from a half-changed scale. The
            // reset also means that a button with another resting scale returns to 1.
            KillTweens(n);
            n->SetLocalScale({1, 1, 1});
            PunchScale(n, punch.strength, punch.seconds, punch.vibrato, punch.elasticity);
        }
        // Runs after the punch, as the callback may destroy the button and self with it. The test
        // matters because calling an empty std::function throws.
        if (onClick) onClick();
    }));
    return button;
}

}  // namespace platform::ui
