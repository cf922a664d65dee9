/*
 * Reads, replaces and sets aside files under a data directory. File operations first pass their
 * path through Resolve, so relative paths land in that directory and absolute ones are used as
 * they stand. A write goes to a temporary file that is then renamed over the target, so a reader
 * finds the old content or the new, not a mixture. Failed writes are logged and come back as
 * false.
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
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

// Writes every byte, retrying on interruption and short writes.
bool WriteAll(int fd, std::string_view content, int& error) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            return false;
        }
        // A short write is legal: if 4 of 10 bytes went out, the next call sends the remaining 6.
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

// Digits and one hyphen only, so the stamp suits a file name and sorts by time.
std::string UtcStamp() {
    return FormatUtc(std::time(nullptr), "%Y%m%d-%H%M%S");
}

}  // namespace

Storage::Storage(Log& log, std::filesystem::path dataDirectory) : log_(log) {
    SetDataDirectory(std::move(dataDirectory));
}

// Tries XDG_DATA_HOME, then HOME; with neither usable it falls back to a hidden folder in the
// current directory.
std::filesystem::path Storage::DefaultDataDirectory() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "second-look";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "second-look";
    return std::filesystem::current_path() / ".second-look";
}

void Storage::SetDataDirectory(std::filesystem::path dataDirectory) {
    dataDirectory_ = dataDirectory.empty() ? DefaultDataDirectory() : std::move(dataDirectory);
}

std::filesystem::path Storage::Resolve(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : dataDirectory_ / path;
}

std::optional<std::string> Storage::ReadFile(const std::filesystem::path& path) const {
    const auto file = Resolve(path);
    std::error_code ec;
    // A missing file is an ordinary answer, so it returns without a warning.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_.Warning("storage: cannot open '" + file.string() + "' for reading: " + ErrnoText(errno));
        return std::nullopt;
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        log_.Warning("storage: reading '" + file.string() + "' failed");
        return std::nullopt;
    }
    return data;
}

bool Storage::WriteFileAtomic(const std::filesystem::path& path, std::string_view content) {
    const auto file = Resolve(path);
    const auto folder = file.parent_path();
    // Placed in the target's folder, because rename is atomic only within one file system. That
    // folder must already exist; mkstemp does not create it.
    std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    auto fail = [&](std::string_view what, int error) {
        log_.Warning("storage: could not write '" + file.string() + "' (" + std::string(what) +
                     (error ? ": " + ErrnoText(error) : std::string()) + "); the old file is unchanged");
        return false;
    };

    // When Fails returns true for a step, the write takes the same exit as a real failure of that
    // step, with a fixed error code.
    if (Fails(WriteStep::Open)) return fail("cannot create a temporary file", EACCES);
    // Replaces the XXXXXX in place, so from here temp holds the real name that the unlink calls
    // need.
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a temporary file in '" + folder.string() + "'", errno);
    // mkstemp makes the file 0600; a save keeps the usual file mode.
    ::fchmod(fd, 0644);

    // For failures while fd is open; error is passed by value, so close and unlink cannot change
    // it.
    auto abandon = [&](std::string_view what, int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(what, error);
    };
    int error = 0;
    if (Fails(WriteStep::Write)) return abandon("write", ENOSPC);
    if (!WriteAll(fd, content, error)) return abandon("write", error);
    if (Fails(WriteStep::Sync)) return abandon("flush to disk", EIO);
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an empty or partial file.
    if (isSyncEnabled_ && ::fsync(fd) != 0) return abandon("flush to disk", errno);
    // abandon is not used here, because it would close the descriptor a second time.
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
    // A target without a folder part has an empty parent path, which stands for the current
    // directory.
    if (int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Storage::Exists(const std::filesystem::path& path) const {
    std::error_code ec;
    return std::filesystem::exists(Resolve(path), ec);
}

bool Storage::CreateDirectories(const std::filesystem::path& path) {
    const auto folder = Resolve(path);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories returns false for a folder that is already there, so success is judged by
    // what exists now.
    if (std::filesystem::is_directory(folder, ec)) return true;
    log_.Warning("storage: cannot create the folder '" + folder.string() + "'" +
                 (ec ? ": " + ec.message() : std::string()));
    return false;
}

std::optional<std::filesystem::path> Storage::MoveAside(const std::filesystem::path& path,
                                                        std::string_view reason) {
    const auto file = Resolve(path);
    const std::string base = file.string() + ".broken-" + UtcStamp();
    std::error_code ec;
    std::filesystem::path target = base;
    // rename would silently replace an earlier copy, so a taken name gets '-2', then '-3' and so
    // on.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(file.c_str(), target.c_str()) != 0) {
        log_.Error("storage: '" + file.string() + "' cannot be used (" + std::string(reason) +
                   ") and could not be moved aside: " + ErrnoText(errno));
        return std::nullopt;
    }
    log_.Warning("storage: '" + file.string() + "' cannot be used (" + std::string(reason) + "); kept as '" +
                 target.string() + "'");
    return target;
}

}  // namespace platform
