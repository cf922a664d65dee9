#pragma once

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
class DesktopDeviceInfo : public DeviceInfo {
public:
    explicit DesktopDeviceInfo(Log& log) : log_(log) {}

    std::string SystemLanguage() const override;
    bool IsInternetReachable() const override;
    bool OpenAddress(std::string_view address) override;

private:
    Log& log_;
};

}  // namespace platform
