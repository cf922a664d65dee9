#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace platform {

// A decoded image: straight RGBA8 pixels, top row first. The device copy is
// made on first draw and released with the texture.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    // Pixel at (x, y) with y from the top row.
    Color GetPixel(int x, int y) const;
    // Replaces the pixels (same size); the device copy follows on next draw.
    void SetPixels(std::vector<std::uint8_t> rgba);
    // The device texture, made or refreshed when needed.
    TextureHandle DeviceHandle(Device& device);

    // A texture of one colour, for tests and flat fills.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = {});

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::string name_;
    Device* device_ = nullptr;
    TextureHandle handle_ = 0;
    bool isDirty_ = true;
};

}  // namespace platform
