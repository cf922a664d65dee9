// PNG pictures read by libpng straight into RGBA equal, pixel for pixel,
// what SDL_image and a conversion to RGBA read from them, for every kind of
// PNG; broken files give no picture and never a crash.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlImageDecoder.h"

using platform::SdlImageDecoder;

namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A smooth picture with a few clear and half-clear texels, in RGBA8.
std::vector<std::uint8_t> Pattern(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, h - 1));
            p[2] = std::uint8_t((x * 7 + y * 13) & 0xFF);
            p[3] = (x + y) % 5 == 0 ? 0 : (x % 3 == 0 ? 128 : 255);
        }
    return px;
}

std::vector<std::uint8_t> Written(png_image image, const void* pixels, const void* colormap = nullptr) {
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, colormap)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, colormap)) return {};
    out.resize(size);
    return out;
}

// The pattern written by libpng in the given format: grey, without alpha,
// 16 bits (converted by libpng's own reader from the RGBA file), or with a
// palette of sixteen colours, four of them clear.
std::vector<std::uint8_t> WritePng(int w, int h, png_uint_32 format) {
    const std::vector<std::uint8_t> rgba = Pattern(w, h);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = PNG_FORMAT_RGBA;
    const std::vector<std::uint8_t> rgbaFile = Written(image, rgba.data());
    if (format == PNG_FORMAT_RGBA) return rgbaFile;
    if (format & PNG_FORMAT_FLAG_COLORMAP) {
        std::vector<std::uint8_t> colormap, indexed;
        for (int i = 0; i < 16; ++i)
            colormap.insert(colormap.end(), {std::uint8_t(i * 17), std::uint8_t(255 - i * 17), 80,
                                             std::uint8_t(i < 4 ? 0 : 255)});
        for (std::size_t i = 0; i < rgba.size(); i += 4) indexed.push_back(std::uint8_t(rgba[i] / 17 % 16));
        image.format = format;
        image.colormap_entries = 16;
        return Written(image, indexed.data(), colormap.data());
    }
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&reader, rgbaFile.data(), rgbaFile.size())) return {};
    reader.format = format;
    std::vector<std::uint8_t> converted(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, converted.data(), 0, nullptr)) return {};
    image.format = format;
    return Written(image, converted.data());
}

void ExpectSameAsSdl(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    const auto reference = SdlImageDecoder::DecodeThroughSdl(bytes, "reference");
    ASSERT_TRUE(reference);
    for (auto checks : {SdlImageDecoder::Checks::kAll, SdlImageDecoder::Checks::kSkipChecksums}) {
        const auto decoded = SdlImageDecoder(checks).Decode(bytes, "picture");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Name(), "picture");
        ASSERT_EQ(decoded->Width(), reference->Width());
        ASSERT_EQ(decoded->Height(), reference->Height());
        EXPECT_TRUE(decoded->Pixels() == reference->Pixels()) << "the pixels differ from SDL_image's";
    }
}

}  // namespace

TEST(PngDecode, EveryKindOfPngReadsAsSdlImageReadsIt) {
    struct Case {
        const char* name;
        png_uint_32 format;
        int w, h;
    };
    for (const Case c :
         {Case{"rgba", PNG_FORMAT_RGBA, 37, 21}, Case{"rgb", PNG_FORMAT_RGB, 64, 3},
          Case{"grey", PNG_FORMAT_GRAY, 5, 40}, Case{"grey and alpha", PNG_FORMAT_GA, 19, 19},
          Case{"palette with alpha", PNG_FORMAT_RGBA_COLORMAP, 33, 9},
          Case{"16 bits", PNG_FORMAT_LINEAR_RGB_ALPHA, 12, 7}, Case{"one texel", PNG_FORMAT_RGBA, 1, 1}}) {
        const auto bytes = WritePng(c.w, c.h, c.format);
        ASSERT_FALSE(bytes.empty()) << c.name;
        ExpectSameAsSdl(bytes, c.name);
    }
}

TEST(PngDecode, TheGeneratedPicturesReadAsSdlImageReadsThem) {
    const std::filesystem::path root = SL_TEST_ASSETS;
    const std::filesystem::path files[] = {root / "Textures/Epi_01/img_ep_01_st_01.png",
                                           root / "Textures/UI/clear_rays.png",
                                           root / "Textures/UI/panel_dark.png"};
    for (const auto& file : files) {
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "no generated content at " << root;
        ExpectSameAsSdl(ReadFile(file), file.filename().string());
    }
}

// Broken files: cut short, a byte of the pixel data changed, a header that
// claims a picture larger than any device holds, not a PNG after the
// signature. None gives a picture when every checksum is verified; without
// the checksums the changed byte may read as other pixels, but nothing crashes.
TEST(PngDecode, BrokenFilesGiveNoPicture) {
    const auto good = WritePng(40, 30, PNG_FORMAT_RGBA);
    ASSERT_GT(good.size(), 100u);
    auto cut = good;
    cut.resize(good.size() / 2);
    auto changed = good;
    changed[good.size() - 30] ^= 0x5A;  // inside the last IDAT, before the IEND chunk
    auto huge = good;
    // IHDR's width (bytes 16-19) to 100000: the chunk's CRC no longer matches either.
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    std::vector<std::uint8_t> junk(good.begin(), good.begin() + 8);
    junk.insert(junk.end(), 64, 0x33);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool isRejectedWithoutChecksums;
    };
    for (const Case& c : {Case{"cut short", cut, true}, Case{"changed byte", changed, false},
                          Case{"huge", huge, true}, Case{"junk after the signature", junk, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SdlImageDecoder(SdlImageDecoder::Checks::kAll).Decode(c.bytes, c.name), nullptr);
        const auto unchecked =
            SdlImageDecoder(SdlImageDecoder::Checks::kSkipChecksums).Decode(c.bytes, c.name);
        if (c.isRejectedWithoutChecksums) {
            EXPECT_EQ(unchecked, nullptr);
        }
    }
}
