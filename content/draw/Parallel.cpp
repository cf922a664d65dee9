/*
 * Runs an indexed job on several threads: the workers share an atomic counter, a stop flag and one
 * exception slot, which live on the caller's stack until the joins are done.
 */
#include "content/draw/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace content::draw {

void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& fn) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr firstError;
    const auto worker = [&] {
        while (!failed.load()) {
            const std::size_t i = next.fetch_add(1);
            if (i >= count) return;
            try {
                fn(i);
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!firstError) firstError = std::current_exception();
                failed.store(true);
            }
        }
    };
    // A count of 3 with 8 jobs gives 3 threads; a count of 0 gives 1, whose worker returns at
    // once. The inner max keeps the clamp's bounds in order when jobs is 0.
    const auto threadCount = static_cast<unsigned>(std::clamp<std::size_t>(count, 1, std::max(1u, jobs)));
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < threadCount; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace content::draw
