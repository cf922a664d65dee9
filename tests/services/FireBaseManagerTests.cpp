/*
 * Tests the manager that turns game events into analytics calls, and the local service that
 * appends such calls to a file as JSON lines. The manager is mostly run against a fake service
 * whose dependency check blocks on a worker thread until the test releases it, so events can be
 * sent on either side of readiness. The order matters there: one frame is stepped to start the
 * check, the check is finished, and then the log is compared. The local service cases read the
 * real file back after threads, a pipe, a size limit or a worker pool have been put in its way.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <thread>

#include "data/DataFixtures.h"
#include "harness/Harness.h"
#include "platform/core/WorkerPool.h"
#include "platform/services/LocalAnalytics.h"
#include "services/DebugX.h"
#include "services/FireBaseManager.h"

using platform::AnalyticsService;
using platform::LocalAnalytics;

namespace {

// A file that can't be opened gives an empty list, the same as an empty file. A last line without
// a newline is still returned, so a half-written line shows up in a comparison.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// An analytics service whose readiness check answers when the test says so,
// on its own worker thread.
struct GatedAnalytics : AnalyticsService, AnalyticsService::App {
    // Guards `isOpen` only. The worker reads `status` without the lock, so a test has to set it
    // before the frame that starts the check.
    std::mutex mutex;
    std::condition_variable opened;
    bool isOpen = false;
    DependencyStatus status = DependencyStatus::Available;
    std::thread worker;
    std::vector<std::string> logged;  // main thread only

    // Opening comes first because a worker still waiting on the gate would make the join hang. The
    // worker is not joinable if the check never began or `Finish` has already joined it.
    ~GatedAnalytics() override {
        Open();
        if (worker.joinable()) worker.join();
    }
    // The flag changes under the mutex, so the worker can't test it, miss the notification and
    // then sleep for good.
    void Open() {
        std::lock_guard lock(mutex);
        isOpen = true;
        opened.notify_all();
    }
    // `done` runs on the worker with the mutex released, so the callback may take its time or call
    // back in without a deadlock. One call per object: starting a second thread over a joinable
    // one ends the process.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        worker = std::thread([this, done] {
            std::unique_lock lock(mutex);
            opened.wait(lock, [this] { return isOpen; });
            lock.unlock();
            done(status);
        });
    }
    // Joining means `done` has returned by the time this does, so a test can check the manager's
    // state at once. The check must have started, since joining a thread that was never launched
    // throws.
    void Finish() {
        Open();
        worker.join();
    }
    // The fake is service and app in one, so the pointer it hands out stays valid as long as the
    // service does.
    AnalyticsService::App* DefaultInstance() override { return this; }
    // Keeps the parameter and value and drops the event name: "UseHint_ep1_st_3" with 1 is stored
    // as "UseHint_ep1_st_3=1".
    void LogEvent(std::string_view, std::string_view parameter, long value) override {
        logged.push_back(std::string(parameter) + "=" + std::to_string(value));
    }
};

struct AnalyticsWorld {
    Harness harness;
    FireBaseManager* analytics = nullptr;
    explicit AnalyticsWorld(std::shared_ptr<AnalyticsService> service) {
        auto& e = harness.GetEngine();
        // The empty sink keeps test output quiet, while the capture still holds the lines for the
        // case that looks for a warning.
        e.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        e.GetLog().StartCapture();
        analytics = e.CreateNode("MainData")->AddComponent<FireBaseManager>();
        // Set after the component exists but before any frame runs, because the first frame is
        // what starts the check on this service.
        analytics->service = std::move(service);
    }
    // Every event operation once, for episode 2, stage 7.
    void SendAll() {
        analytics->WhatUseHintToStage(2, 7);
        analytics->WhatHintRewardAdToStage(2, 7);
        analytics->WhatTimeRewardAdToStage(2, 7);
        analytics->ClickHintRewardInPlay();
        analytics->ClickHintRewardInClear();
        analytics->ClickTimeRewardInPlay();
        analytics->ClickTimeRewardInOver();
    }
};

}  // namespace

// The worker is still blocked when the seven events go out. Once it finishes, the app is there but
// the log is empty, which shows they were not kept for later.
TEST(FireBaseManager, EventsBeforeReadinessAreDroppedNotQueued) {
    auto service = std::make_shared<GatedAnalytics>();
    AnalyticsWorld w(service);
    w.harness.AdvanceFrames(1);  // Start: the check begins on the worker
    w.SendAll();
    EXPECT_EQ(w.analytics->GetApp(), nullptr);
    service->Finish();
    EXPECT_NE(w.analytics->GetApp(), nullptr);
    EXPECT_TRUE(service->logged.empty());
    // A different stage from the one `SendAll` uses, so the logged line can't be a late copy of a
    // dropped event.
    w.analytics->WhatUseHintToStage(1, 3);
    EXPECT_EQ(service->logged, std::vector<std::string>{"UseHint_ep1_st_3=1"});
}

TEST(FireBaseManager, EveryOperationSendsItsParameterNameWithValueOne) {
    auto service = std::make_shared<GatedAnalytics>();
    AnalyticsWorld w(service);
    w.harness.AdvanceFrames(1);
    service->Finish();
    w.SendAll();
    // Compares the whole list, so the spelling, the order and the absence of extra events all
    // count.
    EXPECT_EQ(service->logged, (std::vector<std::string>{
                                   "UseHint_ep2_st_7=1", "RewartADHint_ep2_st_7=1", "RewardADTime_ep2_st_7=1",
                                   "ClickHintRewardInPlay=1", "ClickHintRewardInClear=1",
                                   "ClickTimeRewardInPlay=1", "ClickTimeRewardInOver=1"}));
}

TEST(FireBaseManager, AFailedCheckDropsEverythingForTheRunWithAWarning) {
    auto service = std::make_shared<GatedAnalytics>();
    service->status = AnalyticsService::DependencyStatus::UnavailableOther;
    AnalyticsWorld w(service);
    w.harness.AdvanceFrames(1);
    service->Finish();
    w.SendAll();
    EXPECT_TRUE(service->logged.empty());
    // Other lines may be captured as well, so one exact match of level and text anywhere is
    // enough.
    bool isWarned = false;
    for (auto& [level, text] : w.harness.GetEngine().GetLog().Captured())
        isWarned |= level == platform::LogLevel::Warning &&
                    text == "Could not resolve all Firebase dependencies: UnavailableOther";
    EXPECT_TRUE(isWarned);
}

struct LabelRow {
    float seconds;
    const char* label;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing row would be printed as
// raw bytes, pointer included.
void PrintTo(const LabelRow& row, std::ostream* os) {
    *os << row.seconds << " s";
}

class PlayTimeLabels : public ::testing::TestWithParam<LabelRow> {};

TEST_P(PlayTimeLabels, FiveMinuteStepsWithTheLowerBoundIncluded) {
    EXPECT_EQ(FireBaseManager::PlayTimeLabel(GetParam().seconds), GetParam().label);
}

// The rows sit on both sides of a limit: 299.9 is still under five minutes and 300 already belongs
// to the next step. From 3600 upwards there is a single open-ended label, so 86400 gets the same
// one.
INSTANTIATE_TEST_SUITE_P(Rows, PlayTimeLabels,
                         ::testing::Values(LabelRow{0, "PlayTime < 5min"},
                                           LabelRow{299.9f, "PlayTime < 5min"},
                                           LabelRow{300, "PlayTime >= 5min & < 10min"},
                                           LabelRow{599.9f, "PlayTime >= 5min & < 10min"},
                                           LabelRow{600, "PlayTime >= 10min & < 15min"},
                                           LabelRow{3300, "PlayTime >= 55min & < 60min"},
                                           LabelRow{3599.9f, "PlayTime >= 55min & < 60min"},
                                           LabelRow{3600, "PlayTime >= 60min"},
                                           LabelRow{86400, "PlayTime >= 60min"}));

TEST(FireBaseManager, PlayTimeCountsFramesThatRunAndTheQuitSendsItsLabel) {
    auto service = std::make_shared<GatedAnalytics>();
    fixtures::World world;
    MainData::Setup setup = world.MakeSetup();
    FireBaseManager* analytics = nullptr;
    // The callback captures locals by reference and fills in `analytics`, which stays null until
    // the setup has run it.
    setup.services.push_back([&](platform::Node& node, MainData&) {
        analytics = node.AddComponent<FireBaseManager>();
        analytics->service = service;
    });
    MainData::Create(*world.engine, setup)->Load();
    // This step starts the check, and `Finish` needs a started worker to join.
    world.engine->Step(1.0f / 60);
    service->Finish();
    // 120 frames of 1/60 s make 2 s. The tolerance of 0.05 s is three frames, enough to cover the
    // one stepped before.
    for (int i = 0; i < 120; ++i) world.engine->Step(1.0f / 60);
    EXPECT_NEAR(analytics->playTime, 2.0f, 0.05f);
    // Just under the limit of 300 s; even one more frame of 1/60 s would leave it in the first
    // step.
    analytics->playTime = 299.9f;
    world.engine->Quit();
    EXPECT_EQ(service->logged, std::vector<std::string>{"PlayTime < 5min=1"});
}

TEST(LocalAnalytics, EventsAreAppendedAsJsonLinesWithNothingOfThePlayer) {
    fixtures::TempFolder folder;
    platform::Log log;
    LocalAnalytics::Options options;
    options.file = folder.path / "analytics" / "events.jsonl";
    options.clockMs = [] { return 1766500000123LL; };
    {
        auto service = std::make_shared<LocalAnalytics>(log, options);
        AnalyticsWorld w(service);
        w.harness.AdvanceFrames(1);
        service->WaitForCheck();
        ASSERT_NE(w.analytics->GetApp(), nullptr);
        w.analytics->WhatUseHintToStage(1, 3);
        w.analytics->playTime = 300.0f;
        w.harness.GetEngine().Quit();
        // The quit has already sent the label, so this second call must add nothing: the file
        // holds one play time line, not two.
        w.analytics->WhenPlayTimeToGame();
    }
    EXPECT_EQ(
        FileLines(options.file),
        (std::vector<std::string>{
            R"({"time":1766500000123,"event":"custum_progress_event","parameter":"UseHint_ep1_st_3","value":1})",
            R"({"time":1766500000123,"event":"custum_progress_event","parameter":"PlayTime >= 5min & < 10min","value":1})"}));
}

TEST(LocalAnalytics, ParameterNamesAreEscapedIntoValidJson) {
    EXPECT_EQ(LocalAnalytics::EventLine(5, "e", "a\"b\\c\nd", 1),
              R"({"time":5,"event":"e","parameter":"a\"b\\c\u000ad","value":1})");
}

TEST(LocalAnalytics, TurnedOffItWritesNoFileAndTheWrapperDropsEverything) {
    fixtures::TempFolder folder;
    platform::Log log;
    LocalAnalytics::Options options;
    options.file = folder.path / "analytics" / "events.jsonl";
    options.isEnabled = false;
    auto service = std::make_shared<LocalAnalytics>(log, options);
    AnalyticsWorld w(service);
    w.harness.AdvanceFrames(1);
    // The wait has to return even when the service is off; afterwards the manager has no app and
    // `SendAll` has nowhere to go.
    service->WaitForCheck();
    w.SendAll();
    EXPECT_EQ(w.analytics->GetApp(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(options.file));
}

TEST(LocalAnalytics, LinesFromManyThreadsNeverInterleave) {
    fixtures::TempFolder folder;
    platform::Log log;
    LocalAnalytics::Options options;
    options.file = folder.path / "events.jsonl";
    LocalAnalytics service(log, options);
    service.CheckAndFixDependenciesAsync(nullptr);
    service.WaitForCheck();
    std::vector<std::thread> threads;
    // `t` is captured by value because the loop goes on changing it. The service is captured by
    // reference and outlives the threads, which are joined below.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&service, t] {
            for (int i = 0; i < 50; ++i)
                service.LogEvent("custum_progress_event", "thread" + std::to_string(t), 1);
        });
    for (auto& t : threads) t.join();
    const auto lines = FileLines(options.file);
    // 4 threads with 50 events each make 200 lines. A lost line breaks the count and a mixed one
    // breaks the start or end test; the order between threads is left open.
    ASSERT_EQ(lines.size(), 200u);
    for (const auto& l : lines) EXPECT_TRUE(l.starts_with("{\"time\":") && l.ends_with(",\"value\":1}")) << l;
}

// A named pipe where the events file should be: before, the check opened it
// for writing without O_NONBLOCK and waited for a reader for ever, and the
// quit waited for the check.
TEST(LocalAnalytics, APipeInPlaceOfTheEventsFileIsRefusedWithoutWaiting) {
    fixtures::TempFolder folder;
    platform::Log log;
    log.StartCapture();
    LocalAnalytics::Options options;
    options.file = folder.path / "events.jsonl";
    ASSERT_EQ(::mkfifo(options.file.c_str(), 0600), 0);
    {
        LocalAnalytics service(log, options);
        // Empty until the callback runs, so a check that never answers is told apart from one that
        // answers with a status.
        std::optional<platform::AnalyticsService::DependencyStatus> status;
        service.CheckAndFixDependenciesAsync([&](auto s) { status = s; });
        service.WaitForCheck();
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, platform::AnalyticsService::DependencyStatus::UnavailableInvalid);
        // Sending after the refusal must return as well, not block on the pipe.
        service.LogEvent("custum_progress_event", "x", 1);
    }
    // Read only after the service is gone, so messages from its shutdown would be included. The
    // reason is searched for inside the message, whatever surrounds it.
    bool isNamed = false;
    for (auto& [level, message] : log.StopCapture())
        isNamed = isNamed || message.find("is a named pipe (FIFO), not a file") != std::string::npos;
    EXPECT_TRUE(isNamed);
}

// A full disk: the file may take only part of a line. Before, the part stayed
// and the next event was appended to it ({"time":..,"event":"custum_pr{"time":..).
TEST(LocalAnalytics, ALineCutShortByAFullDiskIsTakenBackWhole) {
    fixtures::TempFolder folder;
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    LocalAnalytics::Options options;
    options.file = folder.path / "events.jsonl";
    options.clockMs = [] { return 1766500000123LL; };
    // The fixed clock makes this text known beforehand, and its length sets the size limit below.
    const std::string line = LocalAnalytics::EventLine(1766500000123LL, "custum_progress_event", "first", 1);
    // In a child: the file size limit stands in for the full disk and must not
    // touch the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, as a failed expectation there would not reach the
    // parent's results. It leaves with `_exit`, which skips destructors and the exit handlers
    // inherited from the test process.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        LocalAnalytics service(log, options);
        service.CheckAndFixDependenciesAsync(nullptr);
        service.WaitForCheck();
        service.LogEvent("custum_progress_event", "first", 1);
        // Room for one whole line and half of the next.
        const rlimit limit{rlim_t(line.size() + 1 + line.size() / 2), RLIM_INFINITY};
        // Only the soft limit is lowered. The hard one stays unlimited, because an unprivileged
        // process could not raise it again for the third event.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        // The first line has 84 bytes, so the limit is 84 + 1 + 42 = 127. After that line and its
        // newline, 42 bytes are left for a line of 96, and the write stops partway.
        service.LogEvent("custum_progress_event", "second, cut short", 1);
        // The disk has room again.
        const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0) ::_exit(4);
        service.LogEvent("custum_progress_event", "third", 1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child; the exit code means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    // The second event is lost whole and not retried, and the third starts on a line of its own.
    EXPECT_EQ(FileLines(options.file),
              (std::vector<std::string>{
                  line, LocalAnalytics::EventLine(1766500000123LL, "custum_progress_event", "third", 1)}));
}

// Every write and its flush to the disk run on the pool, in the order the
// events came; none waits in the frame that sends it, and none is lost at the end.
TEST(LocalAnalytics, EventsAreWrittenBehindTheFrameInOrderAndAllAreOnTheDiskAtTheEnd) {
    fixtures::TempFolder folder;
    platform::Log log;
    LocalAnalytics::Options options;
    options.file = folder.path / "events.jsonl";
    options.clockMs = [] { return 5LL; };
    auto expected = [](int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(LocalAnalytics::EventLine(5, "custum_progress_event", "n" + std::to_string(i), 1));
        return out;
    };
    {
        // No threads: nothing reaches the file until the pool's slice runs.
        platform::WorkerPool inFrames(0);
        // The pool is declared before the service, so it is destroyed after it and is still there
        // while the service shuts down.
        options.workers = &inFrames;
        LocalAnalytics service(log, options);
        service.CheckAndFixDependenciesAsync(nullptr);
        for (int i = 0; i < 3; ++i) service.LogEvent("custum_progress_event", "n" + std::to_string(i), 1);
        EXPECT_FALSE(std::filesystem::exists(options.file)) << "the check runs behind the frame too";
        // Runs the queued check and then the three writes in this thread; the long time allowance
        // lets the queue empty in one slice.
        inFrames.RunSlice(std::chrono::seconds(10));
        EXPECT_EQ(FileLines(options.file), expected(3));
    }
    // Otherwise the three lines from the first block would stand before the 200 of the next.
    std::filesystem::remove(options.file);
    {
        platform::WorkerPool workers(3);
        // `options` still holds the address of the pool destroyed above, so it has to be replaced
        // before a service is built from it.
        options.workers = &workers;
        LocalAnalytics service(log, options);
        service.CheckAndFixDependenciesAsync(nullptr);
        // Nothing waits for the check or the writes here. Leaving the scope has to finish all 200,
        // in order, although three workers share the pool.
        for (int i = 0; i < 200; ++i) service.LogEvent("custum_progress_event", "n" + std::to_string(i), 1);
    }
    EXPECT_EQ(FileLines(options.file), expected(200));
}
