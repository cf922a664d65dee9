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
    if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    return KindText(st.st_mode);
}

RegularFile::Result RegularFile::Read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    Result result;
    const std::string name = "'" + file.string() + "'";
    auto fail = [&](std::string why) {
        result.error = name + " " + std::move(why);
        return result;
    };
    // Look before opening: opening a pipe or a device can block or have effects.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        const int error = errno;
        result.isMissing = error == ENOENT;
        return fail(result.isMissing ? "does not exist" : std::string("cannot be read: ") + ErrorText(error));
    }
    if (!S_ISREG(st.st_mode)) return fail("is " + KindText(st.st_mode) + ", not a file");
    // O_NONBLOCK: should the path have become a pipe since, opening it does not wait for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(std::string("cannot be opened: ") + ErrorText(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return fail(std::string("cannot be read: ") + ErrorText(errno));
    if (!S_ISREG(st.st_mode)) return fail("is " + KindText(st.st_mode) + ", not a file");
    auto tooLarge = [&] {
        return fail("is larger than " + std::to_string(maxBytes) + " bytes, far more than such a file holds");
    };
    if (std::uintmax_t(st.st_size) > maxBytes) return tooLarge();

    std::string text;
    text.reserve(std::size_t(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::string("cannot be read: ") + ErrorText(errno));
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (text.size() + std::size_t(n) > maxBytes) return tooLarge();
        text.append(buffer, std::size_t(n));
    }
    result.text = std::move(text);
    return result;
}

}  // namespace platform
