#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "platform/sdl/TtfTextLayout.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class Log;

// How the SDL device opens.
struct SdlDeviceOptions {
    // No window: a software renderer drawing into memory (tests, screenshots, CI).
    bool isOffscreen = false;
    // Window size in screen points (offscreen: pixels); 0 picks the largest
    // 2:3 portrait size that fits the desktop.
    int width = 0;
    int height = 0;
    bool isFullscreen = false;
    std::string title = "Second Look";
    // Sound through SDL_mixer; off (or failing) gives silent audio.
    bool isAudioEnabled = true;
    TtfFontFiles fonts = TtfFontFiles::Defaults();
};

// The SDL2 backend behind the engine's device interface: a portrait window
// (resizable, high-DPI aware, F11 fullscreen) or an offscreen software
// surface; RGBA textures with blending; triangles through SDL_RenderGeometry;
// text through SDL_ttf; sound through SDL_mixer or silently.
class SdlDevice : public Device {
public:
    // Throws std::runtime_error with SDL's message when the window or the
    // renderer cannot be made.
    SdlDevice(const SdlDeviceOptions& options, Log& log);
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    int OutputWidth() const override { return outputWidth_; }
    int OutputHeight() const override { return outputHeight_; }
    TextureHandle CreateTexture(int width, int height, const std::uint8_t* rgba) override;
    void UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureHandle UploadTexture(int width, int height, const std::uint8_t* rgba, const TextureFacts& facts) override;
    void ReuploadTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba,
                         const TextureFacts& facts) override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       const RectInt* clip) override;
    void EndFrame() override;
    TextLayout* Text() override { return text_.get(); }
    AudioDevice* Audio() override { return audio_.get(); }

    bool IsOffscreen() const { return window_ == nullptr; }
    SDL_Window* Window() const { return window_; }
    // Name of the SDL render driver in use ("software", "opengl", ...).
    std::string RendererName() const;
    // True when presenting waits for the display (no need to pace frames by hand).
    bool HasVsync() const;
    // Re-reads the output size after the window changed; true when it differs.
    bool RefreshOutputSize();
    // Output pixels per window point (above 1 on high-DPI screens).
    float PixelsPerPoint() const;
    void ToggleFullscreen();
    TtfTextLayout& TextLayoutImpl() { return *text_; }

    // The current frame's pixels (RGBA, top row first); valid after EndFrame
    // offscreen, and inside EndFrame before presenting in a window.
    std::vector<std::uint8_t> ReadPixels() const;
    // Saves the frame being finished at the next EndFrame (before it is shown).
    void RequestScreenshot(std::string path);
    // Writes the pixels at once; use after EndFrame offscreen. False on failure (logged).
    bool SaveScreenshot(const std::string& path);
    // Writes requested screenshots that no EndFrame took (a frame that drew nothing).
    void FlushScreenshots();
    // Number of frames finished (EndFrame calls).
    std::uint64_t FrameCount() const { return frameCount_; }

    // Writes straight RGBA pixels as a PNG through a temporary file and a
    // rename, so a reader never sees half an image. False on failure; the
    // message goes to error.
    static bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
                         std::string* error = nullptr);

private:
    void OpenAudio(bool isEnabled);
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool isOpaque = false;  // every alpha 255: may be copied without blending
        // A half-size copy of a large texture, used when it is drawn at half
        // its size or less: the software scaler then reads a quarter of the
        // pixels, and the picture shimmers less.
        SDL_Texture* half = nullptr;
    };
    void SetHalf(DeviceTexture& d, const TextureFacts& facts);
    static void Release(DeviceTexture& d);
    const DeviceTexture* Find(TextureHandle handle) const;
    // Axis-aligned rectangles with one colour (most sprites, images and texts)
    // go out as plain copies, several times faster than triangles in software.
    bool DrawRectFast(const DeviceTexture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices);

    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    bool isVideoInit_ = false;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::unordered_map<TextureHandle, DeviceTexture> textures_;
    TextureHandle nextHandle_ = 1;
    std::unique_ptr<TtfTextLayout> text_;
    std::unique_ptr<AudioDevice> audio_;
    std::vector<std::string> pendingShots_;
    std::uint64_t frameCount_ = 0;
    bool isInFrame_ = false;
};

}  // namespace platform
