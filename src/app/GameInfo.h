#pragma once

#include <string_view>

// Name and version of the build, shown by --version and in the log.
struct GameInfo {
    static std::string_view Name();
    static std::string_view Version();
};
