#pragma once

#include <thread>

#include "platform/render/ImageDecoder.h"

namespace platform {

// PNG straight to RGBA pixels through libpng (the texture's layout, no
// conversion pass); the other formats SDL_image reads through it. Keeps no
// mutable state, so it may decode on several threads at once.
class SdlImageDecoder : public ImageDecoder {
public:
    enum class Checks {
        // Every checksum verified: pictures from anywhere.
        kAll,
        // The game's own asset files: the zlib stream's Adler-32 and the
        // chunks' CRCs are left unchecked (about a tenth of a decode). A
        // broken file still fails cleanly, on its structure.
        kSkipChecksums,
    };

    // Loads SDL_image's readers up front; lazy loading inside Decode would race between threads.
    explicit SdlImageDecoder(Checks checks = Checks::kAll);
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) override;

    // The same through SDL_image and a conversion to RGBA, as pictures were
    // read before: the reference the tests hold the PNG path to.
    static std::shared_ptr<Texture> DecodeThroughSdl(std::span<const std::uint8_t> bytes,
                                                     std::string_view name);

private:
    std::thread::id mainThread_;  // SDL's own: its thread storage lives until SDL_Quit
    Checks checks_;
};

}  // namespace platform
