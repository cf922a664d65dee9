#pragma once

#include <ctime>
#include <string>

namespace platform {

// A Unix time as UTC text in an strftime format ("%Y-%m-%d", "%c").
inline std::string FormatUtc(std::time_t time, const char* format) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, format, &utc);
    return std::string(text, n);
}

}  // namespace platform
