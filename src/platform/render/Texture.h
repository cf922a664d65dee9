#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace platform {

// A decoded image: straight RGBA8 pixels, top row first. The device copy is
// made on first draw and released with the texture; after that upload the
// pixel copy is dropped unless KeepPixels asked for it (nothing in the game
// reads pixels back, and a stage picture's copy is 8 MB).
class Texture {
public:
    // Textures this large on either side get a half-size copy when prepared.
    static constexpr int kHalfSizeFrom = 512;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Empty once the device holds the texture, unless KeepPixels was called.
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    bool HasPixels() const { return !rgba_.empty(); }
    // Pixel at (x, y) with y from the top row; clear when the pixels are gone.
    Color GetPixel(int x, int y) const;
    // Replaces the pixels (same size); the device copy follows on next draw.
    void SetPixels(std::vector<std::uint8_t> rgba);
    // Keeps the pixel copy after upload (for code that reads pixels back or
    // draws the texture on more than one device).
    void KeepPixels() { isKeepingPixels_ = true; }

    // Works out what the device needs beyond the pixels (opacity, the
    // half-size copy of a large texture). Run it where the pixels are made:
    // the asset loader does so on the decoding thread, so the frame that first
    // draws a picture only uploads it. Done on first draw otherwise.
    void Prepare();
    bool IsPrepared() const { return isPrepared_; }
    bool IsOpaque() const { return isOpaque_; }
    // Every texel the same colour.
    bool IsUniform() const { return isUniform_; }
    // The half-size copy (width / 2 x height / 2), empty when there is none.
    const std::vector<std::uint8_t>& HalfPixels() const { return half_; }
    // For frame-like art: a wholly transparent rectangle round the centre
    // (texels, top row 0) covering at least half the texture, so the art can
    // be drawn as its visible edges; empty otherwise.
    const RectInt& TransparentHole() const { return hole_; }

    // The device texture, made or refreshed when needed. Throws
    // std::logic_error when the pixels were dropped and another device asks.
    TextureHandle DeviceHandle(Device& device);

    // A texture of one colour, for tests and flat fills.
    static std::shared_ptr<Texture> Solid(int width, int height, Color color, std::string name = {});

    // Helpers for devices that get bare pixels.
    static bool IsOpaque(const std::uint8_t* rgba, std::size_t pixelCount);
    static bool IsUniform(const std::uint8_t* rgba, std::size_t pixelCount);
    // A 2 x 2 box filter weighted by alpha, so transparent pixels do not darken edges.
    static std::vector<std::uint8_t> HalfSize(int width, int height, const std::uint8_t* rgba, bool isOpaque);
    // The largest transparent rectangle grown from the centre, when it covers
    // at least half the picture; empty otherwise.
    static RectInt FindTransparentHole(int width, int height, const std::uint8_t* rgba);

private:
    TextureFacts Facts() const;
    void DropPixels();

    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
    std::vector<std::uint8_t> half_;
    RectInt hole_{0, 0, 0, 0};
    std::string name_;
    Device* device_ = nullptr;
    TextureHandle handle_ = 0;
    bool isDirty_ = true;
    bool isPrepared_ = false;
    bool isOpaque_ = false;
    bool isUniform_ = false;
    std::uint8_t uniform_[4] = {0, 0, 0, 0};
    bool isKeepingPixels_ = false;
};

}  // namespace platform
