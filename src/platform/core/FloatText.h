#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace platform {

// std::from_chars for floating point (general format). libc++ before 14 has
// only the integer forms (the browser build's library); there the same text
// is read the same way through strtod on a copy: no leading space or '+', no
// hexadecimal, the "C" locale the game never changes.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' || *first == '+')
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    if (text.find_first_of("xX") != std::string::npos) return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = T(parsed);
    return {stop, std::errc()};
#else
    return std::from_chars(first, last, value, std::chars_format::general);
#endif
}

}  // namespace platform
