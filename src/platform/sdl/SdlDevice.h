#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "platform/render/SoftwareRaster.h"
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
// text through SDL_ttf; sound through SDL_mixer or silently. With the
// software renderer, quads (turned, faded, tinted or scaled) are drawn
// straight into the frame's pixels by SoftwareRaster.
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
    TextureHandle UploadTexture(int width, int height, const std::uint8_t* rgba,
                                const TextureFacts& facts) override;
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
    // Into fullscreen and back to the window's own size (a display without a
    // window manager does not give it back by itself). True when the output
    // size changed at once (the caller then lays the screen out again).
    bool ToggleFullscreen();
    TtfTextLayout& TextLayoutImpl() { return *text_; }

    // The current frame's pixels (RGBA, top row first); valid after EndFrame
    // offscreen, and inside EndFrame before presenting in a window.
    std::vector<std::uint8_t> ReadPixels();
    // Saves the frame being finished at the next EndFrame (before it is shown).
    void RequestScreenshot(std::string path);
    // Writes the pixels at once; use after EndFrame offscreen. False on failure (logged).
    bool SaveScreenshot(const std::string& path);
    // Writes requested screenshots that no EndFrame took (a frame that drew nothing).
    void FlushScreenshots();
    // True when quads are drawn straight into the frame's pixels (the
    // software renderer on an output of 32-bit pixels).
    bool IsDrawingDirect() const { return isDirect_; }
    // Quads drawn straight into the frame's pixels since the device was made
    // (tests, benchmarks).
    std::uint64_t DirectDraws() const { return directDraws_; }
    // Sized copies held now and made so far (tests, benchmarks).
    std::size_t SizedCopyCount() const;
    std::uint64_t SizedCopiesMade() const { return sizedCopiesMade_; }
    // In a window: the screen may have lost the last frame (uncovered), so
    // the next one is drawn even if it matches.
    void Invalidate();
    // Window frames left on the screen because they matched the last one.
    std::uint64_t SkippedFrames() const { return skippedFrames_; }
    // Frames that differed from the one before (a draw, a texture, the size
    // or the clear colour), offscreen too: in a window, the frames presented.
    std::uint64_t ChangedFrames() const { return changedFrames_; }
    // The frame's next change by itself, from the engine (real seconds).
    void ExpectChangeIn(double realSeconds) override { expectedChange_ = realSeconds; }
    // In a window at rest: the seconds the last EndFrame waited for input
    // beyond the frame's own pace (0 for none), so the app counts that time
    // as the game's, not as a stall.
    double LastRestWait() const { return lastRestWait_; }
    // The longest a window at rest waits for input before it steps again.
    static constexpr double kLongestRest = 0.25;
    // Number of frames finished (EndFrame calls).
    std::uint64_t FrameCount() const { return frameCount_; }
    // Window frames in a row left on the screen as they were (0 after one drawn).
    int UnchangedInARow() const { return unchangedInARow_; }
    // Frames that redrew only the areas that changed since the last one
    // (a surface that keeps its picture between frames: the browser's canvas).
    std::uint64_t PartialFrames() const { return partialFrames_; }
    // Frames that began from the kept picture of their unchanged first
    // draws instead of drawing them (tests, benchmarks).
    std::uint64_t PrefixRestores() const { return prefixRestores_; }
    // Draws the kept picture covers now (0: none kept).
    std::size_t PrefixLength() const { return prefix_.count; }

    // Writes straight RGBA pixels as a PNG through a temporary file and a
    // rename, so a reader never sees half an image. False on failure; the
    // message goes to error.
    static bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
                         std::string* error = nullptr);

private:
    void OpenAudio(bool isEnabled);
    // Part of a texture made at the size it is drawn at (software renderers
    // only): art drawn at one size frame after frame (backdrop, bars, frame
    // edges, a picture at rest) is then copied pixel for pixel instead of
    // being stretched and filtered again each frame.
    struct SizedCopy {
        RectInt src{0, 0, 0, 0};
        bool isHalf = false;
        int flip = 0;
        int width = 0;
        int height = 0;
        SDL_Texture* texture = nullptr;  // made the second frame in a row it is drawn so
        std::uint64_t lastFrame = 0;
        int frames = 0;                // frames in a row it was drawn
        bool isPremultiplied = false;  // texels times alpha (translucent art drawn straight into the frame)
    };
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool isOpaque = false;   // every alpha 255: may be copied without blending
        bool isUniform = false;  // every texel alike: drawn as a fill of that colour
        std::uint8_t uniform[4] = {0, 0, 0, 0};
        // A half-size copy of a large texture, used when it is drawn at half
        // its size or less: the software scaler then reads a quarter of the
        // pixels, and the picture shimmers less.
        SDL_Texture* half = nullptr;
        std::vector<SizedCopy> copies;
        int newSizes = 0;  // sizes first drawn at lately: many mean a pinch, not static art
        // Texels times alpha of the texture (0) and its half-size copy (1),
        // kept while it is sampled frame after frame (turned or stretched
        // art); empty otherwise.
        std::vector<std::uint8_t> premultiplied[2];
        std::uint64_t premultipliedFrame = 0;
    };
    // The texels of texture t (d's own or its half-size copy) for sampling:
    // premultiplied, from a copy made on first use when t has translucent
    // texels. Unlock t after use.
    bool SampleTexels(DeviceTexture& d, SDL_Texture* t, SoftwareRaster::Source& source);
    // The copy to draw instead of stretching src of t to width x height, or
    // nullptr when the texture is not (yet) drawn at one size.
    // isPremultiplied tells whether the copy's texels are (translucent art
    // drawn straight into the frame).
    SDL_Texture* SizedCopyFor(DeviceTexture& d, SDL_Texture* t, const RectInt& src, int flip, int width,
                              int height, bool& isPremultiplied);
    void DropStaleCopies();
    // The frame's clear, run before the first draw that needs it.
    void FlushClear() const;
    bool IsOpaqueCover(const DeviceTexture* t, std::span<const Vertex> vertices, const RectInt* clip) const;
    mutable bool isClearPending_ = false;
    void Execute(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices,
                 const RectInt* clip);
    // In a window the frame's draws are kept and run at EndFrame; a frame
    // that matches the last one (and no texture or size changed) is neither
    // drawn nor presented. Offscreen every frame draws at once (screenshots
    // and tests read every frame).
    struct DrawCommand {
        TextureHandle texture = 0;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        bool hasClip = false;
        RectInt clip{0, 0, 0, 0};
        bool operator==(const DrawCommand& other) const;
    };
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> lastCommands_;
    std::size_t commandCount_ = 0;
    std::size_t lastCommandCount_ = 0;
    // The unchanged start of a frame (drawing into the frame's pixels only):
    // the first draws of most frames (backdrop, pictures at rest, bars) are
    // the last frame's, with the same textures. Once a frame repeats the
    // last one's first draws, the frame's pixels after them are kept; a later
    // frame that begins with the same draws (same clear colour and size, no
    // texture of theirs changed) starts from that picture instead of drawing
    // them, so a frame costs what changes in it plus one copy of its pixels.
    struct FramePrefix {
        std::vector<DrawCommand> commands;  // what it covers, in order
        std::size_t count = 0;
        std::vector<std::uint8_t> pixels;  // rows packed, width * 4 bytes
        int width = 0;
        int height = 0;
        Color clear = Color::Black();
        bool Uses(TextureHandle texture) const;
    };
    FramePrefix prefix_;
    // The frame's pixels are the prefix's picture plus the draws since it
    // (their areas): the next frame need only put those areas back.
    std::uint64_t prefixId_ = 0;       // counts kept pictures
    std::uint64_t onPrefix_ = 0;       // the picture this frame started from or kept (0: none)
    mutable bool isAreaLost_ = false;  // something since it touched more than the areas say
    std::vector<RectInt> drawnAreas_;
    std::uint64_t lastOnPrefix_ = 0;
    const void* lastPixels_ = nullptr;
    std::vector<RectInt> lastDrawnAreas_;
    bool isHoldingPrefix_ = false;  // this frame's draws so far match the prefix and are held
    std::size_t heldDraws_ = 0;
    std::size_t restoredDraws_ = 0;               // draws this frame took from the prefix
    bool isRepeatingLast_ = true;                 // this frame's draws so far are the last frame's
    std::vector<TextureHandle> changedTextures_;  // new pixels or gone since the last frame
    std::uint64_t prefixRestores_ = 0;
    void BeginPrefix();
    void Submit(std::size_t index);
    void Run(std::size_t index);
    void ReleaseHeldDraws();
    void KeepPrefix(std::size_t count);
    void RestorePrefix();
    void EndPrefix();
    void TextureChanging(TextureHandle texture);
    void DropPrefix();
    // Where the screen keeps its picture between frames (a WebGL canvas
    // made to preserve its drawing buffer), a frame that differs from the
    // last in a few places redraws only those, each clipped to its area.
    bool isKeepingPicture_ = false;
    bool isPictureLost_ = true;  // the next frame draws all of it (first frame, resize, uncovered)
    std::uint64_t partialFrames_ = 0;
    // The output pixels a draw may touch (empty when none).
    RectInt DrawBounds(const DrawCommand& c) const;
    // The areas where this frame's draws differ from the last frame's (old
    // and new places both), merged; false when most of the screen changed.
    bool ChangedAreas(std::vector<RectInt>& areas) const;
    void DrawAreas(const std::vector<RectInt>& areas);
    Color clear_ = Color::Black();
    Color lastClear_ = Color::Black();
    bool isChanged_ = true;
    std::uint64_t skippedFrames_ = 0;
    std::uint64_t changedFrames_ = 0;
    int unchangedInARow_ = 0;    // window frames left on the screen since the last one drawn
    double expectedChange_ = 0;  // ExpectChangeIn of the frame being drawn
    double lastRestWait_ = 0;
    std::uint64_t lastPresent_ = 0;
    std::uint64_t drawnFrames_ = 0;
    void SetHalf(DeviceTexture& d, const TextureFacts& facts);
    static void Release(DeviceTexture& d);
    DeviceTexture* Find(TextureHandle handle);
    // Axis-aligned rectangles with one colour (most sprites, images and texts)
    // go out as plain copies, several times faster than triangles in software.
    bool DrawRectFast(DeviceTexture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      const RectInt* clip);
    // Any other quad with parallel sides and one colour (turned art, lines),
    // drawn straight into the frame's pixels; false when it is none or the
    // device cannot.
    bool DrawQuadDirect(DeviceTexture* texture, std::span<const Vertex> vertices,
                        std::span<const int> indices, const RectInt* clip);
    // The frame's pixels, after every queued draw has landed in them; false
    // when the device does not draw straight into them now.
    bool FrameTarget(SoftwareRaster::Target& target);
    // The output area a draw may touch.
    RectInt ClipArea(const RectInt* clip) const;
    // A texture's texels (readable on the software renderer); unlock after use.
    static bool LockTexels(SDL_Texture* texture, SoftwareRaster::Source& source);
    static void UnlockTexels(SDL_Texture* texture);
    SDL_Texture* MakeTexture(int width, int height) const;

    Log& log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen target
    bool isVideoInit_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // points, kept while fullscreen
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::unordered_map<TextureHandle, DeviceTexture> textures_;
    TextureHandle nextHandle_ = 1;
    std::unique_ptr<TtfTextLayout> text_;
    std::unique_ptr<AudioDevice> audio_;
    std::vector<std::string> pendingShots_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t sizedCopiesMade_ = 0;
    bool isSoftware_ = false;
    bool isDirect_ = false;
    std::uint64_t directDraws_ = 0;
    bool isInFrame_ = false;
};

}  // namespace platform
