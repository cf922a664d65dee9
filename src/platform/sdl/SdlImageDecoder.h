#pragma once

#include <thread>

#include "platform/render/ImageDecoder.h"

namespace platform {

// PNG (and the other formats SDL_image reads) to straight RGBA pixels.
// Keeps no mutable state, so it may decode on several threads at once.
class SdlImageDecoder : public ImageDecoder {
public:
    // Loads the PNG reader up front; lazy loading inside Decode would race between threads.
    SdlImageDecoder();
    std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) override;

private:
    std::thread::id mainThread_;  // SDL's own: its thread storage lives until SDL_Quit
};

}  // namespace platform
