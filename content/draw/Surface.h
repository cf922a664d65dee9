// An image surface with its drawing context, freed together. Pictures are drawn into one of
// these and written as PNG; the write goes to a temporary file that is renamed into place, so
// a failed or interrupted run never leaves half a picture behind.
#pragma once

#include <cairo.h>

#include <filesystem>

namespace content::draw {

class Surface {
public:
    // opaque: RGB24 (written as an RGB PNG, a quarter smaller); otherwise ARGB32 with alpha.
    // Throws std::runtime_error when Cairo cannot make the surface.
    Surface(int width, int height, bool opaque = true);
    // Takes ownership of an existing surface (e.g. one read from a PNG).
    explicit Surface(cairo_surface_t* adopted);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Reads a PNG; throws std::runtime_error naming the file when it cannot.
    static Surface LoadPng(const std::filesystem::path& file);

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Raw() const { return surface_; }
    int Width() const;
    int Height() const;

    // How the PNG's rows are stored: Cairo's adaptive filters (smallest), or none at all, which
    // the game decodes in about half the time for a file a fifth larger (the stage pictures).
    enum class PngFilters { kAdaptive, kNone };
    // Writes the surface as PNG to file (parent folders are made). Atomic: temporary file in the
    // same folder, then rename. Throws std::runtime_error naming the file on any failure.
    void WritePng(const std::filesystem::path& file, PngFilters filters = PngFilters::kAdaptive) const;

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Writes bytes to file atomically (same temp-and-rename rule); throws std::runtime_error.
void WriteFileAtomic(const std::filesystem::path& file, const void* data, std::size_t size);

}  // namespace content::draw
