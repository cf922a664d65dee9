/*
 * Parses a document of interface texts and checks lookup by key and language, the filling of
 * numbered places, and the refusal of incomplete documents. The fixture can swap the element of
 * one key, so most broken cases differ from a complete document in one spot. Those cases run as a
 * parameterised suite in which each row pairs a document with the words its error must contain.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataFixtures.h"
#include "data/ContentError.h"
#include "data/UiTexts.h"

using fixtures::UiTextDocument;

TEST(UiTextsTest, GivesEachTextInTheAskedLanguage) {
    const UiTexts texts = UiTexts::Parse(UiTextDocument());
    EXPECT_EQ(texts.Get(UiKey::Ok, Language::English), "en ui.button.ok");
    EXPECT_EQ(texts.Get(UiKey::Ok, Language::Korean), "kr ui.button.ok");
    EXPECT_EQ(texts.Get(UiKey::QuitAsk, Language::German), "de ui.quit.ask");
}

TEST(UiTextsTest, BeforeADocumentEveryTextReadsAsItsKey) {
    const UiTexts texts;
    EXPECT_EQ(texts.Get(UiKey::Retry, Language::Russian), "ui.button.retry");
}

TEST(UiTextsTest, FormatFillsNumberedPlaces) {
    // Each language gets a different pattern, so one element covers order, repeats, missing
    // arguments and stray braces.
    const std::string label =
        "<text key=\"ui.stage.label\" text_en=\"EPISODE {0}  ·  STAGE {1}\" "
        "text_kr=\"{1} of {0}\" text_jp=\"{0}{0}\" text_fr=\"{2} {x} {}\" "
        "text_es=\"{1\" text_ru=\"plain\" text_de=\"{10}\"/>\n";
    const UiTexts texts = UiTexts::Parse(UiTextDocument("ui.stage.label", label));
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::English, {"3", "7"}), "EPISODE 3  ·  STAGE 7");
    // The number picks the argument, not the order of the places: {1} is "7" and {0} is "3".
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::Korean, {"3", "7"}), "7 of 3");
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::Japanese, {"3", "7"}), "33");
    // Places with no argument, and braces that are no place, stay as written.
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::French, {"3", "7"}), "{2} {x} {}");
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::Spanish, {"3"}), "{1");
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::Russian, {"3"}), "plain");
    EXPECT_EQ(texts.Format(UiKey::StageLabel, Language::German, {"3"}), "{10}");
}

struct BrokenDocument {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string document;
    const char* mustName;  // what the error message must name
};

// GoogleTest finds this by argument type, so it must stay in the namespace of BrokenDocument.
// Without it a failure would print the object's raw bytes.
void PrintTo(const BrokenDocument& c, std::ostream* os) {
    *os << c.name;
}

class UiTextsBroken : public testing::TestWithParam<BrokenDocument> {};

TEST_P(UiTextsBroken, RefusedWithAMessageNamingTheGap) {
    try {
        UiTexts::Parse(GetParam().document);
        // Reached only if Parse threw nothing; an exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "a broken document was read";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        // The prefix must stand at the very start, telling which content the error belongs to.
        EXPECT_EQ(what.rfind("ui_text: ", 0), 0u) << what;
        EXPECT_NE(what.find(GetParam().mustName), std::string::npos) << what;
    }
}

// An empty replacement removes the key's element altogether, while the last two rows do without
// the fixture and break the document as a whole. The closing function names each test after its
// row.
INSTANTIATE_TEST_SUITE_P(
    Documents, UiTextsBroken,
    testing::Values(
        BrokenDocument{"MissingKey", UiTextDocument("ui.button.cancel", ""), "'ui.button.cancel'"},
        BrokenDocument{"MissingLanguage",
                       UiTextDocument("ui.button.next",
                                      "<text key=\"ui.button.next\" text_en=\"Next\" text_kr=\"a\" "
                                      "text_jp=\"a\" text_fr=\"a\" text_es=\"a\" text_de=\"a\"/>"),
                       "'text_ru'"},
        BrokenDocument{"EmptyText",
                       UiTextDocument("ui.button.no",
                                      "<text key=\"ui.button.no\" text_en=\"\" text_kr=\"a\" "
                                      "text_jp=\"a\" text_fr=\"a\" text_es=\"a\" text_ru=\"a\" "
                                      "text_de=\"a\"/>"),
                       "'text_en'"},
        BrokenDocument{"NotXml", "<ui_text><text", "malformed XML"},
        BrokenDocument{"WrongRoot", "<texts/>", "<ui_text>"}),
    [](const testing::TestParamInfo<BrokenDocument>& row) { return row.param.name; });
