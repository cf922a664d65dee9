/*
 * Lays out rich text with SDL_ttf, then either reports its size and lines or draws it into an RGBA
 * bitmap. Text is parsed into styled runs, cut into atoms and filled into lines of positioned
 * pieces by LayOut, which Measure and Lines call directly and Rasterise reaches through the small
 * cache in LayoutFor. Fonts come from GetFont, which keeps them open in a least-recently-used
 * cache. Cached layouts hold bare pointers to these fonts, so the layouts must be dropped before a
 * font is closed. Measuring uses measureScale_ and divides back to units, while drawing takes its
 * own scale.
 */
#include "platform/sdl/TtfTextLayout.h"

#include "platform/core/Strings.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/assets/RegularFile.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"
#include "platform/ui/LineBreak.h"
#include "platform/ui/RichText.h"

namespace platform {

namespace {

// Every combination of face, face index, pixel size and slant is a font of its own, each with an
// open stream, so this also bounds the file descriptors held by the cache.
constexpr std::size_t kMaxCachedFonts = 64;
constexpr const char* kFontDir = "/usr/share/fonts/opentype/noto/";

bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// The ideographic space counts too. A no-break space does not, so LayOut treats it as a text
// character.
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Characters, not bytes, are the unit of firstVisible and visibleCharacters: "é1" is three bytes
// but counts as 2. The loop ends because DecodeUtf8 moves pos forward.
int CountCodePoints(std::string_view s) {
    int n = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        RichText::DecodeUtf8(s, pos);
        ++n;
    }
    return n;
}

// Cuts between characters, so a multi-byte sequence is not split. A count past the end returns the
// whole text, and zero or less returns an empty string.
std::string FirstCodePoints(std::string_view s, int count) {
    std::size_t pos = 0;
    for (int i = 0; i < count && pos < s.size(); ++i) RichText::DecodeUtf8(s, pos);
    return std::string(s.substr(0, pos));
}

// Judged by the extension alone, in lower case, so "A.TTC" counts. GetFont relies on it to use
// face 0 for a file that holds a single face.
bool IsCollection(const std::string& path) {
    std::string ext = ToLower(std::filesystem::path(path).extension().string());
    return ext == ".ttc" || ext == ".otc";
}

// One styled stretch of the text as the line breaker sees it.
struct Atom {
    // Index into Layout::runs, and so into the two font vectors beside it.
    int run = 0;
    std::string text;
    enum Kind { Text, Space, Newline } kind = Text;
    // False glues the atom to the one before it. This happens when the style changes inside a
    // word: "vani" plain and "shed" bold are two atoms that must wrap as one.
    bool canBreakBefore = true;
    // Position of the first character counted over the text of all runs, spaces and line breaks
    // included.
    int firstVisible = 0;
    float width = 0;
};

// Opens one face of a font file. The file is looked at first and opened
// without waiting (a named pipe in the settings would block the start) and
// close-on-exec (a browser the game starts must not inherit ~20 font
// descriptors); SDL's own opening does neither. `why` is set when the path is
// no font file to open at all; empty when SDL_ttf refused what it read.
TTF_Font* OpenFontFile(const std::string& path, int pixelSize, int index, std::string& why) {
    why.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = ErrorText(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is " + RegularFile::KindOf(path) + ", not a file";
        return nullptr;
    }
    // O_NOCTTY keeps a terminal device from becoming the process's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        why = ErrorText(errno);
        return nullptr;
    }
    // The path may have been replaced between the stat and the open, so the descriptor itself is
    // checked again.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a file";
        return nullptr;
    }
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        // errno is read before the close, which could overwrite it.
        why = ErrorText(errno);
        ::close(fd);
        return nullptr;
    }
    // SDL_TRUE hands the stream to rw, which closes it and its descriptor. Up to this point each
    // failure has to close what it opened itself.
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        // This closes fd as well. `why` stays empty, so GetFont reports the SDL error text
        // instead.
        std::fclose(stream);
        return nullptr;
    }
    // The font owns the stream from here, also when the open fails.
    return TTF_OpenFontIndexRW(rw, 1, pixelSize, index);
}

}  // namespace

TtfFontFiles TtfFontFiles::Defaults() {
    std::string dir = kFontDir;
    TtfFontFiles f{dir + "NotoSansCJK-Regular.ttc", dir + "NotoSansCJK-Bold.ttc",
                   dir + "NotoSerifCJK-Regular.ttc", dir + "NotoSerifCJK-Bold.ttc"};
    // Regular serif is optional: titles are bold, and other serif text may use the bold face.
    if (!std::filesystem::exists(f.serif)) f.serif = f.serifBold;
    return f;
}

// One file serves all four faces, and GetFont adds only a slant, so bold text is drawn with the
// same glyphs as regular text.
TtfFontFiles TtfFontFiles::Single(const std::string& path) {
    return {path, path, path, path};
}

// An atom, or one character of an overlong unit, placed on a line. A space stores its run as -1 -
// run, so a space of run 2 has -3: the sign marks it as a space and the same formula gives the run
// back. x and width are pixels from the line's start, before alignment.
struct TtfTextLayout::Piece {
    int run = 0;
    std::string text;
    float x = 0;
    float width = 0;
    int firstVisible = 0;
};

struct TtfTextLayout::Line {
    std::vector<Piece> pieces;
    float width = 0;
    // Distance to the next line before style.lineSpacing is applied; ascent is the depth of the
    // shared baseline below the line's top.
    float skip = 0;
    float ascent = 0;
};

// All sizes are pixels at the scale given to LayOut. The font vectors run parallel to runs and do
// not own their fonts, which belong to fonts_. Without a base font there are runs but no lines.
struct TtfTextLayout::Layout {
    std::vector<RichText::Run> runs;
    std::vector<TTF_Font*> runFonts;
    // Widths come from the upright face: a slanted face's size counts the
    // overhang of its last glyph, which would open a gap before the next run.
    std::vector<TTF_Font*> measureFonts;
    std::vector<Line> lines;
    float width = 0;
    float height = 0;
};

// SDL_ttf counts its starts, so isTtfInit_ makes the destructor quit only after a start that
// succeeded. After a failed start GetFont returns null and every layout comes out without lines.
TtfTextLayout::TtfTextLayout(TtfFontFiles files, Log* log) : files_(std::move(files)), log_(log) {
    if (TTF_Init() == 0)
        isTtfInit_ = true;
    else if (log_)
        log_->Error(std::string("text: SDL_ttf could not start: ") + TTF_GetError());
}

// Fonts must be closed while SDL_ttf is still running, hence TTF_Quit comes last.
TtfTextLayout::~TtfTextLayout() {
    layoutCache_.clear();
    for (auto& [key, cached] : fonts_) TTF_CloseFont(cached.font);
    fonts_.clear();
    if (isTtfInit_) TTF_Quit();
}

// Measure divides by this scale, so zero and negative values are ignored. Its cache keys leave the
// scale out and must be dropped here; the keys of layoutCache_ contain it, so those layouts stay
// valid.
void TtfTextLayout::SetMeasureScale(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0 || pixelsPerUnit == measureScale_) return;
    measureScale_ = pixelsPerUnit;
    measureCache_.clear();
}

// The language is in neither cache's key, so both are emptied. Open fonts can stay, because their
// key includes the face index.
void TtfTextLayout::SetLanguage(std::string_view code) {
    // Han shapes differ by region: Korean texts take the KR face, the rest the JP one.
    hanFaceIndex_ = (code == "kr" || code == "ko") ? 1 : 0;
    measureCache_.clear();
    layoutCache_.clear();
}

// Tries the regular face because the other faces fall back to it.
bool TtfTextLayout::IsUsable() {
    return GetFont(Face::Regular, 0, 16, false) != nullptr;
}

const std::string& TtfTextLayout::FileFor(Face face) const {
    switch (face) {
        case Face::Bold:
            return files_.bold;
        case Face::Serif:
            return files_.serif;
        case Face::SerifBold:
            return files_.serifBold;
        default:
            return files_.regular;
    }
}

// The script of the text outranks the language: any Hangul gives 1 at once, even after kana, and
// kana without Hangul gives 0. Text with neither follows SetLanguage. LayOut asks once for the
// whole text, so all its runs share one region's shapes.
int TtfTextLayout::FaceIndexFor(std::string_view text) const {
    bool hasKana = false;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = RichText::DecodeUtf8(text, pos);
        if (IsHangul(c)) return 1;
        if (IsKana(c)) hasKana = true;
    }
    return hasKana ? 0 : hanFaceIndex_;
}

// The returned font stays owned by the cache, and a later call may close it. A face that cannot be
// opened falls back to Regular, and Regular itself returns null, so the recursion goes one level
// deep.
_TTF_Font* TtfTextLayout::GetFont(Face face, int index, int pixelSize, bool isItalic) {
    if (!isTtfInit_) return nullptr;
    const std::string& file = FileFor(face);
    if (!IsCollection(file)) index = 0;
    FontKey key{int(face), index, pixelSize, isItalic};
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        // splice moves the list node without invalidating iterators, so the one stored beside the
        // font remains good.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.font;
    }
    // A file that failed is not tried again by this object, which also keeps its error to a single
    // log entry.
    if (std::find(failedFiles_.begin(), failedFiles_.end(), file) != failedFiles_.end()) {
        // A missing bold or serif file falls back to the regular face.
        return face == Face::Regular ? nullptr : GetFont(Face::Regular, index, pixelSize, isItalic);
    }
    std::string why;
    TTF_Font* font = OpenFontFile(file, pixelSize, index, why);
    // A collection may hold fewer faces than the index asks for, so face 0 gets a try. A non-empty
    // `why` means the path itself could not be opened, and a second attempt would not help.
    if (!font && index != 0 && why.empty()) font = OpenFontFile(file, pixelSize, 0, why);
    if (!font) {
        failedFiles_.push_back(file);
        if (log_)
            log_->Error("text: cannot open font '" + file + "' (" + (why.empty() ? TTF_GetError() : why) +
                        "); set the font path in the settings");
        return face == Face::Regular ? nullptr : GetFont(Face::Regular, index, pixelSize, isItalic);
    }
    if (isItalic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    // Evicts the least recently used font. Any cached layout might point to it, so all of them go
    // before it is closed.
    while (fonts_.size() >= kMaxCachedFonts) {
        auto victim = fonts_.find(lru_.back());
        layoutCache_.clear();
        TTF_CloseFont(victim->second.font);
        fonts_.erase(victim);
        lru_.pop_back();
    }
    lru_.push_front(key);
    // The font remembers its place in lru_, which lets a later hit move it to the front without a
    // search.
    fonts_[key] = {font, lru_.begin()};
    return font;
}

// Builds a full layout in steps: a font per run, atoms, greedy lines, a correction for short last
// lines, then line heights. It caches only fonts; LayoutFor and Measure keep the results.
TtfTextLayout::Layout TtfTextLayout::LayOut(std::string_view richText, const TextStyle& style, float scale) {
    Layout layout;
    layout.runs = RichText::Parse(richText);
    int faceIndex = FaceIndexFor(richText);
    auto fontFor = [&](bool isBold, bool isItalic, float size) {
        Face face =
            style.isSerif ? (isBold ? Face::SerifBold : Face::Serif) : (isBold ? Face::Bold : Face::Regular);
        // Sizes are rounded to whole pixels and kept at 1 or more: size 13 at scale 1.5 is 19.5
        // and becomes 20.
        int px = std::max(1, int(std::lround(size * scale)));
        return GetFont(face, faceIndex, px, isItalic);
    };
    TTF_Font* baseFont = fontFor(style.isBold, false, style.fontSize);
    if (!baseFont) return layout;
    for (const auto& run : layout.runs) {
        bool isBold = style.isBold || run.isBold;
        float size = run.size.value_or(style.fontSize);
        TTF_Font* f = fontFor(isBold, run.isItalic, size);
        // A run without a font of its own takes the base font, so the vectors stay parallel to
        // runs and hold no null.
        layout.runFonts.push_back(f ? f : baseFont);
        TTF_Font* upright = run.isItalic ? fontFor(isBold, false, size) : f;
        layout.measureFonts.push_back(upright ? upright : layout.runFonts.back());
    }

    // Split the runs into atoms: stretches of one run with no break inside
    // (a word, one ideograph with the marks glued to it), spaces, line breaks.
    std::vector<Atom> atoms;
    int visible = 0;
    char32_t lastCharacter = 0;  // the text character just before; 0 after a space or a line break
    for (int r = 0; r < int(layout.runs.size()); ++r) {
        std::string_view text = layout.runs[r].text;
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t start = pos;
            char32_t c = RichText::DecodeUtf8(text, pos);
            std::string_view bytes = text.substr(start, pos - start);
            if (c == U'\n') {
                atoms.push_back({r, std::string(bytes), Atom::Newline, true, visible, 0});
                lastCharacter = 0;
            } else if (IsSpace(c)) {
                // Spaces merge only within one run, since an atom is measured with a single font.
                if (!atoms.empty() && atoms.back().kind == Atom::Space && atoms.back().run == r)
                    atoms.back().text += bytes;
                else
                    atoms.push_back({r, std::string(bytes), Atom::Space, true, visible, 0});
                lastCharacter = 0;
            } else {
                // A break is allowed at the start and after any space or line break; between two
                // text characters LineBreak decides, even across runs.
                const bool canBreak = lastCharacter == 0 || LineBreak::CanBreakBetween(lastCharacter, c);
                Atom* prev = atoms.empty() ? nullptr : &atoms.back();
                // Glued text of the same run extends the atom. If the run changed, a new atom is
                // needed for its font, and canBreak = false keeps the two together.
                if (!canBreak && prev && prev->kind == Atom::Text && prev->run == r)
                    prev->text += bytes;
                else
                    atoms.push_back({r, std::string(bytes), Atom::Text, canBreak, visible, 0});
                lastCharacter = c;
            }
            ++visible;
        }
    }
    for (Atom& a : atoms) {
        if (a.kind == Atom::Newline) continue;
        int w = 0, h = 0;
        TTF_SizeUTF8(layout.measureFonts[a.run], a.text.c_str(), &w, &h);
        a.width = float(w);
    }

    // Zero turns wrapping off; explicit line breaks still work.
    const float wrap = style.wrapWidth > 0 ? style.wrapWidth * scale : 0;
    // What the breaker knows of a line besides its pieces.
    struct LineInfo {
        std::vector<std::size_t> unitStarts;  // atoms that begin a whole unit on the line
        float lastUnitWidth = 0;
        bool isWrapped = false;      // it follows a wrap, not a line break
        bool endsParagraph = false;  // a line break or the end follows it
    };
    // Greedy filling, with breaks forced before the atoms in `forced`.
    auto wrapLines = [&](const std::vector<std::size_t>& forced, std::vector<LineInfo>& infos) {
        std::vector<Line> lines;
        infos.clear();
        Line line;
        LineInfo info;
        bool isWrappedLine = false;
        auto finishLine = [&](bool endsParagraph) {
            // Dropping trailing spaces makes the width end at visible text, so centred and
            // right-aligned lines sit correctly. A line of spaces alone ends up empty with width
            // 0.
            while (!line.pieces.empty() && line.pieces.back().run < 0)
                line.pieces.pop_back();  // trailing spaces
            line.width = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
            info.isWrapped = isWrappedLine;
            info.endsParagraph = endsParagraph;
            lines.push_back(std::move(line));
            infos.push_back(std::move(info));
            // line and info were moved from, so they are reset before the next line is filled.
            line = Line{};
            info = LineInfo{};
        };
        // Neighbouring pieces of one run go out as one string (Rasterise), so they
        // are measured as one: a piece is as wide as what it adds to its group.
        // Measured one by one, each glyph's advance is rounded on its own, and a
        // line of Hangul or kana drifts several pixels short of its drawn width.
        struct Group {
            int run = -1;
            int nextVisible = -1;
            std::string text;
            float width = 0;
        };
        Group group;
        // What the atom adds to the line after `g`, and `g` with it.
        auto grow = [&](Group& g, const Atom& a, bool isLineEmpty) {
            float added = a.width;
            // The atom joins the group only if it has the same run and directly follows its last
            // character. If "AV" measures 20 and "AVA" 29, the second A adds 9, whatever it
            // measures alone. Since g is changed, trial measurements must work on a copy.
            if (!isLineEmpty && g.run == a.run && g.nextVisible == a.firstVisible) {
                int w = 0, h = 0;
                TTF_SizeUTF8(layout.measureFonts[a.run], (g.text + a.text).c_str(), &w, &h);
                added = float(w) - g.width;
                g.text += a.text;
                g.width = float(w);
            } else {
                g = Group{a.run, 0, a.text, a.width};
            }
            g.nextVisible = a.firstVisible + CountCodePoints(a.text);
            return added;
        };
        auto place = [&](const Atom& a) {
            Piece p;
            p.run = a.kind == Atom::Space ? -1 - a.run : a.run;
            p.text = a.text;
            p.x = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
            p.width = grow(group, a, line.pieces.empty());
            p.firstVisible = a.firstVisible;
            line.pieces.push_back(std::move(p));
        };
        for (std::size_t i = 0; i < atoms.size();) {
            const Atom& a = atoms[i];
            if (a.kind == Atom::Newline) {
                // This ends even an empty line, so two line breaks in a row leave a blank line
                // between them.
                finishLine(true);
                isWrappedLine = false;
                ++i;
                continue;
            }
            if (a.kind == Atom::Space) {
                // Spaces at the start of a wrapped line are dropped, while those at the start of
                // the text or after a line break stay as an indent.
                if (!(line.pieces.empty() && isWrappedLine)) place(a);
                ++i;
                continue;
            }
            // A unit is an atom with the atoms glued to it (no break allowed between).
            std::size_t end = i + 1;
            float unitWidth = a.width;
            while (end < atoms.size() && atoms[end].kind == Atom::Text && !atoms[end].canBreakBefore)
                unitWidth += atoms[end++].width;
            float lineEnd = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
            // Spaces do not count as content; otherwise a long word after an indent would wrap and
            // leave an apparently blank line.
            bool hasContent = std::any_of(line.pieces.begin(), line.pieces.end(),
                                          [](const Piece& p) { return p.run >= 0; });
            float unitAdds = 0;
            {
                // Measured on a copy, because the unit may still move to the next line.
                Group g = group;
                for (std::size_t k = i; k < end; ++k)
                    unitAdds += grow(g, atoms[k], line.pieces.empty() && k == i);
            }
            const bool isForced = std::find(forced.begin(), forced.end(), i) != forced.end();
            // With wrap 100, a line ending at 80 and a unit adding 25, 105 exceeds the limit and
            // the unit starts a new line. A line without content takes the unit regardless, so
            // filling always moves forward.
            if (hasContent && (isForced || (wrap > 0 && lineEnd + unitAdds > wrap))) {
                finishLine(false);
                isWrappedLine = true;
            }
            if (wrap > 0 && unitWidth > wrap) {
                // Longer than a whole line: cut by characters.
                for (std::size_t k = i; k < end; ++k) {
                    std::string_view text = atoms[k].text;
                    int visibleIndex = atoms[k].firstVisible;
                    for (std::size_t pos = 0; pos < text.size();) {
                        std::size_t start = pos;
                        const char32_t c = RichText::DecodeUtf8(text, pos);
                        Atom ch{atoms[k].run,   std::string(text.substr(start, pos - start)),
                                Atom::Text,     true,
                                visibleIndex++, 0};
                        int w = 0, h = 0;
                        TTF_SizeUTF8(layout.measureFonts[ch.run], ch.text.c_str(), &w, &h);
                        ch.width = float(w);
                        float x = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
                        // Tried on a copy before the character is placed. An empty line accepts
                        // its first character whatever its width, so a wrap narrower than one
                        // glyph still ends.
                        Group g = group;
                        // A closing mark stays on its line even past the edge.
                        if (!line.pieces.empty() && x + grow(g, ch, false) > wrap &&
                            !LineBreak::IsNoLineStart(c)) {
                            finishLine(false);
                            isWrappedLine = true;
                        }
                        place(ch);
                    }
                }
            } else {
                // Only units placed whole are recorded. A last line made purely of cut characters
                // has no unit start and is therefore left alone by the short-line step below.
                info.unitStarts.push_back(i);
                info.lastUnitWidth = unitWidth;
                for (std::size_t k = i; k < end; ++k) place(atoms[k]);
            }
            i = end;
        }
        // The last line is closed even when empty, so text ending in a line break gets an empty
        // final line.
        finishLine(true);
        return lines;
    };

    std::vector<LineInfo> infos;
    layout.lines = wrapLines({}, infos);
    if (wrap > 0) {
        // A paragraph's last line that holds one short unit (under 30 % of the
        // line: a single ideograph with its stop, "one.", "vanished.") takes the
        // last unit of the line above with it, when that keeps the paragraph's
        // line count.
        std::vector<std::size_t> forced;
        // With wrap 200, a wrapped last line holding only "one." at 40 pixels is under the limit
        // of 60, so a break is tried before the last unit of the line above.
        for (std::size_t n = 1; n < infos.size(); ++n) {
            const LineInfo& last = infos[n];
            const LineInfo& above = infos[n - 1];
            const bool isOrphan = last.endsParagraph && last.isWrapped && last.unitStarts.size() == 1 &&
                                  layout.lines[n].pieces.size() >= 1 && last.lastUnitWidth < wrap * 0.3f;
            // The line above needs two units, so that one remains after the other has moved.
            if (!isOrphan || above.unitStarts.size() < 2) continue;
            std::vector<std::size_t> tried = forced;
            tried.push_back(above.unitStarts.back());
            std::vector<LineInfo> triedInfos;
            std::vector<Line> triedLines = wrapLines(tried, triedInfos);
            // The moved unit may push the last line over the edge and add a line; that attempt is
            // discarded. An equal count also keeps n pointing at the same place in the new lines.
            if (triedLines.size() != layout.lines.size()) continue;
            // Accepted breaks accumulate, so refilling for a later paragraph keeps the earlier
            // ones. infos is replaced last because `last` and `above` refer into it.
            forced = std::move(tried);
            layout.lines = std::move(triedLines);
            infos = std::move(triedInfos);
        }
    }

    // Line heights: the tallest font on the line; the last line keeps its full height.
    for (Line& l : layout.lines) {
        // Starting from the base font gives blank lines a height and keeps lines of small text
        // from closing up.
        TTF_Font* tallest = baseFont;
        for (const Piece& p : l.pieces) {
            TTF_Font* f = layout.runFonts[p.run >= 0 ? p.run : -1 - p.run];
            if (TTF_FontLineSkip(f) > TTF_FontLineSkip(tallest)) tallest = f;
        }
        l.skip = float(TTF_FontLineSkip(tallest));
        // The largest ascent sets the baseline, on which Rasterise aligns the line's different
        // font sizes.
        for (const Piece& p : l.pieces)
            l.ascent =
                std::max(l.ascent, float(TTF_FontAscent(layout.runFonts[p.run >= 0 ? p.run : -1 - p.run])));
        if (l.pieces.empty()) l.ascent = float(TTF_FontAscent(baseFont));
        layout.width = std::max(layout.width, l.width);
    }
    // Three lines with skip 20 and spacing 1.5 give 30 + 30 + 20 = 80.
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
        layout.height +=
            i + 1 < layout.lines.size() ? layout.lines[i].skip * style.lineSpacing : layout.lines[i].skip;
    return layout;
}

// Returns a shared layout, so the caller's copy survives eviction from the cache. The visible
// character count is not in the key: text revealed letter by letter is laid out once and drawn
// many times.
std::shared_ptr<const TtfTextLayout::Layout> TtfTextLayout::LayoutFor(std::string_view richText,
                                                                      const TextStyle& style, float scale) {
    // Colour and alignment do not change the layout.
    std::string key = std::to_string(style.fontSize) + '|' + std::to_string(style.wrapWidth) + '|' +
                      std::to_string(style.lineSpacing) + '|' + std::to_string(scale) + '|' +
                      char('0' + style.isBold) + char('0' + style.isSerif) + '|' + std::string(richText);
    for (auto it = layoutCache_.begin(); it != layoutCache_.end(); ++it)
        if (it->first == key) {
            layoutCache_.splice(layoutCache_.begin(), layoutCache_, it);
            return it->second;
        }
    // Laying out comes before the insert because it can open fonts, and evicting one clears
    // layoutCache_.
    auto layout = std::make_shared<const Layout>(LayOut(richText, style, scale));
    layoutCache_.emplace_front(std::move(key), layout);
    constexpr std::size_t kKeptLayouts = 8;
    if (layoutCache_.size() > kKeptLayouts) layoutCache_.pop_back();
    return layout;
}

// Results are in units, not pixels. They hold no font pointers, so they outlive evicted fonts.
// Empty text measures as zero lines.
TextMeasure TtfTextLayout::Measure(std::string_view richText, const TextStyle& style) {
    if (richText.empty()) return {};
    // Colour and alignment do not change the size.
    std::string key = std::to_string(style.fontSize) + '|' + std::to_string(style.wrapWidth) + '|' +
                      std::to_string(style.lineSpacing) + '|' + char('0' + style.isBold) +
                      char('0' + style.isSerif) + '|' + std::string(richText);
    if (auto it = measureCache_.find(key); it != measureCache_.end()) return it->second;
    Layout layout = LayOut(richText, style, measureScale_);
    TextMeasure m{layout.width / measureScale_, layout.height / measureScale_, int(layout.lines.size())};
    // A plain bound: at 512 entries the whole cache is emptied and fills again as texts are
    // measured.
    if (measureCache_.size() >= 512) measureCache_.clear();
    measureCache_.emplace(std::move(key), m);
    return m;
}

// Returns the text of each line as wrapped at the measuring scale, without markup. Leading ASCII
// spaces are removed here; trailing spaces were already cut by LayOut. Nothing is cached.
std::vector<std::string> TtfTextLayout::Lines(std::string_view richText, const TextStyle& style) {
    std::vector<std::string> out;
    // Binding directly to the member keeps the temporary Layout alive for the whole loop; fetching
    // lines through an accessor that returns a reference would not.
    for (const Line& line : LayOut(richText, style, measureScale_).lines) {
        std::string text;
        for (const Piece& p : line.pieces) text += p.text;
        while (!text.empty() && text.front() == ' ') text.erase(text.begin());
        out.push_back(std::move(text));
    }
    return out;
}

// A negative visibleCharacters draws everything, zero returns an empty bitmap, and a positive
// count draws that many characters from the start. The bitmap has its full size either way, so
// partly shown text does not shift.
TextBitmap TtfTextLayout::Rasterise(std::string_view richText, const TextStyle& style, float boxWidth,
                                    int visibleCharacters, float scale) {
    TextBitmap bmp;
    if (richText.empty() || scale <= 0 || visibleCharacters == 0) return bmp;
    const std::shared_ptr<const Layout> kept = LayoutFor(richText, style, scale);
    const Layout& layout = *kept;
    if (layout.lines.empty()) return bmp;
    bmp.width = boxWidth > 0 ? int(std::ceil(boxWidth * scale)) : int(std::ceil(layout.width));
    bmp.height = int(std::ceil(layout.height));
    if (bmp.width <= 0 || bmp.height <= 0) return {};
    // Four bytes per pixel, top row first, starting fully transparent.
    bmp.rgba.assign(std::size_t(bmp.width) * bmp.height * 4, 0);

    // The remainder picks the column: 0 is left, 1 centre, 2 right.
    int column = int(style.alignment) % 3;
    float top = 0;
    for (const Line& line : layout.lines) {
        float offset = column == 0   ? 0
                       : column == 1 ? (bmp.width - line.width) * 0.5f
                                     : bmp.width - line.width;
        // A line wider than the box starts at the left edge and loses its right end in the
        // blending loop.
        offset = std::max(offset, 0.0f);
        // Neighbouring pieces of one style go out as one string, which keeps kerning.
        for (std::size_t i = 0; i < line.pieces.size();) {
            const Piece& first = line.pieces[i];
            int run = first.run >= 0 ? first.run : -1 - first.run;
            std::string text = first.text;
            int count = CountCodePoints(first.text);
            std::size_t j = i + 1;
            // Joins pieces by the same rule as the groups in LayOut: same run and no characters
            // skipped. The two must agree, or the drawn width would differ from the measured one.
            while (j < line.pieces.size()) {
                const Piece& next = line.pieces[j];
                int nextRun = next.run >= 0 ? next.run : -1 - next.run;
                if (nextRun != run || next.firstVisible != first.firstVisible + count) break;
                text += next.text;
                count += CountCodePoints(next.text);
                ++j;
            }
            i = j;
            // For a string starting at character 7 with 5 characters, visibleCharacters = 10
            // leaves 3 to draw.
            if (visibleCharacters >= 0) {
                int shown = visibleCharacters - first.firstVisible;
                if (shown <= 0) continue;
                if (shown < count) text = FirstCodePoints(text, shown);
            }
            if (text.find_first_not_of(" \t") == std::string::npos) continue;
            TTF_Font* font = layout.runFonts[run];
            const auto& r = layout.runs[run];
            Color c = r.color.value_or(style.color);
            SDL_Color fg{Uint8(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255)),
                         Uint8(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255)),
                         Uint8(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255)), 255};
            float alpha = std::clamp(r.color ? c.a : 1.0f, 0.0f, 1.0f);
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), fg);
            if (!s) continue;
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s
                                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                int ox = int(std::lround(offset + first.x));
                // Fonts on one line share a baseline: with a line ascent of 16, a font with ascent
                // 10 starts 6 pixels lower.
                int oy = int(std::lround(top + line.ascent - TTF_FontAscent(font)));
                SDL_LockSurface(argb);
                for (int y = 0; y < argb->h; ++y) {
                    int dy = oy + y;
                    if (dy < 0 || dy >= bmp.height) continue;
                    // Rows are found by pitch, since a surface's rows may be padded beyond its
                    // width.
                    const auto* row = reinterpret_cast<const Uint32*>(
                        static_cast<const Uint8*>(argb->pixels) + std::size_t(y) * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        int dx = ox + x;
                        if (dx < 0 || dx >= bmp.width) continue;
                        Uint32 px = row[x];
                        // Source-over blending with colour not multiplied by alpha, hence the
                        // division by oa, which cannot be zero once sa is above zero. Red 200 at
                        // half alpha over opaque 100 gives (200 * 0.5 + 100 * 0.5) / 1 = 150.
                        // Blending also keeps glyphs that overlap neighbouring strings from
                        // erasing them.
                        float sa = float(px >> 24) / 255.0f * alpha;
                        if (sa <= 0) continue;
                        std::uint8_t* d = &bmp.rgba[(std::size_t(dy) * bmp.width + dx) * 4];
                        float da = d[3] / 255.0f;
                        float oa = sa + da * (1 - sa);
                        float src[3] = {float((px >> 16) & 0xff), float((px >> 8) & 0xff), float(px & 0xff)};
                        for (int k = 0; k < 3; ++k)
                            d[k] = std::uint8_t(std::lround((src[k] * sa + d[k] * da * (1 - sa)) / oa));
                        d[3] = std::uint8_t(std::lround(oa * 255));
                    }
                }
                SDL_UnlockSurface(argb);
                // A converted surface is a separate object and is freed here; the original is
                // freed once below in both cases.
                if (argb != s) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(s);
        }
        top += line.skip * style.lineSpacing;
    }
    return bmp;
}

}  // namespace platform
