#include <gtest/gtest.h>

#include "data/Language.h"

TEST(LanguageTests, CommandLineNamesInAnyForm) {
    struct Case {
        const char* text;
        std::optional<Language> language;
    };
    const Case cases[] = {
        {"de", Language::German},  {"DE", Language::German},   {"german", Language::German},
        {"kr", Language::Korean},  {"ko", Language::Korean},   {"jp", Language::Japanese},
        {"ja", Language::Japanese}, {"English", Language::English}, {"es", Language::Spanish},
        {"xx", std::nullopt},      {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLanguage(c.text), c.language) << c.text;
}

TEST(LanguageTests, SuffixesFollowTheEnumeration) {
    EXPECT_EQ(kLanguageSuffixes[int(Language::English)], "en");
    EXPECT_EQ(kLanguageSuffixes[int(Language::Korean)], "kr");
    EXPECT_EQ(kLanguageSuffixes[int(Language::Japanese)], "jp");
    EXPECT_EQ(kLanguageSuffixes[int(Language::German)], "de");
    EXPECT_EQ(LanguageFromSystemCode("RU"), Language::Russian);
    EXPECT_EQ(LanguageFromSystemCode("pt"), Language::English);
}
