/*
 * Maps language codes and names to Language through one table, matching whole lower-case strings.
 */
#include "data/Language.h"

#include "platform/core/Strings.h"

#include <algorithm>
#include <cctype>

namespace {

// iso and suffix differ for Korean (ko, kr) and Japanese (ja, jp), hence two columns.
struct Names {
    Language language;
    std::string_view iso, suffix, name;
};

constexpr Names kNames[] = {
    {Language::English, "en", "en", "english"},   {Language::Korean, "ko", "kr", "korean"},
    {Language::Japanese, "ja", "jp", "japanese"}, {Language::French, "fr", "fr", "french"},
    {Language::Spanish, "es", "es", "spanish"},   {Language::Russian, "ru", "ru", "russian"},
    {Language::German, "de", "de", "german"},
};

}  // namespace

Language LanguageFromSystemCode(std::string_view isoCode) {
    const std::string code = platform::ToLower(isoCode);
    // Only iso is compared, so "KO" gives Korean, while "kr" and "ko-KR" fall through to English.
    for (const Names& n : kNames)
        if (code == n.iso) return n.language;
    return Language::English;
}

std::optional<Language> ParseLanguage(std::string_view text) {
    const std::string t = platform::ToLower(text);
    for (const Names& n : kNames)
        if (t == n.iso || t == n.suffix || t == n.name) return n.language;
    return std::nullopt;
}
