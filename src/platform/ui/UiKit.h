#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace platform {
class Button;
class Image;
class Node;
class RectTransform;
class Sprite;
}  // namespace platform

// The building blocks every scene builder uses for its UI: placed nodes,
// pictures, labels and buttons. All figures are canvas units (the 640-wide UI
// space, y up); the kit knows nothing of any game.
namespace platform::ui {

// Where a node hangs in its parent's rect; see RectTransform for the meaning
// of each field. The default is a zero-size node at the parent's centre.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};  // the pivot's offset from the anchor
    Vec2 size{0, 0};      // the size delta: the size itself where the anchors meet
};

// A `size` rect whose centre sits `position` from the parent's centre.
Place Centre(Vec2 position, Vec2 size);
// Covers the parent's rect, `inset` in from each side (negative: out).
Place Stretch(Vec2 inset = {0, 0});
// Hangs at one point of the parent (`anchor`, 0..1 of its rect) by its own
// `pivot`, `position` from that point.
Place Pinned(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size);
// A strip along the parent's whole top (bottom) edge, `height` tall, its
// top (bottom) edge `offset` from the parent's.
Place TopStrip(float height, float offset = 0);
Place BottomStrip(float height, float offset = 0);

// Makes a node with a RectTransform under `parent` (which must be a UI node or
// the canvas), placed and sized at once.
RectTransform* AddNode(Node* parent, std::string name, const Place& place);

// How an Image is drawn.
struct ImageStyle {
    Color color = Color::White();
    // Hit by UI raycasts (buttons, touch barriers); decoration lets touches through.
    bool isRaycastTarget = false;
    // Fits the sprite inside the rect keeping its proportions; false stretches
    // it over the rect. Ignored without a sprite (a flat colour fills the rect).
    bool preserveAspect = true;
};

// Puts an image on an existing UI node: the sprite, or a flat colour when
// `sprite` is null.
Image* AddImage(Node* node, std::shared_ptr<Sprite> sprite, const ImageStyle& style = {});
// A new node with an image: an icon, a panel, a backdrop, a dimmer.
Image* AddPanel(Node* parent, std::string name, const Place& place, std::shared_ptr<Sprite> sprite,
                const ImageStyle& style = {});

// How a label is drawn.
struct LabelStyle {
    float fontSize = 24;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool isBold = false;
    bool isSerif = false;
    float lineSpacing = 1;
};

// A new node with a label (rich text tags allowed), the text laid out inside
// the node's rect.
Text* AddLabel(Node* parent, std::string name, const Place& place, std::string text,
               const LabelStyle& style = {});

// Makes a label's font smaller, in half steps down to `minSize`, until its
// text fits the rect (measured with the engine's text layout).
void ShrinkToFit(Text* text, float minSize);

// The press feedback of a button: a punch of its scale. The defaults are the
// game's buttons; `seconds` 0 turns the punch off.
struct Punch {
    Vec3 strength{0.15f, 0.15f, 0};
    float seconds = 0.5f;
    int vibrato = 1;
    float elasticity = 1;
};
// A button that does not move when pressed.
inline Punch NoPunch() {
    return {.strength = {0, 0, 0}, .seconds = 0};
}

// Makes `node` a button: on a click it first punches (from scale 1, ending
// any tween already on the node) and then calls `onClick` (which may be
// empty). The node needs a raycast-target graphic of its own or in its
// subtree to be hit.
Button* AddButton(Node* node, std::function<void()> onClick, const Punch& punch = {});

}  // namespace platform::ui
