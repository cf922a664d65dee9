#pragma once

#include <concepts>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {
class Log;
}

// The game's one logging utility: every log line of the game passes here, on
// its way unchanged (no prefix, no time stamp) to the engine's log. Safe to
// call from any thread.
class DebugX {
public:
    // An information line.
    static void Log(std::string_view message);
    // A warning line.
    static void LogWarning(std::string_view message);

    // Any other value is logged in its text form (an exception as its what()).
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(const T& value) {
        Log(std::string_view(TextOf(value)));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogWarning(const T& value) {
        LogWarning(std::string_view(TextOf(value)));
    }

    // Where the lines go: the engine's log (set by the app at start-up, cleared
    // before that log dies). nullptr: standard error.
    static void SetLog(platform::Log* log);

private:
    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_base_of_v<std::exception, T>) {
            return value.what();
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};
