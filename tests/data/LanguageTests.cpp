/*
 * Checks how a language is worked out from outside input: a name on the command line, a two-letter
 * system code, or the POSIX locale variables. ParseLanguage and LanguageFromSystemCode give the
 * game's Language, while the platform's device classes give only a lower-case code. The last test
 * uses the same desktop device to check addresses it must refuse to open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "data/Language.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopDeviceInfo.h"

TEST(LanguageTests, CommandLineNamesInAnyForm) {
    struct Case {
        const char* text;
        std::optional<Language> language;
    };
    // Upper and lower case are equal, and Korean and Japanese are known both by the game's
    // suffixes (kr, jp) and by the system codes (ko, ja). An unknown or empty name gives nullopt,
    // not English, so a caller can tell a wrong name from a real choice.
    const Case cases[] = {
        {"de", Language::German},     {"DE", Language::German},
        {"german", Language::German}, {"kr", Language::Korean},
        {"ko", Language::Korean},     {"jp", Language::Japanese},
        {"ja", Language::Japanese},   {"English", Language::English},
        {"es", Language::Spanish},    {"xx", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLanguage(c.text), c.language) << c.text;
}

TEST(LanguageTests, SuffixesFollowTheEnumeration) {
    EXPECT_EQ(kLanguageSuffixes[int(Language::English)], "en");
    EXPECT_EQ(kLanguageSuffixes[int(Language::Korean)], "kr");
    EXPECT_EQ(kLanguageSuffixes[int(Language::Japanese)], "jp");
    EXPECT_EQ(kLanguageSuffixes[int(Language::German)], "de");
    EXPECT_EQ(LanguageFromSystemCode("RU"), Language::Russian);
    // Unlike ParseLanguage, an unsupported code here gives English instead of no value.
    EXPECT_EQ(LanguageFromSystemCode("pt"), Language::English);
}

TEST(LanguageTests, LocaleNamesGiveTheirLanguageCode) {
    // The code is what stands before "_", "." or "@", in lower case: "EN_us" gives "en". C and
    // POSIX name no language and give empty text, with or without an encoding such as ".UTF-8".
    const std::pair<const char*, const char*> table[] = {
        {"ko_KR.UTF-8", "ko"},
        {"de_DE@euro", "de"},
        {"ja", "ja"},
        {"fr_CA", "fr"},
        {"C", ""},
        {"POSIX", ""},
        {"", ""},
        {"C.UTF-8", ""},
        {"EN_us", "en"},
        {"1234", ""},
    };
    for (auto& [locale, code] : table)
        EXPECT_EQ(platform::DeviceInfo::LanguageFromLocale(locale), code) << locale;
}

TEST(LanguageTests, DesktopLanguageFollowsThePosixOrder) {
    struct Env {
        const char *all, *messages, *lang;
        const char* expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG: with de, es and ru all set, the answer
    // is de.
    const Env cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, "es_ES.UTF-8", "ru_RU.UTF-8", "es"},
        {"de_DE.UTF-8", "es_ES.UTF-8", "ru_RU.UTF-8", "de"},
        {nullptr, nullptr, nullptr, ""},
    };
    // The variables belong to the whole process, so they are put back at the end. The text is
    // copied because a later setenv may invalidate getenv's pointer, and nullopt marks a variable
    // that was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    // A null value means removing the variable, as setenv needs a real string; the 1 lets it
    // replace an existing value.
    auto set = [](const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    };
    platform::Log log;
    platform::DesktopDeviceInfo device(log);
    for (const Env& c : cases) {
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        EXPECT_EQ(device.SystemLanguage(), c.expected);
    }
    // EXPECT_EQ does not end the test, so this also runs after a mismatch.
    for (auto& [name, value] : saved) set(name.c_str(), value ? value->c_str() : nullptr);
}

TEST(LanguageTests, AddressThatReadsAsAnOptionIsRefused) {
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    platform::DesktopDeviceInfo device(log);
    // Text with leading dashes would read as an option to a program that is handed the address.
    EXPECT_FALSE(device.OpenAddress("--help"));
    EXPECT_FALSE(device.OpenAddress(""));
}
