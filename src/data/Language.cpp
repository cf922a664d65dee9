#include "data/Language.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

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
    const std::string code = Lower(isoCode);
    for (const Names& n : kNames)
        if (code == n.iso) return n.language;
    return Language::English;
}

std::optional<Language> ParseLanguage(std::string_view text) {
    const std::string t = Lower(text);
    for (const Names& n : kNames)
        if (t == n.iso || t == n.suffix || t == n.name) return n.language;
    return std::nullopt;
}
