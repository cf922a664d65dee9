#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The seven languages of every text, in the order of the localized arrays.
enum class Language {
    English = 0,
    Korean = 1,
    Japanese = 2,
    French = 3,
    Spanish = 4,
    Russian = 5,
    German = 6
};

inline constexpr int kLanguageCount = 7;

// One text in the seven languages, indexed by int(Language).
using LocalizedText = std::array<std::string, kLanguageCount>;

// Attribute-name suffixes of the content document, in language order.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageSuffixes{"en", "kr", "jp", "fr",
                                                                                "es", "ru", "de"};

// The game's language for a device's ISO 639-1 code: the six it speaks besides
// English, English for every other code (and for none).
Language LanguageFromSystemCode(std::string_view isoCode);

// A language named on the command line: an ISO code ("ko"), the content's
// suffix ("kr") or the English name ("Korean"), in any letter case.
std::optional<Language> ParseLanguage(std::string_view text);

// The language's number as written in the save file, 0 to 6.
inline int LanguageIndex(Language language) {
    return int(language);
}
