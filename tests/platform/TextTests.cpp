/*
 * Checks how UI text is measured, wrapped and drawn, with fixed metrics so that expected sizes can
 * be worked out by hand. The fixture's tests go through a Text component: its fields and the width
 * of its RectTransform become a TextStyle, which the layout in force measures. The table and
 * raster tests call the layout directly with a style they fill in themselves. A fake layout and a
 * fake device with recognisable heights show which layout a Text measures with.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FixedMetricsTextLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace platform;

namespace {

class TextTest : public testing::Test {
protected:
    void SetUp() override {
        canvas = Canvas::Create(engine);
        RectTransform* rt = RectTransform::Create(engine, "Label", &canvas->GetNode());
        rect = rt;
        label = rt->GetNode().AddComponent<Text>();
        label->fontSize = 20;  // fixed metrics: 10 per Latin code point, 20 per CJK one, lines 24 high
    }
    Engine engine;
    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, PreferredHeightGrowsAsTheWrapWidthShrinks) {
    label->text = "the quick brown fox jumps over the lazy dog";  // 43 code points, 430 wide
    struct Row {
        float width;
        int lines;
    };
    float previous = 0;
    // A line that fills the width exactly still fits: at 300 the first line ends after "over" with
    // 30 code points, and at 100 "jumps over" takes all ten places. At 50 no two words fit
    // together, so the nine words take nine lines.
    for (Row row : {Row{500, 1}, Row{300, 2}, Row{200, 3}, Row{100, 5}, Row{50, 9}}) {
        rect->SetSizeDelta({row.width, 30});
        EXPECT_FLOAT_EQ(label->PreferredHeight(), 24.0f * float(row.lines)) << "width " << row.width;
        EXPECT_GE(label->PreferredHeight(), previous);
        EXPECT_LE(label->PreferredWidth(), row.width);
        previous = label->PreferredHeight();
    }
}

TEST_F(TextTest, NoWrapKeepsOneLine) {
    label->text = "the quick brown fox";
    rect->SetSizeDelta({50, 30});
    // Without wrapping the 50 wide rect has no say: 19 code points at 10 each give 190 on one
    // line.
    label->wrap = false;
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 24);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 190);
}

TEST_F(TextTest, LineSpacingAndNewlinesCount) {
    // The trailing newline opens a third, empty line that counts in the height. Spacing multiplies
    // the line height, 24 * 1.5 = 36, while an empty text has no line at all and measures 0.
    label->text = "one\ntwo\n";
    rect->SetSizeDelta({500, 30});
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 3 * 24.0f);
    label->lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 3 * 36.0f);
    label->text = "";
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 0);
}

TEST_F(TextTest, RichTagsDoNotTakeRoomButSizesDo) {
    rect->SetSizeDelta({1000, 30});
    label->text = "<b>abc</b>";
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 30);
    EXPECT_EQ(label->VisibleLength(), 3);
    label->text = "a<size=40>b</size>";
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 10 + 20);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 48);  // the line is as high as its largest size
}

struct WrapCase {
    const char* name;
    const char* text;
    float width;
    // The expected lines in order, without tags and without the space at which a line was wrapped.
    std::vector<std::string> lines;
};

// Test names and listings show the case by its name.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedMetricsWrap : public testing::TestWithParam<WrapCase> {};

TEST_P(FixedMetricsWrap, BreaksWhereTheLanguageAllows) {
    const WrapCase& c = GetParam();
    FixedMetricsTextLayout layout;
    TextStyle style;
    style.fontSize = 20;
    style.wrapWidth = c.width;
    EXPECT_EQ(layout.Lines(c.text, style), c.lines);
    TextMeasure m = layout.Measure(c.text, style);
    EXPECT_EQ(m.lineCount, int(c.lines.size()));
    EXPECT_LE(m.width, c.width + 1e-3f);
}

// With 10 per Latin and 20 per CJK code point, "aa bb" is 50 and fits in 55, while " cc" would
// make it 80. Two kana take 40 of 45 and a third would need 60; two Hangul syllables fill 40
// exactly. "ab" and one ideograph make 40, so the break falls between the ideographs although
// there is no space.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedMetricsWrap,
    testing::Values(WrapCase{"WordsAtSpaces", "aa bb cc", 55, {"aa bb", "cc"}},
                    WrapCase{"LongWordByCharacter", "abcdefgh", 30, {"abc", "def", "gh"}},
                    WrapCase{"JapanesePerCharacter",
                             "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88",
                             45,
                             {"\xE3\x81\x82\xE3\x81\x84", "\xE3\x81\x86\xE3\x81\x88"}},
                    WrapCase{"KoreanPerCharacter",
                             "\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4",
                             40,
                             {"\xEA\xB0\x80\xEB\x82\x98", "\xEB\x8B\xA4"}},
                    WrapCase{
                        "LatinThenCjk", "ab\xE6\xBC\xA2\xE5\xAD\x97", 45, {"ab\xE6\xBC\xA2", "\xE5\xAD\x97"}},
                    WrapCase{"HardBreakKeepsLeadingSpace", "ab\n cd", 100, {"ab", " cd"}},
                    WrapCase{"TagsAreNotText", "<color=#ff0000>aa</color> bb", 25, {"aa", "bb"}}),
    [](const testing::TestParamInfo<WrapCase>& row) { return std::string(row.param.name); });

TEST(FixedMetricsRasterise, ShowsOnlyTheVisibleCharacters) {
    FixedMetricsTextLayout layout;
    TextStyle style;
    style.fontSize = 10;
    style.color = Color::Hex(0xff0000);
    auto countInk = [](const TextBitmap& b) {
        int n = 0;
        // Starts at the fourth byte and steps by four, so it counts pixels whose alpha is above
        // zero.
        for (std::size_t i = 3; i < b.rgba.size(); i += 4) n += b.rgba[i] > 0;
        return n;
    };
    // The -1 shows all characters. The scale of 2 turns the 40 wide, 12 high line into 80 x 24
    // pixels.
    TextBitmap all = layout.Rasterise("abcd", style, 40, -1, 2);
    EXPECT_EQ(all.width, 80);
    EXPECT_EQ(all.height, 24);
    TextBitmap two = layout.Rasterise("abcd", style, 40, 2, 2);
    EXPECT_GT(countInk(all), 0);
    // The characters leave equal ink, so two of the four give exactly half of it.
    EXPECT_EQ(countInk(two) * 2, countInk(all));
    EXPECT_EQ(countInk(layout.Rasterise("abcd", style, 40, 0, 2)), 0);
}

// A device whose text layout reports a fixed answer, to see which layout texts use.
class FakeLayout : public TextLayout {
public:
    explicit FakeLayout(float height) : height_(height) {}
    // Ignores text and style, so the height alone tells which layout was asked.
    TextMeasure Measure(std::string_view, const TextStyle&) override { return {1, height_, 1}; }
    TextBitmap Rasterise(std::string_view, const TextStyle&, float, int, float) override { return {}; }

private:
    float height_;
};

class FakeDevice : public Device {
public:
    int OutputWidth() const override { return 640; }
    int OutputHeight() const override { return 960; }
    TextureHandle CreateTexture(int, int, const std::uint8_t*) override { return 1; }
    void UpdateTexture(TextureHandle, int, int, const std::uint8_t*) override {}
    void DestroyTexture(TextureHandle) override {}
    void BeginFrame(Color) override {}
    void DrawTriangles(TextureHandle, std::span<const Vertex>, std::span<const int>,
                       const RectInt*) override {}
    void EndFrame() override {}
    // Points into this object, so the layout is valid only as long as the device lives.
    TextLayout* Text() override { return &layout; }
    AudioDevice* Audio() override { return nullptr; }
    FakeLayout layout{77};
};

TEST_F(TextTest, MeasuresWithTheDeviceOrTheLayoutSetForTests) {
    label->text = "abc";
    rect->SetSizeDelta({500, 30});
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 24);  // built-in fixed metrics
    FakeDevice device;
    // The order shows the precedence: the device's layout (77) replaces the built-in metrics, a
    // layout set on the UI system (5) wins over the device, and clearing that one brings the
    // device's back.
    engine.SetDevice(&device);
    engine.SetRenderingEnabled(false);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 77);
    engine.GetUi().SetTextLayout(std::make_shared<FakeLayout>(5));
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 5);
    engine.GetUi().SetTextLayout(nullptr);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 77);
    // The device is a local and dies before the fixture's engine, so the engine has to let go of
    // it first.
    engine.SetDevice(nullptr);
}

TEST_F(TextTest, StyleCarriesTheFieldsAndTheRectWidth) {
    rect->SetSizeDelta({321, 30});
    label->isBold = true;
    label->isSerif = true;
    label->alignment = TextAlignment::MiddleCenter;
    TextStyle s = label->Style();
    EXPECT_FLOAT_EQ(s.wrapWidth, 321);
    EXPECT_TRUE(s.isBold);
    EXPECT_TRUE(s.isSerif);
    EXPECT_EQ(s.alignment, TextAlignment::MiddleCenter);
    label->wrap = false;
    // A wrap width of 0 is how the style says that lines are not wrapped.
    EXPECT_FLOAT_EQ(label->Style().wrapWidth, 0);
}

}  // namespace
