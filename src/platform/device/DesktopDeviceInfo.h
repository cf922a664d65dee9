#pragma once

#include <sys/types.h>

#include <vector>

#include "platform/device/DeviceInfo.h"

namespace platform {

class Log;

// DeviceInfo on a desktop POSIX system.
//
// Language: the first set of LC_ALL, LC_MESSAGES and LANG (the POSIX order
// for messages). Reachability: true when an interface other than loopback is
// up and running with an IPv4 or a global IPv6 address; it says nothing about
// whether a server answers. Addresses open through xdg-open, the address
// passed as its own argument (never through a shell).
//
// The launched xdg-open is reaped without waiting, at the next OpenAddress
// and at the end: a finished one stays a zombie until then, which costs a
// process-table entry. Waiting for it on a thread would hold a worker for as
// long as xdg-open runs, which with some desktops is the browser's lifetime.
class DesktopDeviceInfo : public DeviceInfo {
public:
    explicit DesktopDeviceInfo(Log& log) : log_(log) {}
    ~DesktopDeviceInfo() override { ReapFinished(); }
    DesktopDeviceInfo(const DesktopDeviceInfo&) = delete;
    DesktopDeviceInfo& operator=(const DesktopDeviceInfo&) = delete;

    std::string SystemLanguage() const override;
    bool IsInternetReachable() const override;
    bool OpenAddress(std::string_view address) override;

private:
    void ReapFinished();

    Log& log_;
    std::vector<pid_t> children_;  // launched, not reaped yet
};

}  // namespace platform
