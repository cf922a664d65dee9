/*
 * Owns a Cairo image surface together with its drawing context, and puts pictures and plain byte
 * buffers on disk. Both writers take the same path: make the parent folder, write to a hidden file
 * beside the target, close it, then rename it over the target. A failed write or close removes the
 * temporary file and throws, so the target keeps its old content up to the rename. A PNG goes
 * either through Cairo's own stream writer or through a direct libpng encoder with row filtering
 * turned off.
 */
#include "content/draw/Surface.h"

#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace content::draw {

namespace {

std::filesystem::path TempNameFor(const std::filesystem::path& file) {
    static std::atomic<unsigned long> counter{0};
    const auto tid = std::hash<std::thread::id>{}(std::this_thread::get_id());
    // For "a/pic.png" this gives something like "a/.pic.png.tmp4711_0". Staying in the target's
    // folder keeps the later rename inside one filesystem, and the counter gives every call in
    // this process a new number, so two threads writing the same target do not share a temporary
    // file.
    return file.parent_path() / ("." + file.filename().string() + ".tmp" + std::to_string(tid % 100000) +
                                 "_" + std::to_string(counter.fetch_add(1)));
}

void MakeParent(const std::filesystem::path& file) {
    // A bare file name has no parent, and asking to create an empty path would fail. A folder that
    // already exists leaves ec clear.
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
        // The error_code form keeps a failed removal from throwing in place of the message below.
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot move picture into place: " + file.string());
    }
}

// Cairo calls this repeatedly with pieces of the encoded PNG; closure is the open FILE*. A short
// write becomes an error status, which stops the encoder and comes back from the stream call in
// WritePng.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

Surface::Surface(int width, int height, bool opaque) {
    surface_ = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        // Cairo hands back an error object, not null, so the status is what tells. The destructor
        // does not run for a constructor that throws, hence the release by hand.
        cairo_surface_destroy(surface_);
        throw std::runtime_error("cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                                 " surface");
    }
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

// Ownership passes in even on failure: a surface with an error status is destroyed here before the
// throw, so the caller must not free it again.
Surface::Surface(cairo_surface_t* adopted) : surface_(adopted) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        throw std::runtime_error("invalid surface");
    }
    cr_ = cairo_create(surface_);
}

Surface::~Surface() {
    // The moved-from state has both pointers null, which these tests allow for.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

Surface::Surface(Surface&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), cr_(std::exchange(other.cr_, nullptr)) {}

Surface& Surface::operator=(Surface&& other) noexcept {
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

namespace {

void OnPngError(png_structp png, png_const_charp) {
    // libpng requires its error handler not to return. The jump lands at the setjmp in
    // WriteUnfiltered, which cleans up and reports false; the message text is dropped.
    png_longjmp(png, 1);
}

// The surface's rows as 8-bit RGB (RGB24) or straight RGBA (ARGB32, unpremultiplied as Cairo's
// own writer does), through libpng with the filter choice left out. Nothing with a destructor
// lives in here: libpng leaves by a long jump on failure.
bool WriteUnfiltered(cairo_surface_t* surface, std::FILE* out, unsigned char* row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp yields 0 when first passed and 1 after a libpng error, so a missing info struct and
    // any later failure share one cleanup.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    png_init_io(png, out);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);  // the episode packs go over the wire
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8,
                 hasAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        unsigned char* o = row;
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = px[x];
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (hasAlpha) {
                const unsigned a = p >> 24;
                // Cairo stores colour multiplied by alpha; this divides it out with rounding. With
                // a = 128 and r = 64: (64 * 255 + 64) / 128 = 128. Alpha 255 needs no change, and
                // alpha 0 would divide by zero, so it becomes black.
                if (a != 0 && a != 255)
                    r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
                if (a == 0) r = g = b = 0;
                *o++ = static_cast<unsigned char>(r), *o++ = static_cast<unsigned char>(g);
                *o++ = static_cast<unsigned char>(b), *o++ = static_cast<unsigned char>(a);
            } else {
                *o++ = static_cast<unsigned char>(r), *o++ = static_cast<unsigned char>(g);
                *o++ = static_cast<unsigned char>(b);
            }
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

void Surface::WritePng(const std::filesystem::path& file, PngFilters filters) const {
    MakeParent(file);
    // Pending drawing must reach the pixel memory before WriteUnfiltered reads it directly.
    cairo_surface_flush(surface_);
    const auto temp = TempNameFor(file);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write picture " + file.string());
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    if (filters == PngFilters::kNone) {
        // The row buffer lives in this frame, which the long jump does not cross, so it is freed
        // normally. Four bytes a pixel fit RGBA; RGB rows use three of them.
        std::vector<unsigned char> row(std::size_t(Width()) * 4);
        if (!WriteUnfiltered(surface_, out, row.data())) status = CAIRO_STATUS_WRITE_ERROR;
    } else {
        status = cairo_surface_write_to_png_stream(surface_, WriteToFile, out);
    }
    // Buffered bytes may reach the disk only at the close, so a full disk can first show up here;
    // the result has to be checked before the rename.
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
