/*
 * Decides from two neighbouring characters whether a line may break between them. CanBreakBetween
 * first asks two sorted tables for characters barred from starting or ending a line, then needs an
 * ideographic character on at least one side. There is no state, and breaks at spaces are left to
 * the caller.
 */
#include "platform/ui/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace platform::LineBreak {

namespace {

// Sorted, for binary search.
constexpr char32_t kNoLineStart[] = {
    U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',      U'}',
    U'\u00BB', U'\u2019', U'\u201D', U'\u2025', U'\u2026', U'\u3001', U'\u3002', U'\u3005', U'\u3009',
    U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\u3019', U'\u301C', U'\u301F',
    U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083', U'\u3085', U'\u3087',
    U'\u308E', U'\u3095', U'\u3096', U'\u309B', U'\u309C', U'\u309D', U'\u309E', U'\u30A1', U'\u30A3',
    U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5',
    U'\u30F6', U'\u30FB', U'\u30FC', U'\u30FD', U'\u30FE', U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E',
    U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D', U'\uFF60', U'\uFF61', U'\uFF63', U'\uFF64',
};
// Must stay in ascending code point order too, or the search misses entries.
constexpr char32_t kNoLineEnd[] = {
    U'(',      U'[',      U'{',      U'\u00AB', U'\u2018', U'\u201C', U'\u3008',
    U'\u300A', U'\u300C', U'\u300E', U'\u3010', U'\u3014', U'\u3016', U'\u3018',
    U'\u301D', U'\uFF08', U'\uFF3B', U'\uFF5B', U'\uFF5F', U'\uFF62',
};

// Takes the array by reference so that its length comes from the type; a new table entry needs no
// count changed.
template <std::size_t N>
bool Contains(const char32_t (&set)[N], char32_t c) {
    return std::binary_search(std::begin(set), std::end(set), c);
}

}  // namespace

// Hangul syllables, from U+AC00 on, fall between the ranges and give false. The full-width space
// U+3000 and full-width Latin letters give true.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) ||  // CJK radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, Hiragana, Katakana
           (c >= 0x3100 && c <= 0x312F) ||  // Bopomofo
           (c >= 0x31F0 && c <= 0x31FF) ||  // Katakana extensions
           (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed CJK, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half-width and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool IsNoLineStart(char32_t c) {
    return Contains(kNoLineStart, c);
}

bool IsNoLineEnd(char32_t c) {
    return Contains(kNoLineEnd, c);
}

// The bans come first and win over the ideographic rule: 日 before 。 gives false, so a caller has
// to break earlier and take 日 down with the stop. One ideographic side is enough, so "a日" may
// break while "ab" may not.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsNoLineStart(after) || IsNoLineEnd(before)) return false;
    // Hangul is not in here: Korean keeps its words whole, like Latin.
    return IsIdeographic(before) || IsIdeographic(after);
}

}  // namespace platform::LineBreak
