#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/WorkerPool.h"
#include "platform/services/AnalyticsService.h"

namespace platform {

class Log;

// Analytics that stay on this machine: every event is appended as one JSON
// line {"time": ..., "event": ..., "parameter": ..., "value": ...} to a file
// (events.jsonl under the data folder). A line goes out in one append write
// and is flushed to the disk, so a crash leaves whole lines, at worst missing
// the last one; a line cut short (a full disk) is taken back off the file.
// The readiness check makes the folder and opens the file, which must be a
// regular file (a pipe there is refused, never waited on); when disabled it
// answers UnavailableDisabled. The check and every event's write and flush
// run on the worker pool, one after another in the order asked (a serial
// queue), so an event never waits for the disk in a frame; the destructor
// waits for what is queued, so the events of a quit are on the disk.
// Without a pool they run on the calling thread.
class LocalAnalytics : public AnalyticsService, public AnalyticsService::App {
public:
    struct Options {
        std::filesystem::path file;
        bool isEnabled = true;
        // Unix time in ms; the system clock when empty (tests set their own).
        std::function<long long()> clockMs;
        // The pool the check and the writes run on (it must outlive this); none: the calling thread.
        WorkerPool* workers = nullptr;
    };

    LocalAnalytics(Log& log, Options options);
    // Waits for the check and the writes still queued.
    ~LocalAnalytics() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    AnalyticsService::App* DefaultInstance() override { return this; }
    void LogEvent(std::string_view name, std::string_view parameterName, long value) override;

    // One event line as written (without the line break).
    static std::string EventLine(long long timeMs, std::string_view name, std::string_view parameter,
                                 long value);
    // Waits until a started check has answered (tests).
    void WaitForCheck();
    // Waits until every event logged so far is written (tests, and the quit).
    void Flush();
    const std::filesystem::path& File() const { return options_.file; }

private:
    struct Sink;

    Log& log_;
    Options options_;
    // The open file, shared with the jobs that write to it.
    std::shared_ptr<Sink> sink_;
    std::unique_ptr<SerialQueue> queue_;
    Job check_;
    bool isCheckStarted_ = false;
};

}  // namespace platform
