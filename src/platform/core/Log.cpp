/*
 * Passes each message through capture, a verbosity filter and then the sink or stderr, all under
 * one mutex. The sink runs with that mutex held, so it must not call back into the log.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace platform {

void Log::Write(LogLevel level, std::string_view message) {
    std::lock_guard lock(mutex_);
    // Capture comes before the verbosity filter, so dropped Info messages are still recorded.
    if (isCapturing_) captured_.emplace_back(level, std::string(message));
    if (level == LogLevel::Info && !isVerbose_) return;
    if (sink_) {
        sink_(level, message);
        return;
    }
    const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, int(message.size()), message.data());
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sink_ = std::move(sink);
}

void Log::StartCapture() {
    std::lock_guard lock(mutex_);
    isCapturing_ = true;
    captured_.clear();
}

std::vector<std::pair<LogLevel, std::string>> Log::StopCapture() {
    std::lock_guard lock(mutex_);
    isCapturing_ = false;
    // The move may leave captured_ in an unspecified state; StartCapture clears it.
    return std::move(captured_);
}

std::vector<std::pair<LogLevel, std::string>> Log::Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

void Log::SetVerbose(bool verbose) {
    std::lock_guard lock(mutex_);
    isVerbose_ = verbose;
}

}  // namespace platform
