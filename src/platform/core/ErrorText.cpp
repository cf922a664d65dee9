#include "platform/core/ErrorText.h"

#include <cstring>

namespace platform {

namespace {

// strerror_r comes in two forms: the XSI one returns a status and fills the
// buffer, the GNU one returns the message (which may not be the buffer).
[[maybe_unused]] const char* MessageOf(int status, const char* buffer) {
    return status == 0 ? buffer : nullptr;
}
[[maybe_unused]] const char* MessageOf(const char* message, const char*) {
    return message;
}

}  // namespace

std::string ErrorText(int error) {
    char buffer[256] = {};
    const char* message = MessageOf(::strerror_r(error, buffer, sizeof buffer), buffer);
    if (!message || !*message) return "error " + std::to_string(error);
    return message;
}

}  // namespace platform
