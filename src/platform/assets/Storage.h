#pragma once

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
// stand. Every write replaces the file atomically: the text goes to a
// temporary file in the same folder, is flushed to the disk and then renamed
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

    // The whole file, or nothing when it is missing or unreadable (logged
    // unless it is simply missing).
    std::optional<std::string> ReadFile(const std::filesystem::path& path) const;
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

    // Test hook: called before each write step; answering true makes that step fail.
    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
    // Off: writes skip the flush to the disk (still atomic against other
    // readers, not against power loss). For benchmarks of the work around it.
    void SetSyncEnabled(bool enabled) { isSyncEnabled_ = enabled; }

private:
    bool Fails(WriteStep step) const { return faultHook_ && faultHook_(step); }

    Log& log_;
    std::filesystem::path dataDirectory_;
    FaultHook faultHook_;
    bool isSyncEnabled_ = true;
};

}  // namespace platform
