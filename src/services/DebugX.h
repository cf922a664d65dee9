#pragma once

#include <concepts>
#include <exception>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Log.h"

// The game's one logging utility: every log line of the game passes here, on
// its way unchanged (no prefix, no time stamp) to the engine's log it is given
// (a component's GetEngine().GetLog()). It keeps no state of its own, so two
// engines in one process never share a log. Safe to call from any thread.
class DebugX {
public:
    // An information line.
    static void Log(platform::Log& log, std::string_view message) { log.Info(message); }
    // A warning line.
    static void LogWarning(platform::Log& log, std::string_view message) { log.Warning(message); }

    // Any other value is logged in its text form (an exception as its what()).
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void Log(platform::Log& log,
                                                                               const T& value) {
        Log(log, std::string_view(TextOf(value)));
    }
    template <class T>
    requires(!std::convertible_to<const T&, std::string_view>) static void LogWarning(platform::Log& log,
                                                                                      const T& value) {
        LogWarning(log, std::string_view(TextOf(value)));
    }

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
