#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/ui/TextLayout.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for TTF_Font

namespace platform {

class Log;

// Font files of the four faces. A .ttc holds several faces; the layout picks
// the face index whose glyph shapes suit the text (Korean, Japanese).
struct TtfFontFiles {
    std::string regular;
    std::string bold;
    std::string serif;      // serif text that is not bold
    std::string serifBold;  // titles
    // Noto Sans / Serif CJK as Debian's fonts-noto-cjk installs them.
    static TtfFontFiles Defaults();
    // All four faces from one file (a setting naming a single font).
    static TtfFontFiles Single(const std::string& path);
};

// Text layout and rasterising with SDL_ttf. Lines break as LineBreak allows
// (between words, and between Japanese and Chinese characters with their
// marks kept on the right line); a word longer than the line is cut by
// characters, and a paragraph does not end on a lone short word or ideograph
// when a break earlier keeps its line count. Works without a window (TTF_Init only).
// Rasterised pixels carry the text's colours; the alpha of the style colour is
// left to the vertices.
class TtfTextLayout : public TextLayout {
public:
    explicit TtfTextLayout(TtfFontFiles files = TtfFontFiles::Defaults(), Log* log = nullptr);
    ~TtfTextLayout() override;
    TtfTextLayout(const TtfTextLayout&) = delete;
    TtfTextLayout& operator=(const TtfTextLayout&) = delete;

    TextMeasure Measure(std::string_view richText, const TextStyle& style) override;
    TextBitmap Rasterise(std::string_view richText, const TextStyle& style, float boxWidth,
                         int visibleCharacters, float scale) override;

    // Each line's text as Measure lays it out, spaces at the ends dropped.
    std::vector<std::string> Lines(std::string_view richText, const TextStyle& style);
    // Pixels per canvas unit used by Measure, so measured and drawn texts wrap
    // alike (the device sets its output width / 640).
    void SetMeasureScale(float pixelsPerUnit);
    // The game's language code (en kr jp fr es ru de): chooses the face for Han
    // characters in texts without Hangul or Kana.
    void SetLanguage(std::string_view code);
    // False when the regular font file could not be opened (texts then measure
    // empty and a message was logged once).
    bool IsUsable();
    // Number of font objects held (one per face, pixel size and style).
    std::size_t CachedFontCount() const { return fonts_.size(); }

private:
    struct Piece;
    struct Line;
    struct Layout;
    enum class Face { Regular, Bold, Serif, SerifBold };
    using FontKey = std::tuple<int, int, int, bool>;  // face, ttc index, pixel size, italic
    struct CachedFont {
        _TTF_Font* font = nullptr;
        std::list<FontKey>::iterator lru;
    };

    Layout LayOut(std::string_view richText, const TextStyle& style, float scale);
    // The layout for a rasterisation, kept for the next few: a text that types
    // out is drawn again every frame with one more character shown.
    std::shared_ptr<const Layout> LayoutFor(std::string_view richText, const TextStyle& style, float scale);
    _TTF_Font* GetFont(Face face, int index, int pixelSize, bool isItalic);
    int FaceIndexFor(std::string_view text) const;
    const std::string& FileFor(Face face) const;

    TtfFontFiles files_;
    Log* log_;
    std::map<FontKey, CachedFont> fonts_;
    // Layouts ask for the same measures every frame; cleared when it grows or the scale changes.
    std::map<std::string, TextMeasure, std::less<>> measureCache_;
    std::list<FontKey> lru_;
    // Recent rasterisations' layouts, newest first; they point at fonts, so
    // closing any font drops them all.
    std::list<std::pair<std::string, std::shared_ptr<const Layout>>> layoutCache_;
    std::vector<std::string> failedFiles_;
    float measureScale_ = 1;
    int hanFaceIndex_ = 0;
    bool isTtfInit_ = false;
};

}  // namespace platform
