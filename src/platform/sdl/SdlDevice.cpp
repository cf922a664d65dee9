#include "platform/sdl/SdlDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>
#include <cmath>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/NullAudioDevice.h"
#include "platform/render/Texture.h"
#include "platform/sdl/DisplayProbe.h"
#include "platform/sdl/SdlAudioDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform {

namespace {
#ifdef __EMSCRIPTEN__
constexpr bool kIsBrowser = true;
// Whether the WebGL canvas keeps its drawing buffer between frames (the page
// asks for it, web/pre.js): then a frame may redraw only what changed.
// clang-format off
EM_JS(int, sl_js_keeps_picture, (), {
  return typeof GLctx !== "undefined" && GLctx && GLctx.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
});
// clang-format on
bool IsPictureKept() {
    return sl_js_keeps_picture() != 0;
}
#else
constexpr bool kIsBrowser = false;
bool IsPictureKept() {
    return false;
}
#endif
}  // namespace

namespace {

// The layout width that counts as scale 1: an output 1280 pixels wide gives the text layout a
// measure scale of 2. Width and height together also fix the 2:3 shape of the default window.
constexpr int kReferenceWidth = 640;
constexpr int kReferenceHeight = 960;

Uint8 ToByte(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The largest 2:3 portrait window that fits the desktop's usable area.
void FitToDesktop(int& width, int& height) {
    SDL_Rect usable{0, 0, kReferenceWidth, kReferenceHeight};
    // If SDL cannot tell the usable area, 80 spare rows are assumed, so the subtraction below
    // gives back the full reference height.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kReferenceWidth, kReferenceHeight + 80};
    height = std::min(kReferenceHeight, usable.h - 80);  // room for title bar and panels
    height = std::max(height, 240);
    // A usable height of 768 leaves 688 rows, and 688 * 640 / 960 gives a width of 458. If only
    // 400 columns are usable, the width wins instead and the height becomes 600.
    width = height * kReferenceWidth / kReferenceHeight;
    if (width > usable.w) {
        width = usable.w;
        height = width * kReferenceHeight / kReferenceWidth;
    }
}

}  // namespace

SdlDevice::SdlDevice(const SdlDeviceOptions& options, Log& log) : log_(log) {
    if (options.isOffscreen) {
        int w = options.width > 0 ? options.width : kReferenceWidth;
        int h = options.height > 0 ? options.height : kReferenceHeight;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) throw std::runtime_error(std::string("offscreen surface: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            SDL_FreeSurface(surface_);
            throw std::runtime_error(std::string("offscreen renderer: ") + SDL_GetError());
        }
    } else {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // Touch screens deliver fingers; no invented mouse clicks on top of them.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        isVideoInit_ = true;
        int w = options.width, h = options.height;
        if (w <= 0 || h <= 0) FitToDesktop(w, h);
        // The size F11 comes back to from a start in fullscreen.
        windowedWidth_ = w;
        windowedHeight_ = h;
        SDL_DisplayMode desktop{};
        if (options.isFullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            // Made at the desktop's size, so it is right even where no window manager resizes it.
            w = desktop.w;
            h = desktop.h;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.isFullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                   h, flags);
        if (!window_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        }
        SDL_SetWindowMinimumSize(window_, 160, 240);
        const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if ((!requested || !*requested) && ProbeDisplayGl(window_) == DisplayGl::SoftwareOnly) {
            // GL here would rasterise on the processor anyway. The software
            // renderer draws straight into the window's pixels, shown as they
            // are (not through a GL texture, which would load GL after all).
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (renderer_) log_.Info("video: the display has no direct rendering; drawing in software");
        }
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            log_.Info(std::string("video: no accelerated renderer (") + SDL_GetError() + "), using software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
        }
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    isSoftware_ = RendererName() == "software";
    SDL_RendererInfo info{};
    if (isSoftware_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            isDirect_ = isDirect_ || info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32;
    RefreshOutputSize();
    isKeepingPicture_ = kIsBrowser && window_ && !isSoftware_ && IsPictureKept();
    if (window_) {
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "none";
        log_.Info("video: " + name + ", renderer " + RendererName() + ", " + std::to_string(outputWidth_) +
                  "x" + std::to_string(outputHeight_) + " pixels");
        // Without a display SDL falls back to drivers whose windows nobody sees.
        if (name == "offscreen" || name == "dummy")
            log_.Warning("video: no display; the window is not shown (use --offscreen for runs without one)");
    }
    text_ = std::make_unique<TtfTextLayout>(options.fonts, &log_);
    text_->SetMeasureScale(float(outputWidth_) / kReferenceWidth);
    OpenAudio(options.isAudioEnabled && !options.isOffscreen);
}

// Textures belong to the renderer and go before it; the renderer in turn goes before the surface
// or window it draws to. The video subsystem is shut down last, and only if this object started
// it.
SdlDevice::~SdlDevice() {
    for (auto& [handle, texture] : textures_) Release(texture);
    textures_.clear();
    audio_.reset();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (isVideoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// audio_ is non-null on return, whichever way it goes. The log line is for sound that was turned
// off; when Open fails it has already logged the reason itself.
void SdlDevice::OpenAudio(bool isEnabled) {
    if (isEnabled) audio_ = SdlAudioDevice::Open(log_);
    if (!audio_) {
        // Silent, but the clocks run: the front-end advances them each frame.
        if (!isEnabled) log_.Info("audio: silent (no sound in this mode)");
        audio_ = std::make_unique<NullAudioDevice>();
    }
}

std::string SdlDevice::RendererName() const {
    SDL_RendererInfo info{};
    // "unknown" does not equal "software", so a failed query leaves the stretched copies switched
    // off.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

bool SdlDevice::HasVsync() const {
    // The software renderer presents through the window's surface, which
    // never waits for the display, whatever flags it reports.
    SDL_RendererInfo info{};
    return window_ && !isSoftware_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool SdlDevice::RefreshOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    bool isChanged = w != outputWidth_ || h != outputHeight_;
    if (isChanged) {
        isChanged_ = true;
        isPictureLost_ = true;
        DropPrefix();
    }
    outputWidth_ = w;
    outputHeight_ = h;
    if (isChanged && text_) text_->SetMeasureScale(float(w) / kReferenceWidth);
    return isChanged;
}

// Converts window points to output pixels: a 1280 pixel output in a 640 point window gives 2.
// Offscreen there are no points, so the ratio is 1.
float SdlDevice::PixelsPerPoint() const {
    if (!window_) return 1;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w > 0 ? float(outputWidth_) / float(w) : 1.0f;
}

bool SdlDevice::ToggleFullscreen() {
    if (!window_) return false;
    const bool isFull = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!isFull) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, isFull ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (isFull && windowedWidth_ > 0 && windowedHeight_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Without a window manager no resize event may come: read the size now.
    Invalidate();
    return RefreshOutputSize();
}

// Null means the handle is unknown or already destroyed; Execute relies on that to draw nothing.
SdlDevice::DeviceTexture* SdlDevice::Find(TextureHandle handle) {
    auto it = textures_.find(handle);
    return it == textures_.end() ? nullptr : &it->second;
}

namespace {

// The facts a texture would have worked out, for callers with bare pixels.
struct LocalFacts {
    std::vector<std::uint8_t> half;
    TextureFacts facts;
    LocalFacts(int width, int height, const std::uint8_t* rgba) {
        if (!rgba) return;
        facts.isOpaque = Texture::IsOpaque(rgba, std::size_t(width) * height);
        facts.isUniform = Texture::IsUniform(rgba, std::size_t(width) * height);
        if (facts.isUniform) std::memcpy(facts.uniform, rgba, 4);
        if (width >= Texture::kHalfSizeFrom || height >= Texture::kHalfSizeFrom) {
            half = Texture::HalfSize(width, height, rgba, facts.isOpaque);
            facts.half = half.data();
            facts.halfWidth = width / 2;
            facts.halfHeight = height / 2;
        }
    }
};

float TriangleArea(std::span<const Vertex> v, int a, int b, int c) {
    const Vec2 p = v[a].position, q = v[b].position, r = v[c].position;
    return std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
}

// The two triangles of six indices cover a quad of four corners: together
// they use all four, and each is half the quad's area.
bool IsCoveredByBoth(std::span<const Vertex> v, std::span<const int> indices, float half) {
    int used = 0;
    for (int i : indices) {
        if (i < 0 || i > 3) return false;
        used |= 1 << i;
    }
    return used == 0xF && half > 0 &&
           std::abs(TriangleArea(v, indices[0], indices[1], indices[2]) - half) <= half * 0.01f &&
           std::abs(TriangleArea(v, indices[3], indices[4], indices[5]) - half) <= half * 0.01f;
}

}  // namespace

SDL_Texture* SdlDevice::MakeTexture(int width, int height) const {
    // Streaming on the software renderer, so its texels can be read to draw
    // straight into the frame (it holds them in memory either way).
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                          isDirect_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

TextureHandle SdlDevice::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    return UploadTexture(width, height, rgba, LocalFacts(width, height, rgba).facts);
}

void SdlDevice::UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) {
    ReuploadTexture(texture, width, height, rgba, LocalFacts(width, height, rgba).facts);
}

TextureHandle SdlDevice::UploadTexture(int width, int height, const std::uint8_t* rgba,
                                       const TextureFacts& facts) {
    if (!CheckDeviceThread("UploadTexture")) return 0;
    SDL_Texture* t = MakeTexture(width, height);
    if (!t) {
        log_.Error("video: cannot make a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SDL_GetError());
        return 0;
    }
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    isChanged_ = true;
    TextureHandle handle = nextHandle_++;
    if (handle == 0) handle = nextHandle_++;  // 0 means none, even after wrapping
    DeviceTexture& d = textures_[handle];
    d.texture = t;
    d.width = width;
    d.height = height;
    d.isOpaque = rgba && facts.isOpaque;
    d.isUniform = rgba && facts.isUniform;
    std::memcpy(d.uniform, facts.uniform, 4);
    SetHalf(d, facts);
    return handle;
}

void SdlDevice::Release(DeviceTexture& d) {
    SDL_DestroyTexture(d.texture);
    if (d.half) SDL_DestroyTexture(d.half);
    d.texture = d.half = nullptr;
    for (SizedCopy& c : d.copies)
        if (c.texture) SDL_DestroyTexture(c.texture);
    d.copies.clear();
    for (auto& kept : d.premultiplied) std::vector<std::uint8_t>().swap(kept);
}

namespace {

// Drawn at more new sizes than this within a while, a texture is being
// zoomed or resized: stretched as it goes rather than copied at each size.
constexpr int kMostNewSizes = 4;
// Smaller art costs little to stretch.
constexpr int kSmallestCopy = 128 * 128;

}  // namespace

namespace {

// The output rectangle out showing the texture from uv0 at its top-left
// corner to uv1 at its bottom-right one.
SoftwareRaster::Parallelogram AxisQuad(const RectInt& out, Vec2 uv0, Vec2 uv1) {
    SoftwareRaster::Parallelogram q;
    q.origin = {float(out.x), float(out.y)};
    q.sideA = {float(out.width), 0};
    q.sideB = {0, float(out.height)};
    q.uv = uv0;
    q.uvA = {uv1.x - uv0.x, 0};
    q.uvB = {0, uv1.y - uv0.y};
    return q;
}

// Texels src of a texture of the given size stretched over the output
// rectangle out, mirrored as flip asks (SDL_FLIP_* bits).
SoftwareRaster::Parallelogram Stretch(const RectInt& src, int texelsWide, int texelsHigh, int flip,
                                      const RectInt& out) {
    float u0 = float(src.x) / float(texelsWide), u1 = float(src.x + src.width) / float(texelsWide);
    float v0 = float(src.y) / float(texelsHigh), v1 = float(src.y + src.height) / float(texelsHigh);
    if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
    if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
    return AxisQuad(out, {u0, v0}, {u1, v1});
}

}  // namespace

SDL_Texture* SdlDevice::SizedCopyFor(DeviceTexture& d, SDL_Texture* t, const RectInt& src, int flip,
                                     int width, int height, bool& isPremultiplied) {
    isPremultiplied = false;
    if (!isSoftware_ || width * height < kSmallestCopy || (src.width == width && src.height == height))
        return nullptr;
    const bool isHalf = t == d.half;
    auto it = std::find_if(d.copies.begin(), d.copies.end(), [&](const SizedCopy& c) {
        return c.isHalf == isHalf && c.flip == flip && c.width == width && c.height == height && c.src == src;
    });
    if (it == d.copies.end()) {
        if (++d.newSizes > kMostNewSizes) return nullptr;
        d.copies.push_back({src, isHalf, flip, width, height, nullptr, drawnFrames_, 1});
        return nullptr;
    }
    if (it->lastFrame + 1 == drawnFrames_) ++it->frames;
    it->lastFrame = drawnFrames_;
    isPremultiplied = it->isPremultiplied;
    if (it->texture || it->frames < 2) return it->texture;
    if (isDirect_ && d.isOpaque) {
        // The same stretch as the direct draw's, once, into texels of its own.
        SDL_Texture* copy = MakeTexture(width, height);
        SoftwareRaster::Source from, into;
        const bool isFrom = copy && SampleTexels(d, t, from);
        const bool isInto = isFrom && LockTexels(copy, into);
        if (isInto) {
            const SoftwareRaster::Target target{const_cast<std::uint8_t*>(into.pixels), width, height,
                                                into.pitch, false};
            SoftwareRaster::Draw(target, {0, 0, width, height}, &from,
                                 Stretch(src, from.width, from.height, flip, {0, 0, width, height}), {});
            UnlockTexels(copy);
        }
        if (isFrom) UnlockTexels(t);
        if (!isInto) {
            if (copy) SDL_DestroyTexture(copy);
            return nullptr;
        }
        it->texture = copy;
        ++sizedCopiesMade_;
        return copy;
    }
    // The same stretch as a direct draw, once, into a texture of its own.
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const SDL_Rect from{src.x, src.y, src.width, src.height}, whole{0, 0, width, height};
    SDL_RenderCopyEx(renderer_, t, &from, &whole, 0, nullptr, SDL_RendererFlip(flip));
    if (isDirect_) {
        // Read back into a texture whose texels can be read to draw it.
        SDL_Texture* readable = MakeTexture(width, height);
        SoftwareRaster::Source texels;
        const bool isRead = readable && LockTexels(readable, texels) &&
                            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                 const_cast<std::uint8_t*>(texels.pixels), texels.pitch) == 0;
        if (isRead) {
            // Kept premultiplied: the copy is drawn frame after frame (the
            // bars over a whole wide screen), each time without that step.
            const std::vector<std::uint8_t> premultiplied = SoftwareRaster::Premultiply(texels);
            for (int y = 0; y < height; ++y)
                std::memcpy(const_cast<std::uint8_t*>(texels.pixels) + std::size_t(y) * texels.pitch,
                            &premultiplied[std::size_t(y) * width * 4], std::size_t(width) * 4);
            it->isPremultiplied = true;
        }
        if (readable) UnlockTexels(readable);
        SDL_SetRenderTarget(renderer_, target);
        SDL_DestroyTexture(copy);
        if (!isRead) {
            if (readable) SDL_DestroyTexture(readable);
            return nullptr;
        }
        copy = readable;
    }
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    it->texture = copy;
    isPremultiplied = it->isPremultiplied;
    ++sizedCopiesMade_;
    return copy;
}

void SdlDevice::DropStaleCopies() {
    // Kept while drawn every frame: a resize or a zoom leaves the old size behind.
    const bool isNewPeriod = drawnFrames_ % 120 == 0;
    for (auto& [handle, d] : textures_) {
        if (isNewPeriod) d.newSizes = 0;
        // Art under the kept prefix is not drawn while the prefix is used;
        // its copies stay for the frame that draws it again.
        if (prefix_.Uses(handle)) continue;
        std::erase_if(d.copies, [&](SizedCopy& c) {
            if (c.lastFrame + 1 >= drawnFrames_) return false;
            if (c.texture) SDL_DestroyTexture(c.texture);
            return true;
        });
        if (d.premultipliedFrame + 1 < drawnFrames_)
            for (auto& kept : d.premultiplied) std::vector<std::uint8_t>().swap(kept);
    }
}

// Entries still waiting for their second frame have no texture and are not counted.
std::size_t SdlDevice::SizedCopyCount() const {
    std::size_t n = 0;
    for (auto& [handle, d] : textures_)
        for (const SizedCopy& c : d.copies) n += c.texture != nullptr;
    return n;
}

void SdlDevice::SetHalf(DeviceTexture& d, const TextureFacts& facts) {
    if (d.half) SDL_DestroyTexture(d.half);
    d.half = nullptr;
    if (!facts.half || facts.halfWidth <= 0 || facts.halfHeight <= 0) return;
    d.half = MakeTexture(facts.halfWidth, facts.halfHeight);
    if (d.half) SDL_UpdateTexture(d.half, nullptr, facts.half, facts.halfWidth * 4);
}

void SdlDevice::ReuploadTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba,
                                const TextureFacts& facts) {
    if (!CheckDeviceThread("ReuploadTexture")) return;
    auto it = textures_.find(texture);
    if (it == textures_.end() || !rgba) return;
    TextureChanging(texture);
    isChanged_ = true;
    DeviceTexture& d = it->second;
    if (d.width != width || d.height != height) {
        // A new size needs a new texture behind the same handle.
        Release(d);
        d.texture = MakeTexture(width, height);
        if (!d.texture) {
            textures_.erase(it);
            return;
        }
        d.width = width;
        d.height = height;
    }
    SDL_UpdateTexture(d.texture, nullptr, rgba, width * 4);
    d.isOpaque = facts.isOpaque;
    d.isUniform = facts.isUniform;
    std::memcpy(d.uniform, facts.uniform, 4);
    // Copies of the old pixels are stale.
    for (SizedCopy& c : d.copies)
        if (c.texture) SDL_DestroyTexture(c.texture);
    d.copies.clear();
    for (auto& kept : d.premultiplied) std::vector<std::uint8_t>().swap(kept);
    SetHalf(d, facts);
}

void SdlDevice::DestroyTexture(TextureHandle texture) {
    // Off the device's thread SDL and textures_ must not be touched: freed next frame.
    if (!CheckDeviceThread("DestroyTexture")) return ReleaseTexture(texture);
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    TextureChanging(texture);
    Release(it->second);
    textures_.erase(it);
}

void SdlDevice::BeginFrame(Color clear) {
    if (!CheckDeviceThread("BeginFrame")) return;
    isInFrame_ = true;
    clear_ = clear;
    commandCount_ = 0;
    if (!window_) BeginPrefix();
    // Left until something draws: a first draw that covers the whole output
    // with opaque pixels (the backdrop) makes it needless.
    isClearPending_ = true;
}

void SdlDevice::FlushClear() const {
    if (!isClearPending_) return;
    isClearPending_ = false;
    isAreaLost_ = true;  // the whole frame
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b), ToByte(clear_.a));
    SDL_RenderClear(renderer_);
}

bool SdlDevice::IsOpaqueCover(const DeviceTexture* t, std::span<const Vertex> vertices,
                              const RectInt* clip) const {
    if (vertices.size() != 4 || (t && !t->isOpaque)) return false;
    if (clip && (clip->x > 0 || clip->y > 0 || clip->x + clip->width < outputWidth_ ||
                 clip->y + clip->height < outputHeight_))
        return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vertex& v : vertices) {
        if (ToByte(v.color.a) != 255) return false;
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return x0 <= 0.5f && y0 <= 0.5f && x1 >= float(outputWidth_) - 0.5f && y1 >= float(outputHeight_) - 0.5f;
}

bool SdlDevice::DrawCommand::operator==(const DrawCommand& o) const {
    static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as plain floats");
    // A command without a clip may still hold an old rectangle from an earlier frame, so clip is
    // compared only when it is in use. The vertex counts must match before memcmp reads both
    // arrays.
    return texture == o.texture && hasClip == o.hasClip && (!hasClip || clip == o.clip) &&
           indices == o.indices && vertices.size() == o.vertices.size() &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0;
}

void SdlDevice::Invalidate() {
    isChanged_ = true;
    isPictureLost_ = true;
}

bool SdlDevice::DrawRectFast(DeviceTexture* texture, std::span<const Vertex> v, std::span<const int> indices,
                             const RectInt* clip) {
    if (v.size() != 4 || indices.size() != 6) return false;
    const Color c = v[0].color;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const Vertex& p : v) {
        if (!(p.color == c)) return false;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f) return false;
    // Every vertex on a corner, and uv following the corners: u by x, v by y.
    constexpr float kEps = 1e-3f;
    float uAtX0 = -1, uAtX1 = -1, vAtY0 = -1, vAtY1 = -1;
    int corners = 0;
    for (const Vertex& p : v) {
        bool isLeft = std::abs(p.position.x - x0) < kEps, isRight = std::abs(p.position.x - x1) < kEps;
        bool isTop = std::abs(p.position.y - y0) < kEps, isBottom = std::abs(p.position.y - y1) < kEps;
        if (!(isLeft || isRight) || !(isTop || isBottom)) return false;
        corners |= 1 << ((isRight ? 1 : 0) + (isBottom ? 2 : 0));
        float& u = isLeft ? uAtX0 : uAtX1;
        float& w = isTop ? vAtY0 : vAtY1;
        if (u >= 0 && std::abs(u - p.uv.x) > kEps) return false;
        if (w >= 0 && std::abs(w - p.uv.y) > kEps) return false;
        u = p.uv.x;
        w = p.uv.y;
    }
    if (corners != 0xF || !IsCoveredByBoth(v, indices, (x1 - x0) * (y1 - y0) * 0.5f)) return false;

    // Whole output pixels with edges rounded, so neighbouring quads of one
    // piece of art meet without a seam; the source follows in whole texels.
    // A quad drawn at its own size only moves (texts stay sharp).
    auto span = [](float lo, float hi, float uvLo, float uvHi, int size, int& dstStart, int& dstLength,
                   int& srcStart, int& srcLength) {
        float a = uvLo * float(size), b = uvHi * float(size);
        if (std::abs(std::abs(b - a) - (hi - lo)) < 0.01f) {
            dstStart = int(std::lround(lo));
            dstLength = srcLength = int(std::lround(hi - lo));
            srcStart = std::clamp(int(std::lround(std::min(a, b))), 0, std::max(0, size - srcLength));
            return dstLength > 0;
        }
        const float e0 = std::round(lo), e1 = std::round(hi);
        if (e1 <= e0) return false;
        dstStart = int(e0);
        dstLength = int(e1 - e0);
        // uv at the rounded edges, by the quad's own mapping.
        float s0 = a + (e0 - lo) / (hi - lo) * (b - a), s1 = a + (e1 - lo) / (hi - lo) * (b - a);
        if (s0 > s1) std::swap(s0, s1);
        const int first = std::clamp(int(std::lround(s0)), 0, std::max(0, size - 1));
        srcStart = first;
        srcLength = std::clamp(int(std::lround(s1)), first + 1, std::max(first + 1, size)) - first;
        return true;
    };
    SDL_Rect src{}, out{};
    const int texW = texture ? texture->width : 1, texH = texture ? texture->height : 1;
    if (!span(x0, x1, texture ? uAtX0 : 0, texture ? uAtX1 : 1, texW, out.x, out.w, src.x, src.w) ||
        !span(y0, y1, texture ? vAtY0 : 0, texture ? vAtY1 : 1, texH, out.y, out.h, src.y, src.h))
        return false;
    SDL_FRect dst{float(out.x), float(out.y), float(out.w), float(out.h)};
    SoftwareRaster::Target frame;
    const bool isDirect = FrameTarget(frame);
    const RectInt area = ClipArea(clip);
    const RectInt outRect{out.x, out.y, out.w, out.h};
    SoftwareRaster::Tint tint{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    if (texture && texture->isUniform) {
        // One colour stretched: a fill of the texel times the tint.
        tint = tint.Times(texture->uniform);
        texture = nullptr;
    }
    if (!texture) {
        if (isDirect) {
            SoftwareRaster::Fill(frame, Intersect(outRect, area), tint);
            ++directDraws_;
            return true;
        }
        SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return true;
    }
    int flip = (uAtX0 > uAtX1 ? SDL_FLIP_HORIZONTAL : 0) | (vAtY0 > vAtY1 ? SDL_FLIP_VERTICAL : 0);
    SDL_Texture* t = texture->texture;
    if (texture->half && dst.w * 2 <= float(src.w) + 0.5f && dst.h * 2 <= float(src.h) + 0.5f) {
        t = texture->half;
        src = {src.x / 2, src.y / 2, std::max(1, src.w / 2), std::max(1, src.h / 2)};
    }
    bool isCopy = texture->isOpaque && tint.a == 255;
    SDL_Texture* drawn = t;
    RectInt from{src.x, src.y, src.w, src.h};
    bool isDrawnPremultiplied = false;
    int drawnFlip = flip;
    if (SDL_Texture* sized = SizedCopyFor(*texture, t, from, flip, out.w, out.h, isDrawnPremultiplied)) {
        drawn = sized;
        from = {0, 0, out.w, out.h};
        drawnFlip = 0;
    }
    const bool isOneToOne = from.width == out.w && from.height == out.h;
    SoftwareRaster::Source texels;
    // Every copy and stretch is drawn here in one pass, opaque ones without
    // blending. SDL's own stretch of an RGBA texture into a window of another
    // format goes through a scratch surface made, cleared, converted and
    // freed on every draw (a pinch drew the picture so twice a frame).
    if (isDirect && (isOneToOne ? LockTexels(drawn, texels) : SampleTexels(*texture, drawn, texels))) {
        if (isOneToOne) {
            texels.isPremultiplied = isDrawnPremultiplied;
            SoftwareRaster::Copy(frame, area, texels, from, out.x, out.y, drawnFlip & SDL_FLIP_HORIZONTAL,
                                 drawnFlip & SDL_FLIP_VERTICAL, tint, !isCopy);
        } else if (isCopy && tint.IsWhite()) {
            // A picture: whole texels over whole pixels, as its sized copy has them.
            SoftwareRaster::Draw(frame, area, &texels,
                                 Stretch(from, texels.width, texels.height, drawnFlip, outRect), tint);
        } else {
            // uv at the rounded edges, by the quad's own mapping.
            auto at = [](float e, float lo, float hi, float uvLo, float uvHi) {
                return uvLo + (e - lo) / (hi - lo) * (uvHi - uvLo);
            };
            const float u0 = at(float(out.x), x0, x1, uAtX0, uAtX1),
                        u1 = at(float(out.x + out.w), x0, x1, uAtX0, uAtX1);
            const float w0 = at(float(out.y), y0, y1, vAtY0, vAtY1),
                        w1 = at(float(out.y + out.h), y0, y1, vAtY0, vAtY1);
            SoftwareRaster::Draw(frame, area, &texels, AxisQuad(outRect, {u0, w0}, {u1, w1}), tint);
        }
        UnlockTexels(drawn);
        ++directDraws_;
        return true;
    }
    SDL_SetTextureColorMod(drawn, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(drawn, tint.a);
    SDL_SetTextureBlendMode(drawn, isCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (drawn != t && !isDrawnPremultiplied) {
        SDL_RenderCopy(renderer_, drawn, nullptr, &out);
        return true;
    }
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, tint.a);
    SDL_SetTextureBlendMode(t, isCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    return true;
}

RectInt SdlDevice::ClipArea(const RectInt* clip) const {
    const RectInt whole{0, 0, outputWidth_, outputHeight_};
    return clip ? Intersect(whole, *clip) : whole;
}

bool SdlDevice::FrameTarget(SoftwareRaster::Target& target) {
    if (!isDirect_ || SDL_GetRenderTarget(renderer_)) return false;
    SDL_Surface* surface = surface_ ? surface_ : SDL_GetWindowSurface(window_);
    if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4) return false;
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGBA32)
        target.isBgra = false;
    else if (format == SDL_PIXELFORMAT_BGRA32 ||
             (SDL_BYTEORDER == SDL_LIL_ENDIAN && format == SDL_PIXELFORMAT_RGB888))
        target.isBgra = true;
    else
        return false;
    // What SDL still holds queued lands first.
    SDL_RenderFlush(renderer_);
    target.pixels = static_cast<std::uint8_t*>(surface->pixels);
    target.width = surface->w;
    target.height = surface->h;
    target.pitch = surface->pitch;
    return true;
}

bool SdlDevice::LockTexels(SDL_Texture* texture, SoftwareRaster::Source& source) {
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return false;
    source = {static_cast<const std::uint8_t*>(pixels), w, h, pitch};
    return true;
}

void SdlDevice::UnlockTexels(SDL_Texture* texture) {
    SDL_UnlockTexture(texture);
}

bool SdlDevice::SampleTexels(DeviceTexture& d, SDL_Texture* t, SoftwareRaster::Source& source) {
    if (!LockTexels(t, source)) return false;
    if (d.isOpaque) {
        source.isPremultiplied = true;  // alpha 255 throughout: already so
        source.isOpaque = true;
        return true;
    }
    std::vector<std::uint8_t>& kept = d.premultiplied[t == d.half ? 1 : 0];
    if (kept.size() != std::size_t(source.width) * source.height * 4)
        kept = SoftwareRaster::Premultiply(source);
    d.premultipliedFrame = drawnFrames_;
    source = {kept.data(), source.width, source.height, source.width * 4, true};
    return true;
}

bool SdlDevice::DrawQuadDirect(DeviceTexture* texture, std::span<const Vertex> v,
                               std::span<const int> indices, const RectInt* clip) {
    if (v.size() != 4 || indices.size() != 6) return false;
    for (const Vertex& p : v)
        if (!(p.color == v[0].color)) return false;
    // Corners in order round the quad, with parallel sides in position and uv.
    constexpr float kEps = 1e-2f;
    if (glm::length(v[0].position + v[2].position - v[1].position - v[3].position) > kEps ||
        glm::length(v[0].uv + v[2].uv - v[1].uv - v[3].uv) > 1e-4f)
        return false;
    if (!IsCoveredByBoth(v, indices, TriangleArea(v, 0, 1, 3))) return false;
    SoftwareRaster::Target frame;
    if (!FrameTarget(frame)) return false;
    const Color c = v[0].color;
    SoftwareRaster::Tint tint{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    if (texture && texture->isUniform) {
        tint = tint.Times(texture->uniform);
        texture = nullptr;
    }
    SoftwareRaster::Parallelogram q;
    q.origin = v[0].position;
    q.sideA = v[1].position - v[0].position;
    q.sideB = v[3].position - v[0].position;
    q.uv = v[0].uv;
    q.uvA = v[1].uv - v[0].uv;
    q.uvB = v[3].uv - v[0].uv;
    SDL_Texture* t = texture ? texture->texture : nullptr;
    if (texture && texture->half) {
        // Two texels or more a pixel along both sides: the half-size copy.
        const Vec2 size(float(texture->width), float(texture->height));
        const float alongA = glm::length(q.uvA * size) / std::max(glm::length(q.sideA), 1e-3f);
        const float alongB = glm::length(q.uvB * size) / std::max(glm::length(q.sideB), 1e-3f);
        if (alongA >= 2 && alongB >= 2) t = texture->half;
    }
    SoftwareRaster::Source texels;
    if (t && !SampleTexels(*texture, t, texels)) return false;
    const bool isDrawn = SoftwareRaster::Draw(frame, ClipArea(clip), t ? &texels : nullptr, q, tint);
    if (t) UnlockTexels(t);
    if (isDrawn) ++directDraws_;
    return isDrawn;
}

void SdlDevice::DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices,
                              std::span<const int> indices, const RectInt* clip) {
    if (vertices.empty() || !CheckDeviceThread("DrawTriangles")) return;
    // Kept, in buffers reused from frame to frame: for EndFrame in a window,
    // and to compare with the last frame's.
    if (commandCount_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[commandCount_++];
    c.texture = texture;
    c.vertices.assign(vertices.begin(), vertices.end());
    c.indices.assign(indices.begin(), indices.end());
    c.hasClip = clip != nullptr;
    if (clip) c.clip = *clip;
    if (!window_) Submit(commandCount_ - 1);  // offscreen every draw lands at once
}

bool SdlDevice::FramePrefix::Uses(TextureHandle texture) const {
    for (std::size_t i = 0; i < count; ++i)
        if (commands[i].texture == texture) return true;
    return false;
}

void SdlDevice::BeginPrefix() {
    onPrefix_ = 0;
    isHoldingPrefix_ = isDirect_ && prefix_.count > 0 && prefix_.clear == clear_ &&
                       prefix_.width == outputWidth_ && prefix_.height == outputHeight_;
    heldDraws_ = 0;
    restoredDraws_ = 0;
    isRepeatingLast_ = true;
}

void SdlDevice::Submit(std::size_t index) {
    if (isHoldingPrefix_) {
        if (index == heldDraws_ && index < prefix_.count && commands_[index] == prefix_.commands[index]) {
            if (++heldDraws_ == prefix_.count) RestorePrefix();
            return;
        }
        // The frame parts from the prefix here: what was held draws after all.
        DropPrefix();
        ReleaseHeldDraws();
    }
    Run(index);
}

void SdlDevice::Run(std::size_t index) {
    const DrawCommand& c = commands_[index];
    if (isRepeatingLast_) {
        const bool isChanged = c.texture && std::find(changedTextures_.begin(), changedTextures_.end(),
                                                      c.texture) != changedTextures_.end();
        if (isChanged || index >= lastCommandCount_ || !(c == lastCommands_[index])) {
            isRepeatingLast_ = false;
            KeepPrefix(index);  // the draws before this one repeat the last frame's
        }
    }
    if (onPrefix_) {
        // The pixels this draw may touch: its corners' bounds, a pixel wider
        // for rounding, inside its clip.
        constexpr std::size_t kMostAreas = 64;  // past this, putting back the whole picture is as cheap
        float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
        for (const Vertex& v : c.vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        const float far = 1e6f;
        if (!(x0 > -far && x1 < far && y0 > -far && y1 < far) || drawnAreas_.size() >= kMostAreas) {
            isAreaLost_ = true;
        } else {
            const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
            const RectInt bounds{left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
            const RectInt area = Intersect(bounds, ClipArea(c.hasClip ? &c.clip : nullptr));
            if (area.width > 0 && area.height > 0) drawnAreas_.push_back(area);
        }
    }
    Execute(c.texture, c.vertices, c.indices, c.hasClip ? &c.clip : nullptr);
}

void SdlDevice::ReleaseHeldDraws() {
    isHoldingPrefix_ = false;
    const std::size_t held = heldDraws_;
    heldDraws_ = 0;
    for (std::size_t i = 0; i < held; ++i) Run(i);
}

void SdlDevice::KeepPrefix(std::size_t count) {
    if (count == 0 || count <= restoredDraws_) return;  // nothing, or no more than the prefix in use
    for (std::size_t i = 0; i < count; ++i)
        if (std::find(changedTextures_.begin(), changedTextures_.end(), commands_[i].texture) !=
            changedTextures_.end())
            return;  // drawn before its pixels changed: not what the next frame draws
    FlushClear();
    SoftwareRaster::Target frame;
    if (!FrameTarget(frame)) return;
    const std::size_t row = std::size_t(frame.width) * 4;
    prefix_.pixels.resize(row * std::size_t(frame.height));
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(&prefix_.pixels[y * row], frame.pixels + std::size_t(y) * frame.pitch, row);
    prefix_.commands.assign(commands_.begin(), commands_.begin() + long(count));
    prefix_.count = count;
    prefix_.width = frame.width;
    prefix_.height = frame.height;
    prefix_.clear = clear_;
    onPrefix_ = ++prefixId_;
    isAreaLost_ = false;
    drawnAreas_.clear();
}

void SdlDevice::RestorePrefix() {
    isHoldingPrefix_ = false;
    SoftwareRaster::Target frame;
    if (!FrameTarget(frame) || frame.width != prefix_.width || frame.height != prefix_.height) {
        DropPrefix();
        ReleaseHeldDraws();
        return;
    }
    const std::size_t row = std::size_t(frame.width) * 4;
    if (lastOnPrefix_ == prefixId_ && lastPixels_ == frame.pixels) {
        // The last frame's pixels are this picture but for what it drew after it.
        for (const RectInt& a : lastDrawnAreas_)
            for (int y = a.y; y < a.y + a.height; ++y)
                std::memcpy(frame.pixels + std::size_t(y) * frame.pitch + std::size_t(a.x) * 4,
                            &prefix_.pixels[y * row + std::size_t(a.x) * 4], std::size_t(a.width) * 4);
    } else {
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(frame.pixels + std::size_t(y) * frame.pitch, &prefix_.pixels[y * row], row);
    }
    isClearPending_ = false;  // the clear is in the picture
    onPrefix_ = prefixId_;
    isAreaLost_ = false;
    drawnAreas_.clear();
    restoredDraws_ = heldDraws_;
    heldDraws_ = 0;
    ++prefixRestores_;
}

void SdlDevice::EndPrefix() {
    if (isHoldingPrefix_) {
        // Fewer draws than the prefix: they draw after all.
        DropPrefix();
        ReleaseHeldDraws();
    }
    if (isRepeatingLast_) KeepPrefix(commandCount_);  // the whole frame repeats the last
    changedTextures_.clear();
    // What the next frame needs to put the picture back.
    SoftwareRaster::Target frame;
    lastOnPrefix_ =
        onPrefix_ == prefixId_ && prefix_.count > 0 && !isAreaLost_ && FrameTarget(frame) ? onPrefix_ : 0;
    lastPixels_ = lastOnPrefix_ ? frame.pixels : nullptr;
    std::swap(lastDrawnAreas_, drawnAreas_);
    drawnAreas_.clear();
    onPrefix_ = 0;
}

void SdlDevice::TextureChanging(TextureHandle texture) {
    if (prefix_.Uses(texture)) {
        DropPrefix();
        // Draws held for the prefix were asked for before the change: they
        // land with the old pixels.
        if (isHoldingPrefix_) ReleaseHeldDraws();
    }
    if (std::find(changedTextures_.begin(), changedTextures_.end(), texture) == changedTextures_.end())
        changedTextures_.push_back(texture);
}

void SdlDevice::DropPrefix() {
    prefix_.count = 0;
    prefix_.commands.clear();
}

void SdlDevice::Execute(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        const RectInt* clip) {
    DeviceTexture* t = texture ? Find(texture) : nullptr;
    if (texture && !t) return;  // a texture that failed to load draws nothing rather than a white box
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    // An opaque cover of the whole output replaces the clear, if it draws as a rectangle.
    const bool isCover = isClearPending_ && IsOpaqueCover(t, vertices, clip);
    if (!isCover) FlushClear();
    if (clip) {
        SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
        SDL_RenderSetClipRect(renderer_, &r);
    }
    if (isCover) isClearPending_ = false;
    if (!DrawRectFast(t, vertices, indices, clip) && !DrawQuadDirect(t, vertices, indices, clip)) {
        if (isCover) {
            isClearPending_ = true;
            FlushClear();
            if (clip) {
                SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
                SDL_RenderSetClipRect(renderer_, &r);
            }
        }
        std::vector<SDL_Vertex> v(vertices.size());
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& s = vertices[i];
            v[i].position = {s.position.x, s.position.y};
            v[i].color = {ToByte(s.color.r), ToByte(s.color.g), ToByte(s.color.b), ToByte(s.color.a)};
            v[i].tex_coord = {s.uv.x, s.uv.y};
        }
        if (t) {
            // Colour and alpha come from the vertices here; clear what a fast copy left.
            SDL_SetTextureColorMod(t->texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(t->texture, 255);
            SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, t ? t->texture : nullptr, v.data(), int(v.size()),
                           indices.empty() ? nullptr : indices.data(), int(indices.size()));
    }
    if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
}

RectInt SdlDevice::DrawBounds(const DrawCommand& c) const {
    const RectInt whole{0, 0, outputWidth_, outputHeight_};
    if (c.vertices.empty()) return {};
    float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
    for (const Vertex& v : c.vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const float far = 1e6f;
    RectInt bounds = whole;
    if (x0 > -far && x1 < far && y0 > -far && y1 < far) {
        // A pixel wider on each side for rounding and filtering.
        const int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
        bounds = Intersect(whole, {left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top});
    }
    return c.hasClip ? Intersect(bounds, c.clip) : bounds;
}

namespace {

// Adds an area to a list of areas that do not overlap, merging it with
// those it overlaps or nearly touches (one clipped pass each).
void AddArea(std::vector<RectInt>& areas, RectInt area) {
    constexpr int kNear = 16;
    for (bool isMerged = true; isMerged;) {
        isMerged = false;
        const RectInt grown{area.x - kNear, area.y - kNear, area.width + 2 * kNear, area.height + 2 * kNear};
        for (auto it = areas.begin(); it != areas.end(); ++it)
            if (!IsEmpty(Intersect(*it, grown))) {
                area = Union(area, *it);
                areas.erase(it);
                isMerged = true;
                break;
            }
    }
    areas.push_back(area);
}

}  // namespace

bool SdlDevice::ChangedAreas(std::vector<RectInt>& areas) const {
    areas.clear();
    auto isChangedTexture = [this](TextureHandle t) {
        return t && std::find(changedTextures_.begin(), changedTextures_.end(), t) != changedTextures_.end();
    };
    auto add = [&](const DrawCommand& c) {
        const RectInt b = DrawBounds(c);
        if (!IsEmpty(b)) AddArea(areas, b);
    };
    const std::size_t count = std::max(commandCount_, lastCommandCount_);
    for (std::size_t i = 0; i < count; ++i) {
        const bool isNew = i < commandCount_, isOld = i < lastCommandCount_;
        if (isNew && isOld && commands_[i] == lastCommands_[i] && !isChangedTexture(commands_[i].texture))
            continue;
        if (isNew) add(commands_[i]);
        if (isOld) add(lastCommands_[i]);
    }
    // Past a few passes or most of the screen, one whole frame costs less.
    constexpr std::size_t kMostAreas = 6;
    if (areas.size() > kMostAreas) {
        RectInt all = areas.front();
        for (const RectInt& a : areas) all = Union(all, a);
        areas.assign(1, all);
    }
    double covered = 0;
    for (const RectInt& a : areas) covered += double(a.width) * a.height;
    return covered <= 0.6 * double(outputWidth_) * outputHeight_;
}

void SdlDevice::DrawAreas(const std::vector<RectInt>& areas) {
    for (const RectInt& area : areas) {
        // The clear colour under the area, then every draw that touches it, clipped to it.
        const SDL_Rect r{area.x, area.y, area.width, area.height};
        SDL_RenderSetClipRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(clear_.r), ToByte(clear_.g), ToByte(clear_.b),
                               ToByte(clear_.a));
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderSetClipRect(renderer_, nullptr);
        isClearPending_ = false;
        for (std::size_t i = 0; i < commandCount_; ++i) {
            const DrawCommand& c = commands_[i];
            // Its bounds lie inside its own clip: within the area they are the clip.
            const RectInt clip = Intersect(DrawBounds(c), area);
            if (!IsEmpty(clip)) Execute(c.texture, c.vertices, c.indices, &clip);
        }
    }
}

void SdlDevice::EndFrame() {
    if (!CheckDeviceThread("EndFrame")) return;
    // A frame that draws what the last one drew, with the same textures,
    // shows the same picture.
    const bool isSame =
        !isChanged_ && commandCount_ == lastCommandCount_ && clear_ == lastClear_ &&
        std::equal(commands_.begin(), commands_.begin() + long(commandCount_), lastCommands_.begin());
    if (!isSame) ++changedFrames_;
    lastRestWait_ = 0;
    if (window_) {
        // In a window it is left on the screen as it is; the loop is held to its pace.
        if (isSame && pendingShots_.empty()) {
            isInFrame_ = false;
            ++frameCount_;
            ++skippedFrames_;
            // A tenth of a second with nothing new on the screen (nothing
            // moves: a moving thing changes every frame): the stage at rest
            // waits for input until the frame's next change by itself (the
            // clock's next second), a quarter of a second at most, and any
            // input ends the wait at once.
            constexpr int kRestAfter = 6;
            constexpr double kPace = 1.0 / 60;
            const bool isAtRest = ++unchangedInARow_ > kRestAfter;
            const Uint64 now = SDL_GetPerformanceCounter();
            const double spent = double(now - lastPresent_) / double(SDL_GetPerformanceFrequency());
            // The browser paces frames itself (one per animation frame) and
            // must never be held in a wait.
            if (isAtRest && !kIsBrowser) {
                // Whole milliseconds rounded up, and one more: a step woken
                // a hair early would find the clock not yet moved.
                const double rest = std::clamp(expectedChange_, kPace - spent, kLongestRest - spent);
                if (rest > 0) {
                    SDL_WaitEventTimeout(nullptr, int(std::ceil(rest * 1000)) + 1);
                    lastRestWait_ = rest;
                }
            } else if (spent < kPace && !kIsBrowser) {
                SDL_Delay(Uint32((kPace - spent) * 1000));
            }
            lastPresent_ = SDL_GetPerformanceCounter();
            return;
        }
        std::vector<RectInt> areas;
        const bool isPartial = isKeepingPicture_ && !isPictureLost_ && pendingShots_.empty() &&
                               clear_ == lastClear_ && ChangedAreas(areas);
        if (isPartial && areas.empty()) {
            // New textures that nothing draws yet: the picture stays as it is.
            changedTextures_.clear();
            std::swap(commands_, lastCommands_);
            lastCommandCount_ = commandCount_;
            isChanged_ = false;
            isInFrame_ = false;
            ++frameCount_;
            ++skippedFrames_;
            ++unchangedInARow_;
            return;
        }
        unchangedInARow_ = 0;
        if (isPartial) {
            DrawAreas(areas);
            changedTextures_.clear();
            ++partialFrames_;
        } else {
            BeginPrefix();
            for (std::size_t i = 0; i < commandCount_; ++i) Submit(i);
            EndPrefix();
            FlushClear();
        }
        isPictureLost_ = false;
        std::swap(commands_, lastCommands_);
        lastCommandCount_ = commandCount_;
        lastClear_ = clear_;
        isChanged_ = false;
    } else {
        EndPrefix();
        FlushClear();  // a frame that drew nothing still shows its clear colour
        std::swap(commands_, lastCommands_);
        lastCommandCount_ = commandCount_;
        lastClear_ = clear_;
        isChanged_ = false;
    }
    if (!pendingShots_.empty()) {
        auto shots = std::move(pendingShots_);
        pendingShots_.clear();
        SDL_RenderFlush(renderer_);
        for (const auto& path : shots) SaveScreenshot(path);
    }
    SDL_RenderPresent(renderer_);
    lastPresent_ = SDL_GetPerformanceCounter();
    isInFrame_ = false;
    ++frameCount_;
    ++drawnFrames_;
    DropStaleCopies();
}

std::vector<std::uint8_t> SdlDevice::ReadPixels() {
    if (isHoldingPrefix_) {
        // Read in the middle of a frame: what it asked for so far is in the pixels.
        DropPrefix();
        ReleaseHeldDraws();
    }
    FlushClear();
    std::vector<std::uint8_t> pixels(std::size_t(outputWidth_) * outputHeight_ * 4);
    SDL_RenderFlush(renderer_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), outputWidth_ * 4) !=
        0)
        return {};
    return pixels;
}

// Saves the queued shots at once from the current render target, without waiting for EndFrame.
void SdlDevice::FlushScreenshots() {
    auto shots = std::move(pendingShots_);
    pendingShots_.clear();
    for (const auto& path : shots) SaveScreenshot(path);
}

void SdlDevice::RequestScreenshot(std::string path) {
    pendingShots_.push_back(std::move(path));
}

bool SdlDevice::SaveScreenshot(const std::string& path) {
    auto pixels = ReadPixels();
    std::string error;
    if (pixels.empty()) error = std::string("cannot read the frame: ") + SDL_GetError();
    if (!pixels.empty() && WritePng(path, outputWidth_, outputHeight_, pixels.data(), &error)) {
        log_.Info("screenshot: " + path);
        return true;
    }
    log_.Error("screenshot '" + path + "' failed: " + error);
    return false;
}

// Writes to a temporary file and renames it into place, so the target name never shows a
// half-written image. On failure error gets the reason, if the caller passed a place for it.
bool SdlDevice::WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
                         std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    std::filesystem::path target(path);
    std::error_code ec;
    // The error code is not checked here: if the folder is missing, saving the file fails and
    // reports it.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // The temporary sits beside the target, which keeps the rename within one folder, and the
    // process id keeps two running programs off the same name.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    // The surface borrows the caller's pixels without copying them, so they must stay valid until
    // the save is done; freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return fail(SDL_GetError());
    int rc = IMG_SavePNG(s, temp.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        std::remove(temp.c_str());
        return fail(std::string("cannot write '") + temp + "': " + IMG_GetError());
    }
    // On disk before the rename makes it visible.
    int fd = ::open(temp.c_str(), O_RDONLY);
    // If the file cannot be reopened, the sync is skipped and the rename still goes ahead.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::remove(temp.c_str());
        return fail("cannot rename to '" + path + "': " + ec.message());
    }
    return true;
}

}  // namespace platform
