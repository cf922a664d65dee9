#include <gtest/gtest.h>

#include "platform/FakeDevice.h"
#include "platform/render/Texture.h"

using namespace platform;
using platform::testing::FakeDevice;

namespace {

// Flattens the pixels into one RGBA byte run in list order. Channels must be 0 to 255, as the cast
// would wrap other values.
std::vector<std::uint8_t> Pixels(std::initializer_list<std::array<int, 4>> list) {
    std::vector<std::uint8_t> out;
    for (auto& p : list)
        for (int c : p) out.push_back(std::uint8_t(c));
    return out;
}

struct HalfCase {
    const char* name;
    std::vector<std::uint8_t> block;  // 2 x 2 pixels
    std::array<int, 4> expected;
};

void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name;
}

class TextureHalf : public ::testing::TestWithParam<HalfCase> {};

}  // namespace

// The half-size filter averages each 2 x 2 block, weighting colour by alpha
// so that transparent neighbours do not darken an edge.
TEST_P(TextureHalf, AveragesEachBlock) {
    const HalfCase& c = GetParam();
    // The count is in pixels, not bytes: 4 for the 2 x 2 block.
    bool isOpaque = Texture::IsOpaque(c.block.data(), 4);
    auto half = Texture::HalfSize(2, 2, c.block.data(), isOpaque);
    ASSERT_EQ(half.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(int(half[k]), c.expected[k]) << c.name << " channel " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextureHalf,
    ::testing::Values(
        HalfCase{"Opaque",
                 Pixels({{0, 0, 0, 255}, {255, 255, 255, 255}, {100, 0, 0, 255}, {0, 100, 0, 255}}),
                 {89, 89, 64, 255}},
        HalfCase{"RedBesideClear",
                 Pixels({{255, 0, 0, 255}, {0, 0, 0, 0}, {255, 0, 0, 255}, {0, 0, 0, 0}}),
                 {255, 0, 0, 128}},
        HalfCase{"AllClear", Pixels({{9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}, {9, 9, 9, 0}}), {0, 0, 0, 0}}),
    [](const auto& row) { return std::string(row.param.name); });

// The half copy starts exactly at kHalfSizeFrom on the longer side; one pixel less leaves it
// empty. A height of 4 halves to 2 rows of 4 byte pixels.
TEST(TextureTest, PrepareFindsOpacityAndMakesTheHalfCopyOfLargeTexturesOnly) {
    auto large = Texture::Solid(Texture::kHalfSizeFrom, 4, Color::White());
    large->Prepare();
    EXPECT_TRUE(large->IsOpaque());
    EXPECT_EQ(large->HalfPixels().size(), std::size_t(Texture::kHalfSizeFrom / 2) * 2 * 4);
    auto small = Texture::Solid(Texture::kHalfSizeFrom - 1, 4, Color{1, 1, 1, 0.5f});
    small->Prepare();
    EXPECT_FALSE(small->IsOpaque());
    EXPECT_TRUE(small->HalfPixels().empty());
}

// A flat tint (every texel alike, whatever its alpha) is found, so a device
// can fill instead of stretching it; one differing texel, even in the last
// corner or only in alpha, makes it a picture.
TEST(TextureTest, PrepareFindsFlatTextures) {
    auto flat = Texture::Solid(4, 4, Color{1, 1, 1, 0.78125f});
    flat->Prepare();
    EXPECT_TRUE(flat->IsUniform());
    for (int channel : {0, 3}) {
        std::vector<std::uint8_t> px(4 * 4 * 4, 200);
        px[px.size() - 4 + std::size_t(channel)] = 201;
        Texture picture(4, 4, std::move(px));
        picture.Prepare();
        EXPECT_FALSE(picture.IsUniform()) << "channel " << channel;
    }
}

TEST(TextureTest, PixelCopyIsDroppedAfterUploadUnlessKept) {
    // The devices outlive the textures, which release into them.
    FakeDevice device, other;
    auto dropped = Texture::Solid(8, 8, Color::White());
    auto kept = Texture::Solid(8, 8, Color::White());
    // Has to come before the first DeviceHandle call, since that call uploads and drops the copy.
    kept->KeepPixels();
    TextureHandle h = dropped->DeviceHandle(device);
    kept->DeviceHandle(device);
    EXPECT_FALSE(dropped->HasPixels());
    EXPECT_EQ(dropped->GetPixel(1, 1), Color::Clear());
    EXPECT_TRUE(kept->HasPixels());
    EXPECT_EQ(kept->GetPixel(1, 1), Color::White());
    // The device got the pixels, and new ones still reach it.
    EXPECT_EQ(device.textures.at(h).rgba[0], 255);
    // New pixels bring the copy back until the next DeviceHandle call, which updates the same
    // device texture and drops them again.
    dropped->SetPixels(std::vector<std::uint8_t>(8 * 8 * 4, 7));
    EXPECT_EQ(dropped->DeviceHandle(device), h);
    EXPECT_EQ(device.textures.at(h).rgba[0], 7);
    EXPECT_FALSE(dropped->HasPixels());
    // A second device cannot be served without the pixels: said, not drawn blank.
    EXPECT_THROW(dropped->DeviceHandle(other), std::logic_error);
    EXPECT_NE(kept->DeviceHandle(other), 0u);
}

namespace {

// The half-size filter one texel at a time, as its definition reads: the
// reference the wide loops are held to.
std::vector<std::uint8_t> HalfSizeByDefinition(int w, int h, const std::vector<std::uint8_t>& rgba,
                                               bool isOpaque) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w / 2; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, alpha = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* p = &rgba[((std::size_t(2 * y + k / 2)) * w + 2 * x + k % 2) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += isOpaque ? p[c] : (c < 3 ? unsigned(p[c]) * p[3] : 0);
                alpha += p[3];
            }
            for (int c = 0; c < 3; ++c)
                out.push_back(isOpaque ? std::uint8_t((sum[c] + 2) / 4)
                                       : (alpha ? std::uint8_t((sum[c] + alpha / 2) / alpha) : 0));
            out.push_back(std::uint8_t((isOpaque ? sum[3] + 2 : alpha + 2) / 4));
        }
    return out;
}

}  // namespace

// Sizes with odd sides and rows that end part-way through a group of four;
// texels of every value, opaque and with clear and translucent texels (so
// every quotient the weighted filter can meet is met somewhere).
TEST(TextureTest, HalfSizeEqualsTheFilterTexelByTexel) {
    struct Case {
        int w, h;
        bool isOpaque;
    };
    for (const Case c :
         {Case{2, 2, true}, Case{9, 3, true}, Case{16, 8, true}, Case{67, 33, true}, Case{1024, 6, true},
          Case{2, 2, false}, Case{9, 3, false}, Case{67, 33, false}, Case{1024, 6, false}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.isOpaque ? " opaque" : " translucent"));
        std::vector<std::uint8_t> rgba(std::size_t(c.w) * c.h * 4);
        std::uint32_t seed = 12345u + std::uint32_t(c.w * 31 + c.h);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            rgba[i] = std::uint8_t(seed >> 24);
            if (i % 4 == 3 && c.isOpaque) rgba[i] = 255;
            if (i % 4 == 3 && !c.isOpaque && (seed >> 20) % 4 == 0) rgba[i] = 0;
        }
        const auto half = Texture::HalfSize(c.w, c.h, rgba.data(), c.isOpaque);
        EXPECT_TRUE(half == HalfSizeByDefinition(c.w, c.h, rgba, c.isOpaque));
    }
}

// Opacity is read eight texels at a time: one texel short of full alpha, at
// any place in a group or in the texels left after the last group, is found.
TEST(TextureTest, IsOpaqueFindsATranslucentTexelAnywhere) {
    for (std::size_t count = 1; count <= 19; ++count) {
        std::vector<std::uint8_t> rgba(count * 4, 255);
        EXPECT_TRUE(Texture::IsOpaque(rgba.data(), count)) << count;
        for (std::size_t at = 0; at < count; ++at) {
            rgba[at * 4 + 3] = 254;
            rgba[at * 4] = 0;  // colour bytes never count
            EXPECT_FALSE(Texture::IsOpaque(rgba.data(), count)) << count << " texels, texel " << at;
            rgba[at * 4 + 3] = 255;
        }
    }
}
