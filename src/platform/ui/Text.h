#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// A UI text label set in the node's RectTransform rect: rich text (<b>, <i>,
// <color=#rrggbb>, <size=n>), word wrap at the rect width, a visible-character
// count for typing. Measuring goes through the engine's TextLayout
// (UiSystem::GetTextLayout): the device's, or fixed metrics without one.
class Text : public Component {
public:
    std::string text;
    float fontSize = 24;  // canvas units
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool isBold = false;
    bool isSerif = false;
    bool wrap = true;  // wrap at the rect width
    float lineSpacing = 1;
    int visibleCharacters = -1;  // -1: all
    // Labels do not block touches unless asked to.
    bool raycastTarget = false;

    // Height of the laid-out text at the current rect width, canvas units.
    float PreferredHeight() const;
    // Width of the widest line (wrapped at the rect width when wrap is on).
    float PreferredWidth() const;
    TextMeasure Measure() const;
    // Code points outside the rich-text tags.
    int VisibleLength() const;
    // The style to measure and draw with; wrapWidth is the rect width when wrap is on.
    TextStyle Style() const;
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace platform
