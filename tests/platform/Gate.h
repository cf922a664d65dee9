#pragma once

// Holds a worker inside a job until the test opens it, and tells the test
// when the worker has got there: a test then knows which thread runs what
// without sleeping.

#include <condition_variable>
#include <mutex>

namespace platform::testing {

struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool isReached = false;
    bool isOpen = false;

    void Pass() {
        std::unique_lock lock(mutex);
        isReached = true;
        changed.notify_all();
        changed.wait(lock, [&] { return isOpen; });
    }
    void AwaitReached() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return isReached; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        isOpen = true;
        changed.notify_all();
    }
};

}  // namespace platform::testing
