/*
 * Checks RichText's markup rules with two tables of input and expected output and a few
 * hand-written cases. The length table gives the same text to VisibleLength and StripTags. The
 * substring table cuts text at a visible count, then sends the cut back through those two to show
 * that its tags still read as tags. The remaining tests look at the styled runs that Parse returns
 * and at the UTF-8 helpers underneath. No state passes from one test to another, so rows can be
 * added in any order.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"

using namespace platform;

namespace {

// The visible field counts code points, not bytes: a three-byte Hangul syllable adds 1.
struct LengthCase {
    const char* text;
    int visible;
    const char* stripped;
};

class RichTextLength : public testing::TestWithParam<LengthCase> {};

// One row checks the count and the stripped text together, so the two functions must agree on what
// a tag is. For "<b>bold</b> and <i>it</i>" the text left is 4 + 5 + 2 = 11 characters.
TEST_P(RichTextLength, CountsCodePointsOutsideTags) {
    const LengthCase& c = GetParam();
    EXPECT_EQ(RichText::VisibleLength(c.text), c.visible) << c.text;
    EXPECT_EQ(RichText::StripTags(c.text), c.stripped) << c.text;
}

// A tag that fails its own rules counts in full: "<color=#12345>x" has five digits, so its 14
// characters and the x make 15. In "<<b>x</b>" the first bracket is text and the second still
// opens a tag. The literal with \xFF is split in two because a hex escape would otherwise take the
// following b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextLength,
    testing::Values(
        LengthCase{"", 0, ""}, LengthCase{"plain", 5, "plain"},
        LengthCase{"<b>bold</b> and <i>it</i>", 11, "bold and it"},
        LengthCase{"<color=#ff8800>warm</color>", 4, "warm"},
        LengthCase{"<color=#ff880080>half</color>", 4, "half"}, LengthCase{"<size=40>big</size>", 3, "big"},
        LengthCase{"<B>caps</B>", 4, "caps"}, LengthCase{"<b><color=#000000>x</color></b>", 1, "x"},
        // Not our tags, or broken ones: shown as they stand.
        LengthCase{"<u>x</u>", 8, "<u>x</u>"}, LengthCase{"<color=red>x</color>", 20, "<color=red>x</color>"},
        LengthCase{"<color=#12345>x", 15, "<color=#12345>x"}, LengthCase{"<size=0>x", 9, "<size=0>x"},
        LengthCase{"a </b> b", 8, "a </b> b"}, LengthCase{"1 < 2", 5, "1 < 2"}, LengthCase{"a<b", 3, "a<b"},
        LengthCase{"<<b>x</b>", 2, "<x"}, LengthCase{"line\nbreak", 10, "line\nbreak"},
        // UTF-8: one per code point, one per bad byte.
        LengthCase{"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", 3, "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"},
        LengthCase{"<b>\xC3\xA9t\xC3\xA9</b>", 3, "\xC3\xA9t\xC3\xA9"},
        LengthCase{"\xF0\x9F\x94\x8D!", 2, "\xF0\x9F\x94\x8D!"},
        LengthCase{"a\xFF"
                   "b",
                   3,
                   "a\xFF"
                   "b"},
        LengthCase{"\xE3\x81", 2, "\xE3\x81"}));

// The count is in visible code points, and a negative one means no limit.
struct SubstringCase {
    const char* text;
    int count;
    const char* expected;
};

class RichTextSubstring : public testing::TestWithParam<SubstringCase> {};

// Beyond the exact string, each row checks two general rules: the cut shows as many characters as
// asked for or available, and its stripped text is a prefix of the stripped original.
TEST_P(RichTextSubstring, KeepsTagsBalanced) {
    const SubstringCase& c = GetParam();
    std::string cut = RichText::Substring(c.text, c.count);
    EXPECT_EQ(cut, c.expected);
    if (c.count >= 0) {
        // Asking for 99 of the 9 visible characters in "bold text" must give 9. Negative counts
        // skip this, as min would then expect a negative length.
        EXPECT_EQ(RichText::VisibleLength(cut), std::min(c.count, RichText::VisibleLength(c.text)));
    }
    // Balanced: every tag in the result is read as a tag again.
    EXPECT_EQ(RichText::StripTags(cut),
              RichText::StripTags(c.text).substr(0, RichText::StripTags(cut).size()));
}

// Tags still open at the cut are closed innermost first, so "<b><i>x" gains "</i></b>". A count of
// 0 gives an empty string, not an empty pair of tags. In "a</b>c" the closing tag matches nothing
// and is plain text, so a count of 3 may cut through it.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextSubstring,
                         testing::Values(SubstringCase{"<b>bold</b> text", 2, "<b>bo</b>"},
                                         SubstringCase{"<b>bold</b> text", 4, "<b>bold</b>"},
                                         SubstringCase{"<b>bold</b> text", 6, "<b>bold</b> t"},
                                         SubstringCase{"<b>bold</b> text", 0, ""},
                                         SubstringCase{"<b>bold</b> text", 9, "<b>bold</b> text"},
                                         SubstringCase{"<b>bold</b> text", 99, "<b>bold</b> text"},
                                         SubstringCase{"<b>bold</b> text", -1, "<b>bold</b> text"},
                                         SubstringCase{"<color=#ff0000>r<size=30>big</size></color>", 3,
                                                       "<color=#ff0000>r<size=30>bi</size></color>"},
                                         SubstringCase{"<b><i>x</b>y</i>", 1, "<b><i>x</i></b>"},
                                         SubstringCase{"\xEC\x95\x88\xEB\x85\x95<b>\xED\x95\x98</b>", 1,
                                                       "\xEC\x95\x88"},
                                         SubstringCase{"a</b>c", 3, "a</"}));

TEST(RichTextParse, RunsCarryNestedStyles) {
    auto runs = RichText::Parse("a<b>b<i>c</i></b><color=#00ff00>d<size=12>e</size></color>f");
    // Stops here on a wrong count, because the checks below index the runs directly.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].isBold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].isBold);
    EXPECT_FALSE(runs[1].isItalic);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].isBold);
    EXPECT_TRUE(runs[2].isItalic);
    EXPECT_EQ(runs[3].text, "d");
    ASSERT_TRUE(runs[3].color.has_value());
    EXPECT_EQ(*runs[3].color, Color::Hex(0x00ff00));
    EXPECT_FALSE(runs[3].size.has_value());
    EXPECT_EQ(runs[4].text, "e");
    // Comparing the optional itself with a value also fails when it is empty, so no separate check
    // is needed first.
    EXPECT_EQ(runs[4].size, 12.0f);
    EXPECT_EQ(runs[4].color, Color::Hex(0x00ff00));
    EXPECT_EQ(runs[5].text, "f");
    EXPECT_FALSE(runs[5].color.has_value());
}

// Closing the inner colour brings the outer one back, hence red, blue, red. The empty bold pairs
// leave no run of their own, so x and y have equal styles and join into the fourth run.
TEST(RichTextParse, InnerColourWinsAndSameStylesMerge) {
    auto runs = RichText::Parse("<color=#ff0000>r<color=#0000ff>b</color>r</color><b></b>x<b></b>y");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(*runs[0].color, Color::Hex(0xff0000));
    EXPECT_EQ(*runs[1].color, Color::Hex(0x0000ff));
    EXPECT_EQ(*runs[2].color, Color::Hex(0xff0000));
    EXPECT_EQ(runs[3].text, "xy");
}

TEST(RichTextParse, AlphaInColour) {
    auto runs = RichText::Parse("<color=#ffffff80>x</color>");
    ASSERT_EQ(runs.size(), 1u);
    // With eight digits the last two are alpha: 80 in hex is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(runs[0].color->a, 128.0f / 255.0f, 1e-6f);
}

TEST(RichTextUtf8, RoundTripsAndFlagsCjk) {
    // One code point for each UTF-8 length, from one byte to four.
    for (char32_t cp : {char32_t(0x41), char32_t(0xE9), char32_t(0xD55C), char32_t(0x1F50D)}) {
        std::string s;
        RichText::AppendUtf8(s, cp);
        std::size_t pos = 0;
        EXPECT_EQ(RichText::DecodeUtf8(s, pos), cp);
        // The decoder moves pos past what it read, so ending at the size shows that the whole
        // sequence was used.
        EXPECT_EQ(pos, s.size());
    }
    // A two-byte spelling of '/', which UTF-8 forbids. Only the first byte is consumed, so
    // decoding goes on at the next one, in line with the count of one per bad byte.
    std::string overlong = "\xC0\xAF";
    std::size_t pos = 0;
    EXPECT_EQ(RichText::DecodeUtf8(overlong, pos), char32_t(0xFFFD));
    EXPECT_EQ(pos, 1u);
    EXPECT_TRUE(RichText::IsCjk(0x3042));   // Hiragana
    EXPECT_TRUE(RichText::IsCjk(0xD55C));   // Hangul
    EXPECT_TRUE(RichText::IsCjk(0x6F22));   // Han
    EXPECT_FALSE(RichText::IsCjk(0x0436));  // Cyrillic
    EXPECT_FALSE(RichText::IsCjk('a'));
}

}  // namespace
