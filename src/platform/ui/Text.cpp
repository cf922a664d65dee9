/*
 * Copies the label's fields into a TextStyle and has the engine's current TextLayout measure the
 * text with it. Nothing is cached here, so asking for both preferred sizes measures twice.
 */
#include "platform/ui/Text.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiSystem.h"

namespace platform {

TextStyle Text::Style() const {
    TextStyle style;
    style.fontSize = fontSize;
    style.isBold = isBold;
    style.isSerif = isSerif;
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    style.color = color;
    // Otherwise wrapWidth stays 0, which means no wrapping; a node without a RectTransform ends up
    // there too.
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
