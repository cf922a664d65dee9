// The settings reader on hostile text, through the typed reads and the key check.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "data/Encryption.h"
#include "platform/assets/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto settings = platform::Settings::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "fuzz.ini");
        // The typed reads have a try of their own, so one that throws ends only this block and the
        // key check below still runs on the same settings.
        try {
            settings.GetInt("games", "retries");
            settings.GetFloat("sound", "volume");
            settings.GetBool("games", "enable_saved_games");
        } catch (const platform::Settings::Error&) {
        }
        // A key the check refuses with std::invalid_argument is an expected answer, like a parse
        // error.
        try {
            Encryption::FromSettings(settings);
        } catch (const std::invalid_argument&) {
        }
    } catch (const platform::Settings::Error&) {
    }
    return 0;
}
