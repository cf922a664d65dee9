#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <thread>
#include <vector>

namespace platform {

namespace {

// SDL keeps its error text in thread-local storage that it frees only for the
// threads it made itself. A failed decode on a worker of ours (a prefetch)
// sets such an error, so the worker frees SDL's storage when it ends.
struct SdlThreadStorage {
    ~SdlThreadStorage() { SDL_TLSCleanup(); }
};

void KeepSdlStorageTidy(std::thread::id mainThread) {
    if (std::this_thread::get_id() != mainThread) {
        thread_local SdlThreadStorage storage;
        (void)storage;
    }
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

struct MemoryReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->size - reader->at) png_error(png, "the file ends early");
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

// libpng reports a broken file by a long jump back to the setjmp in the
// reading function; warnings (an unknown chunk, a bad gamma) are not failures.
void OnPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// Everything the jump back may skip lives outside the reading function: no
// object with a destructor is made between its setjmp and its end.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The largest picture read: beyond this a file is broken or hostile, and
// the texture would not fit a device anyway.
constexpr png_uint_32 kLargestSide = 16384;

bool ReadPng(PngRead& r, bool isCheckingSums) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r.reader, ReadFromMemory);
    png_set_user_limits(r.png, kLargestSide, kLargestSide);
    if (!isCheckingSums) {
#ifdef PNG_IGNORE_ADLER32
        png_set_option(r.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
        png_set_crc_action(r.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    }
    png_read_info(r.png, r.info);
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(r.png, r.info, &r.width, &r.height, &depth, &type, &interlace, nullptr, nullptr);
    // To 8-bit R, G, B, A whatever the file holds, as SDL_image reads it:
    // palettes and small greys widened, transparency to alpha, 16 bits cut.
    png_set_expand(r.png);
    if (depth == 16) png_set_strip_16(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_filler(r.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    const std::size_t rowBytes = std::size_t(r.width) * 4;
    if (png_get_rowbytes(r.png, r.info) != rowBytes) return false;
    // Rows land in the texture's own buffer.
    r.pixels.resize(rowBytes * r.height);
    r.rows.resize(r.height);
    for (png_uint_32 y = 0; y < r.height; ++y) r.rows[y] = r.pixels.data() + rowBytes * y;
    png_read_image(r.png, r.rows.data());
    png_read_end(r.png, nullptr);
    return true;
}

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string_view name,
                                   bool isCheckingSums) {
    PngRead r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!r.png) return nullptr;
    r.info = png_create_info_struct(r.png);
    if (!r.info) return nullptr;
    r.reader = {bytes.data(), bytes.size(), 0};
    if (!ReadPng(r, isCheckingSums) || r.width == 0 || r.height == 0) return nullptr;
    std::vector<png_bytep>().swap(r.rows);
    return std::make_shared<Texture>(int(r.width), int(r.height), std::move(r.pixels), std::string(name));
}

}  // namespace

SdlImageDecoder::SdlImageDecoder(Checks checks) : mainThread_(std::this_thread::get_id()), checks_(checks) {
    IMG_Init(IMG_INIT_PNG);
}

std::shared_ptr<Texture> SdlImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    if (bytes.empty()) return nullptr;
    if (IsPng(bytes)) return DecodePng(bytes, name, checks_ == Checks::kAll);
    KeepSdlStorageTidy(mainThread_);
    return DecodeThroughSdl(bytes, name);
}

std::shared_ptr<Texture> SdlImageDecoder::DecodeThroughSdl(std::span<const std::uint8_t> bytes,
                                                           std::string_view name) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    // RGBA32 is R, G, B, A in memory on every byte order: the texture's layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    std::vector<std::uint8_t> pixels(std::size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[std::size_t(y) * rgba->w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return std::make_shared<Texture>(w, h, std::move(pixels), std::string(name));
}

}  // namespace platform
