/*
 * Turns UI rich text into styled runs, visible lengths, plain text or a balanced prefix, and
 * converts between UTF-8 and code points. Parse, VisibleLength, StripTags and Substring each drive
 * a Scanner, which splits the text into tags and single code points, so they agree on what is a
 * tag and what is visible. The Scanner keeps a list of open tags; Parse reads its combined style
 * after a tag, and Substring reads the list to close what the cut left open. Tokens are views into
 * the caller's text, which must outlive the scan.
 */
#include "platform/ui/RichText.h"

#include "platform/core/FloatText.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace platform::RichText {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// A recognised tag. color and size hold a value just for an opening tag of the matching kind;
// otherwise they keep their defaults.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool isClosing = false;
    Color color;
    float size = 0;
};

struct OpenTag {
    TagKind kind;
    Color color;
    float size;
};

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote from serving as both opening and closing quote, which
    // would make size() - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts # followed by six or eight hex digits, quoted or not. "#ff8000" gives 1, 128/255 (about
// 0.502), 0 and alpha 1; anything else gives nothing, and the tag then stays visible text.
std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (v.empty() || v.front() != '#') return std::nullopt;
    v.remove_prefix(1);
    // An even length of six or eight keeps both v[i + 1] and channel[i / 2] in range below.
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); i += 2) {
        int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channel[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    if (v.empty()) return std::nullopt;
    float value = 0;
    auto [end, ec] = FloatFromChars(v.data(), v.data() + v.size(), value);
    // The whole value must be consumed, so "12px" is refused. Writing the test as !(value > 0)
    // also refuses NaN, which a plain value <= 0 would let through.
    if (ec != std::errc() || end != v.data() + v.size() || !(value > 0)) return std::nullopt;
    return value;
}

// The tag between '<' and '>', or nothing when it is not one of ours.
std::optional<Tag> ParseTag(std::string_view inner) {
    Tag tag;
    // A closing tag must match its name exactly: "/color=#ff0000" or "/b " is not a tag.
    if (!inner.empty() && inner.front() == '/') {
        tag.isClosing = true;
        std::string name = ToLower(inner.substr(1));
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "color")
            tag.kind = TagKind::Color;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else
            return std::nullopt;
        return tag;
    }
    auto eq = inner.find('=');
    // Without '=' eq is npos, and substr then takes the whole inner text as the name.
    std::string name = ToLower(inner.substr(0, eq));
    // Bold and italic take no value while colour and size need one, so "b=1" and a bare "color"
    // both end up as plain text.
    if (eq == std::string_view::npos) {
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else
            return std::nullopt;
        return tag;
    }
    std::string_view value = inner.substr(eq + 1);
    if (name == "color") {
        auto c = ParseColor(value);
        if (!c) return std::nullopt;
        tag.kind = TagKind::Color;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        auto s = ParseSize(value);
        if (!s) return std::nullopt;
        tag.kind = TagKind::Size;
        tag.size = *s;
        return tag;
    }
    return std::nullopt;
}

// Walks a rich text as visible code points and tags, keeping the open tags.
class Scanner {
public:
    // One step of the scan. raw lets callers copy the source bytes untouched, even where codePoint
    // is the replacement character for a bad byte.
    struct Token {
        bool isTag = false;
        std::string_view raw;  // the code point's bytes, or the whole tag
        char32_t codePoint = 0;
    };

    explicit Scanner(std::string_view text) : text_(text) {}

    // Takes a tag if one starts here, otherwise one code point. A failed TryTag leaves pos_ and
    // the open tags as they were, so its '<' is then decoded as an ordinary character. Each
    // successful call advances at least one byte, so the callers' loops end.
    bool Next(Token& token) {
        if (pos_ >= text_.size()) return false;
        if (text_[pos_] == '<' && TryTag(token)) return true;
        std::size_t start = pos_;
        token.isTag = false;
        token.codePoint = DecodeUtf8(text_, pos_);
        token.raw = text_.substr(start, pos_ - start);
        return true;
    }

    const std::vector<OpenTag>& Open() const { return open_; }

    // Replays the open tags from oldest to newest, so the innermost colour or size wins. When that
    // one closes, the outer value comes back without having been saved anywhere.
    Run Style() const {
        Run run;
        for (const OpenTag& t : open_) {
            switch (t.kind) {
                case TagKind::Bold:
                    run.isBold = true;
                    break;
                case TagKind::Italic:
                    run.isItalic = true;
                    break;
                case TagKind::Color:
                    run.color = t.color;
                    break;
                case TagKind::Size:
                    run.size = t.size;
                    break;
            }
        }
        return run;
    }

private:
    bool TryTag(Token& token) {
        std::size_t close = text_.find('>', pos_ + 1);
        if (close == std::string_view::npos) return false;
        std::string_view inner = text_.substr(pos_ + 1, close - pos_ - 1);
        // A '<' inside means this one opened nothing. In "a < b <i>c</i>" the first '<' would
        // reach to the end of "<i>"; refusing it keeps it as text and still lets the later tag be
        // found.
        if (inner.find('<') != std::string_view::npos) return false;
        auto tag = ParseTag(inner);
        if (!tag) return false;
        if (tag->isClosing) {
            // Lenient nesting: a closing tag ends the latest open tag of its kind.
            auto it = std::find_if(open_.rbegin(), open_.rend(),
                                   [&](const OpenTag& t) { return t.kind == tag->kind; });
            if (it == open_.rend()) return false;  // nothing to close: shown as text
            // A reverse iterator's base() is one past its element, so next(it).base() points at
            // the element itself. Erasing just that entry keeps later tags open: in "<b><i>x</b>y"
            // the y stays italic.
            open_.erase(std::next(it).base());
        } else {
            open_.push_back({tag->kind, tag->color, tag->size});
        }
        token.isTag = true;
        token.raw = text_.substr(pos_, close - pos_ + 1);
        token.codePoint = 0;
        pos_ = close + 1;
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<OpenTag> open_;
};

// Compares style and leaves the text out, so Parse can join neighbours that look alike.
bool SameStyle(const Run& a, const Run& b) {
    return a.isBold == b.isBold && a.isItalic == b.isItalic && a.color == b.color && a.size == b.size;
}

const char* ClosingTag(TagKind kind) {
    switch (kind) {
        case TagKind::Bold:
            return "</b>";
        case TagKind::Italic:
            return "</i>";
        case TagKind::Color:
            return "</color>";
        case TagKind::Size:
            return "</size>";
    }
    return "";
}

}  // namespace

// Needs pos < text.size(). The lead byte gives the number of continuation bytes, each adding six
// bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC. On a failure pos moves one byte, not the whole
// sequence, so a valid character after a broken one is not swallowed: E2 82 41 gives two
// replacements and then 'A'.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    int extra;
    char32_t cp;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last byte needed is at pos + extra, so that index must lie inside the text before the
    // loop reads it.
    if (pos + extra >= text.size()) {  // cut short
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point that needs each sequence length, indexed by extra. It refuses overlong
    // forms such as C0 80, which would decode to 0; surrogates and values above 0x10FFFF are
    // refused as well.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

// Writes the shortest form, the reverse of DecodeUtf8: 0x20AC becomes E2 82 AC. The value is not
// checked, so the caller must pass a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||  // CJK radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, Hiragana, Katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // Bopomofo, Hangul compatibility Jamo, Kana extensions
           (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed CJK, compatibility, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables, Jamo extended B
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half-width and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

std::vector<Run> Parse(std::string_view richText) {
    std::vector<Run> runs;
    Scanner scanner(richText);
    Scanner::Token token;
    Run current = scanner.Style();
    // Moves the collected text into runs. Empty text adds nothing, and text in the same style as
    // the last run joins it: "a<b></b>b" gives the single run "ab". This keeps adjacent runs
    // different in style.
    auto flush = [&] {
        if (current.text.empty()) return;
        if (!runs.empty() && SameStyle(runs.back(), current))
            runs.back().text += current.text;
        else
            runs.push_back(current);
        current.text.clear();
    };
    while (scanner.Next(token)) {
        if (!token.isTag) {
            current.text += token.raw;
            continue;
        }
        // The text so far belongs to the style before the tag, so it is flushed before current
        // takes the new style; the reverse order would restyle it.
        flush();
        current = scanner.Style();
    }
    flush();
    return runs;
}

int VisibleLength(std::string_view richText) {
    Scanner scanner(richText);
    Scanner::Token token;
    int count = 0;
    while (scanner.Next(token))
        if (!token.isTag) ++count;
    return count;
}

std::string StripTags(std::string_view richText) {
    Scanner scanner(richText);
    Scanner::Token token;
    std::string out;
    while (scanner.Next(token))
        if (!token.isTag) out += token.raw;
    return out;
}

std::string Substring(std::string_view richText, int visibleCount) {
    // Past this test at least one visible code point lies beyond the cut, so the loop below ends
    // on the count.
    if (visibleCount < 0 || visibleCount >= VisibleLength(richText)) return std::string(richText);
    Scanner scanner(richText);
    Scanner::Token token;
    std::string out;
    int count = 0;
    // The count is tested before Next, so tags directly after the last kept character are neither
    // copied nor opened: one character of "a<b>b</b>" gives "a". Tags do not count: one character
    // of "<b>ab</b>" copies "<b>a", and the loop below adds "</b>".
    while (count < visibleCount && scanner.Next(token)) {
        out += token.raw;
        if (!token.isTag) ++count;
    }
    // Tags that close right after the cut are closed here instead.
    const auto& open = scanner.Open();
    // Innermost first, so the added closing tags nest properly.
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += ClosingTag(it->kind);
    return out;
}

}  // namespace platform::RichText
