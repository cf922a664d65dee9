/*
 * Turns requests to replace whole files into jobs on a serial queue. Write edits only the pending
 * list under the mutex and submits a Drain when none is queued; Drain takes files from the front
 * and calls the storage with the mutex released. The list, the flags and the counter sit in one
 * block that each job co-owns.
 */
#include "platform/assets/BackgroundWriter.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/assets/Storage.h"

namespace platform {

struct BackgroundWriter::Shared {
    struct File {
        std::filesystem::path path;
        std::string content;
    };

    explicit Shared(Storage& s) : storage(s) {}

    // Writes the files queued, oldest first, until none is left.
    void Drain() {
        std::unique_lock lock(mutex);
        // Cleared before the loop, so a Write made during this drain submits another. If this one
        // has already taken the file by then, the later drain finds the list empty and ends.
        isDrainQueued = false;
        while (!files.empty()) {
            // Taken off the list before unlocking, so a Write to the same path meanwhile adds a
            // fresh entry instead of changing text already being written.
            File file = std::move(files.front());
            files.erase(files.begin());
            isWriting = true;
            lock.unlock();
            const bool isOk = storage.WriteFileAtomic(file.path, file.content);
            lock.lock();
            isWriting = false;
            ++writeCount;
            isFailed = !isOk;
        }
    }

    Storage& storage;
    mutable std::mutex mutex;
    std::vector<File> files;
    bool isDrainQueued = false;
    bool isWriting = false;
    bool isFailed = false;
    int writeCount = 0;
};

BackgroundWriter::BackgroundWriter(Storage& storage, WorkerPool& workers)
    : shared_(std::make_shared<Shared>(storage)), queue_(workers) {}

BackgroundWriter::~BackgroundWriter() {
    queue_.Finish();
}

void BackgroundWriter::Write(std::filesystem::path path, std::string content) {
    std::lock_guard lock(shared_->mutex);
    auto& files = shared_->files;
    auto same =
        std::find_if(files.begin(), files.end(), [&](const Shared::File& f) { return f.path == path; });
    if (same != files.end())
        same->content = std::move(content);
    else
        files.push_back({std::move(path), std::move(content)});
    // One drain queued at a time; one running takes up what is added meanwhile.
    if (!shared_->isDrainQueued) {
        shared_->isDrainQueued = true;
        queue_.Submit([shared = shared_] { shared->Drain(); });
    }
}

bool BackgroundWriter::Finish() {
    queue_.Finish();
    std::lock_guard lock(shared_->mutex);
    return !shared_->isFailed;
}

bool BackgroundWriter::IsIdle() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->files.empty() && !shared_->isWriting;
}

int BackgroundWriter::WriteCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->writeCount;
}

}  // namespace platform
