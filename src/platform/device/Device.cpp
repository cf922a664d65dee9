/*
 * Keeps texture destruction on the thread that constructed the device. Releases from other threads
 * wait in released_, guarded by releaseMutex_, until DrainReleases destroys them.
 */
#include "platform/device/Device.h"

#include <cassert>
#include <cstdio>

namespace platform {

Device::Device() : thread_(std::this_thread::get_id()) {}

void Device::ReleaseTexture(TextureHandle texture) {
    if (!texture) return;
    if (IsDeviceThread()) {
        DestroyTexture(texture);
        return;
    }
    std::lock_guard lock(releaseMutex_);
    released_.push_back(texture);
}

void Device::DrainReleases() {
    if (!CheckDeviceThread("DrainReleases")) return;
    std::vector<TextureHandle> released;
    {
        std::lock_guard lock(releaseMutex_);
        // Swapping the list out keeps the lock short: DestroyTexture runs without it, so other
        // threads can go on queueing.
        released.swap(released_);
    }
    for (TextureHandle texture : released) DestroyTexture(texture);
}

std::size_t Device::PendingReleases() const {
    std::lock_guard lock(releaseMutex_);
    return released_.size();
}

bool Device::CheckDeviceThread(const char* call) const {
    if (IsDeviceThread()) return true;
    assert(!"a device is called off the thread that made it");
    // exchange returns the old value, so just one caller prints even when several threads race.
    if (!isMisuseReported_.exchange(true))
        std::fprintf(stderr, "device: %s called off the device's thread; refused\n", call);
    return false;
}

}  // namespace platform
