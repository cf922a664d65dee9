#pragma once

#include <string>
#include <string_view>

namespace platform {

// ASCII lower case (codes, extensions, setting values); other bytes as they are.
inline std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
}

}  // namespace platform
