// The one worker pool of the content tools: every picture, sound and stage is an independent
// job, so a shared counter hands out indices to a few threads.
#pragma once

#include <cstddef>
#include <functional>

namespace content::draw {

// Calls fn(i) for every i in [0, count) on up to `jobs` threads (the calling thread is one of
// them). After the first exception no new index is started; once every thread has stopped, that
// first exception is rethrown. Callers that want every failure catch inside fn themselves.
void ParallelFor(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& fn);

}  // namespace content::draw
