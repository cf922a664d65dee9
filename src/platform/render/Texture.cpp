#include "platform/render/Texture.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace platform {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {
    if (width <= 0 || height <= 0 || rgba_.size() != std::size_t(width) * height * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel buffer does not match " +
                                    std::to_string(width) + "x" + std::to_string(height) + " RGBA");
}

Texture::~Texture() {
    // The last holder may be a worker (a decode ahead let go): the device
    // frees its copy on its own thread.
    if (device_ && handle_) device_->ReleaseTexture(handle_);
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || rgba_.empty()) return Color::Clear();
    const auto* p = &rgba_[(std::size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != std::size_t(width_) * height_ * 4)
        throw std::invalid_argument("Texture::SetPixels: size differs");
    rgba_ = std::move(rgba);
    half_.clear();
    hole_ = {0, 0, 0, 0};
    isPrepared_ = false;
    isDirty_ = true;
}

bool Texture::IsOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    return true;
}

bool Texture::IsUniform(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 1; i < pixelCount; ++i)
        if (std::memcmp(rgba, rgba + i * 4, 4) != 0) return false;
    return pixelCount > 0;
}

std::vector<std::uint8_t> Texture::HalfSize(int width, int height, const std::uint8_t* rgba, bool isOpaque) {
    const int w = width / 2, h = height / 2;
    std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = rgba + std::size_t(2 * y) * stride;
        const std::uint8_t* row1 = row0 + stride;
        std::uint8_t* q = &out[std::size_t(y) * w * 4];
        if (isOpaque) {
            // Every weight is 255: a plain average, which the compiler vectorises.
            for (int x = 0; x < w * 4; ++x) {
                const int c = (x / 4) * 8 + x % 4;
                q[x] = std::uint8_t((unsigned(row0[c]) + row0[c + 4] + row1[c] + row1[c + 4] + 2) / 4);
            }
            continue;
        }
        for (int x = 0; x < w; ++x, q += 4) {
            const std::uint8_t* p[4] = {row0 + x * 8, row0 + x * 8 + 4, row1 + x * 8, row1 + x * 8 + 4};
            unsigned sum[3] = {0, 0, 0}, alpha = 0;
            for (const std::uint8_t* s : p) {
                for (int c = 0; c < 3; ++c) sum[c] += unsigned(s[c]) * s[3];
                alpha += s[3];
            }
            for (int c = 0; c < 3; ++c) q[c] = alpha ? std::uint8_t((sum[c] + alpha / 2) / alpha) : 0;
            q[3] = std::uint8_t((alpha + 2) / 4);
        }
    }
    return out;
}

RectInt Texture::FindTransparentHole(int width, int height, const std::uint8_t* rgba) {
    constexpr int kSmallest = 64;  // smaller art costs little whole
    if (width < kSmallest || height < kSmallest) return {0, 0, 0, 0};
    auto isClear = [&](int x, int y) { return rgba[(std::size_t(y) * width + x) * 4 + 3] == 0; };
    int x0 = width / 2, x1 = x0 + 1, y0 = height / 2, y1 = y0 + 1;  // [x0, x1) x [y0, y1)
    if (!isClear(x0, y0)) return {0, 0, 0, 0};
    auto isClearColumn = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (!isClear(x, y)) return false;
        return true;
    };
    auto isClearRow = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!isClear(x, y)) return false;
        return true;
    };
    // Grow a side at a time while the new row or column is wholly clear.
    for (bool isGrowing = true; isGrowing;) {
        isGrowing = false;
        if (x0 > 0 && isClearColumn(x0 - 1)) --x0, isGrowing = true;
        if (x1 < width && isClearColumn(x1)) ++x1, isGrowing = true;
        if (y0 > 0 && isClearRow(y0 - 1)) --y0, isGrowing = true;
        if (y1 < height && isClearRow(y1)) ++y1, isGrowing = true;
    }
    // A texel in from each side: a filtered draw blends the border into the
    // hole's edge, and those pixels must still be drawn.
    x0 += 1, y0 += 1, x1 -= 1, y1 -= 1;
    if (x1 <= x0 || y1 <= y0 || std::size_t(x1 - x0) * (y1 - y0) * 2 < std::size_t(width) * height)
        return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Texture::Prepare() {
    if (isPrepared_ || rgba_.empty()) return;
    isOpaque_ = IsOpaque(rgba_.data(), std::size_t(width_) * height_);
    isUniform_ = IsUniform(rgba_.data(), std::size_t(width_) * height_);
    if (isUniform_) std::memcpy(uniform_, rgba_.data(), 4);
    hole_ = isOpaque_ ? RectInt{0, 0, 0, 0} : FindTransparentHole(width_, height_, rgba_.data());
    if (width_ >= kHalfSizeFrom || height_ >= kHalfSizeFrom)
        half_ = HalfSize(width_, height_, rgba_.data(), isOpaque_);
    isPrepared_ = true;
}

TextureFacts Texture::Facts() const {
    TextureFacts facts;
    facts.isOpaque = isOpaque_;
    facts.isUniform = isUniform_;
    std::memcpy(facts.uniform, uniform_, 4);
    if (!half_.empty()) {
        facts.half = half_.data();
        facts.halfWidth = width_ / 2;
        facts.halfHeight = height_ / 2;
    }
    return facts;
}

void Texture::DropPixels() {
    if (isKeepingPixels_) return;
    std::vector<std::uint8_t>().swap(rgba_);
    std::vector<std::uint8_t>().swap(half_);
}

TextureHandle Texture::DeviceHandle(Device& device) {
    if (device_ && device_ != &device) {
        if (rgba_.empty())
            throw std::logic_error("Texture '" + name_ +
                                   "': drawn on a second device after its pixels were dropped (KeepPixels)");
        device_->ReleaseTexture(handle_);
        handle_ = 0;
    }
    device_ = &device;
    if (handle_ && !isDirty_) return handle_;
    Prepare();
    if (!handle_)
        handle_ = device.UploadTexture(width_, height_, rgba_.data(), Facts());
    else
        device.ReuploadTexture(handle_, width_, height_, rgba_.data(), Facts());
    isDirty_ = false;
    if (handle_) DropPixels();
    return handle_;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color c, std::string name) {
    std::vector<std::uint8_t> px(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = std::uint8_t(std::lround(c.r * 255));
        px[i + 1] = std::uint8_t(std::lround(c.g * 255));
        px[i + 2] = std::uint8_t(std::lround(c.b * 255));
        px[i + 3] = std::uint8_t(std::lround(c.a * 255));
    }
    return std::make_shared<Texture>(width, height, std::move(px), std::move(name));
}

}  // namespace platform
