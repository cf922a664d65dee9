#pragma once

// Where a line of text may break, shared by every text layout so that what is
// measured and what is drawn wrap alike. Latin, Cyrillic and Korean break at
// spaces between words; Japanese and Chinese may break between any two
// characters, except before closing marks and small kana (a line never starts
// with 。、」 or ー) and after opening brackets (a line never ends with 「).
namespace platform::LineBreak {

// Han, kana and the full-width forms: a break may come before or after them.
bool IsIdeographic(char32_t c);
// Closing marks, stops and small kana that must not start a line.
bool IsNoLineStart(char32_t c);
// Opening brackets and quotes that must not end a line.
bool IsNoLineEnd(char32_t c);
// Whether a line may break between two characters that touch (no space
// between them). A space always allows a break after it.
bool CanBreakBetween(char32_t before, char32_t after);

}  // namespace platform::LineBreak
