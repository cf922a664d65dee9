/*
 * Cuts a locale name down to its leading language part and accepts it only if it looks like a
 * language code.
 */
#include "platform/device/DeviceInfo.h"

#include <cctype>

namespace platform {

std::string DeviceInfo::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::size_t end = locale.find_first_of("_.@-");
    std::string_view language = locale.substr(0, end);
    if (language == "C" || language == "POSIX") return {};
    std::string out;
    for (char c : language) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return {};
        out += char(std::tolower(static_cast<unsigned char>(c)));
    }
    // Two or three letters pass, so "english" and an empty name both give an empty result.
    if (out.size() < 2 || out.size() > 3) return {};
    return out;
}

}  // namespace platform
