// A review sheet of one episode: the first version of its ten stage pictures, scaled down to
// tiles in two rows of five, so a set can be judged at a glance and compared across changes;
// and a close-up of one place in both versions of a stage, to show a difference.
#pragma once

#include <filesystem>

namespace content::check {

class ContactSheet {
public:
    // Tiles are tileWidth wide (16:10). Throws std::runtime_error naming a picture that cannot
    // be read or the sheet when it cannot be written.
    static void Write(const std::filesystem::path& assets, int episode, const std::filesystem::path& file,
                      int tileWidth = 320);
    // A close-up of one stage: the box [x0, x1) x [y0, y1) (pixels of one version) of both
    // versions side by side, first on the left, scaled by `scale`.
    static void WriteCrop(const std::filesystem::path& assets, int episode, int stage, int x0, int y0, int x1,
                          int y1, const std::filesystem::path& file, double scale = 1.0);
};

}  // namespace content::check
