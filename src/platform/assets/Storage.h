#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

// The app's persistent data folder and whole-file access under it.
//
// Relative paths are taken under the data directory; absolute ones as they
// stand. A relative data directory is made absolute once, against the working
// folder at the time it is set, so resolving a resolved path changes nothing. Every write replaces the file
// atomically: the text goes to a temporary file in the same folder, is flushed to the disk and then renamed
// over the old file, so a crash or a full disk never leaves half a file. On
// any failure the old file stays whole, the reason is logged and the call
// answers false.
class Storage {
public:
    // The steps of an atomic write, for tests that make one of them fail.
    enum class WriteStep { Open, Write, Sync, Rename };
    using FaultHook = std::function<bool(WriteStep)>;

    // dataDirectory empty: DefaultDataDirectory().
    explicit Storage(Log& log, std::filesystem::path dataDirectory = {});

    // $XDG_DATA_HOME/second-look, or ~/.local/share/second-look when it is not
    // set (or not absolute); the working folder's ".second-look" without a home.
    static std::filesystem::path DefaultDataDirectory();

    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
    void SetDataDirectory(std::filesystem::path dataDirectory);
    // path under the data directory (absolute paths unchanged).
    std::filesystem::path Resolve(const std::filesystem::path& path) const;

    // Far above any save; a larger file is refused rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(4) << 20;

    // The whole file, or nothing when it is missing or cannot be read: not a
    // regular file (a directory, a pipe, a device), larger than kMaxFileBytes,
    // or unreadable. Logged unless it is simply missing; `whyNot` gets the
    // reason, naming the file.
    std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                        std::string* whyNot = nullptr) const;
    // Replaces the file whole (see above). The folder must exist.
    bool WriteFileAtomic(const std::filesystem::path& path, std::string_view content);
    bool Exists(const std::filesystem::path& path) const;
    // Makes the folder and its parents; true when it exists afterwards.
    bool CreateDirectories(const std::filesystem::path& path);
    // Keeps a file that cannot be used out of the way without deleting it:
    // renames it to "<name>.broken-<UTC time>" (with a counter when taken) and
    // logs why. The new path, or nothing when the rename failed (logged).
    std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                   std::string_view reason);
    // Keeps a copy of a file that was read only in part ("<name>.repaired-<UTC
    // time>") before it is overwritten; the file itself stays. The copy's path,
    // or nothing when it could not be made (logged).
    std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
                                                   std::string_view reason);
    // Removes the temporary files that writes interrupted by a crash left in
    // the folder (".<name>.tmp-XXXXXX"); the number removed. In a folder that
    // other processes write too (a shared cloud folder) a temporary may be
    // another writer's write in progress: only those older than `minAge` go,
    // and those of `ownFile` (a file only this process writes) at any age.
    int RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minAge = {},
                               std::string_view ownFile = {});

    // Test hook: called before each write step; answering true makes that step fail.
    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
    // Off: writes skip the flush to the disk (still atomic against other
    // readers, not against power loss). For benchmarks of the work around it.
    void SetSyncEnabled(bool enabled) { isSyncEnabled_ = enabled; }

private:
    bool Fails(WriteStep step) const { return faultHook_ && faultHook_(step); }
    // "<file>.<tag>-<UTC time>", with a counter when that name is taken.
    static std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);

    Log& log_;
    std::filesystem::path dataDirectory_;
    FaultHook faultHook_;
    bool isSyncEnabled_ = true;
};

}  // namespace platform
