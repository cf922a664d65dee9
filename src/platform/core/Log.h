#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The engine's log sink. Safe to call from any thread. By default messages go
// to stderr; tests install a capture to read them back.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    void Info(std::string_view message) { Write(LogLevel::Info, message); }
    void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    void Error(std::string_view message) { Write(LogLevel::Error, message); }
    void Write(LogLevel level, std::string_view message);

    // Replaces the output; an empty sink restores stderr.
    void SetSink(Sink sink);
    // Keeps a copy of every message (in addition to the sink) until StopCapture.
    void StartCapture();
    std::vector<std::pair<LogLevel, std::string>> StopCapture();
    std::vector<std::pair<LogLevel, std::string>> Captured() const;
    // When false, Info messages are dropped (warnings and errors still pass).
    void SetVerbose(bool verbose);

private:
    mutable std::mutex mutex_;
    Sink sink_;
    bool isCapturing_ = false;
    bool isVerbose_ = true;
    std::vector<std::pair<LogLevel, std::string>> captured_;
};

}  // namespace platform
