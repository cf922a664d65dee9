#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/core/Log.h"
#include "services/DebugX.h"

TEST(DebugXTests, PassesMessagesUnchangedAtTheirLevel) {
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    log.StartCapture();
    DebugX::SetLog(&log);
    DebugX::Log("Reward Loaded");
    DebugX::LogWarning("Fail to Save");
    DebugX::Log(std::string("ID : ") + "player-7");
    DebugX::Log(42);
    DebugX::LogWarning(std::runtime_error("socket closed"));
    DebugX::SetLog(nullptr);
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
    DebugX::SetLog(&log);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) DebugX::Log("tick");
        });
    for (auto& t : threads) t.join();
    DebugX::SetLog(nullptr);
    EXPECT_EQ(log.StopCapture().size(), 1000u);
}
