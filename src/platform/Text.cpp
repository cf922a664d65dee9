/*
 * Answers size questions about a text by handing its fields, gathered by Style, to the engine's
 * text layout. Nothing is kept here between calls, so a changed text or style shows in the next
 * measurement.
 */
#include "platform/Text.h"

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/UiSystem.h"

namespace platform {

TextStyle Text::Style() const {
    TextStyle style;
    style.fontSize = fontSize;
    style.isBold = isBold;
    style.isSerif = isSerif;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    style.color = color;
    // Without wrap or a RectTransform, wrapWidth keeps TextStyle's default.
    if (wrap)
        if (RectTransform* rt = GetNode().GetRectTransform()) style.wrapWidth = rt->Size().x;
    return style;
}

TextMeasure Text::Measure() const {
    return GetEngine().GetUi().GetTextLayout().Measure(text, Style());
}

float Text::PreferredHeight() const {
    return Measure().height;
}

float Text::PreferredWidth() const {
    return Measure().width;
}

int Text::VisibleLength() const {
    return RichText::VisibleLength(text);
}

}  // namespace platform
