#include "platform/services/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/assets/RegularFile.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"

namespace platform {

std::string_view AnalyticsService::NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

// A JSON string literal: quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace

// The events file as the check opened it; the jobs hold it, so it stays
// open until the last write has run.
struct LocalAnalytics::Sink {
    explicit Sink(Log& to) : log(to) {}
    ~Sink() {
        if (fd >= 0) ::close(fd);
    }
    DependencyStatus Open(const Options& options);
    // Appends one line whole, or nothing of it; false when it was not written (logged).
    bool Append(const std::string& line);

    Log& log;
    std::mutex mutex;
    int fd = -1;
};

LocalAnalytics::LocalAnalytics(Log& log, Options options)
    : options_(std::move(options)), sink_(std::make_shared<Sink>(log)) {
    if (options_.workers) queue_ = std::make_unique<SerialQueue>(*options_.workers);
}

LocalAnalytics::~LocalAnalytics() {
    Flush();
}

void LocalAnalytics::WaitForCheck() {
    check_.Wait();
}

void LocalAnalytics::Flush() {
    if (queue_) queue_->Finish();
}

std::string LocalAnalytics::EventLine(long long timeMs, std::string_view name, std::string_view parameter,
                                      long value) {
    return "{\"time\":" + std::to_string(timeMs) + ",\"event\":" + JsonString(name) +
           ",\"parameter\":" + JsonString(parameter) + ",\"value\":" + std::to_string(value) + "}";
}

AnalyticsService::DependencyStatus LocalAnalytics::Sink::Open(const Options& options) {
    if (!options.isEnabled) return DependencyStatus::UnavailableDisabled;
    std::error_code ec;
    if (options.file.has_parent_path()) std::filesystem::create_directories(options.file.parent_path(), ec);
    const std::string name = "'" + options.file.string() + "'";
    // A pipe or a device there would block the open (and the quit waiting for
    // it) or swallow the events: only a regular file, looked at first and
    // opened without waiting.
    if (auto kind = RegularFile::KindOf(options.file); !kind.empty()) {
        log.Warning("analytics: " + name + " is " + kind + ", not a file; events are not recorded");
        return DependencyStatus::UnavailableInvalid;
    }
    const int opened =
        ::open(options.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
    if (opened < 0) {
        log.Warning("analytics: cannot open " + name + ": " + ErrorText(errno));
        return DependencyStatus::UnavailableInvalid;
    }
    struct stat st {};
    if (::fstat(opened, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(opened);
        log.Warning("analytics: " + name + " is not a file; events are not recorded");
        return DependencyStatus::UnavailableInvalid;
    }
    std::lock_guard lock(mutex);
    fd = opened;
    return DependencyStatus::Available;
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (std::exchange(isCheckStarted_, true))
        throw std::runtime_error("analytics: the dependency check was already started");
    auto check = [sink = sink_, options = options_, done = std::move(done)] {
        const DependencyStatus status = sink->Open(options);
        if (done) done(status);
    };
    if (queue_) {
        check_ = queue_->Submit(std::move(check));
    } else {
        check();
    }
}

void LocalAnalytics::LogEvent(std::string_view name, std::string_view parameterName, long value) {
    long long now = 0;
    if (options_.clockMs) {
        now = options_.clockMs();
    } else {
        using namespace std::chrono;
        now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    std::string line = EventLine(now, name, parameterName, value) + "\n";
    // The write and its flush to the disk happen behind the frame, in order.
    if (queue_)
        queue_->Submit([sink = sink_, line = std::move(line)] { sink->Append(line); });
    else
        sink_->Append(line);
}

bool LocalAnalytics::Sink::Append(const std::string& line) {
    std::lock_guard lock(mutex);
    if (fd < 0) return false;
    // Where the line starts: a line cut short (a full disk) is taken back, so
    // the file holds whole lines only and the next one starts a line.
    struct stat st {};
    const off_t start = ::fstat(fd, &st) == 0 ? st.st_size : off_t(-1);
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (done > 0 && (start < 0 || ::ftruncate(fd, start) != 0))
                log.Warning("analytics: an event line was cut short and could not be taken back");
            log.Warning("analytics: writing an event failed: " + ErrorText(error));
            return false;
        }
        done += std::size_t(n);
    }
    ::fdatasync(fd);
    return true;
}

}  // namespace platform
