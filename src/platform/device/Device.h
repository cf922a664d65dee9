#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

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
//
// A device belongs to the thread that made it (the main thread): graphics
// libraries are not safe to call from elsewhere. Only ReleaseTexture may be
// called from any thread: a picture decoded or held on a worker can lose its
// last reference there, and its device copy is then freed at the start of the
// next frame instead.
class Device {
public:
    Device();
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Frees a texture's device copy: at once on the device's thread, queued
    // for DrainReleases on any other.
    void ReleaseTexture(TextureHandle texture);
    // Frees what other threads released; the engine calls it at the start of
    // every frame. Device thread only.
    void DrainReleases();
    // Releases queued and not yet drained.
    std::size_t PendingReleases() const;
    bool IsDeviceThread() const { return std::this_thread::get_id() == thread_; }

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
    // Before a frame is drawn: the real seconds after which it may next
    // change by itself (Engine::ExpectedChangeIn). A window whose frames
    // stopped changing may wait for input that long.
    virtual void ExpectChangeIn(double /*realSeconds*/) {}

    // Text measuring and rasterising; never nullptr on a real device.
    virtual TextLayout* Text() = 0;
    // Audio output; may be a silent implementation, never nullptr.
    virtual AudioDevice* Audio() = 0;

protected:
    // For a device's own entry points: true on the device's thread. Anywhere
    // else a debug build stops at an assertion; a release build reports it
    // once and returns false, so the call can be refused (or, for a destroy,
    // queued) instead of corrupting the device.
    bool CheckDeviceThread(const char* call) const;

private:
    std::thread::id thread_;
    mutable std::mutex releaseMutex_;
    std::vector<TextureHandle> released_;
    mutable std::atomic<bool> isMisuseReported_{false};
};

}  // namespace platform
