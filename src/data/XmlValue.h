#pragma once

#include <optional>
#include <string_view>

// The value forms of the game's two documents, read strictly: nothing when
// the text is not of the form, so callers can name what is wrong.
class XmlValue {
public:
    // A signed decimal integer that fits 32 bits; surrounding blanks allowed.
    static std::optional<int> ParseInt(std::string_view text);
    // A finite decimal number with a point as the separator ("0.25", "-1", "3e-1").
    static std::optional<float> ParseFloat(std::string_view text);
    // "True" or "False" in any letter case.
    static std::optional<bool> ParseBool(std::string_view text);
    // How a boolean is written: "True" or "False".
    static const char* BoolText(bool value) { return value ? "True" : "False"; }
};
