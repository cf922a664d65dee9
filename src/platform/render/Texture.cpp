/*
 * Holds decoded pixels until a device has its own copy, and works out beforehand what can make
 * drawing them cheaper. Prepare scans the pixels once for opacity, a single colour, a clear centre
 * and a half-size copy; DeviceHandle runs it if nobody has, uploads the pixels with those facts,
 * then drops the pixel copies unless they are to be kept. SetPixels starts the cycle again through
 * isPrepared_ and isDirty_. The static helpers work on bare pixel pointers and share no state with
 * a texture.
 */
#include "platform/render/Texture.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/render/PixelLoops.h"

namespace platform {

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), rgba_(std::move(rgba)), name_(std::move(name)) {
    // The sign tests come first because a negative size turns into a huge unsigned one in the
    // product. The message reads name_, since the parameter has already been moved from.
    if (width <= 0 || height <= 0 || rgba_.size() != std::size_t(width) * height * 4)
        throw std::invalid_argument("Texture '" + name_ + "': pixel buffer does not match " +
                                    std::to_string(width) + "x" + std::to_string(height) + " RGBA");
}

// device_ is a bare pointer, so a device has to outlive the textures drawn on it. A texture that
// was not drawn has no handle and nothing to release.
Texture::~Texture() {
    // The last holder may be a worker (a decode ahead let go): the device
    // frees its copy on its own thread.
    if (device_ && handle_) device_->ReleaseTexture(handle_);
}

Color Texture::GetPixel(int x, int y) const {
    // The empty test covers a texture whose pixels went after upload: its width and height still
    // admit the coordinates, but there is nothing to index.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || rgba_.empty()) return Color::Clear();
    const auto* p = &rgba_[(std::size_t(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Also brings pixels back to a texture that had dropped them. The handle is kept, so the next
// DeviceHandle on the same device uploads into it again instead of making another.
void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != std::size_t(width_) * height_ * 4)
        throw std::invalid_argument("Texture::SetPixels: size differs");
    rgba_ = std::move(rgba);
    // The half-size copy and the hole describe the old pixels; Prepare derives them anew once
    // isPrepared_ is false.
    half_.clear();
    hole_ = {0, 0, 0, 0};
    isPrepared_ = false;
    isDirty_ = true;
}

namespace {

// Every fourth byte 255: eight texels a step, their alphas masked together.
SL_PIXEL_LOOP
bool AreAlphasFull(const std::uint8_t* rgba, std::size_t pixelCount) {
    constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;  // the alphas of two texels read little-endian
    std::size_t i = 0;
    // The mask meets the alpha bytes only in little-endian words; elsewhere the byte loop below
    // does all the work.
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= pixelCount; i += 8) {
            std::uint64_t w[4];
            std::memcpy(w, rgba + i * 4, 32);
            // The AND keeps a bit only where all four words have it, so a single alpha of 254
            // among the eight clears a masked bit and ends the scan.
            if ((w[0] & w[1] & w[2] & w[3] & kAlphas) != kAlphas) return false;
        }
    }
    for (; i < pixelCount; ++i)
        if (rgba[i * 4 + 3] != 255) return false;
    // No texels at all count as opaque, whereas IsUniform answers false for none.
    return true;
}

}  // namespace

bool Texture::IsOpaque(const std::uint8_t* rgba, std::size_t pixelCount) {
    return AreAlphasFull(rgba, pixelCount);
}

bool Texture::IsUniform(const std::uint8_t* rgba, std::size_t pixelCount) {
    for (std::size_t i = 1; i < pixelCount; ++i)
        if (std::memcmp(rgba, rgba + i * 4, 4) != 0) return false;
    return pixelCount > 0;
}

namespace {

// The 16-bit lanes hold sums of four bytes plus rounding, at most 4 * 255 + 2 = 1022, which bytes
// could not.
typedef std::uint8_t Bytes32 __attribute__((vector_size(32)));
typedef std::uint16_t Lanes32 __attribute__((vector_size(64)));
typedef std::uint16_t Lanes16 __attribute__((vector_size(32)));
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));

// Opaque rows: every weight is 255, so each channel is the rounded mean of
// its 2 x 2 texels. Eight texels of each row at a time make four.
SL_PIXEL_LOOP
void HalfRowsOpaque(int width, int height, const std::uint8_t* rgba, std::uint8_t* out) {
    // An odd last column or row is left out: 5 texels across give 2. The stride still counts the
    // full width, or each row would start a texel off.
    const int w = width / 2, h = height / 2;
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = rgba + std::size_t(2 * y) * stride;
        const std::uint8_t* row1 = row0 + stride;
        std::uint8_t* q = out + std::size_t(y) * w * 4;
        int x = 0;
        // Four output texels read 32 bytes of each row, and x + 4 <= w keeps that read inside the
        // row.
        for (; x + 4 <= w; x += 4) {
            Bytes32 a, b;
            std::memcpy(&a, row0 + x * 8, 32);
            std::memcpy(&b, row1 + x * 8, 32);
            const Lanes32 s = __builtin_convertvector(a, Lanes32) + __builtin_convertvector(b, Lanes32);
            // s holds the two rows added texel by texel. This takes texels 0, 2, 4 and 6 and the
            // next shuffle 1, 3, 5 and 7, so their sum joins each pair of neighbours.
            const Lanes16 left =
                __builtin_shufflevector(s, s, 0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27);
            const Lanes16 right =
                __builtin_shufflevector(s, s, 4, 5, 6, 7, 12, 13, 14, 15, 20, 21, 22, 23, 28, 29, 30, 31);
            const Bytes16 mean = __builtin_convertvector((left + right + 2) >> 2, Bytes16);
            std::memcpy(q + x * 4, &mean, 16);
        }
        // The last one to three output texels, rounded as the vectors are: 10, 11, 11 and 11 give
        // (43 + 2) / 4 = 11.
        for (; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                const int at = x * 8 + c;
                q[x * 4 + c] =
                    std::uint8_t((unsigned(row0[at]) + row0[at + 4] + row1[at] + row1[at + 4] + 2) / 4);
            }
    }
}

// Translucent rows: colour weighted by alpha, so clear texels lend none.
// The quotient in single precision is exact here: the sums stay below 2^19
// and a quotient never lies nearer an integer below it than 1 / (1020 * 255).
SL_PIXEL_LOOP
void HalfRowsWeighted(int width, int height, const std::uint8_t* rgba, std::uint8_t* out) {
    const int w = width / 2, h = height / 2;
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row0 = rgba + std::size_t(2 * y) * stride;
        const std::uint8_t* row1 = row0 + stride;
        std::uint8_t* q = out + std::size_t(y) * w * 4;
        for (int x = 0; x < w; ++x, q += 4) {
            const std::uint8_t* p[4] = {row0 + x * 8, row0 + x * 8 + 4, row1 + x * 8, row1 + x * 8 + 4};
            unsigned sum[3] = {0, 0, 0}, alpha = 0;
            for (const std::uint8_t* s : p) {
                // One texel of red 200 at alpha 255 beside three clear ones sums to 51000 with
                // alpha 255, and (51000 + 127) / 255 gives 200 again; a plain mean would give 50.
                // The alpha becomes (255 + 2) / 4 = 64.
                for (int c = 0; c < 3; ++c) sum[c] += unsigned(s[c]) * s[3];
                alpha += s[3];
            }
            // Four clear texels have no alpha to divide by; the 1 keeps the division defined and
            // the colour is then set to 0.
            const float divisor = float(alpha ? alpha : 1);
            const unsigned rounding = alpha / 2;  // round to nearest, as the whole-number path does
            for (int c = 0; c < 3; ++c) q[c] = alpha ? std::uint8_t(float(sum[c] + rounding) / divisor) : 0;
            q[3] = std::uint8_t((alpha + 2) / 4);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> Texture::HalfSize(int width, int height, const std::uint8_t* rgba, bool isOpaque) {
    std::vector<std::uint8_t> out(std::size_t(width / 2) * (height / 2) * 4);
    // A side of one texel halves to nothing. The empty result tells Facts to offer no half-size
    // copy.
    if (out.empty()) return out;
    if (isOpaque)
        HalfRowsOpaque(width, height, rgba, out.data());
    else
        HalfRowsWeighted(width, height, rgba, out.data());
    return out;
}

RectInt Texture::FindTransparentHole(int width, int height, const std::uint8_t* rgba) {
    constexpr int kSmallest = 64;  // smaller art costs little whole
    if (width < kSmallest || height < kSmallest) return {0, 0, 0, 0};
    auto isClear = [&](int x, int y) { return rgba[(std::size_t(y) * width + x) * 4 + 3] == 0; };
    int x0 = width / 2, x1 = x0 + 1, y0 = height / 2, y1 = y0 + 1;  // [x0, x1) x [y0, y1)
    // Growth starts from this one texel, so art with anything visible there is turned away after a
    // single read.
    if (!isClear(x0, y0)) return {0, 0, 0, 0};
    // Both tests read the bounds as they stand at the call, so a row tested after a column was
    // added covers the new corner too.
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
    // The order matters: an inverted rectangle is refused before its sides become unsigned. In 100
    // x 100 art a clear 72 x 72 shrinks to 70 x 70, and 4900 * 2 is under 10000, so it is refused;
    // 73 x 73 leaves 5041 and passes.
    if (x1 <= x0 || y1 <= y0 || std::size_t(x1 - x0) * (y1 - y0) * 2 < std::size_t(width) * height)
        return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void Texture::Prepare() {
    // Once the pixels are dropped the facts found earlier stay as they are. Without pixels
    // isPrepared_ is not set, so a later SetPixels still gets its scan.
    if (isPrepared_ || rgba_.empty()) return;
    isOpaque_ = IsOpaque(rgba_.data(), std::size_t(width_) * height_);
    isUniform_ = IsUniform(rgba_.data(), std::size_t(width_) * height_);
    if (isUniform_) std::memcpy(uniform_, rgba_.data(), 4);
    // Opaque art can have no hole, so the search is spared. IsOpaque has to run first, for this
    // line and for the choice of filter below.
    hole_ = isOpaque_ ? RectInt{0, 0, 0, 0} : FindTransparentHole(width_, height_, rgba_.data());
    if (width_ >= kHalfSizeFrom || height_ >= kHalfSizeFrom)
        half_ = HalfSize(width_, height_, rgba_.data(), isOpaque_);
    isPrepared_ = true;
}

// The result points into half_ and does not own it, so it is good only until half_ changes or is
// dropped.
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
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(rgba_);
    std::vector<std::uint8_t>().swap(half_);
}

TextureHandle Texture::DeviceHandle(Device& device) {
    if (device_ && device_ != &device) {
        // Thrown before anything is released, so the texture still works on its first device.
        if (rgba_.empty())
            throw std::logic_error("Texture '" + name_ +
                                   "': drawn on a second device after its pixels were dropped (KeepPixels)");
        device_->ReleaseTexture(handle_);
        // A zero handle sends the code below to a fresh upload, since the old handle means nothing
        // to the new device.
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
    // If the upload returned 0 the pixels stay, and the next call tries again because the early
    // return needs a handle.
    if (handle_) DropPixels();
    return handle_;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, Color c, std::string name) {
    std::vector<std::uint8_t> px(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        // Rounds to nearest, so 0.5 becomes 127.5 and then 128 where a plain cast would give 127.
        px[i] = std::uint8_t(std::lround(c.r * 255));
        px[i + 1] = std::uint8_t(std::lround(c.g * 255));
        px[i + 2] = std::uint8_t(std::lround(c.b * 255));
        px[i + 3] = std::uint8_t(std::lround(c.a * 255));
    }
    return std::make_shared<Texture>(width, height, std::move(px), std::move(name));
}

}  // namespace platform
