#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace platform {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How a text is set. Sizes are canvas units (the 640-wide UI space).
struct TextStyle {
    float fontSize = 24;
    bool isBold = false;
    bool isSerif = false;  // titles use the serif face
    TextAlignment alignment = TextAlignment::UpperLeft;
    float wrapWidth = 0;    // 0: no wrapping
    float lineSpacing = 1;  // multiple of the font's line height
    Color color = Color::White();
    bool operator==(const TextStyle&) const = default;
};

struct TextMeasure {
    float width = 0;   // widest line, canvas units
    float height = 0;  // all lines, canvas units
    int lineCount = 0;
};

// Straight RGBA8, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Lays out rich text (<b>, <i>, <color=#rrggbb>, <size=n>) with word wrap
// (LineBreak: between words, per character for Japanese and Chinese). The SDL backend measures
// with the real font; tests may use FixedMetricsTextLayout.
class TextLayout {
public:
    virtual ~TextLayout() = default;
    // Size after layout, in canvas units. Works without a window.
    virtual TextMeasure Measure(std::string_view richText, const TextStyle& style) = 0;
    // Rasterises at `scale` output pixels per canvas unit, showing only the first
    // visibleCharacters visible characters (negative: all). The bitmap is the
    // text's own box: width = boxWidth * scale (alignment applied inside it).
    virtual TextBitmap Rasterise(std::string_view richText, const TextStyle& style, float boxWidth,
                                 int visibleCharacters, float scale) = 0;
};

}  // namespace platform
