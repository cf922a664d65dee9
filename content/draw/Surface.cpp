/*
 * Wraps a Cairo image surface and its context in one movable owner, and puts finished files in
 * place. Both writers follow the same path: make the parent folder, write to a temporary name,
 * close, then rename. A failure after the temporary file is opened removes it before throwing, and
 * the target is touched only by the final rename.
 */
#include "content/draw/Surface.h"

#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace content::draw {

namespace {

// The name stays in the target's own folder, so the rename does not have to cross file systems.
// The shared counter gives every call in this process a different suffix, even for the same target
// on the same thread.
std::filesystem::path TempNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned long> counter{0};
    const auto tid = std::hash<std::thread::id>{}(std::this_thread::get_id());
    return file.parent_path() / ("." + file.filename().string() + ".tmp" + std::to_string(tid % 100000) +
                                 "_" + std::to_string(counter.fetch_add(1)));
}

void MakeParent(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec)
            throw std::runtime_error("cannot create folder " + file.parent_path().string() + ": " +
                                     ec.message());
    }
}

void CommitTemp(const std::filesystem::path& temp, const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // This reuses ec, so the rename's own error text is gone by the time the exception is
        // built.
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot move picture into place: " + file.string());
    }
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    // A short write is reported as an error status, which WritePng gets back from the PNG writer.
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

Surface::Surface(int width, int height, bool opaque) {
    surface_ = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the status of the returned surface, not a null pointer. The
    // destructor does not run when a constructor throws, so the surface must be released here.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " surface");
    }
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

// Ownership passes even when this throws: a surface in an error state is destroyed here, so the
// caller must not destroy it again.
Surface::Surface(cairo_surface_t* adopted) : surface_(adopted) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("invalid surface");
    }
    cr_ = cairo_create(surface_);
}

Surface::~Surface() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
    // Without the self check, the object would free its own handles and then take them back.
    if (this != &other) {
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        cr_ = std::exchange(other.cr_, nullptr);
    }
    return *this;
}

Surface Surface::LoadPng(const std::filesystem::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // The reason is read from the surface, so it has to be fetched before the surface is
        // destroyed.
        const std::string why = cairo_status_to_string(cairo_surface_status(s));
        cairo_surface_destroy(s);
        throw std::runtime_error("cannot read picture " + file.string() + ": " + why);
    }
    return Surface(s);
}

int Surface::Width() const {
    return cairo_image_surface_get_width(surface_);
}
int Surface::Height() const {
    return cairo_image_surface_get_height(surface_);
}

void Surface::WritePng(const std::filesystem::path& file) const {
    MakeParent(file);
    cairo_surface_flush(surface_);
    const auto temp = TempNameFor(file);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write picture " + file.string());
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface_, WriteToFile, out);
    // Buffered bytes may only reach the disk at the close, so a failed close counts as a failed
    // write. Closing also has to come before the remove or the rename.
    const bool closed = std::fclose(out) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(
            "cannot write picture " + file.string() + ": " +
            (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : "close failed"));
    }
    CommitTemp(temp, file);
}

void WriteFileAtomic(const std::filesystem::path& file, const void* data, std::size_t size) {
    MakeParent(file);
    const auto temp = TempNameFor(file);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + file.string());
    // A size of 0 passes this test and produces an empty file.
    const bool written = std::fwrite(data, 1, size, out) == size;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot write " + file.string());
    }
    CommitTemp(temp, file);
}

}  // namespace content::draw
