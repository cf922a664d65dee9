#include "platform/assets/BackgroundWriter.h"

#include <algorithm>

#include "platform/assets/Storage.h"

namespace platform {

BackgroundWriter::BackgroundWriter(Storage& storage) : storage_(storage) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        isStopping_ = true;
    }
    wake_.notify_all();
    // The thread drains the queue before it ends.
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::Write(std::filesystem::path path, std::string content) {
    {
        std::lock_guard lock(mutex_);
        auto same =
            std::find_if(queue_.begin(), queue_.end(), [&](const Job& job) { return job.path == path; });
        if (same != queue_.end())
            same->content = std::move(content);
        else
            queue_.push_back({std::move(path), std::move(content)});
        // Started on first use: a run that never saves has no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

bool BackgroundWriter::Finish() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return queue_.empty() && !isWriting_; });
    return !isFailed_;
}

bool BackgroundWriter::IsIdle() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !isWriting_;
}

int BackgroundWriter::WriteCount() const {
    std::lock_guard lock(mutex_);
    return writeCount_;
}

void BackgroundWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return isStopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.erase(queue_.begin());
        isWriting_ = true;
        lock.unlock();
        const bool isOk = storage_.WriteFileAtomic(job.path, job.content);
        lock.lock();
        isWriting_ = false;
        ++writeCount_;
        isFailed_ = !isOk;
        if (queue_.empty()) done_.notify_all();
    }
}

}  // namespace platform
