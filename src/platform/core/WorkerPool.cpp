#include "platform/core/WorkerPool.h"

#include <algorithm>
#include <string>

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#endif

namespace platform {

namespace detail {

struct JobState {
    std::mutex mutex;
    std::condition_variable changed;
    bool isStarted = false;  // claimed by a worker, a waiter or Cancel
    bool isDone = false;
    std::function<void()> work;
    std::exception_ptr error;
    // Set for a job of a SerialQueue: waiting on it runs the queue up to it.
    std::weak_ptr<Strand> strand;
};

namespace {

// Takes the job for this thread; false when someone else has (or it was cancelled).
bool Claim(JobState& job) {
    std::lock_guard lock(job.mutex);
    if (job.isStarted) return false;
    job.isStarted = true;
    return true;
}

void Run(JobState& job) {
    std::function<void()> work = std::move(job.work);
    std::exception_ptr error;
    try {
        work();
    } catch (...) {
        error = std::current_exception();
    }
    // What the work holds goes here, on the thread that ran it, before anyone
    // hears it is done.
    work = nullptr;
    {
        std::lock_guard lock(job.mutex);
        job.error = error;
        job.isDone = true;
    }
    job.changed.notify_all();
}

bool IsDoneState(JobState& job) {
    std::lock_guard lock(job.mutex);
    return job.isDone;
}

void NameThisThread(unsigned index) {
    const std::string name = "sl-worker-" + std::to_string(index);
#if defined(__linux__)
    ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
#elif defined(__APPLE__)
    ::pthread_setname_np(name.c_str());
#else
    (void)name;
#endif
}

}  // namespace

// The queue's jobs and who runs them: one "pumper" at a time takes them in
// order, either a job of the pool or a thread waiting for one of them.
struct Strand : std::enable_shared_from_this<Strand> {
    explicit Strand(WorkerPool& workers) : pool(workers) {}

    void Push(std::shared_ptr<JobState> job) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(job));
        ScheduleLocked();
    }

    // Runs the next job; under `lock`, which it lets go while the job runs.
    void RunNextLocked(std::unique_lock<std::mutex>& lock) {
        isPumping = true;
        auto job = std::move(items.front());
        items.pop_front();
        lock.unlock();
        if (Claim(*job)) Run(*job);
        job.reset();
        lock.lock();
        isPumping = false;
        changed.notify_all();
    }

    // Until `target` is done, or until nothing is queued or running for nullptr.
    void RunThrough(JobState* target) {
        std::unique_lock lock(mutex);
        for (;;) {
            if (target && IsDoneState(*target)) break;
            if (isPumping) {
                changed.wait(lock);
                continue;
            }
            if (items.empty()) break;
            RunNextLocked(lock);
        }
        ScheduleLocked();
    }

    void RunFromPool() {
        std::unique_lock lock(mutex);
        isPumpQueued = false;
        // Someone pumping already schedules the pool again when it stops.
        while (!isPumping && !items.empty()) RunNextLocked(lock);
        ScheduleLocked();
    }

    void ScheduleLocked() {
        if (items.empty() || isPumping || isPumpQueued) return;
        isPumpQueued = true;
        pool.Submit([strand = shared_from_this()] { strand->RunFromPool(); });
    }

    bool IsIdle() {
        std::lock_guard lock(mutex);
        return items.empty() && !isPumping;
    }

    WorkerPool& pool;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<JobState>> items;
    bool isPumping = false;
    bool isPumpQueued = false;
};

}  // namespace detail

using detail::Claim;
using detail::IsDoneState;
using detail::NameThisThread;
using detail::Run;

// --- Job --------------------------------------------------------------------

bool Job::IsDone() const {
    return !state_ || IsDoneState(*state_);
}

void Job::Wait() const {
    if (!state_) return;
    if (auto strand = state_->strand.lock()) {
        strand->RunThrough(state_.get());
    } else if (Claim(*state_)) {
        Run(*state_);
    }
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [&] { return state_->isDone; });
    if (state_->error) std::rethrow_exception(state_->error);
}

bool Job::Cancel() const {
    if (!state_) return false;
    std::function<void()> work;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->isStarted) return false;
        state_->isStarted = true;
        state_->isDone = true;
        work = std::move(state_->work);
    }
    state_->changed.notify_all();
    return true;  // `work` and what it holds go here
}

// --- WorkerPool ---------------------------------------------------------------

unsigned WorkerPool::DefaultSize() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
}

WorkerPool::WorkerPool(unsigned threads) : size_(threads) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    wake_.notify_all();
    // The workers run the queue empty before they end.
    for (std::thread& t : threads_) t.join();
    // Without threads nobody else will: what is left runs here.
    for (;;) {
        std::shared_ptr<detail::JobState> job;
        {
            std::lock_guard lock(mutex_);
            job = PopRunnable();
        }
        if (!job) break;
        if (Claim(*job)) Run(*job);
    }
}

Job WorkerPool::Submit(std::function<void()> work) {
    auto state = std::make_shared<detail::JobState>();
    state->work = std::move(work);
    {
        std::lock_guard lock(mutex_);
        if (size_ > 0 && threads_.empty()) StartThreads();
        queue_.push_back(state);
    }
    wake_.notify_one();
    return Job(std::move(state));
}

void WorkerPool::StartThreads() {
    threads_.reserve(size_);
    for (unsigned i = 0; i < size_; ++i) threads_.emplace_back(&WorkerPool::WorkerLoop, this, i);
}

std::shared_ptr<detail::JobState> WorkerPool::PopRunnable() {
    if (queue_.empty()) return nullptr;
    auto job = std::move(queue_.front());
    queue_.pop_front();
    return job;
}

void WorkerPool::WorkerLoop(unsigned index) {
    NameThisThread(index);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return isStopping_ || !queue_.empty(); });
        auto job = PopRunnable();
        if (!job) return;  // stopping, and nothing left
        lock.unlock();
        // A job a waiter ran or someone cancelled is only dropped here.
        if (Claim(*job)) Run(*job);
        job.reset();
        lock.lock();
    }
}

std::size_t WorkerPool::RunSlice(std::chrono::steady_clock::duration budget) {
    if (size_ > 0) return 0;
    const auto start = std::chrono::steady_clock::now();
    std::size_t ran = 0;
    for (;;) {
        std::shared_ptr<detail::JobState> job;
        {
            std::lock_guard lock(mutex_);
            job = PopRunnable();
        }
        if (!job) break;
        if (!Claim(*job)) continue;
        Run(*job);
        ++ran;
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
    return ran;
}

std::size_t WorkerPool::QueuedCount() const {
    std::lock_guard lock(mutex_);
    return std::size_t(std::count_if(queue_.begin(), queue_.end(), [](const auto& job) {
        std::lock_guard held(job->mutex);
        return !job->isStarted;
    }));
}

// --- SerialQueue ----------------------------------------------------------------

SerialQueue::SerialQueue(WorkerPool& pool) : strand_(std::make_shared<detail::Strand>(pool)) {}

SerialQueue::~SerialQueue() {
    Finish();
}

Job SerialQueue::Submit(std::function<void()> work) {
    auto state = std::make_shared<detail::JobState>();
    state->work = std::move(work);
    state->strand = strand_;
    strand_->Push(state);
    return Job(std::move(state));
}

void SerialQueue::Finish() {
    strand_->RunThrough(nullptr);
}

bool SerialQueue::IsIdle() const {
    return strand_->IsIdle();
}

}  // namespace platform
