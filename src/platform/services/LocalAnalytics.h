#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/AnalyticsService.h"

namespace platform {

class Log;

// Analytics that stay on this machine: every event is appended as one JSON
// line {"time": ..., "event": ..., "parameter": ..., "value": ...} to a file
// (events.jsonl under the data folder). A line goes out in one append write
// and is flushed to the disk, so a crash leaves whole lines, at worst missing
// the last one; a line cut short (a full disk) is taken back off the file.
// The readiness check runs on its own thread: it makes the folder and opens
// the file, which must be a regular file (a pipe there is refused, never
// waited on); when disabled it answers UnavailableDisabled.
class LocalAnalytics : public AnalyticsService, public AnalyticsService::App {
public:
    struct Options {
        std::filesystem::path file;
        bool isEnabled = true;
        // Unix time in ms; the system clock when empty (tests set their own).
        std::function<long long()> clockMs;
    };

    LocalAnalytics(Log& log, Options options);
    // Waits for the check's thread.
    ~LocalAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    AnalyticsService::App* DefaultInstance() override { return this; }
    void LogEvent(std::string_view name, std::string_view parameterName, long value) override;

    // One event line as written (without the line break).
    static std::string EventLine(long long timeMs, std::string_view name, std::string_view parameter,
                                 long value);
    // Waits until a started check has answered (tests).
    void WaitForCheck();
    const std::filesystem::path& File() const { return options_.file; }

private:
    DependencyStatus Check();
    // Appends one line whole, or nothing of it; false when it was not written (logged).
    bool Append(const std::string& line);

    Log& log_;
    Options options_;
    std::thread worker_;
    std::mutex fileMutex_;
    int fd_ = -1;
};

}  // namespace platform
