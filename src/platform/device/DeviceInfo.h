#pragma once

#include <string>
#include <string_view>

namespace platform {

// What the game asks of the device: its language, whether the internet may be
// reached, and opening an address in the platform's browser or store app.
// The desktop answers live in DesktopDeviceInfo; tests make their own.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // The system language as a lower-case ISO 639-1 code ("en", "ko", "de"),
    // or empty when the system names none.
    virtual std::string SystemLanguage() const = 0;
    // False when the device plainly has no network to reach the internet by;
    // true does not promise that a server will answer.
    virtual bool IsInternetReachable() const = 0;
    // Opens the address with the platform's handler; false when that could not be started.
    virtual bool OpenAddress(std::string_view address) = 0;

    // The language code of a POSIX locale name: "ko_KR.UTF-8" -> "ko",
    // "de" -> "de", "C", "POSIX" and "" -> "".
    static std::string LanguageFromLocale(std::string_view locale);
};

}  // namespace platform
