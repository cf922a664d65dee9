#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/render/Texture.h"

namespace platform {

// Turns the bytes of an image file into straight RGBA pixels. The SDL backend
// supplies one (SDL_image); tests install their own. Decode may be called from
// several threads at once (parallel prefetch), so implementations keep no
// unguarded state.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // nullptr when the bytes are not an image this decoder reads; `name` is
    // the resource path, for the texture's name and for messages.
    virtual std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string_view name) = 0;
};

}  // namespace platform
