#include "platform/render/Texture.h"

#include <stdexcept>

namespace platform {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {
    if (width <= 0 || height <= 0 || rgba_.size() != std::size_t(width) * height * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel buffer does not match " +
                                    std::to_string(width) + "x" + std::to_string(height) + " RGBA");
}

Texture::~Texture() {
    if (device_ && handle_) device_->DestroyTexture(handle_);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const auto* p = &rgba_[(std::size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != rgba_.size()) throw std::invalid_argument("Texture::SetPixels: size differs");
    rgba_ = std::move(rgba);
    isDirty_ = true;
}

TextureHandle Texture::DeviceHandle(Device& device) {
    if (device_ && device_ != &device) {
        device_->DestroyTexture(handle_);
        handle_ = 0;
    }
    device_ = &device;
    if (!handle_) {
        handle_ = device.CreateTexture(width_, height_, rgba_.data());
        isDirty_ = false;
    } else if (isDirty_) {
        device.UpdateTexture(handle_, width_, height_, rgba_.data());
        isDirty_ = false;
    }
    return handle_;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color c, std::string name) {
    std::vector<std::uint8_t> px(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = std::uint8_t(c.r * 255 + 0.5f);
        px[i + 1] = std::uint8_t(c.g * 255 + 0.5f);
        px[i + 2] = std::uint8_t(c.b * 255 + 0.5f);
        px[i + 3] = std::uint8_t(c.a * 255 + 0.5f);
    }
    return std::make_shared<Texture>(width, height, std::move(px), std::move(name));
}

}  // namespace platform
