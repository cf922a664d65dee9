#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/world/Camera.h"
#include "platform/world/SpriteMask.h"
#include "platform/world/SpriteRenderer.h"

using namespace platform;

namespace {

struct Rgba {
    int r, g, b, a;
};

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlDeviceOptions options;
        options.isOffscreen = true;
        options.width = 640;
        options.height = 960;
        device = std::make_unique<SdlDevice>(options, engine.GetLog());
        engine.SetDevice(device.get());
        engine.GetScreen().SetSize(640, 960);
        engine.RegisterScene("test", [](Engine& e) {
            e.CreateNode("Main Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
        });
        engine.LoadSceneNow("test");
    }
    void Frame() {
        engine.Step(1.0f / 60);
        pixels = device->ReadPixels();
        ASSERT_EQ(pixels.size(), std::size_t(640) * 960 * 4);
    }
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &pixels[(std::size_t(y) * 640 + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    bool IsRed(int x, int y) const {
        Rgba c = At(x, y);
        return c.r > 200 && c.g < 50 && c.b < 50;
    }
    SpriteRenderer* AddSprite(std::shared_ptr<Texture> texture, Vec3 position, Node* parent = nullptr) {
        Node* n = parent ? parent->CreateChild("Sprite") : engine.CreateNode("Sprite");
        n->SetLocalPosition(position);
        auto* r = n->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::FromTexture(std::move(texture));
        return r;
    }

    // The device outlives the engine, whose textures live on it.
    std::unique_ptr<SdlDevice> device;
    Engine engine;
    std::vector<std::uint8_t> pixels;
};

// 6 world units across 640 pixels; the camera at the origin is the middle of the output.
constexpr float kPxPerUnit = 640.0f / 6.0f;

}  // namespace

TEST_F(OffscreenTest, SpriteLandsWhereTheCameraMathPutsIt) {
    // A one-unit red square centred on world (1, 2).
    AddSprite(Texture::Solid(100, 100, Color::Hex(0xff0000)), {1, 2, 0});
    Frame();
    float cx = 320 + 1 * kPxPerUnit, cy = 480 - 2 * kPxPerUnit;
    float half = 0.5f * kPxPerUnit;
    EXPECT_TRUE(IsRed(int(cx), int(cy)));
    EXPECT_TRUE(IsRed(int(cx - half + 2), int(cy - half + 2)));
    EXPECT_TRUE(IsRed(int(cx + half - 2), int(cy + half - 2)));
    EXPECT_FALSE(IsRed(int(cx - half - 2), int(cy)));
    EXPECT_FALSE(IsRed(int(cx + half + 2), int(cy)));
    EXPECT_FALSE(IsRed(int(cx), int(cy - half - 2)));
    EXPECT_FALSE(IsRed(int(cx), int(cy + half + 2)));
    int count = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) count += IsRed(x, y);
    EXPECT_NEAR(count, kPxPerUnit * kPxPerUnit, 4 * kPxPerUnit);  // one pixel of rounding per edge
}

TEST_F(OffscreenTest, MaskedSpriteLeavesNoPixelOutsideItsMask) {
    Node* frame = engine.CreateNode("Frame");
    frame->SetLocalPosition({0.5f, -1, 0});
    frame->AddComponent<SpriteMask>()->sprite = Sprite::FromTexture(Texture::Solid(200, 100, Color::White()));
    AddSprite(Texture::Solid(400, 400, Color::Hex(0xff0000)), {0.3f, 0.2f, 0},
              frame);  // 4x4 units, far larger
    Frame();
    float left = 320 + (0.5f - 1) * kPxPerUnit, right = 320 + (0.5f + 1) * kPxPerUnit;
    float top = 480 - (-1 + 0.5f) * kPxPerUnit, bottom = 480 - (-1 - 0.5f) * kPxPerUnit;
    int inside = 0, outside = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) {
            if (!IsRed(x, y)) continue;
            bool isIn = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
            (isIn ? inside : outside)++;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_NEAR(inside, (right - left) * (bottom - top), 2 * (right - left + bottom - top));
}

TEST_F(OffscreenTest, FlippedAndTurnedSpritesAreMirrored) {
    // Left half red, right half blue.
    std::vector<std::uint8_t> px(100 * 100 * 4);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            std::uint8_t* p = &px[(y * 100 + x) * 4];
            p[0] = x < 50 ? 255 : 0;
            p[2] = x < 50 ? 0 : 255;
            p[3] = 255;
        }
    auto texture = std::make_shared<Texture>(100, 100, px, "halves");
    SpriteRenderer* plain = AddSprite(texture, {-2, 0, 0});
    SpriteRenderer* flipped = AddSprite(texture, {0, 0, 0});
    flipped->flipX = true;
    SpriteRenderer* turned = AddSprite(texture, {2, 0, 0});
    turned->GetNode().SetLocalEulerAngles({0, 180, 0});
    (void)plain;
    Frame();
    auto leftIsRed = [&](float worldX) {
        int y = 480;
        int xl = int(320 + (worldX - 0.25f) * kPxPerUnit), xr = int(320 + (worldX + 0.25f) * kPxPerUnit);
        Rgba l = At(xl, y), r = At(xr, y);
        EXPECT_TRUE((l.r > 200 && r.b > 200) || (l.b > 200 && r.r > 200)) << "at x " << worldX;
        return l.r > 200;
    };
    EXPECT_TRUE(leftIsRed(-2));
    EXPECT_FALSE(leftIsRed(0));
    EXPECT_FALSE(leftIsRed(2));
}

TEST_F(OffscreenTest, LargeTextureDrawnSmallKeepsItsPicture) {
    // 1024 x 1024: a red left half, a blue right half, and a one-pixel
    // black/white checker in the top-right quarter. Drawn 1.0 world unit wide
    // (about 107 pixels) it goes through the half-size copy.
    const int n = 1024;
    std::vector<std::uint8_t> px(std::size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * n + x) * 4];
            bool isChecker = x >= n / 2 && y < n / 2;
            std::uint8_t v = (x + y) % 2 ? 255 : 0;
            p[0] = isChecker ? v : x < n / 2 ? 255 : 0;
            p[1] = isChecker ? v : 0;
            p[2] = isChecker ? v : x < n / 2 ? 0 : 255;
            p[3] = 255;
        }
    auto texture = std::make_shared<Texture>(n, n, px, "large");
    auto* r = AddSprite(texture, {0, 0, 0});
    r->sprite = Sprite::FromTexture(texture, float(n));
    Frame();
    const int half = int(kPxPerUnit * 0.25f);
    EXPECT_TRUE(IsRed(320 - half, 480 + half));  // lower left quarter
    Rgba lowerRight = At(320 + half, 480 + half);
    EXPECT_TRUE(lowerRight.b > 200 && lowerRight.r < 50);
    // The checker averages to grey rather than aliasing to black or white.
    Rgba checker = At(320 + half, 480 - half);
    EXPECT_NEAR(checker.r, 128, 30);
    EXPECT_NEAR(checker.g, 128, 30);
}

TEST_F(OffscreenTest, ClipRectLimitsTrianglesAndVertexColourTints) {
    device->BeginFrame(Color::Black());
    Vertex v[4] = {{{0, 0}, {0, 0}, Color::Hex(0x00ff00)},
                   {{640, 0}, {1, 0}, Color::Hex(0x00ff00)},
                   {{640, 960}, {1, 1}, Color::Hex(0x00ff00)},
                   {{0, 960}, {0, 1}, Color::Hex(0x00ff00)}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    RectInt clip{100, 200, 50, 40};
    device->DrawTriangles(0, v, idx, &clip);
    device->EndFrame();
    pixels = device->ReadPixels();
    int green = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x)
            if (At(x, y).g > 200) {
                ++green;
                EXPECT_TRUE(x >= 100 && x < 150 && y >= 200 && y < 240) << x << "," << y;
            }
    EXPECT_EQ(green, 50 * 40);
}

TEST_F(OffscreenTest, HalfTransparentTextureBlendsOverTheBackground) {
    auto tex = Texture::Solid(4, 4, Color{1, 1, 1, 0.5f});
    TextureHandle h = tex->DeviceHandle(*device);
    device->BeginFrame(Color::Black());
    Vertex v[4] = {{{0, 0}, {0, 0}, Color::Hex(0xff0000)},
                   {{64, 0}, {1, 0}, Color::Hex(0xff0000)},
                   {{64, 64}, {1, 1}, Color::Hex(0xff0000)},
                   {{0, 64}, {0, 1}, Color::Hex(0xff0000)}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    device->DrawTriangles(h, v, idx, nullptr);
    device->EndFrame();
    pixels = device->ReadPixels();
    Rgba c = At(32, 32);
    EXPECT_NEAR(c.r, 128, 3);  // white * red tint at half alpha over black
    EXPECT_LT(c.g, 5);
}

TEST_F(OffscreenTest, ScreenshotIsAWholePngThatDecodesToTheFrame) {
    AddSprite(Texture::Solid(100, 100, Color::Hex(0xff0000)), {0, 0, 0});
    auto dir = std::filesystem::temp_directory_path() / ("sl_shot_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::string path = (dir / "sub" / "frame.png").string();
    device->RequestScreenshot(path);
    Frame();
    ASSERT_TRUE(std::filesystem::exists(path));
    for (auto& entry : std::filesystem::directory_iterator(dir / "sub"))
        EXPECT_EQ(entry.path().filename(), "frame.png") << "left behind: " << entry.path();
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto decoded = SdlImageDecoder().Decode(bytes, "frame");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 640);
    EXPECT_EQ(decoded->Height(), 960);
    EXPECT_EQ(decoded->Pixels(), pixels);
    std::filesystem::remove_all(dir);
}

TEST(SdlImageDecoderTest, RoundTripsPixelsAndRejectsNonImages) {
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    auto path = std::filesystem::temp_directory_path() / ("sl_png_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(SdlDevice::WritePng(path.string(), 2, 2, px.data(), &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto t = SdlImageDecoder().Decode(bytes, "tiny");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Name(), "tiny");
    EXPECT_EQ(t->Pixels(), px);
    std::filesystem::remove(path);

    std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_EQ(SdlImageDecoder().Decode(junk, "junk"), nullptr);
    EXPECT_EQ(SdlImageDecoder().Decode({}, "empty"), nullptr);
}

TEST(SdlImageDecoderTest, WritePngReportsAnUnwritableFolder) {
    std::vector<std::uint8_t> px(4, 255);
    std::string error;
    EXPECT_FALSE(SdlDevice::WritePng("/proc/no-such-dir/x.png", 1, 1, px.data(), &error));
    EXPECT_FALSE(error.empty());
}

namespace {

// A smooth picture with a coarse checker on top: a shifted or squeezed cut
// shows along every checker edge, while rounding by a texel stays small.
std::shared_ptr<Texture> GradientChecker(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * w + x) * 4];
            bool isDark = ((x / 64) + (y / 64)) % 2 == 0;
            p[0] = std::uint8_t(x * 255 / (w - 1));
            p[1] = std::uint8_t(y * 255 / (h - 1));
            p[2] = isDark ? 40 : 220;
            p[3] = 255;
        }
    return std::make_shared<Texture>(w, h, std::move(px), "gradient checker");
}

struct ClipCase {
    const char* name;
    float zoom;
    Vec2 offset;  // world units, the picture's centre against its frame's
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class ClipBeforeScaleTest : public OffscreenTest, public ::testing::WithParamInterface<ClipCase> {};

}  // namespace

// The renderer hands the device only the visible part of a masked, zoomed
// picture (cut in position and uv). The pixels match the whole picture drawn
// under the same clip, within a texel of rounding at the checker edges.
TEST_P(ClipBeforeScaleTest, ClippedQuadDrawsThePixelsOfTheWholeOne) {
    const ClipCase c = GetParam();
    auto texture = GradientChecker(1280, 800);
    Node* frame = engine.CreateNode("Frame");
    frame->SetLocalPosition({0, 1.5f, 0});
    frame->AddComponent<SpriteMask>()->sprite = Sprite::FromTexture(Texture::Solid(500, 300, Color::White()));
    auto* picture = AddSprite(texture, {c.offset.x, c.offset.y, 0}, frame);
    picture->sprite = Sprite::FromTexture(texture, 1280.0f / 6.0f);  // 6 units wide: the whole screen
    picture->GetNode().SetLocalScale({c.zoom, c.zoom, 1});
    Frame();
    const std::vector<std::uint8_t> cut = pixels;

    // The reference: the whole quad, through the device's own clip.
    Renderer::View view = engine.GetRenderer().MakeView(640, 960);
    RectInt clip = view.WorldRectToPixels({-2.5f, 0, 5, 3});
    Vec2 topLeft = view.WorldToPixel(Vec2(c.offset.x - 3 * c.zoom, 1.5f + c.offset.y + 1.875f * c.zoom));
    Vec2 bottomRight = view.WorldToPixel(Vec2(c.offset.x + 3 * c.zoom, 1.5f + c.offset.y - 1.875f * c.zoom));
    device->BeginFrame(Color::Black());
    Vertex v[4] = {{topLeft, {0, 0}, Color::White()},
                   {{bottomRight.x, topLeft.y}, {1, 0}, Color::White()},
                   {bottomRight, {1, 1}, Color::White()},
                   {{topLeft.x, bottomRight.y}, {0, 1}, Color::White()}};
    int idx[6] = {0, 1, 2, 0, 2, 3};
    device->DrawTriangles(texture->DeviceHandle(*device), v, idx, &clip);
    device->EndFrame();
    pixels = device->ReadPixels();

    int far = 0, outside = 0;
    double total = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) {
            const std::size_t i = (std::size_t(y) * 640 + x) * 4;
            const bool isInside =
                x >= clip.x && x < clip.x + clip.width && y >= clip.y && y < clip.y + clip.height;
            int diff = 0;
            for (int k = 0; k < 3; ++k) diff = std::max(diff, std::abs(int(cut[i + k]) - int(pixels[i + k])));
            if (!isInside && (cut[i] | cut[i + 1] | cut[i + 2])) ++outside;
            total += diff;
            far += diff > 40;
        }
    EXPECT_EQ(outside, 0) << "the cut drew outside its clip";
    EXPECT_LT(total / (clip.width * clip.height), 3.0);
    // Checker edges may move by a pixel: a cell is 32 * zoom pixels wide, so at
    // most one pixel in 16 * zoom lies on an edge.
    const double edgePixels = double(clip.width) * clip.height / (16 * c.zoom);
    EXPECT_LT(far, edgePixels) << far << " pixels differ strongly";
}

INSTANTIATE_TEST_SUITE_P(Zooms, ClipBeforeScaleTest,
                         ::testing::Values(ClipCase{"Whole", 0.8f, {0, 0}},
                                           ClipCase{"Zoom1_3", 1.3f, {0.2f, 0.1f}},
                                           ClipCase{"Zoom3Centred", 3.0f, {0, 0}},
                                           ClipCase{"Zoom3AtACorner", 3.0f, {-6.1f, -3.3f}},
                                           ClipCase{"Zoom2Off", 2.0f, {0.37f, -0.71f}}),
                         [](const auto& row) { return std::string(row.param.name); });

// Art drawn at one size frame after frame is copied from a copy made at that
// size (the second frame in a row); the copy draws the pixels the stretch
// drew. Drawn at a new size (the window resized) it is made again and the old
// one goes; drawn at a new size every frame (a pinch) it is stretched as it goes.
TEST_F(OffscreenTest, SizedCopyIsMadeForArtAtRestAndRemadeWhenItsSizeChanges) {
    auto texture = GradientChecker(1000, 600);
    auto* art = AddSprite(texture, {0, 0, 0});
    art->sprite = Sprite::FromTexture(texture, 1000.0f / 5.0f);  // 5 units: 533 pixels wide
    Frame();
    const std::vector<std::uint8_t> stretched = pixels;
    EXPECT_EQ(device->SizedCopiesMade(), 0u) << "the first frame at a size stretches";
    Frame();
    EXPECT_EQ(device->SizedCopiesMade(), 1u);
    EXPECT_EQ(device->SizedCopyCount(), 1u);
    auto differing = [&](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += std::abs(int(a[i]) - int(b[i])) > 2;
        return n;
    };
    EXPECT_EQ(differing(stretched, pixels), 0) << "the copy draws what the stretch drew";

    art->GetNode().SetLocalScale({1.1f, 1.1f, 1});  // as a resize changes the size it is drawn at
    Frame();
    const std::vector<std::uint8_t> resized = pixels;
    Frame();
    EXPECT_EQ(device->SizedCopiesMade(), 2u) << "made again at the new size";
    EXPECT_EQ(device->SizedCopyCount(), 1u) << "the old size's copy is gone";
    EXPECT_EQ(differing(resized, pixels), 0);

    const std::uint64_t made = device->SizedCopiesMade();
    for (int i = 0; i < 10; ++i) {
        art->GetNode().SetLocalScale({1.0f + 0.03f * float(i), 1.0f + 0.03f * float(i), 1});
        Frame();
    }
    EXPECT_EQ(device->SizedCopiesMade(), made) << "a size that changes every frame is not copied";
}

// A turned sprite is drawn straight into the frame (no library geometry): a
// red square turned 45 degrees covers its diamond and nothing else, and
// faded to half over black it shows half its red.
TEST_F(OffscreenTest, TurnedSpriteCoversItsDiamondAndFades) {
    ASSERT_TRUE(device->IsDrawingDirect());
    auto* sprite = AddSprite(Texture::Solid(64, 64, Color::Hex(0xff0000)), {0, 0, 0});
    sprite->sprite = Sprite::FromTexture(sprite->sprite->GetTexture(), 64.0f / 2.0f);  // 2 units: 213 pixels
    sprite->GetNode().SetLocalEulerAngles({0, 0, 45});
    const std::uint64_t before = device->DirectDraws();
    Frame();
    EXPECT_GT(device->DirectDraws(), before);
    const float half = kPxPerUnit;  // half the side
    const float reach = half * std::sqrt(2.0f);
    int wrong = 0, reds = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) {
            const float d = std::abs(x + 0.5f - 320) + std::abs(y + 0.5f - 480);  // diamond distance
            reds += IsRed(x, y);
            if (std::abs(d - reach) > 2 && (d < reach) != IsRed(x, y)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(reds, 4 * half * half, 8 * half);

    sprite->color = Color::White().WithAlpha(0.5f);
    Frame();
    const Rgba c = At(320, 480);
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_LT(c.g + c.b, 4);
}

// The copies a texture is drawn from (a sized copy of art at rest, the
// premultiplied texels of turned art) follow its pixels: new pixels of the
// same size show the next frame, at rest and turned alike.
TEST_F(OffscreenTest, CopiesFollowATextureWhosePixelsChange) {
    // Red with two alphas in turn: not one flat colour, which would be drawn as a fill.
    auto striped = [](int channel) {
        std::vector<std::uint8_t> px(std::size_t(400) * 300 * 4);
        for (std::size_t i = 0; i < px.size(); i += 4)
            px[i + std::size_t(channel)] = 255, px[i + 3] = i % 8 ? 200 : 255;
        return px;
    };
    auto texture = std::make_shared<Texture>(400, 300, striped(0), "striped");
    texture->KeepPixels();
    auto* atRest = AddSprite(texture, {-1.4f, 2, 0});
    atRest->sprite = Sprite::FromTexture(texture, 400.0f / 2.5f);  // drawn larger than it is
    auto* turned = AddSprite(texture, {1.4f, -2, 0});
    turned->sprite = atRest->sprite;
    turned->GetNode().SetLocalEulerAngles({0, 0, 20});
    Frame();
    Frame();
    Frame();
    ASSERT_GE(device->SizedCopyCount(), 1u) << "the art at rest is drawn from its sized copy";
    auto isGreen = [&](int x, int y) {
        const Rgba c = At(x, y);
        return c.g > 150 && c.r < 60;
    };
    const int restX = int(320 - 1.4f * kPxPerUnit), turnedX = int(320 + 1.4f * kPxPerUnit);
    const int restY = int(480 - 2 * kPxPerUnit), turnedY = int(480 + 2 * kPxPerUnit);
    EXPECT_FALSE(isGreen(restX, restY));
    texture->SetPixels(striped(1));  // red to green, the same size
    Frame();
    EXPECT_TRUE(isGreen(restX, restY)) << "the sized copy was made again";
    EXPECT_TRUE(isGreen(turnedX, turnedY)) << "the turned art samples the new texels";
}
