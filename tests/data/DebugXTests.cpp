/*
 * Checks that DebugX passes strings, numbers and exceptions to a platform::Log as text at the
 * right level, that lines written by several threads are all kept, and that two logs do not mix.
 * The tests share one order of steps: silence the log with an empty sink, start the capture,
 * write, then compare what StopCapture hands back.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "services/DebugX.h"

TEST(DebugXTests, PassesMessagesUnchangedAtTheirLevel) {
    platform::Log log;
    // The empty sink keeps these lines out of the real output, while the capture still receives
    // them.
    log.SetSink([](platform::LogLevel, std::string_view) {});
    log.StartCapture();
    DebugX::Log(log, "Reward Loaded");
    DebugX::LogWarning(log, "Fail to Save");
    DebugX::Log(log, std::string("ID : ") + "player-7");
    // Values that are not strings arrive as text: the number 42 as "42", an exception as its
    // what().
    DebugX::Log(log, 42);
    DebugX::LogWarning(log, std::runtime_error("socket closed"));
    auto lines = log.StopCapture();
    using L = platform::LogLevel;
    const std::vector<std::pair<L, std::string>> expected = {{L::Info, "Reward Loaded"},
                                                             {L::Warning, "Fail to Save"},
                                                             {L::Info, "ID : player-7"},
                                                             {L::Info, "42"},
                                                             {L::Warning, "socket closed"}};
    EXPECT_EQ(lines, expected);
}

TEST(DebugXTests, SafeFromWorkerThreads) {
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    log.StartCapture();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log] {
            for (int i = 0; i < 250; ++i) DebugX::Log(log, "tick");
        });
    // Joined before StopCapture, so that no thread is still writing and the count is complete: 4
    // threads x 250 lines = 1000.
    for (auto& t : threads) t.join();
    EXPECT_EQ(log.StopCapture().size(), 1000u);
}

// Two engines' logs in one process: each line reaches only the log it was given.
TEST(DebugXTests, EachLogKeepsItsOwnLines) {
    platform::Log first, second;
    for (platform::Log* log : {&first, &second}) {
        log->SetSink([](platform::LogLevel, std::string_view) {});
        log->StartCapture();
    }
    DebugX::Log(first, "one");
    DebugX::LogWarning(second, "two");
    EXPECT_EQ(first.StopCapture(),
              (std::vector<std::pair<platform::LogLevel, std::string>>{{platform::LogLevel::Info, "one"}}));
    EXPECT_EQ(
        second.StopCapture(),
        (std::vector<std::pair<platform::LogLevel, std::string>>{{platform::LogLevel::Warning, "two"}}));
}
