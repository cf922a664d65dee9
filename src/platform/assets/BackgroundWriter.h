#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/WorkerPool.h"

namespace platform {

class Storage;

// Writes whole files through Storage::WriteFileAtomic on the worker pool, so
// a save's write and flush to the disk never hold up a frame. Writes keep
// their order (one at a time, on a serial queue); a file queued again before
// its turn is written once, with the latest text (the older text is stale).
// Each write is as atomic as WriteFileAtomic's: a crash leaves the old file
// or the new one, whole.
//
// Finish (and the destructor) wait for everything queued, so a quit never
// loses a save; with a pool without threads they write it there and then.
// The storage and the pool must outlive the writer; the storage's fault hook,
// when set, is called on whichever thread writes.
class BackgroundWriter {
public:
    BackgroundWriter(Storage& storage, WorkerPool& workers);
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
    // What the queue's jobs hold: never the writer itself.
    struct Shared;
    std::shared_ptr<Shared> shared_;
    SerialQueue queue_;
};

}  // namespace platform
