// A review sheet of one episode: the first version of its ten stage pictures, scaled down to
// tiles in two rows of five, so a set can be judged at a glance and compared across changes.
#pragma once

#include <filesystem>

namespace content::check {

class ContactSheet {
public:
    // Tiles are tileWidth wide (16:10). Throws std::runtime_error naming a picture that cannot
    // be read or the sheet when it cannot be written.
    static void Write(const std::filesystem::path& assets, int episode, const std::filesystem::path& file,
                      int tileWidth = 320);
};

}  // namespace content::check
