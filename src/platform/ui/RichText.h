#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

// The rich-text subset of UI texts: <b> </b>, <i> </i>, <color=#rrggbb> (or
// #rrggbbaa) </color>, <size=n> </size>. Tags nest. Anything else that looks
// like a tag (an unknown name, a bad value, a closing tag with nothing open,
// a '<' without '>') is plain text. Lengths count UTF-8 code points outside
// the tags, line breaks included; a byte that is not valid UTF-8 counts as one.
namespace platform::RichText {

// A stretch of text with one style.
struct Run {
    std::string text;
    bool isBold = false;
    bool isItalic = false;
    std::optional<Color> color;  // none: the label's colour
    std::optional<float> size;   // none: the label's size
};

// The runs of a text in order; adjacent runs differ in style. Empty runs are left out.
std::vector<Run> Parse(std::string_view richText);
// Number of visible code points.
int VisibleLength(std::string_view richText);
// The text without its tags.
std::string StripTags(std::string_view richText);
// The first visibleCount visible code points with the tags that apply to
// them; tags still open at the cut are closed, so the result stays balanced.
// A negative count, or one at or past the visible length, gives the text unchanged.
std::string Substring(std::string_view richText, int visibleCount);

// One code point from UTF-8 at pos (advances pos); U+FFFD for a bad byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, char32_t codePoint);
// Han, Kana, Hangul and full-width forms (the wide characters; where lines break is LineBreak's).
bool IsCjk(char32_t codePoint);

}  // namespace platform::RichText
