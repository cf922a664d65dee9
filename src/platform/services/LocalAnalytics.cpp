#include "platform/services/LocalAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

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

LocalAnalytics::LocalAnalytics(Log& log, Options options) : log_(log), options_(std::move(options)) {}

LocalAnalytics::~LocalAnalytics() {
    WaitForCheck();
    if (fd_ >= 0) ::close(fd_);
}

void LocalAnalytics::WaitForCheck() {
    if (worker_.joinable()) worker_.join();
}

std::string LocalAnalytics::EventLine(long long timeMs, std::string_view name, std::string_view parameter,
                                      long value) {
    return "{\"time\":" + std::to_string(timeMs) + ",\"event\":" + JsonString(name) +
           ",\"parameter\":" + JsonString(parameter) + ",\"value\":" + std::to_string(value) + "}";
}

AnalyticsService::DependencyStatus LocalAnalytics::Check() {
    if (!options_.isEnabled) return DependencyStatus::UnavailableDisabled;
    std::error_code ec;
    if (options_.file.has_parent_path()) std::filesystem::create_directories(options_.file.parent_path(), ec);
    const int fd = ::open(options_.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        log_.Warning("analytics: cannot open '" + options_.file.string() + "': " + ErrorText(errno));
        return DependencyStatus::UnavailableInvalid;
    }
    std::lock_guard lock(fileMutex_);
    fd_ = fd;
    return DependencyStatus::Available;
}

void LocalAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (worker_.joinable()) throw std::runtime_error("analytics: the dependency check is already running");
    try {
        worker_ = std::thread([this, done = std::move(done)] {
            const DependencyStatus status = Check();
            if (done) done(status);
        });
    } catch (const std::system_error& e) {
        throw std::runtime_error(std::string("analytics: the dependency check could not start: ") + e.what());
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
    const std::string line = EventLine(now, name, parameterName, value) + "\n";
    std::lock_guard lock(fileMutex_);
    if (fd_ < 0) return;
    // One write per line on an append-only file: lines never interleave.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log_.Warning("analytics: writing an event failed: " + ErrorText(errno));
            return;
        }
        done += std::size_t(n);
    }
    ::fdatasync(fd_);
}

}  // namespace platform
