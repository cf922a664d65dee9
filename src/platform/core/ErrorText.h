#pragma once

#include <string>

namespace platform {

// The system's message for an errno value. Safe on any thread (std::strerror
// may share one buffer between threads, and the save writer and the decoders
// report errors from workers).
std::string ErrorText(int error);

}  // namespace platform
