/*
 * Resolves paths against one data folder and reads, replaces, copies or renames whole files there,
 * answering with false or an empty optional when that fails. The file operations pass their paths
 * through Resolve first, so relative and absolute names both work. New content goes to a hidden
 * temporary beside the target, and RemoveStaleTemporaries later knows leftovers by that same name
 * pattern. MoveAside and CopyAside take a free name from AsideName; CopyAside is built from
 * ReadFile and WriteFileAtomic, so the size limit and the atomic replacement hold for it too.
 */
#include "platform/assets/Storage.h"

#include "platform/core/UtcTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/assets/RegularFile.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

// Writes every byte, retrying on interruption and short writes.
bool WriteAll(int fd, std::string_view content, int& error) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A call that answers -1 wrote nothing, so the same range is tried again.
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // A short write continues where it stopped: with 10 bytes left and 4 written, p moves on
        // by 4 and left becomes 6.
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

// The stamp has a resolution of one second, so two calls can give the same text; AsideName settles
// such a clash with its counter.
std::string UtcStamp() {
    return FormatUtc(std::time(nullptr), "%Y%m%d-%H%M%S");
}

}  // namespace

Storage::Storage(Log& log, std::filesystem::path dataDirectory) : log_(log) {
    SetDataDirectory(std::move(dataDirectory));
}

std::filesystem::path Storage::DefaultDataDirectory() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing in the game sets the environment
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "second-look";
    // NOLINTNEXTLINE(concurrency-mt-unsafe): nothing in the game sets the environment
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "second-look";
    return std::filesystem::current_path() / ".second-look";
}

void Storage::SetDataDirectory(std::filesystem::path dataDirectory) {
    dataDirectory_ = dataDirectory.empty() ? DefaultDataDirectory() : std::move(dataDirectory);
    // Paths handed out by Resolve are resolved again by the file operations:
    // they must be absolute, or "dir" would become "dir/dir".
    std::error_code ec;
    // If this fails, the path stays as given. The folder itself is neither needed nor made here.
    if (auto absolute = std::filesystem::absolute(dataDirectory_, ec); !ec) dataDirectory_ = absolute;
}

std::filesystem::path Storage::Resolve(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : dataDirectory_ / path;
}

std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path, std::string* whyNot) const {
    auto read = RegularFile::Read(Resolve(path), kMaxFileBytes);
    if (!read.text) {
        // A missing file stays out of the log, but whyNot still receives its reason.
        if (!read.isMissing) log_.Warning("storage: " + read.error);
        if (whyNot) *whyNot = read.error;
    }
    return std::move(read.text);
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view content) {
    const auto file = Resolve(path);
    const auto folder = file.parent_path();
    // The temporary shares the target's folder because rename cannot cross file systems. For
    // "save.xml" the template is ".save.xml.tmp-XXXXXX"; mkostemp replaces the six X in place, so
    // temp then holds the real name.
    std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    auto fail = [&](std::string_view what, int error) {
        log_.Warning("storage: could not write '" + file.string() + "' (" + std::string(what) +
                     (error ? ": " + ErrorText(error) : std::string()) + "); the old file is unchanged");
        return false;
    };

    // A step failed by the test hook reports a fixed error code, so it takes the same path and
    // wording as a real failure.
    if (Fails(WriteStep::Open)) return fail("cannot create a temporary file", EACCES);
    // Close-on-exec: a browser the game starts must not inherit the descriptor.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail("cannot create a temporary file in '" + folder.string() + "'", errno);
    // mkstemp makes the file 0600; a save keeps the usual file mode.
    ::fchmod(fd, 0644);

    // For failures while the descriptor is open. The error comes in by value, so close and unlink
    // cannot overwrite the errno being reported.
    auto abandon = [&](std::string_view what, int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what, error);
    };
    int error = 0;
    if (Fails(WriteStep::Write)) return abandon("write", ENOSPC);
    if (!WriteAll(fd, content, error)) return abandon("write", error);
    if (Fails(WriteStep::Sync)) return abandon("flush to disk", EIO);
    // The flush must come before the rename: otherwise a power loss could leave the final name on
    // a file whose data never reached the disk.
    if (isSyncEnabled_ && ::fsync(fd) != 0) return abandon("flush to disk", errno);
    // Close can report a delayed write error, so it is checked before the old file is replaced. A
    // failed close is not repeated through abandon, since the descriptor may already be released
    // and its number reused.
    if (::close(fd) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return fail("close", error);
    }
    if (Fails(WriteStep::Rename)) {
        ::unlink(temp.c_str());
        return fail("rename", EACCES);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        return fail("rename", error);
    }
    // Make the rename itself durable; failing here loses nothing already written.
    if (!isSyncEnabled_) return true;
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// An error during the check counts as absent instead of throwing. Symbolic links are followed, so
// a dangling one is absent too.
bool Storage::Exists(const std::filesystem::path& path) const {
    std::error_code ec;
    return std::filesystem::exists(Resolve(path), ec);
}

bool Storage::CreateDirectories(const std::filesystem::path& path) {
    const auto folder = Resolve(path);
    std::error_code made, checked;
    std::filesystem::create_directories(folder, made);
    // The folder's presence decides, not the result of create_directories, which is also false
    // when the folder was already there.
    if (std::filesystem::is_directory(folder, checked)) return true;
    // The creation's own error is the cause (read-only, a file in the way);
    // the check's "no such file" would only be its consequence.
    std::string why = made ? made.message() : checked ? checked.message() : "it is not a folder";
    if (auto kind = RegularFile::KindOf(folder); std::filesystem::exists(folder, checked))
        why = "'" + folder.string() + "' is " + (kind.empty() ? "a file" : kind) + ", not a folder";
    log_.Warning("storage: cannot create the folder '" + folder.string() + "': " + why);
    return false;
}

std::filesystem::path Storage::AsideName(const std::filesystem::path& file, std::string_view tag) {
    const std::string base = file.string() + "." + std::string(tag) + "-" + UtcStamp();
    std::error_code ec;
    std::filesystem::path target = base;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. The
    // second file of one second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

std::optional<std::filesystem::path> Storage::MoveAside(const std::filesystem::path& path,
                                                        std::string_view reason) {
    const auto file = Resolve(path);
    const auto target = AsideName(file, "broken");
    // Renaming within the folder never opens the file, so this also works for one that is
    // unreadable or over the size limit.
    if (::rename(file.c_str(), target.c_str()) != 0) {
        log_.Error("storage: '" + file.string() + "' cannot be used (" + std::string(reason) +
                   ") and could not be moved aside: " + ErrorText(errno));
        return std::nullopt;
    }
    log_.Warning("storage: '" + file.string() + "' cannot be used (" + std::string(reason) + "); kept as '" +
                 target.string() + "'");
    return target;
}

std::optional<std::filesystem::path> Storage::CopyAside(const std::filesystem::path& path,
                                                        std::string_view reason) {
    const auto file = Resolve(path);
    const auto target = AsideName(file, "repaired");
    auto original = ReadFile(file);
    // The copy is held in memory, so a file over kMaxFileBytes gets none and the call answers
    // nothing.
    if (!original || !WriteFileAtomic(target, *original)) {
        log_.Error("storage: '" + file.string() + "' was read in part (" + std::string(reason) +
                   ") and no copy of it could be kept");
        return std::nullopt;
    }
    log_.Warning("storage: '" + file.string() + "' was read in part (" + std::string(reason) +
                 "); the original is kept as '" + target.string() + "'");
    return target;
}

int Storage::RemoveStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds minAge,
                                    std::string_view ownFile) {
    const auto dir = Resolve(folder);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return 0;
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::string ownPrefix = ownFile.empty() ? std::string() : "." + std::string(ownFile) + ".tmp-";
    int removed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        // Exactly the names WriteFileAtomic makes: "." + name + ".tmp-" + six characters.
        const std::string name = entry.path().filename().string();
        const auto at = name.rfind(".tmp-");
        // For ".a.tmp-Ab12Cd", at is 2 and the size is 2 + 5 + 6 = 13, so it matches. Requiring at
        // least 2 rejects a bare ".tmp-Ab12Cd", which has no file name in it.
        if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at < 2 ||
            name.size() != at + 5 + 6 || !entry.is_regular_file(ec))
            continue;
        const bool isOwn = !ownPrefix.empty() && name.starts_with(ownPrefix);
        if (!isOwn && minAge.count() > 0) {
            const auto written = entry.last_write_time(ec);
            // A file whose time cannot be read is kept. With a minAge of 60 seconds, one 59
            // seconds old stays and one of 60 goes.
            if (ec || now - written < minAge) continue;
        }
        // remove is also false when the file has already gone, so only files deleted by this call
        // are counted.
        if (std::filesystem::remove(entry.path(), ec)) {
            ++removed;
            log_.Info("storage: removed '" + entry.path().string() + "', left by an interrupted write");
        }
    }
    return removed;
}

}  // namespace platform
