// The input-script reader on hostile text: a line error, or a script whose
// length in frames fits the frame counter.
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/sdl/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto script = platform::InputScript::Parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        const double frames = std::ceil(script.EndTime() * 60.0) + 2;
        if (!(frames >= 0 && frames < double(INT_MAX))) __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    return 0;
}
