/*
 * Checks text layout against real fonts by comparing results with each other instead of with
 * stored pictures. In most tests a shared fixture supplies the layout and a style; the test
 * changes the style, then calls Measure for a size in canvas units or Rasterise for RGBA pixels at
 * a scale. A reveal count of -1 draws the whole text. Later tests call the layout repeatedly to
 * see that cached fonts and kept layouts do not alter what is drawn. The last ones build their own
 * layouts to cover fonts that cannot be opened and the file descriptors held while fonts,
 * analytics and storage are in use.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/Storage.h"
#include "platform/core/Log.h"
#include "platform/sdl/TtfTextLayout.h"
#include "platform/services/LocalAnalytics.h"

using namespace platform;

namespace {

// Ink of a bitmap: the sum of its alpha.
long Ink(const TextBitmap& b) {
    long sum = 0;
    // Alpha is the fourth byte of each RGBA pixel, hence the start at 3 and the step of 4. An
    // empty bitmap gives 0.
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) sum += b.rgba[i];
    return sum;
}

// Each character of s on its own.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The lead byte of a UTF-8 sequence tells its length: 0xC3, for instance, masked with 0xE0
        // gives 0xC0, so two bytes are taken. This needs valid UTF-8, because a stray continuation
        // byte would fall through to a length of 4.
        std::size_t len = (s[i] & 0x80) == 0 ? 1 : (s[i] & 0xE0) == 0xC0 ? 2 : (s[i] & 0xF0) == 0xE0 ? 3 : 4;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

class TtfTextLayoutTest : public ::testing::Test {
protected:
    // No window, no video: text works with SDL_ttf alone.
    TtfTextLayout layout{TtfFontFiles::Defaults(), &log};
    Log log;
    TextStyle style;
};

}  // namespace

TEST_F(TtfTextLayoutTest, HeightGrowsWhenTheWrapWidthShrinks) {
    ASSERT_TRUE(layout.IsUsable());
    const std::string text = "The lamp was moved. Look again at the desk by the window, then at the clock.";
    style.fontSize = 24;
    float lastHeight = 0;
    int lastLines = 0;
    // Width 0 means no wrapping, so it comes first as the shortest case. Each later width halves
    // the one before and has to add at least one line, since both comparisons are strict.
    for (float width : {0.0f, 600.0f, 300.0f, 150.0f}) {
        style.wrapWidth = width;
        TextMeasure m = layout.Measure(text, style);
        EXPECT_GT(m.height, lastHeight) << "wrap " << width;
        EXPECT_GT(m.lineCount, lastLines) << "wrap " << width;
        if (width > 0) {
            // Half a unit is left for rounding. The unwrapped pass is skipped because it has no
            // limit to keep.
            EXPECT_LE(m.width, width + 0.5f) << "wrap " << width;
        }
        lastHeight = m.height;
        lastLines = m.lineCount;
    }
}

TEST_F(TtfTextLayoutTest, CjkBreaksBetweenCharactersAndLatinBetweenWords) {
    style.fontSize = 20;
    style.wrapWidth = 120;
    // No spaces at all: only a per-character break can wrap it.
    TextMeasure jp = layout.Measure("ランプが動かされた窓際の机をもう一度見てください", style);
    // The text has 24 characters. At about 20 units each they take 480 units, or four lines of
    // 120; asking for three leaves room for narrower glyphs.
    EXPECT_GE(jp.lineCount, 3);
    EXPECT_LE(jp.width, 120.5f);
    TextMeasure kr = layout.Measure("창가의책상을다시한번살펴보세요", style);
    EXPECT_GE(kr.lineCount, 2);
    EXPECT_LE(kr.width, 120.5f);
    // A Latin word is kept whole when it fits on a line of its own.
    style.wrapWidth = 200;
    TextMeasure two = layout.Measure("window window", style);
    TextMeasure one = layout.Measure("window", style);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_LE(two.lineCount, 2);
    // Five units beyond one word is too little for a space and a second word, so the break has to
    // fall between the two.
    style.wrapWidth = one.width + 5;
    EXPECT_EQ(layout.Measure("window window", style).lineCount, 2);
    // The wrapped text is as wide as a single word, which shows that the space at the break adds
    // nothing to the line's width.
    EXPECT_NEAR(layout.Measure("window window", style).width, one.width, 1.0f);
}

// Wrapped lines are drawn no wider than the wrap width: the rightmost ink of a
// bitmap wider than the wrap stays inside it. Glyphs measured one at a time
// (Hangul, kana, Han) once drifted short of the string drawn, and a line's last
// glyph was cut by the box.
TEST_F(TtfTextLayoutTest, WrappedLinesAreDrawnWithinTheWrapWidth) {
    ASSERT_TRUE(layout.IsUsable());
    struct Case {
        const char* language;
        const char* text;
    };
    for (const Case& c :
         {Case{"kr", "개막 전날 밤, 서커스 오로라의 금고를 턴 사람을 찾아라. 단서는 무대 뒤에 있다."},
          Case{"jp", "初日の前の夜、サーカス・オーロラの金庫を空にした者を見つけ出せ。"},
          Case{"en", "Find out who emptied the Circus Aurora's cash box before opening night."}}) {
        SCOPED_TRACE(c.language);
        layout.SetLanguage(c.language);
        style.fontSize = 20;
        for (float wrap : {240.0f, 290.0f, 320.0f, 333.0f}) {
            for (float scale : {1.0f, 1.5f}) {
                style.wrapWidth = wrap;
                // The box is 60 units wider than the wrap so that ink running past the wrap still
                // lands in the bitmap and can be found. In a box of exactly the wrap width it
                // would be cut off and go unnoticed.
                TextBitmap b = layout.Rasterise(c.text, style, wrap + 60, -1, scale);
                ASSERT_GT(b.width, 0);
                int rightmost = -1;
                // Each row is searched from the right and only down to the rightmost column found
                // so far, so the result is the maximum over all rows. Alpha of 32 or less is taken
                // as a faint glyph edge and ignored.
                for (int y = 0; y < b.height; ++y)
                    for (int x = b.width - 1; x > rightmost; --x)
                        if (b.rgba[(std::size_t(y) * b.width + x) * 4 + 3] > 32) {
                            rightmost = x;
                            break;
                        }
                // The limit is in pixels, rounded up with one pixel to spare: a wrap of 333 at
                // scale 1.5 is 499.5, which becomes 500 and allows column 501.
                EXPECT_LE(rightmost, int(std::ceil(wrap * scale)) + 1)
                    << "wrap " << wrap << " scale " << scale;
            }
        }
    }
}

TEST_F(TtfTextLayoutTest, LineBreaksAndOverlongWordsMakeLines) {
    style.fontSize = 20;
    EXPECT_EQ(layout.Measure("one\ntwo\nthree", style).lineCount, 3);
    style.wrapWidth = 60;
    // One word of 34 letters with no place to break. It has to be split inside the word, since
    // leaving it whole would exceed the wrap of 60.
    TextMeasure m = layout.Measure("Donaudampfschifffahrtsgesellschaft", style);
    EXPECT_GE(m.lineCount, 3);
    EXPECT_LE(m.width, 60.5f);
}

TEST_F(TtfTextLayoutTest, KoreanJapaneseAndRussianHaveRealGlyphs) {
    style.fontSize = 32;
    // A private-use code point has no glyph: the font draws its missing-glyph box.
    TextBitmap missing = layout.Rasterise("\xEE\x80\x80", style, 0, -1, 1);
    ASSERT_GT(missing.width, 0);
    for (const std::string text : {"한국어 글자", "日本語のかな", "Русский текст", "Ñandú é ß"}) {
        for (const std::string& ch : Characters(text)) {
            // A space has no ink and would fail the check below.
            if (ch == " ") continue;
            TextBitmap glyph = layout.Rasterise(ch, style, 0, -1, 1);
            EXPECT_GT(Ink(glyph), 0) << ch;
            // Size and pixels both have to match. A real glyph may happen to be as large as the
            // missing-glyph box, but then its pixels differ.
            bool isSame =
                glyph.width == missing.width && glyph.height == missing.height && glyph.rgba == missing.rgba;
            EXPECT_FALSE(isSame) << "'" << ch << "' of '" << text << "' drew the missing-glyph box";
        }
    }
}

TEST_F(TtfTextLayoutTest, BitmapIsTheBoxAtTheScaleAndRevealsPartly) {
    style.fontSize = 20;
    style.wrapWidth = 200;
    TextMeasure m = layout.Measure("Look again", style);
    TextBitmap full = layout.Rasterise("Look again", style, 200, -1, 2);
    EXPECT_EQ(full.width, 400);
    // The measured height is in canvas units, so it is doubled for scale 2. Three pixels are
    // allowed for rounding.
    EXPECT_NEAR(full.height, m.height * 2, 3);
    EXPECT_EQ(full.rgba.size(), std::size_t(full.width) * full.height * 4);
    TextBitmap part = layout.Rasterise("Look again", style, 200, 4, 2);
    // A partly revealed text keeps the full box, so the letters already shown do not move as more
    // appear.
    EXPECT_EQ(part.width, full.width);
    EXPECT_GT(Ink(part), 0);
    // Four of the nine letters are shown, so the ink should be clearly below three quarters of the
    // whole.
    EXPECT_LT(Ink(part), Ink(full) * 3 / 4);
    // Tags are not counted: four visible characters are exactly the bold word.
    TextBitmap tagged = layout.Rasterise("<b>Look</b> again", style, 200, 4, 2);
    TextBitmap word = layout.Rasterise("<b>Look</b>", style, 200, -1, 2);
    EXPECT_GT(Ink(tagged), 0);
    // Equal bytes also mean that the five hidden letters leave no trace and do not shift the word.
    EXPECT_EQ(tagged.rgba, word.rgba);
    // Revealing no characters gives an empty pixel buffer, not a transparent one, so callers must
    // not index into it.
    EXPECT_TRUE(layout.Rasterise("Look", style, 200, 0, 2).rgba.empty());
}

TEST_F(TtfTextLayoutTest, AlignmentPlacesTheInkInTheBox) {
    style.fontSize = 20;
    // Walks the columns from the left and returns the first with a pixel of alpha above 64 in any
    // row, or -1 for a blank bitmap.
    auto firstInkColumn = [](const TextBitmap& b) {
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y)
                if (b.rgba[(std::size_t(y) * b.width + x) * 4 + 3] > 64) return x;
        return -1;
    };
    style.alignment = TextAlignment::UpperLeft;
    int left = firstInkColumn(layout.Rasterise("Hi", style, 300, -1, 1));
    style.alignment = TextAlignment::MiddleCenter;
    int centre = firstInkColumn(layout.Rasterise("Hi", style, 300, -1, 1));
    style.alignment = TextAlignment::LowerRight;
    int right = firstInkColumn(layout.Rasterise("Hi", style, 300, -1, 1));
    EXPECT_LT(left, 10);
    // Centred ink starts half the text's width left of the middle of the 300 unit box. A text 20
    // wide would start near 140, and right-aligned it would have to start beyond 276.
    EXPECT_NEAR(centre, 150 - layout.Measure("Hi", style).width / 2, 4);
    EXPECT_GT(right, 300 - layout.Measure("Hi", style).width - 4);
}

TEST_F(TtfTextLayoutTest, RichTextColoursSizesAndBoldChangeThePixels) {
    style.fontSize = 20;
    style.color = Color::White();
    TextBitmap b = layout.Rasterise("<color=#ff0000>red</color> white", style, 0, -1, 1);
    int red = 0, white = 0;
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
        // Pixels on glyph edges are only partly covered, so just the nearly opaque ones are
        // counted by colour.
        if (b.rgba[i + 3] < 200) continue;
        if (b.rgba[i] > 200 && b.rgba[i + 1] < 60) ++red;
        if (b.rgba[i] > 200 && b.rgba[i + 1] > 200 && b.rgba[i + 2] > 200) ++white;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(white, 10);
    // Size 40 against the style's 20 should about double the height. The factor 1.5 leaves room
    // for line spacing that does not scale exactly.
    EXPECT_GT(layout.Measure("<size=40>big</size>", style).height,
              layout.Measure("big", style).height * 1.5f);
    EXPECT_GT(layout.Measure("<b>bold words</b>", style).width, layout.Measure("bold words", style).width);
    style.isSerif = true;
    EXPECT_GT(Ink(layout.Rasterise("Title", style, 0, -1, 1)), 0);
}

TEST_F(TtfTextLayoutTest, MeasureScaleKeepsCanvasUnits) {
    style.fontSize = 24;
    TextMeasure at1 = layout.Measure("Second Look", style);
    // Only the scale used for measuring changes here. If it leaked into the result, the second
    // measure would be twice the first instead of within a few percent.
    layout.SetMeasureScale(2);
    TextMeasure at2 = layout.Measure("Second Look", style);
    EXPECT_NEAR(at1.width, at2.width, at1.width * 0.05f);
    EXPECT_NEAR(at1.height, at2.height, at1.height * 0.08f);
}

TEST_F(TtfTextLayoutTest, FontObjectsAreCachedPerSizeAndStyle) {
    style.fontSize = 20;
    layout.Measure("abc", style);
    // The first measure may open more than one font, so its count is the baseline and the checks
    // below look at the difference from it.
    std::size_t after = layout.CachedFontCount();
    for (int i = 0; i < 5; ++i) layout.Measure("abc def", style);
    EXPECT_EQ(layout.CachedFontCount(), after);
    style.fontSize = 30;
    layout.Measure("abc", style);
    EXPECT_EQ(layout.CachedFontCount(), after + 1);
    // These 199 sizes far exceed the limit of 64, so the cache has to drop fonts to stay within
    // it.
    for (int size = 1; size < 200; ++size) {
        style.fontSize = float(size);
        layout.Measure("x", style);
    }
    EXPECT_LE(layout.CachedFontCount(), 64u);
}

// A text typing out is drawn again with its kept layout; the kept layouts go
// when their fonts are closed, and the next drawing is the same as the first.
TEST_F(TtfTextLayoutTest, KeptLayoutsDrawAsFreshOnesAndOutliveNoFont) {
    style.fontSize = 22;
    style.wrapWidth = 200;
    const std::string text = "Look again at the <b>desk</b> by the window.";
    const TextBitmap first = layout.Rasterise(text, style, 200, -1, 1.5f);
    EXPECT_EQ(layout.Rasterise(text, style, 200, -1, 1.5f).rgba, first.rgba);
    const TextBitmap typed = layout.Rasterise(text, style, 200, 9, 1.5f);
    EXPECT_LT(Ink(typed), Ink(first));
    // Every font closed and opened again at other sizes in between.
    for (int size = 1; size < 160; ++size) {
        // A copy is changed so that the style keeps size 22 for the two comparisons after the
        // loop.
        TextStyle other = style;
        other.fontSize = float(size);
        layout.Rasterise("x", other, 0, -1, 1);
    }
    // A kept layout still pointing at a closed font would crash or draw something else here. Both
    // the full and the partly typed text are compared byte for byte.
    EXPECT_EQ(layout.Rasterise(text, style, 200, -1, 1.5f).rgba, first.rgba);
    EXPECT_EQ(layout.Rasterise(text, style, 200, 9, 1.5f).rgba, typed.rgba);
}

TEST(TtfTextLayoutMissingFont, SaysSoOnceAndMeasuresNothing) {
    Log log;
    // Capture starts before the layout is built, so that messages logged by its constructor are
    // counted too.
    log.StartCapture();
    TtfTextLayout layout(TtfFontFiles::Single("/no/such/font.ttc"), &log);
    TextStyle style;
    EXPECT_FALSE(layout.IsUsable());
    EXPECT_EQ(layout.Measure("text", style).lineCount, 0);
    EXPECT_TRUE(layout.Rasterise("text", style, 100, -1, 1).rgba.empty());
    auto lines = log.StopCapture();
    int errors = 0;
    for (auto& [level, message] : lines)
        if (level == LogLevel::Error && message.find("/no/such/font.ttc") != std::string::npos) ++errors;
    // The constructor, Measure and Rasterise all meet the absent font, yet only one error may name
    // it.
    EXPECT_EQ(errors, 1);
}

// A named pipe named as a font (the [fonts] settings): before, opening it
// waited for a writer and the start never went on.
TEST(TtfTextLayoutMissingFont, APipeNamedAsTheFontIsRefusedWithoutWaiting) {
    // mkdtemp writes the folder's final name over the X characters, so it needs a writable string.
    std::string t = (std::filesystem::temp_directory_path() / "sl-font-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(t.data());
    const auto pipe = folder / "sans.ttc";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Log log;
    log.StartCapture();
    {
        // Nothing ever opens the pipe for writing, so a blocking open would hang the whole run
        // here instead of failing an expectation.
        TtfTextLayout layout(TtfFontFiles::Single(pipe.string()), &log);
        EXPECT_FALSE(layout.IsUsable());
    }
    bool isNamed = false;
    for (auto& [level, message] : log.StopCapture())
        isNamed = isNamed || message.find("named pipe (FIFO), not a file") != std::string::npos;
    EXPECT_TRUE(isNamed);
    std::filesystem::remove_all(folder);
}

namespace {

// Lists the process's open descriptors from Linux's /proc. The set includes the descriptor that
// reads the directory, which is closed again by the time the set is returned.
std::set<int> OpenDescriptors() {
    std::set<int> out;
    for (auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
        out.insert(std::stoi(e.path().filename()));
    return out;
}

}  // namespace

// The game starts a browser (the store page); every descriptor it holds must
// be close-on-exec or the browser inherits it (before: about twenty fonts).
TEST(TtfTextLayoutDescriptors, EveryFileTheGameHoldsOpenIsCloseOnExec) {
    // Taken before anything is opened, so that descriptors inherited from the test runner are not
    // judged.
    const std::set<int> before = OpenDescriptors();
    Log log;
    log.SetSink([](LogLevel, std::string_view) {});
    std::string t = (std::filesystem::temp_directory_path() / "sl-fds-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(t.data());
    {
        TtfTextLayout layout(TtfFontFiles::Defaults(), &log);
        ASSERT_TRUE(layout.IsUsable());
        TextStyle style;
        style.isBold = true;
        layout.Measure("Second Look \xED\x95\x9C", style);
        // Bold stays set, so this measure asks for bold serif after the plain bold above.
        style.isSerif = true;
        layout.Measure("Second Look", style);
        LocalAnalytics::Options options;
        options.file = folder / "analytics" / "events.jsonl";
        LocalAnalytics analytics(log, options);
        analytics.CheckAndFixDependenciesAsync(nullptr);
        // The check runs asynchronously, so the test waits for it to finish before logging an
        // event.
        analytics.WaitForCheck();
        analytics.LogEvent("custum_progress_event", "x", 1);
        Storage storage(log, folder);
        ASSERT_TRUE(storage.WriteFileAtomic("file.txt", "text"));

        // Counts the descriptors really examined. Without it the test would pass when nothing was
        // open.
        int held = 0;
        for (int fd : OpenDescriptors()) {
            if (before.count(fd)) continue;
            const int flags = ::fcntl(fd, F_GETFD);
            if (flags < 0) continue;  // the listing's own descriptor, closed since
            ++held;
            // With an error code a failed read does not throw. The target is only used to name the
            // file in the failure message.
            std::error_code ec;
            const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
            EXPECT_TRUE(flags & FD_CLOEXEC)
                << "descriptor " << fd << " (" << target << ") is inherited by a child";
        }
        EXPECT_GE(held, 3);  // the fonts and the events file at least
    }
    // The inner scope has ended, so the layout, analytics and storage are destroyed before their
    // folder is removed.
    std::filesystem::remove_all(folder);
}
