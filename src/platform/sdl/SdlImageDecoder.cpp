#include "platform/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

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

}  // namespace

SdlImageDecoder::SdlImageDecoder() : mainThread_(std::this_thread::get_id()) {
    IMG_Init(IMG_INIT_PNG);
}

std::shared_ptr<Texture> SdlImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    if (bytes.empty()) return nullptr;
    if (std::this_thread::get_id() != mainThread_) {
        thread_local SdlThreadStorage storage;
        (void)storage;
    }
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
