#pragma once

#include <string_view>

namespace platform {

class Engine;

// A one-line trace of what happened (scene loads, windows opening and closing,
// game events) for checking a scripted run from its output. Off by default;
// the app turns it on for its engine with --trace (Engine::SetTraceEnabled),
// so a test's engine traces only when that test asks. Lines go to stdout as
// "trace <frame> <seconds> <message>", seconds being the engine's real time.
void Trace(const Engine& engine, std::string_view message);

}  // namespace platform
