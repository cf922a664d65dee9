#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace platform {

// A text layout with simple fixed metrics, for logic tests and runs without a
// device: every code point advances advance * size (wideAdvance for CJK and
// full-width ones), a line is lineHeight * size * lineSpacing high (the
// largest size on it). Lines wrap at spaces; a word wider than the line
// breaks by character; CJK text breaks between any two characters; '\n'
// starts a new line. Rasterising fills a box per visible glyph.
class FixedMetricsTextLayout : public TextLayout {
public:
    float advance = 0.5f;
    float wideAdvance = 1.0f;
    float lineHeight = 1.2f;

    TextMeasure Measure(std::string_view richText, const TextStyle& style) override;
    TextBitmap Rasterise(std::string_view richText, const TextStyle& style, float boxWidth,
                         int visibleCharacters, float scale) override;

    // The lines after wrapping, tags and line-end spaces removed (for tests and debugging).
    std::vector<std::string> Lines(std::string_view richText, const TextStyle& style);

private:
    struct Glyph {
        char32_t codePoint;
        float size;
        float width;
        Color color;
        bool isCollapsed = false;  // a space swallowed by a line break
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0;
        float height = 0;
    };
    std::vector<Line> LayOut(std::string_view richText, const TextStyle& style);
};

}  // namespace platform
