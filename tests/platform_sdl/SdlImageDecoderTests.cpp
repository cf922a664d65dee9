#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "platform/sdl/SdlImageDecoder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define SL_HAS_LEAK_CHECK 1
#endif

// A picture that fails to decode on a prefetch worker once left SDL's error
// storage of that thread behind (LeakSanitizer reported it at exit).
TEST(SdlImageDecoderTests, FailedDecodesOnWorkersLeaveNothingBehind) {
    platform::SdlImageDecoder decoder;
    const std::vector<std::uint8_t> notAPicture = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
    for (int round = 0; round < 4; ++round) {
        std::thread worker([&] { EXPECT_EQ(decoder.Decode(notAPicture, "broken"), nullptr); });
        worker.join();
    }
    EXPECT_EQ(decoder.Decode(notAPicture, "broken"), nullptr);
#ifdef SL_HAS_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a failed decode on a worker leaked";
#else
    GTEST_SKIP() << "the leak itself is checked in the sanitizer build";
#endif
}
