#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Storage;

// Writes whole files through Storage::WriteFileAtomic on a thread of its own,
// so a save's write and flush to the disk never hold up a frame. Writes keep
// their order; a file queued again before its turn is written once, with the
// latest text (the older text is stale). Each write is as atomic as
// WriteFileAtomic's: a crash leaves the old file or the new one, whole.
//
// Finish (and the destructor) wait for everything queued, so a quit never
// loses a save. The storage must outlive the writer; its fault hook, when
// set, is called on the writer's thread.
class BackgroundWriter {
public:
    explicit BackgroundWriter(Storage& storage);
    // Finishes every queued write first.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues `content` to replace `path` whole; returns at once. The folder must exist.
    void Write(std::filesystem::path path, std::string content);
    // Waits until every write queued so far is on the disk (or failed).
    // False when the latest write failed (the storage logged why; that file
    // keeps its old content) and none has been asked for since.
    bool Finish();
    // True when nothing is queued or being written.
    bool IsIdle() const;
    // Files written so far, successful or not (for tests).
    int WriteCount() const;

private:
    struct Job {
        std::filesystem::path path;
        std::string content;
    };
    void Run();

    Storage& storage_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<Job> queue_;
    bool isWriting_ = false;
    bool isStopping_ = false;
    bool isFailed_ = false;
    int writeCount_ = 0;
    std::thread thread_;
};

}  // namespace platform
