/*
 * Checks that ErrorText gives the system's message for an error number, also under concurrent
 * calls and for numbers the system doesn't know.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ErrorText.h"

using platform::ErrorText;

// The message is the system's own, and stays each thread's own when workers
// report different errors at the same moment.
TEST(ErrorTextTests, EachThreadGetsTheMessageOfItsOwnError) {
    const std::vector<int> errors{ENOENT, EACCES, ENOSPC, EEXIST, EISDIR, EROFS, EIO, EINTR};
    std::vector<std::string> expected;
    for (int e : errors) {
        expected.push_back(ErrorText(e));
        EXPECT_FALSE(expected.back().empty());
    }
    // If two messages were equal, a mix-up between their threads would go unnoticed.
    EXPECT_NE(expected[0], expected[1]);
    EXPECT_EQ(ErrorText(ENOENT), std::string(std::strerror(ENOENT)));
    // Each thread counts in its own element, so no lock is needed, and the counts are read only
    // after every join.
    std::vector<int> wrong(errors.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < errors.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                if (ErrorText(errors[t]) != expected[t]) ++wrong[t];
        });
    for (auto& thread : threads) thread.join();
    for (std::size_t t = 0; t < errors.size(); ++t) EXPECT_EQ(wrong[t], 0) << expected[t];
}

TEST(ErrorTextTests, AnUnknownNumberStillSaysSomething) {
    EXPECT_FALSE(ErrorText(987654).empty());
    EXPECT_FALSE(ErrorText(-3).empty());
}
