/*
 * Answers language and network questions from the process environment and the interface list, and
 * opens addresses by launching a separate program. Each launched process id goes into children_
 * and stays there until ReapFinished collects it, which OpenAddress does before every new launch.
 */
#include "platform/device/DesktopDeviceInfo.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"

extern char** environ;

namespace platform {

std::string DesktopDeviceInfo::SystemLanguage() const {
    // An empty variable counts as unset, but the first non-empty one decides: LC_ALL="" with
    // LANG="ko_KR.UTF-8" gives "ko", while LC_ALL="C" gives "" and LANG is not looked at.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing in the game sets the environment
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    return {};
}

bool DesktopDeviceInfo::IsInternetReachable() const {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool isReachable = false;
    for (ifaddrs* a = list; a && !isReachable; a = a->ifa_next) {
        // An interface may have no address at all, so the null test comes before sa_family is read
        // below.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) ||
            !(a->ifa_flags & IFF_RUNNING))
            continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            isReachable = true;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // Link-local addresses (fe80::/10) reach no further than the cable.
            isReachable = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
        }
    }
    ::freeifaddrs(list);
    return isReachable;
}

bool DesktopDeviceInfo::OpenAddress(std::string_view address) {
    // An address starting with '-' would read as an option of xdg-open.
    if (address.empty() || address.front() == '-') {
        log_.Warning("device: refusing to open the address '" + std::string(address) + "'");
        return false;
    }
    ReapFinished();
    std::string program = "xdg-open";
    std::string argument(address);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself. Success means only that the launcher started,
    // not that the address opened.
    int error = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (error != 0) {
        log_.Warning("device: cannot start xdg-open for '" + argument + "': " + ErrorText(error));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void DesktopDeviceInfo::ReapFinished() {
    // Never blocks: a launcher still running is looked at again next time.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which stays listed. A collected child is
        // dropped, as is one that can no longer be waited for; an interrupted call is tried again
        // next time.
        return done == pid || (done < 0 && errno != EINTR);
    });
}

}  // namespace platform
