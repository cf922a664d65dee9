/*
 * Checks the rules of WorkerPool jobs and of SerialQueue, which runs its jobs in order on such a
 * pool. Many tests loop over pool sizes, since a pool of size 0 has to keep the same promises with
 * no threads: its jobs run inside Wait, RunSlice or the destructor. Gates hold workers in place,
 * so a test knows that a job is still queued or already running before it acts, instead of relying
 * on sleeps. Results written by jobs are read after a wait, a slice or a shutdown has finished
 * them.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Gate.h"
#include "platform/core/WorkerPool.h"

using namespace platform;
using platform::testing::Gate;

namespace {

// A pool whose every worker is held at a gate, so nothing queued after
// starts until Free (or the end).
struct BusyPool {
    // Declared first and so destroyed last, after the gates that its jobs point to.
    WorkerPool pool;
    std::vector<std::unique_ptr<Gate>> gates;
    std::vector<Job> busy;

    explicit BusyPool(unsigned size) : pool(size) {
        for (unsigned i = 0; i < size; ++i) {
            gates.push_back(std::make_unique<Gate>());
            // The job keeps a plain pointer. Growing the vector moves the unique_ptrs but not the
            // gates they own, so the pointer stays good.
            Gate* gate = gates.back().get();
            busy.push_back(pool.Submit([gate] { gate->Pass(); }));
            // Waits until a worker has taken this job before submitting the next, so each gate
            // holds a different worker. With size 0 the loop makes no gates at all.
            gate->AwaitReached();
        }
    }
    // Has to free the workers before the members go, because a job still inside Pass would
    // otherwise be using a destroyed gate.
    ~BusyPool() { Free(); }
    // Tests call this early and the destructor calls it again, so opening an open gate and waiting
    // for a finished job must both stay harmless.
    void Free() {
        for (auto& gate : gates) gate->Open();
        for (Job& job : busy) job.Wait();
    }
};

std::string ThreadName() {
    // Zero filled, so the result is an empty string if the call fails.
    char name[32] = {};
    ::pthread_getname_np(::pthread_self(), name, sizeof name);
    return name;
}

// Records the thread it dies on.
struct Tracer {
    explicit Tracer(std::thread::id* where) : diedOn(where) {}
    // A copy would record a second death, so the tests share one Tracer through a shared_ptr.
    Tracer(const Tracer&) = delete;
    ~Tracer() { *diedOn = std::this_thread::get_id(); }
    std::thread::id* diedOn;
};

}  // namespace

TEST(WorkerPoolTests, DefaultSizeLeavesTheMainThreadACoreAndStaysSmall) {
    const unsigned size = WorkerPool::DefaultSize();
    EXPECT_GE(size, 1u);
    EXPECT_LE(size, 8u);
    // hardware_concurrency may return 0 when the count is unknown, and on one core the minimum of
    // one worker already takes it. The upper bound can hold only above that.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_LT(size, std::thread::hardware_concurrency());
    }
}

TEST(WorkerPoolTests, JobsRunOnTheNamedWorkersOnly) {
    WorkerPool pool(3);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::set<std::string> names;
    std::vector<Job> jobs;
    for (int i = 0; i < 64; ++i)
        jobs.push_back(pool.Submit([&] {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
            names.insert(ThreadName());
        }));
    // Waiting may run a job here, on the test's thread: only look at the workers' own.
    while (pool.QueuedCount() > 0) std::this_thread::yield();
    for (Job& job : jobs) job.Wait();
    threads.erase(std::this_thread::get_id());
    names.erase(ThreadName());
    // At most three, not exactly three: the jobs are short, so fewer workers may take them all.
    EXPECT_LE(threads.size(), 3u);
    EXPECT_FALSE(threads.empty());
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (const std::string& name : names) EXPECT_EQ(name.rfind("sl-worker-", 0), 0u) << name;
}

TEST(WorkerPoolTests, WaitRunsAJobNobodyStartedOnTheWaitingThread) {
    for (unsigned size : {0u, 1u, 2u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        // Size 0 has no workers and the other sizes have all of theirs held, so the waiting thread
        // is the only one that can run the job.
        BusyPool busy(size);
        std::thread::id ranOn;
        Job job = busy.pool.Submit([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_FALSE(job.IsDone());
        job.Wait();
        EXPECT_TRUE(job.IsDone());
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    }
}

TEST(WorkerPoolTests, AJobWaitingOnJobsItSubmittedNeverDeadlocksAOneThreadPool) {
    for (unsigned size : {0u, 1u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        WorkerPool pool(size);
        std::atomic<int> sum{0};
        Job outer = pool.Submit([&] {
            std::vector<Job> inner;
            for (int i = 1; i <= 10; ++i) inner.push_back(pool.Submit([&sum, i] { sum += i; }));
            // When the single worker is running the outer job, nobody else is left to run the
            // inner ones, as the test's thread is blocked in its own Wait. This Wait therefore has
            // to run them itself.
            for (Job& j : inner) j.Wait();
        });
        outer.Wait();
        EXPECT_EQ(sum.load(), 55);
    }
}

TEST(WorkerPoolTests, APoolWithoutThreadsRunsJobsOnlyInSlicesInOrder) {
    WorkerPool pool(0);
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    // The returned handles are dropped, which must not cancel the jobs.
    for (int i = 0; i < 5; ++i)
        pool.Submit([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    EXPECT_TRUE(order.empty());  // nothing runs by itself
    EXPECT_EQ(pool.QueuedCount(), 5u);
    // A spent budget still runs one job per slice, so the queue always moves.
    EXPECT_EQ(pool.RunSlice(std::chrono::steady_clock::duration::zero()), 1u);
    EXPECT_EQ(order, std::vector<int>({0}));
    // An hour stands for no limit in practice. The return value counts the jobs run, here the four
    // that were left.
    EXPECT_EQ(pool.RunSlice(std::chrono::hours(1)), 4u);
    EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3, 4}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(pool.RunSlice(std::chrono::hours(1)), 0u);
}

TEST(WorkerPoolTests, ASliceOfAPoolWithThreadsRunsNothing) {
    BusyPool busy(1);
    std::atomic<bool> ran{false};
    Job job = busy.pool.Submit([&] { ran = true; });
    // The held worker keeps the job queued, so the 0 shows that a slice leaves the work to the
    // threads even when there is some to do.
    EXPECT_EQ(busy.pool.RunSlice(std::chrono::hours(1)), 0u);
    EXPECT_FALSE(ran.load());
    busy.Free();
    job.Wait();
    EXPECT_TRUE(ran.load());
}

TEST(WorkerPoolTests, CancelStopsAQueuedJobAndFreesItsCapturesOnTheCancellingThread) {
    for (unsigned size : {0u, 1u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        BusyPool busy(size);
        std::thread::id diedOn;
        std::atomic<bool> ran{false};
        auto tracer = std::make_shared<Tracer>(&diedOn);
        Job job = busy.pool.Submit([&ran, tracer] { ran = true; });
        // Leaves the job's capture as the last owner, so diedOn is set at the moment the job lets
        // go of its captures.
        tracer.reset();
        EXPECT_TRUE(job.Cancel());
        EXPECT_EQ(diedOn, std::this_thread::get_id());
        EXPECT_TRUE(job.IsDone());
        EXPECT_FALSE(job.Cancel());  // once only
        job.Wait();                  // returns at once
        busy.Free();
        // Free lets a held worker go on, and the slice drains a pool that has none, so a cancelled
        // job still in the queue gets its chance to run before the check.
        busy.pool.RunSlice(std::chrono::hours(1));
        EXPECT_FALSE(ran.load());
    }
}

TEST(WorkerPoolTests, ARunningJobIsNotCancelled) {
    BusyPool busy(1);
    const Job& running = busy.busy[0];
    EXPECT_FALSE(running.Cancel());
    EXPECT_FALSE(running.IsDone());
    busy.Free();
    // Free waits for the held job after opening its gate, so it is surely done by now.
    EXPECT_TRUE(running.IsDone());
}

TEST(WorkerPoolTests, CapturesAreFreedOnTheWorkerBeforeTheJobIsDone) {
    WorkerPool pool(1);
    std::thread::id diedOn;
    std::thread::id ranOn;
    auto tracer = std::make_shared<Tracer>(&diedOn);
    std::vector<std::unique_ptr<Gate>> gates;
    gates.push_back(std::make_unique<Gate>());
    Gate* gate = gates[0].get();
    Job job = pool.Submit([tracer, gate, &ranOn] {
        ranOn = std::this_thread::get_id();
        gate->Pass();
    });
    tracer.reset();
    gate->AwaitReached();  // the worker has it: Wait below cannot run it here
    gate->Open();
    job.Wait();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // diedOn is a plain variable written by the worker. Reading it here works because the captures
    // are freed before the job counts as done and Wait returns after that.
    EXPECT_EQ(diedOn, ranOn);
}

TEST(WorkerPoolTests, AThrowingJobIsRethrownByWaitAndTheWorkerGoesOn) {
    for (unsigned size : {0u, 1u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        WorkerPool pool(size);
        Job bad = pool.Submit([] { throw std::runtime_error("disk gone"); });
        // Without threads the job throws inside this slice, which must keep the exception for Wait
        // and not let it out. With a thread the slice does nothing.
        pool.RunSlice(std::chrono::hours(1));
        EXPECT_THROW(bad.Wait(), std::runtime_error);
        EXPECT_THROW(bad.Wait(), std::runtime_error);  // every time
        std::atomic<bool> ran{false};
        Job good = pool.Submit([&] { ran = true; });
        good.Wait();
        EXPECT_TRUE(ran.load());
    }
}

TEST(WorkerPoolTests, ShutdownRunsWhatIsQueuedAndJoins) {
    for (unsigned size : {0u, 1u, 4u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        // Lives outside the block because jobs still add to it while the pool's destructor runs.
        // With size 0 that destructor is what runs all 100 of them.
        std::atomic<int> ran{0};
        {
            WorkerPool pool(size);
            for (int i = 0; i < 100; ++i) pool.Submit([&] { ++ran; });
        }
        EXPECT_EQ(ran.load(), 100);
    }
}

TEST(WorkerPoolTests, AnEmptyJobIsDone) {
    // A default Job refers to no work. It counts as done, so code holding one can wait on it
    // without checking first.
    Job none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_TRUE(none.IsDone());
    EXPECT_FALSE(none.Cancel());
    none.Wait();
}

TEST(SerialQueueTests, JobsRunOneAtATimeInTheOrderQueued) {
    for (unsigned size : {0u, 1u, 4u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        WorkerPool pool(size);
        std::vector<int> order;
        std::atomic<int> running{0};
        std::atomic<int> mostAtOnce{0};
        {
            SerialQueue queue(pool);
            for (int i = 0; i < 200; ++i)
                queue.Submit([&, i] {
                    // Counts the jobs inside this body at the moment. Two at once would make it 2,
                    // which the check on mostAtOnce is there to catch.
                    const int now = ++running;
                    if (now > mostAtOnce) mostAtOnce = now;
                    order.push_back(i);  // unguarded: the queue runs one at a time
                    --running;
                });
            // Other work of the pool meanwhile does not change the queue's order.
            for (int i = 0; i < 50; ++i) pool.Submit([] {});
        }  // the destructor waits for every job queued
        // An assert and not an expect, because the loop below indexes 200 entries and must not run
        // on a shorter vector.
        ASSERT_EQ(order.size(), 200u);
        for (int i = 0; i < 200; ++i) EXPECT_EQ(order[std::size_t(i)], i);
        EXPECT_EQ(mostAtOnce.load(), 1);
    }
}

TEST(SerialQueueTests, WaitingOnAJobRunsTheOnesBeforeItFirstAndLeavesTheRest) {
    for (unsigned size : {0u, 1u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        BusyPool busy(size);
        SerialQueue queue(busy.pool);
        std::vector<int> order;
        std::vector<Job> jobs;
        for (int i = 0; i < 5; ++i) jobs.push_back(queue.Submit([&order, i] { order.push_back(i); }));
        // No worker is free, so this thread runs jobs 0, 1 and 2 in turn and stops there. Jobs 3
        // and 4 stay queued.
        jobs[2].Wait();
        EXPECT_EQ(order, std::vector<int>({0, 1, 2}));
        EXPECT_FALSE(jobs[3].IsDone());
        EXPECT_FALSE(queue.IsIdle());
        busy.Free();
        // Finish returns once the rest has run; with size 0 there is no worker, so they run within
        // this call.
        queue.Finish();
        EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3, 4}));
        EXPECT_TRUE(queue.IsIdle());
    }
}

TEST(SerialQueueTests, ACancelledJobIsSkippedAndTheQueueGoesOn) {
    // Without threads nothing can start before the cancel, so job 1 is surely still queued when it
    // is cancelled.
    WorkerPool pool(0);
    SerialQueue queue(pool);
    std::vector<int> order;
    std::vector<Job> jobs;
    for (int i = 0; i < 3; ++i) jobs.push_back(queue.Submit([&order, i] { order.push_back(i); }));
    EXPECT_TRUE(jobs[1].Cancel());
    pool.RunSlice(std::chrono::hours(1));
    EXPECT_EQ(order, std::vector<int>({0, 2}));
    EXPECT_TRUE(queue.IsIdle());
}

TEST(SerialQueueTests, ASliceOfAPoolWithoutThreadsRunsTheQueue) {
    WorkerPool pool(0);
    SerialQueue queue(pool);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) queue.Submit([&order, i] { order.push_back(i); });
    EXPECT_TRUE(order.empty());
    // The queue has no thread of its own and runs on its pool, so a slice of the pool is what
    // moves it on.
    pool.RunSlice(std::chrono::hours(1));
    EXPECT_EQ(order, std::vector<int>({0, 1, 2}));
    // Queued after the pool's job ended: the next slice picks it up.
    queue.Submit([&order] { order.push_back(3); });
    pool.RunSlice(std::chrono::hours(1));
    EXPECT_EQ(order, std::vector<int>({0, 1, 2, 3}));
}
