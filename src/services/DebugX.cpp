#include "services/DebugX.h"

#include <cstdio>
#include <mutex>

#include "platform/core/Log.h"

namespace {

// The target is read and written under one lock, so a worker thread never
// writes into a log that is being swapped out.
std::mutex& TargetMutex() {
    static std::mutex m;
    return m;
}
platform::Log*& Target() {
    static platform::Log* log = nullptr;
    return log;
}

void Write(platform::LogLevel level, std::string_view message) {
    std::lock_guard lock(TargetMutex());
    if (platform::Log* log = Target()) {
        log->Write(level, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", level == platform::LogLevel::Warning ? "warning" : "info",
                 int(message.size()), message.data());
}

}  // namespace

void DebugX::Log(std::string_view message) {
    Write(platform::LogLevel::Info, message);
}

void DebugX::LogWarning(std::string_view message) {
    Write(platform::LogLevel::Warning, message);
}

void DebugX::SetLog(platform::Log* log) {
    std::lock_guard lock(TargetMutex());
    Target() = log;
}
