#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Whole-file reads of files that must be ordinary files: the save, the
// settings, the content document, an input script. A directory, a named pipe
// or a device where such a file should be is refused before it is opened (a
// pipe would block the start, /dev/zero would never end), and so is a file
// larger than the caller's limit.
class RegularFile {
public:
    // Far above any file the game reads this way.
    static constexpr std::uintmax_t kDefaultLimit = std::uintmax_t(64) << 20;

    struct Result {
        std::optional<std::string> text;  // the whole file, when it could be read
        bool isMissing = false;           // there is nothing at the path
        // Something is there but it is no file of ours: not a regular file, or too large.
        bool isNotAFile = false;
        // Why not, naming the file: "'<path>' is a directory, not a file".
        std::string error;
    };

    static Result Read(const std::filesystem::path& file, std::uintmax_t maxBytes = kDefaultLimit);
    // The same for bytes (pictures, sounds); nothing, and why in `error`, when it cannot be read.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file,
                                                              std::uintmax_t maxBytes = kDefaultLimit,
                                                              std::string* error = nullptr);
    // "a directory", "a named pipe (FIFO)", ... for a path that is not a regular file; empty otherwise.
    static std::string KindOf(const std::filesystem::path& file);
};

}  // namespace platform
