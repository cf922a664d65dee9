#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {

class TextLayout;
class AudioDevice;

// A texture on the device; 0 means none (draw with the vertex colour only).
using TextureHandle = std::uint32_t;

// One vertex of a textured triangle. Position in output pixels with the origin
// at the top-left and y down (the device's own space); uv 0..1 over the texture
// with v = 0 at the top row.
struct Vertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
    Color color = Color::White();
};

// What a texture worked out about its pixels before upload (on the decoding
// thread for pictures), so a device need not scan them in the frame.
struct TextureFacts {
    bool isOpaque = false;  // every alpha 255
    // Every texel alike (a flat tint stretched over the screen): the device
    // may fill instead of sampling. uniform holds that texel, RGBA.
    bool isUniform = false;
    std::uint8_t uniform[4] = {0, 0, 0, 0};
    // A half-size copy of a large texture (halfWidth x halfHeight RGBA), or nullptr.
    const std::uint8_t* half = nullptr;
    int halfWidth = 0;
    int halfHeight = 0;
};

// The narrow interface between the engine and a backend: textures, textured
// triangles with a colour and a clip rect, text rasterising, audio. The SDL
// backend implements it; logic tests run without one.
class Device {
public:
    virtual ~Device() = default;

    // Output size in pixels (the screen the engine lays out for).
    virtual int OutputWidth() const = 0;
    virtual int OutputHeight() const = 0;

    // Straight RGBA8 pixels, top row first, width * height * 4 bytes.
    virtual TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) = 0;
    virtual void UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // The same with the facts known beforehand; a device that has no use for
    // them keeps the plain forms.
    virtual TextureHandle UploadTexture(int width, int height, const std::uint8_t* rgba,
                                        const TextureFacts&) {
        return CreateTexture(width, height, rgba);
    }
    virtual void ReuploadTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba,
                                 const TextureFacts&) {
        UpdateTexture(texture, width, height, rgba);
    }

    virtual void BeginFrame(Color clear) = 0;
    // Draws indexed triangles; clip (output pixels, top-left origin) limits the
    // pixels touched, nullptr for none.
    virtual void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices,
                               std::span<const int> indices, const RectInt* clip) = 0;
    virtual void EndFrame() = 0;

    // Text measuring and rasterising; never nullptr on a real device.
    virtual TextLayout* Text() = 0;
    // Audio output; may be a silent implementation, never nullptr.
    virtual AudioDevice* Audio() = 0;
};

}  // namespace platform
