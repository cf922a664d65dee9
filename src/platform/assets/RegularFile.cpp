/*
 * Reads a whole regular file into memory, or says why it could not. Both public readers go through
 * ReadInto, which checks the path, opens it, checks the opened descriptor again and then copies it
 * in chunks up to the limit. Failures are reported in the result with the quoted path, not thrown
 * as the reader's own exceptions.
 */
#include "platform/assets/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/ErrorText.h"

namespace platform {

namespace {

std::string KindText(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::string RegularFile::KindOf(const std::filesystem::path& file) {
    struct stat st {};
    // A path that cannot be examined gives the same empty text as a regular file, so an empty
    // answer does not prove that the file exists. Links are followed, so a link to a directory is
    // "a directory".
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return KindText(st.st_mode);
}

namespace {

// The whole file into `out`; the result's text stays unset (the caller moves `out` in).
template <class Container>
RegularFile::Result ReadInto(const std::filesystem::path& file, std::uintmax_t maxBytes, Container& out) {
    RegularFile::Result result;
    const std::string name = "'" + file.string() + "'";
    // Returns a copy of result, so the flags must be set before this is called.
    auto fail = [&](std::string why) {
        result.error = name + " " + std::move(why);
        return result;
    };
    // Look before opening: opening a pipe or a device can block or have effects.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // Saved at once, because later library calls may change errno.
        const int error = errno;
        result.isMissing = error == ENOENT;
        return fail(result.isMissing ? "does not exist" : std::string("cannot be read: ") + ErrorText(error));
    }
    auto notAFile = [&](const struct stat& found) {
        result.isNotAFile = true;
        return fail("is " + KindText(found.st_mode) + ", not a file");
    };
    if (!S_ISREG(st.st_mode)) return notAFile(st);
    // O_NONBLOCK: should the path have become a pipe since, opening it does not wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(std::string("cannot be opened: ") + ErrorText(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The path may have been replaced between the first look and the open. This one describes the
    // file actually held, so the kind and size checks below apply to what is read.
    if (::fstat(fd, &st) != 0) return fail(std::string("cannot be read: ") + ErrorText(errno));
    if (!S_ISREG(st.st_mode)) return notAFile(st);
    auto tooLarge = [&] {
        result.isNotAFile = true;
        return fail("is larger than " + std::to_string(maxBytes) + " bytes, far more than such a file holds");
    };
    if (std::uintmax_t(st.st_size) > maxBytes) return tooLarge();

    Container& text = out;
    text.reserve(std::size_t(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        // Reading goes on until end of file instead of trusting the size found earlier, so a file
        // that shrinks or grows meanwhile ends at its real end. A read interrupted by a signal is
        // simply repeated.
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read: ") + ErrorText(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (text.size() + std::size_t(n) > maxBytes) return tooLarge();
        text.insert(text.end(), buffer, buffer + n);
    }
    return result;
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::string text;
    Result result = ReadInto(file, maxBytes, text);
    // A failure part way leaves some bytes in the local buffer; they are dropped here, so text is
    // set only for a complete read. An empty file gives an empty string, not an unset one.
    if (result.error.empty()) result.text = std::move(text);
    return result;
}

std::optional<std::vector<std::uint8_t>> RegularFile::ReadBytes(const std::filesystem::path& file,
                                                                std::uintmax_t maxBytes, std::string* error) {
    std::vector<std::uint8_t> bytes;
    Result result = ReadInto(file, maxBytes, bytes);
    if (result.error.empty()) return bytes;
    if (error) *error = std::move(result.error);
    return std::nullopt;
}

}  // namespace platform
