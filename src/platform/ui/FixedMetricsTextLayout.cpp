/*
 * Turns rich text into lines of glyphs with fixed advances, then measures, lists or draws those
 * lines. LayOut does the work for all three public methods: it flattens the parsed runs into one
 * glyph list and fills lines greedily, going back to the latest break point when a glyph doesn't
 * fit. Measure, Lines and Rasterise each call it afresh, so they agree on the wrapping for the
 * same text, style and metrics. Nothing is kept between calls except the public metric fields.
 */
#include "platform/ui/FixedMetricsTextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LineBreak.h"
#include "platform/ui/RichText.h"

namespace platform {

namespace {
// Slack for rounding in the summed advances, so a word that exactly fills the wrap width stays on
// its line.
constexpr float kEpsilon = 1e-3f;

// Only these two hang at a line end. The full-width space U+3000 is not among them and counts as
// an ordinary glyph with a width.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Width of a line without the spaces it ends with (they hang past the edge).
float VisibleWidth(const std::vector<float>& widths, const std::vector<char32_t>& cps) {
    // Both vectors must run in parallel, one entry per glyph. A line of nothing but spaces
    // measures 0.
    std::size_t end = cps.size();
    while (end > 0 && IsSpace(cps[end - 1])) --end;
    float w = 0;
    for (std::size_t i = 0; i < end; ++i) w += widths[i];
    return w;
}
}  // namespace

// Empty text gives no lines, while "a\n" gives two, the second without glyphs.
std::vector<FixedMetricsTextLayout::Line> FixedMetricsTextLayout::LayOut(std::string_view richText,
                                                                         const TextStyle& style) {
    std::vector<Glyph> glyphs;
    for (const RichText::Run& run : RichText::Parse(richText)) {
        float size = run.size.value_or(style.fontSize);
        Color color = run.color.value_or(style.color);
        std::size_t pos = 0;
        while (pos < run.text.size()) {
            char32_t cp = RichText::DecodeUtf8(run.text, pos);
            // At size 20 with the default metrics a Latin letter takes 10 units and a CJK one 20.
            // A newline takes none, so it can't push a line over the edge.
            float w = cp == '\n' ? 0 : (RichText::IsCjk(cp) ? wideAdvance : advance) * size;
            glyphs.push_back({cp, size, w, color, false});
        }
    }

    std::vector<Line> lines;
    Line line;
    std::size_t lastBreak = 0;  // glyphs before this index may end a line; 0: none
    float width = 0;
    // Measures the line and moves it into the result. The caller has to assign the line anew
    // before adding to it again.
    auto finish = [&](Line& l) {
        std::vector<float> widths;
        std::vector<char32_t> cps;
        float maxSize = 0;
        for (const Glyph& g : l.glyphs) {
            widths.push_back(g.width);
            cps.push_back(g.codePoint);
            maxSize = std::max(maxSize, g.size);
        }
        // Happens for the glyphless line after a final newline. A blank line in mid-text still
        // holds its newline glyph and takes that glyph's size.
        if (maxSize <= 0) maxSize = style.fontSize;
        l.width = VisibleWidth(widths, cps);
        l.height = maxSize * lineHeight * style.lineSpacing;
        lines.push_back(std::move(l));
    };
    auto recount = [&] {
        width = 0;
        for (const Glyph& g : line.glyphs) width += g.width;
    };
    bool endedWithBreak = false;
    bool isAtWrapStart = false;  // spaces here are swallowed by the line break
    for (Glyph g : glyphs) {
        endedWithBreak = false;
        if (g.codePoint == '\n') {
            line.glyphs.push_back(g);  // kept so visible counts line up; it has no width
            finish(line);
            line = {};
            lastBreak = 0;
            width = 0;
            endedWithBreak = true;
            isAtWrapStart = false;
            continue;
        }
        // Marks a break just before g, which is not on the line yet. After a space nothing is
        // needed here, as the space set the break when it was added.
        if (!line.glyphs.empty() && !IsSpace(line.glyphs.back().codePoint) &&
            LineBreak::CanBreakBetween(line.glyphs.back().codePoint, g.codePoint))
            lastBreak = line.glyphs.size();
        // Spaces never start a wrap, they hang. A glyph wider than the whole wrap width still goes
        // on an empty line, so no empty lines pile up before it. A wrapWidth of 0 or less turns
        // wrapping off.
        if (style.wrapWidth > 0 && !IsSpace(g.codePoint) && !line.glyphs.empty() &&
            width + g.width > style.wrapWidth + kEpsilon) {
            Line rest;
            // With 10-unit letters and wrapWidth 50, "aaa bbb" overflows at the second b (50 +
            // 10). lastBreak is 4, so "aaa " stays, measuring 30 without its space, and the first
            // b moves down. With no break point the full line stays as it is and g alone opens the
            // next, which splits a long word by character.
            if (lastBreak > 0) {
                rest.glyphs.assign(line.glyphs.begin() + std::ptrdiff_t(lastBreak), line.glyphs.end());
                line.glyphs.resize(lastBreak);
            }
            isAtWrapStart = true;
            for (Glyph& r : rest.glyphs) {
                if (!IsSpace(r.codePoint)) {
                    isAtWrapStart = false;
                    break;
                }
                r.isCollapsed = true;
                r.width = 0;
            }
            finish(line);
            line = std::move(rest);
            // The moved glyphs hold no further break point, because lastBreak was the latest one,
            // and its index belonged to the old line.
            lastBreak = 0;
            recount();
        }
        if (IsSpace(g.codePoint) && isAtWrapStart) {
            g.isCollapsed = true;
            g.width = 0;
        } else {
            isAtWrapStart = false;
        }
        line.glyphs.push_back(g);
        width += g.width;
        if (IsSpace(g.codePoint) && !g.isCollapsed) lastBreak = line.glyphs.size();
    }
    if (!line.glyphs.empty() || endedWithBreak) finish(line);
    return lines;
}

// The width is that of the widest line, hanging spaces left out; the heights add up.
TextMeasure FixedMetricsTextLayout::Measure(std::string_view richText, const TextStyle& style) {
    TextMeasure m;
    for (const Line& l : LayOut(richText, style)) {
        m.width = std::max(m.width, l.width);
        m.height += l.height;
        ++m.lineCount;
    }
    return m;
}

std::vector<std::string> FixedMetricsTextLayout::Lines(std::string_view richText, const TextStyle& style) {
    std::vector<std::string> out;
    for (const Line& l : LayOut(richText, style)) {
        std::string s;
        for (const Glyph& g : l.glyphs)
            if (g.codePoint != '\n' && !g.isCollapsed) RichText::AppendUtf8(s, g.codePoint);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
        out.push_back(std::move(s));
    }
    return out;
}

// The bitmap is as wide as the box and as tall as all lines together, even when only some
// characters are shown, so its size stays put while text is typed out. Only the horizontal part of
// the alignment matters here.
TextBitmap FixedMetricsTextLayout::Rasterise(std::string_view richText, const TextStyle& style,
                                             float boxWidth, int visibleCharacters, float scale) {
    auto lines = LayOut(richText, style);
    float height = 0;
    for (const Line& l : lines) height += l.height;
    TextBitmap bitmap;
    bitmap.width = std::max(0, int(std::ceil(boxWidth * scale)));
    bitmap.height = std::max(0, int(std::ceil(height * scale)));
    // All zero means transparent, which is what stays wherever no glyph box is drawn.
    bitmap.rgba.assign(std::size_t(bitmap.width) * std::size_t(bitmap.height) * 4, 0);

    bool isRight = style.alignment == TextAlignment::UpperRight ||
                   style.alignment == TextAlignment::MiddleRight ||
                   style.alignment == TextAlignment::LowerRight;
    bool isCentre = style.alignment == TextAlignment::UpperCenter ||
                    style.alignment == TextAlignment::MiddleCenter ||
                    style.alignment == TextAlignment::LowerCenter;
    int shown = 0;
    float top = 0;
    for (const Line& l : lines) {
        // For a 30-unit line in a box of 100, x starts at 70 when right-aligned and at 35 when
        // centred. A line wider than the box starts below 0, and the pixel loops clip it.
        float x = isRight ? boxWidth - l.width : isCentre ? (boxWidth - l.width) * 0.5f : 0;
        for (const Glyph& g : l.glyphs) {
            // Spaces and newlines count towards the limit although they draw nothing. A negative
            // limit shows everything.
            if (visibleCharacters >= 0 && shown >= visibleCharacters) return bitmap;
            ++shown;
            if (g.codePoint != '\n' && !IsSpace(g.codePoint)) {
                // One box per glyph, a little inset so neighbours stay apart.
                int x0 = int(std::floor((x + g.width * 0.1f) * scale));
                int x1 = int(std::ceil((x + g.width * 0.9f) * scale));
                int y0 = int(std::floor((top + l.height * 0.15f) * scale));
                int y1 = int(std::ceil((top + l.height * 0.85f) * scale));
                for (int py = std::max(0, y0); py < std::min(bitmap.height, y1); ++py)
                    for (int px = std::max(0, x0); px < std::min(bitmap.width, x1); ++px) {
                        auto* p =
                            &bitmap.rgba[(std::size_t(py) * std::size_t(bitmap.width) + std::size_t(px)) * 4];
                        // Clamped first, since a channel outside 0..1 would not fit into a byte.
                        p[0] = std::uint8_t(std::lround(std::clamp(g.color.r, 0.f, 1.f) * 255));
                        p[1] = std::uint8_t(std::lround(std::clamp(g.color.g, 0.f, 1.f) * 255));
                        p[2] = std::uint8_t(std::lround(std::clamp(g.color.b, 0.f, 1.f) * 255));
                        p[3] = std::uint8_t(std::lround(std::clamp(g.color.a, 0.f, 1.f) * 255));
                    }
            }
            x += g.width;
        }
        top += l.height;
    }
    return bitmap;
}

}  // namespace platform
