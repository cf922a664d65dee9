// The worker pool every content tool runs on: each index once, and the first failure comes back.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/draw/Parallel.h"

namespace {

using content::draw::ParallelFor;

// Counts visits in atomics because several threads may write at once. A counter ends at 0 for a
// skipped index and at 2 for a repeated one, so one comparison finds both. The list includes a
// request for zero jobs and one for 64.
TEST(ParallelFor, VisitsEveryIndexOnceForAnyThreadCount) {
    for (const unsigned jobs : {0u, 1u, 3u, 64u}) {
        std::vector<std::atomic<int>> seen(200);
        ParallelFor(seen.size(), jobs, [&](std::size_t i) { ++seen[i]; });
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].load(), 1) << "index " << i << ", jobs " << jobs;
    }
}

TEST(ParallelFor, NothingToDoCallsNothing) {
    bool called = false;
    ParallelFor(0, 4, [&](std::size_t) { called = true; });
    EXPECT_FALSE(called);
}

// With one thread the indices run in order, so the vector needs no lock. Index 3 is recorded
// before it throws, which is why the expected list ends with 3 and lacks 4 to 9.
TEST(ParallelFor, RethrowsTheFailureAndStartsNoFurtherIndexOnOneThread) {
    std::vector<std::size_t> ran;
    try {
        ParallelFor(10, 1, [&](std::size_t i) {
            ran.push_back(i);
            if (i == 3) throw std::runtime_error("job 3 failed");
        });
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "job 3 failed");
    }
    EXPECT_EQ(ran, (std::vector<std::size_t>{0, 1, 2, 3}));
}

TEST(ParallelFor, ReportsOneOfTheFailuresWhenSeveralThreadsFail) {
    std::atomic<int> calls{0};
    try {
        ParallelFor(1000, 4, [&](std::size_t i) {
            ++calls;
            throw std::runtime_error("job " + std::to_string(i));
        });
        FAIL() << "the failures were swallowed";
    } catch (const std::runtime_error& e) {
        // Which thread's failure comes back depends on timing, so just the start of the message is
        // compared.
        EXPECT_EQ(std::string(e.what()).rfind("job ", 0), 0u) << e.what();
    }
    // Each thread stops at its first failure, so far fewer than all jobs ran.
    EXPECT_LE(calls.load(), 4);
}

}  // namespace
