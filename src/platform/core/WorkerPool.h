#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <vector>

namespace platform {

class WorkerPool;
class SerialQueue;
template <class T>
class Pending;

namespace detail {
struct JobState;
struct Strand;
}  // namespace detail

// A piece of work handed to the pool, shared by whoever holds it. An empty
// Job (default made) counts as done.
//
// Wait on a job nobody has started runs it on the waiting thread: a pool
// without threads never deadlocks, and a thread that needs a result never
// idles behind a queue of other work.
class Job {
public:
    Job() = default;

    bool IsValid() const { return state_ != nullptr; }
    // Ran to its end (or threw), or was cancelled before it started.
    bool IsDone() const;
    // Returns once the job is done; runs it here when nobody has started it
    // (for a job of a SerialQueue, with every job queued before it). Rethrows
    // what the job threw.
    void Wait() const;
    // Keeps a job that has not started from ever running, and frees what it
    // holds on this thread; true when it did. A running job runs to its end.
    bool Cancel() const;

private:
    friend class WorkerPool;
    friend class SerialQueue;
    explicit Job(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::JobState> state_;
};

// The game's one pool of background threads: decodes, prefetches and file
// writes all go through it, so a busy start-up makes no more threads than
// the machine has cores, and every thread is named and joined.
//
// The threads start on the first Submit and are named "sl-worker-N". A pool
// of size 0 has no threads at all: its jobs run on the thread that calls
// RunSlice (the engine does once a frame), or on whoever waits for them; a
// build without threads uses that.
//
// The destructor runs what is still queued (on the workers, or here for a
// pool without threads) and joins the threads, so a queued write is never
// lost; owners of jobs that must not run late cancel them first.
class WorkerPool {
public:
    // One thread fewer than the machine has cores (the main thread has one),
    // at least one, at most eight (decoding gains little past that).
    static unsigned DefaultSize();

    explicit WorkerPool(unsigned threads = DefaultSize());
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    unsigned Size() const { return size_; }
    // Queues work to run once, on a worker (or in RunSlice/Wait for a pool
    // without threads). What the work captures is freed on the thread that
    // ran it, once it has run.
    Job Submit(std::function<void()> work);
    // Submit for work that makes a value (a decoded picture).
    template <class F>
    Pending<std::invoke_result_t<F&>> Compute(F make);
    // Runs queued jobs on this thread until none is left or `budget` is
    // spent (at least one when any is queued); only a pool without threads
    // has anything to run here. Returns how many ran.
    std::size_t RunSlice(std::chrono::steady_clock::duration budget);
    // Jobs queued and not started (for tests).
    std::size_t QueuedCount() const;

private:
    void StartThreads();  // under mutex_
    void WorkerLoop(unsigned index);
    // The next job to run, or nullptr; under mutex_.
    std::shared_ptr<detail::JobState> PopRunnable();

    const unsigned size_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<detail::JobState>> queue_;
    std::vector<std::thread> threads_;
    bool isStopping_ = false;
};

// Jobs of one owner that must run one after another, in the order queued
// (a file's writes), on the shared pool: at most one of them runs at a time,
// on whichever worker is free. Waiting on one of them runs it here, after
// the ones before it, when no worker has got to them yet.
//
// The pool must outlive the queue. The destructor waits for everything
// queued, so nothing queued is lost.
class SerialQueue {
public:
    explicit SerialQueue(WorkerPool& pool);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    Job Submit(std::function<void()> work);
    template <class F>
    Pending<std::invoke_result_t<F&>> Compute(F make);
    // Waits until every job queued so far is done (running them here when no
    // worker has started them).
    void Finish();
    // Nothing queued or running.
    bool IsIdle() const;

private:
    std::shared_ptr<detail::Strand> strand_;
};

// What a job of WorkerPool::Compute makes. Get waits for it (running it here
// when nobody has started it); the value stays with the Pending, so the last
// holder frees it.
template <class T>
class Pending {
public:
    Pending() = default;

    bool IsValid() const { return job_.IsValid(); }
    bool IsDone() const { return job_.IsDone(); }
    // Rethrows what the work threw; throws std::logic_error for a cancelled job.
    const T& Get() const {
        job_.Wait();
        if (!value_ || !*value_) throw std::logic_error("Pending::Get: the job was cancelled");
        return **value_;
    }
    bool Cancel() const { return job_.Cancel(); }
    // Cancels it if nobody has started it, and waits for it otherwise,
    // without rethrowing: for owners that go.
    void CancelOrWait() const {
        job_.Cancel();
        try {
            job_.Wait();
        } catch (...) {  // nobody is left to want the value
        }
    }

private:
    friend class WorkerPool;
    friend class SerialQueue;
    template <class Queue, class F>
    static Pending On(Queue& queue, F make) {
        Pending pending;
        pending.value_ = std::make_shared<std::optional<T>>();
        pending.job_ = queue.Submit(
            [value = pending.value_, make = std::move(make)]() mutable { value->emplace(make()); });
        return pending;
    }

    Job job_;
    std::shared_ptr<std::optional<T>> value_;
};

template <class F>
Pending<std::invoke_result_t<F&>> WorkerPool::Compute(F make) {
    return Pending<std::invoke_result_t<F&>>::On(*this, std::move(make));
}

template <class F>
Pending<std::invoke_result_t<F&>> SerialQueue::Compute(F make) {
    return Pending<std::invoke_result_t<F&>>::On(*this, std::move(make));
}

}  // namespace platform
