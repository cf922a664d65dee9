#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/SoftwareRaster.h"

using namespace platform;

namespace {

struct Rgba {
    int r, g, b, a;
};

// A frame of pixels filled with one colour, R first or B first in memory.
struct Frame {
    int width, height;
    bool isBgra;
    std::vector<std::uint8_t> bytes;
    Frame(int w, int h, Rgba fill, bool bgra = false)
        : width(w), height(h), isBgra(bgra), bytes(std::size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, fill);
    }
    SoftwareRaster::Target Target() { return {bytes.data(), width, height, width * 4, isBgra}; }
    Rgba At(int x, int y) const {
        const std::uint8_t* p = &bytes[(std::size_t(y) * width + x) * 4];
        return isBgra ? Rgba{p[2], p[1], p[0], p[3]} : Rgba{p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Rgba c) {
        std::uint8_t* p = &bytes[(std::size_t(y) * width + x) * 4];
        p[isBgra ? 2 : 0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g),
                       p[isBgra ? 0 : 2] = std::uint8_t(c.b);
        p[3] = std::uint8_t(c.a);
    }
};

// Straight RGBA texels, R first.
struct Art {
    int width, height;
    std::vector<std::uint8_t> bytes;
    Art(int w, int h, Rgba fill) : width(w), height(h), bytes(std::size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) Set(x, y, fill);
    }
    void Set(int x, int y, Rgba c) {
        std::uint8_t* p = &bytes[(std::size_t(y) * width + x) * 4];
        p[0] = std::uint8_t(c.r), p[1] = std::uint8_t(c.g), p[2] = std::uint8_t(c.b),
        p[3] = std::uint8_t(c.a);
    }
    SoftwareRaster::Source Source() const { return {bytes.data(), width, height, width * 4}; }
};

// A square of the given side turned by `degrees` about `centre`, showing the whole texture.
SoftwareRaster::Parallelogram Turned(Vec2 centre, float side, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const Vec2 along(std::cos(a) * side, std::sin(a) * side), across(-along.y, along.x);
    SoftwareRaster::Parallelogram q;
    q.origin = centre - (along + across) * 0.5f;
    q.sideA = along;
    q.sideB = across;
    q.uv = {0, 0};
    q.uvA = {1, 0};
    q.uvB = {0, 1};
    return q;
}

// Inside the turned square, by its own axes (pixel centres).
bool IsInside(const SoftwareRaster::Parallelogram& q, float x, float y) {
    const Vec2 d = Vec2(x, y) - q.origin;
    const float s = glm::dot(d, q.sideA) / glm::dot(q.sideA, q.sideA);
    const float t = glm::dot(d, q.sideB) / glm::dot(q.sideB, q.sideB);
    return s >= 0 && s < 1 && t >= 0 && t < 1;
}

struct TurnCase {
    const char* name;
    float degrees;
    bool isTextured;
    bool isBgra;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterTurn : public ::testing::TestWithParam<TurnCase> {};

}  // namespace

// A turned square covers exactly the pixels whose centres lie inside it
// (a pixel of slack along its edges), in the tint or the texture's colour,
// and leaves every other pixel as it was.
TEST_P(RasterTurn, CoversThePixelsInsideTheTurnedSquare) {
    const TurnCase c = GetParam();
    Frame frame(200, 200, {0, 0, 0, 255}, c.isBgra);
    const Art red(32, 32, {255, 0, 0, 255});
    const SoftwareRaster::Source source = red.Source();
    const auto quad = Turned({100.3f, 99.6f}, 120, c.degrees);
    const SoftwareRaster::Tint tint =
        c.isTextured ? SoftwareRaster::Tint{} : SoftwareRaster::Tint{255, 0, 0, 255};
    ASSERT_TRUE(
        SoftwareRaster::Draw(frame.Target(), {0, 0, 200, 200}, c.isTextured ? &source : nullptr, quad, tint));
    int wrong = 0, reds = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba p = frame.At(x, y);
            const bool isRed = p.r > 250 && p.g < 5 && p.b < 5;
            reds += isRed;
            const bool isIn = IsInside(quad, x + 0.5f, y + 0.5f);
            // Pixels a little inside or outside the edge may go either way.
            const bool isNearEdge =
                IsInside(quad, x + 0.5f, y + 0.5f) != IsInside(quad, x + 1.2f, y + 1.2f) ||
                IsInside(quad, x - 0.2f, y - 0.2f) != isIn || IsInside(quad, x + 1.2f, y - 0.2f) != isIn ||
                IsInside(quad, x - 0.2f, y + 1.2f) != isIn;
            if (!isNearEdge && isIn != isRed) ++wrong;
            if (!isRed) {
                EXPECT_TRUE(p.r == 0 && p.g == 0 && p.b == 0) << x << "," << y;
            }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_NEAR(reds, 120 * 120, 4 * 120);
}

INSTANTIATE_TEST_SUITE_P(Angles, RasterTurn,
                         ::testing::Values(TurnCase{"Upright", 0, true, false},
                                           TurnCase{"Turned30", 30, true, false},
                                           TurnCase{"Turned45", 45, true, false},
                                           TurnCase{"Turned200Flat", 200, false, false},
                                           TurnCase{"Turned30IntoBgra", 30, true, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The texture's picture turns with the quad: a left half red and right half
// blue, turned a quarter, puts red on top and blue below.
TEST(SoftwareRasterTest, TurnedQuadCarriesItsPictureRound) {
    Frame frame(100, 100, {0, 0, 0, 255});
    Art halves(16, 16, {255, 0, 0, 255});
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) halves.Set(x, y, {0, 0, 255, 255});
    const auto source = halves.Source();
    // Side A (the texture's u) turned to point down the screen.
    ASSERT_TRUE(
        SoftwareRaster::Draw(frame.Target(), {0, 0, 100, 100}, &source, Turned({50, 50}, 60, 90), {}));
    EXPECT_GT(frame.At(50, 30).r, 250);
    EXPECT_GT(frame.At(50, 70).b, 250);
}

// Blending follows the straight-alpha rule a device uses: colour times alpha
// plus what lies under it times one minus alpha, with the tint multiplying
// the texel; replacing writes the tinted texel as it is.
TEST(SoftwareRasterTest, CopyBlendsTintsAndReplaces) {
    struct Case {
        const char* name;
        Rgba texel;
        SoftwareRaster::Tint tint;
        bool isBlended;
        Rgba under, expected;
    };
    const Case cases[] = {
        {"half white over black", {255, 255, 255, 128}, {}, true, {0, 0, 0, 255}, {128, 128, 128, 255}},
        {"half white over blue", {255, 255, 255, 128}, {}, true, {0, 0, 200, 255}, {128, 128, 228, 255}},
        {"solid red", {255, 0, 0, 255}, {}, true, {0, 0, 200, 255}, {255, 0, 0, 255}},
        {"clear leaves it", {255, 0, 0, 0}, {}, true, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"faded to a quarter",
         {255, 255, 255, 255},
         {255, 255, 255, 64},
         true,
         {0, 0, 0, 255},
         {64, 64, 64, 255}},
        {"tinted orange", {255, 255, 255, 255}, {255, 128, 0, 255}, true, {0, 0, 0, 255}, {255, 128, 0, 255}},
        {"tinted and faded",
         {200, 200, 200, 255},
         {255, 0, 0, 128},
         true,
         {0, 0, 100, 255},
         {100, 0, 50, 255}},
        {"replaced with its alpha", {255, 255, 255, 128}, {}, false, {0, 0, 200, 255}, {255, 255, 255, 128}},
        {"replaced and tinted",
         {200, 100, 50, 255},
         {128, 255, 255, 255},
         false,
         {0, 0, 0, 255},
         {100, 100, 50, 255}},
    };
    for (const Case& c : cases)
        for (bool isBgra : {false, true}) {
            Frame frame(5, 3, c.under, isBgra);
            const Art art(5, 3, c.texel);
            SoftwareRaster::Copy(frame.Target(), {0, 0, 5, 3}, art.Source(), {0, 0, 5, 3}, 0, 0, false, false,
                                 c.tint, c.isBlended);
            for (int x = 0; x < 5; ++x) {
                const Rgba p = frame.At(x, 1);
                EXPECT_NEAR(p.r, c.expected.r, 2) << c.name << " bgra " << isBgra;
                EXPECT_NEAR(p.g, c.expected.g, 2) << c.name << " bgra " << isBgra;
                EXPECT_NEAR(p.b, c.expected.b, 2) << c.name << " bgra " << isBgra;
                EXPECT_NEAR(p.a, c.expected.a, 2) << c.name << " bgra " << isBgra;
            }
        }
}

// Art mixes runs of clear, solid and translucent texels of every length,
// starting anywhere; a blended copy of any part of it, at any width, tinted
// or not, lands each texel by the blend rule, as one texel at a time would.
TEST(SoftwareRasterTest, BlendedCopyOfMixedRunsMatchesTexelByTexel) {
    const int alphas[] = {0, 0, 0, 0,   0,   255, 255, 255, 255, 255, 255, 0,   128, 255, 0,   0,
                          0, 0, 7, 255, 255, 255, 0,   0,   255, 0,   255, 200, 200, 200, 200, 0};
    const int n = int(std::size(alphas));
    Art art(n, 2, {0, 0, 0, 0});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < n; ++x)
            art.Set(x, y, {(x * 37) % 256, (x * 11 + y * 90) % 256, 200 - x, alphas[x]});
    const Rgba under{10, 120, 60, 255};
    for (bool isBgra : {false, true})
        for (const SoftwareRaster::Tint tint :
             {SoftwareRaster::Tint{}, SoftwareRaster::Tint{255, 128, 64, 200}})
            for (int from = 0; from < 5; ++from)
                for (int width = 1; width + from <= n; width += 3) {
                    Frame frame(n + 2, 2, under, isBgra);
                    SoftwareRaster::Copy(frame.Target(), {0, 0, n + 2, 2}, art.Source(), {from, 0, width, 2},
                                         1, 0, false, false, tint, true);
                    EXPECT_EQ(frame.At(0, 0).g, under.g) << "left of the copy";
                    for (int y = 0; y < 2; ++y)
                        for (int x = 0; x < n + 1; ++x) {
                            const Rgba got = frame.At(x, y);
                            Rgba want = under;
                            if (x >= 1 && x < 1 + width) {
                                const std::uint8_t* t = &art.bytes[(std::size_t(y) * n + from + x - 1) * 4];
                                const double a = t[3] * tint.a / (255.0 * 255.0);
                                auto mix = [&](int texel, int tinted, int lies) {
                                    return int(std::lround(texel * tinted / 255.0 * a + lies * (1 - a)));
                                };
                                want = {mix(t[0], tint.r, under.r), mix(t[1], tint.g, under.g),
                                        mix(t[2], tint.b, under.b), 255};
                            }
                            const std::string where = std::to_string(x) + "," + std::to_string(y) + " from " +
                                                      std::to_string(from) + " width " +
                                                      std::to_string(width) + (isBgra ? " bgra" : "") +
                                                      (tint.IsWhite() ? "" : " tinted");
                            ASSERT_NEAR(got.r, want.r, 2) << where;
                            ASSERT_NEAR(got.g, want.g, 2) << where;
                            ASSERT_NEAR(got.b, want.b, 2) << where;
                        }
                }
}

// A copy lands texel for texel, mirrored as asked, and stays inside its clip
// and the frame even when it hangs off both.
TEST(SoftwareRasterTest, CopyMirrorsAndKeepsToItsClip) {
    Art ramp(6, 4, {0, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ramp.Set(x, y, {x * 40, y * 60, 0, 255});
    for (bool isFlippedX : {false, true})
        for (bool isFlippedY : {false, true}) {
            Frame frame(8, 8, {0, 0, 255, 255});
            SoftwareRaster::Copy(frame.Target(), {0, 0, 8, 8}, ramp.Source(), {0, 0, 6, 4}, 1, 2, isFlippedX,
                                 isFlippedY, {}, false);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x) {
                    const int tx = isFlippedX ? 5 - x : x, ty = isFlippedY ? 3 - y : y;
                    EXPECT_EQ(frame.At(1 + x, 2 + y).r, tx * 40);
                    EXPECT_EQ(frame.At(1 + x, 2 + y).g, ty * 60);
                }
            EXPECT_EQ(frame.At(0, 2).b, 255);
            EXPECT_EQ(frame.At(7, 2).b, 255);
        }
    Frame frame(8, 8, {0, 0, 255, 255});
    SoftwareRaster::Copy(frame.Target(), {2, 2, 3, 3}, ramp.Source(), {0, 0, 6, 4}, -3, 1, false, false, {},
                         false);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool isInClip = x >= 2 && x < 5 && y >= 2 && y < 5 && x <= 2;  // the ramp ends at x 2
            EXPECT_EQ(frame.At(x, y).b, isInClip ? 0 : 255) << x << "," << y;
        }
}

// Sampling between texels weighs colour by alpha: next to clear texels of
// another colour an edge fades out in its own colour, never in theirs; and
// a premultiplied source draws what its straight original draws.
TEST(SoftwareRasterTest, ClearTexelsLendNoColourAndPremultipliedMatches) {
    Art art(8, 8, {0, 255, 0, 0});  // clear green
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) art.Set(x, y, {255, 0, 0, 255});
    SoftwareRaster::Source straight = art.Source();
    const std::vector<std::uint8_t> premultiplied = SoftwareRaster::Premultiply(straight);
    SoftwareRaster::Source ready{premultiplied.data(), 8, 8, 32, true};
    const auto quad = Turned({40, 40}, 64, 10);  // drawn large: the edge is a wide ramp
    Frame a(80, 80, {0, 0, 0, 255}), b(80, 80, {0, 0, 0, 255});
    SoftwareRaster::Draw(a.Target(), {0, 0, 80, 80}, &straight, quad, {});
    SoftwareRaster::Draw(b.Target(), {0, 0, 80, 80}, &ready, quad, {});
    int ramp = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const Rgba p = a.At(x, y), q = b.At(x, y);
            EXPECT_LE(p.g, 1) << x << "," << y;
            ramp += p.r > 20 && p.r < 235;
            EXPECT_NEAR(p.r, q.r, 1);
        }
    EXPECT_GT(ramp, 40) << "the edge is sampled between texels, not cut hard";
}

TEST(SoftwareRasterTest, QuadWithoutAreaDrawsNothing) {
    Frame frame(10, 10, {1, 2, 3, 255});
    SoftwareRaster::Parallelogram flat;
    flat.origin = {2, 2};
    flat.sideA = {6, 0};
    flat.sideB = {3, 0};
    EXPECT_FALSE(SoftwareRaster::Draw(frame.Target(), {0, 0, 10, 10}, nullptr, flat, {255, 0, 0, 255}));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) EXPECT_EQ(frame.At(x, y).r, 1);
}

// A picture stretched (a pinch, a drag) replaces what lies under it without a
// blend; it lands on the very pixels the blended draw gives, in either byte
// order, at sizes larger and smaller than the picture's, mirrored or not.
TEST(SoftwareRasterTest, OpaqueStretchReplacesWithThePixelsTheBlendGives) {
    Art art(23, 17, {0, 0, 0, 255});
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) art.Set(x, y, {x * 11, y * 15, (x * y) % 256, 255});
    struct Case {
        float x, y, w, h;
        bool isMirrored, isBgra;
    };
    for (const Case c : {Case{3, 4, 60, 41, false, false}, Case{0, 0, 11, 8, false, true},
                         Case{-7, 5, 90, 30, true, false}, Case{10, -3, 23, 17, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.x << "," << c.y);
        SoftwareRaster::Parallelogram q;
        q.origin = {c.x, c.y};
        q.sideA = {c.w, 0};
        q.sideB = {0, c.h};
        q.uv = {c.isMirrored ? 1.0f : 0.0f, 0};
        q.uvA = {c.isMirrored ? -1.0f : 1.0f, 0};
        q.uvB = {0, 1};
        SoftwareRaster::Source blended = art.Source();
        blended.isPremultiplied = true;  // alpha 255 throughout
        SoftwareRaster::Source replacing = blended;
        replacing.isOpaque = true;
        Frame a(64, 48, {9, 200, 30, 255}, c.isBgra), b(64, 48, {9, 200, 30, 255}, c.isBgra);
        ASSERT_TRUE(SoftwareRaster::Draw(a.Target(), {0, 0, 64, 48}, &blended, q, {}));
        ASSERT_TRUE(SoftwareRaster::Draw(b.Target(), {0, 0, 64, 48}, &replacing, q, {}));
        EXPECT_TRUE(a.bytes == b.bytes);
        int covered = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) covered += b.At(x, y).g != 200;
        EXPECT_GT(covered, 0);
    }
}

// Translucent art kept premultiplied (a sized copy drawn frame after frame)
// copies to the very pixels its straight texels give, tinted or not, in
// runs long enough for the four-texel steps and in the texels left over.
TEST(SoftwareRasterTest, PremultipliedCopyEqualsTheStraightCopy) {
    Art art(37, 5, {0, 0, 0, 0});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x) art.Set(x, y, {x * 7, 255 - x * 5, y * 60, (x * 29 + y * 71) % 256});
    const SoftwareRaster::Source straight = art.Source();
    const std::vector<std::uint8_t> premultiplied = SoftwareRaster::Premultiply(straight);
    const SoftwareRaster::Source kept{premultiplied.data(), 37, 5, 37 * 4, true};
    for (const SoftwareRaster::Tint tint : {SoftwareRaster::Tint{}, SoftwareRaster::Tint{200, 100, 255, 180}})
        for (bool isBgra : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "tint alpha " << int(tint.a) << (isBgra ? " bgra" : " rgba"));
            Frame a(40, 8, {30, 90, 150, 255}, isBgra), b(40, 8, {30, 90, 150, 255}, isBgra);
            SoftwareRaster::Copy(a.Target(), {0, 0, 40, 8}, straight, {0, 0, 37, 5}, 2, 1, false, false, tint,
                                 true);
            SoftwareRaster::Copy(b.Target(), {0, 0, 40, 8}, kept, {0, 0, 37, 5}, 2, 1, false, false, tint,
                                 true);
            EXPECT_TRUE(a.bytes == b.bytes);
        }
}

// A stretch whose rows keep to one texel row each (a picture zoomed, moved or
// mirrored; art sheared along its rows) is sampled row-wise; it must give the
// very pixels of sampling each pixel on its own: zoomed in and out, half past
// the texture's edges (held texels), clipped, mirrored either way, opaque,
// translucent straight or premultiplied, tinted or faded, either byte order.
TEST(SoftwareRasterTest, RowWiseStretchEqualsSamplingEachPixel) {
    Art opaque(150, 90, {0, 0, 0, 255}), translucent(150, 90, {0, 0, 0, 0});
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 150; ++x) {
            opaque.Set(x, y, {x * 9, y * 13, (x * y * 7) % 256, 255});
            translucent.Set(x, y, {255 - x * 8, y * 13, (x + y) * 6, (x * 37 + y * 53) % 256});
        }
    const std::vector<std::uint8_t> premultiplied = SoftwareRaster::Premultiply(translucent.Source());
    struct Stretch {
        const char* name;
        float x, y, w, h;
        Vec2 uv, uvA, uvB;
        RectInt clip;
    };
    const Stretch stretches[] = {
        {"zoomed in", 3.3f, 4.7f, 231.2f, 150.9f, {0, 0}, {1, 0}, {0, 1}, {0, 0, 240, 160}},
        {"zoomed out", 10.5f, 7.25f, 97.6f, 51.3f, {0, 0}, {1, 0}, {0, 1}, {0, 0, 240, 160}},
        {"past the edges", -20.4f, -9.6f, 280, 190, {-0.2f, -0.1f}, {1.4f, 0}, {0, 1.3f}, {0, 0, 240, 160}},
        {"clipped", -5, 2, 250, 161, {0, 0}, {1, 0}, {0, 1}, {13, 9, 141, 97}},
        {"mirrored across", 4, 3, 220, 150, {1, 0}, {-1, 0}, {0, 1}, {0, 0, 240, 160}},
        {"upside down", 4, 3, 220, 150, {0, 1}, {1, 0}, {0, -1}, {0, 0, 240, 160}},
        {"sheared along its rows", 6, 5, 200, 140, {0, 0}, {0.8f, 0}, {0.3f, 1}, {0, 0, 240, 160}},
    };
    struct Look {
        const char* name;
        SoftwareRaster::Source source;
        SoftwareRaster::Tint tint;
    };
    SoftwareRaster::Source opaqueSource = opaque.Source();
    opaqueSource.isPremultiplied = opaqueSource.isOpaque = true;
    const Look looks[] = {
        {"opaque picture", opaqueSource, {}},
        {"opaque picture faded", opaqueSource, {255, 255, 255, 140}},
        {"translucent art", translucent.Source(), {}},
        {"premultiplied art tinted", {premultiplied.data(), 150, 90, 150 * 4, true}, {200, 120, 255, 210}},
    };
    for (const Stretch& s : stretches)
        for (const Look& look : looks)
            for (bool isBgra : {false, true}) {
                SCOPED_TRACE(::testing::Message() << s.name << ", " << look.name << (isBgra ? ", bgra" : ""));
                SoftwareRaster::Parallelogram q;
                q.origin = {s.x, s.y};
                q.sideA = {s.w, 0};
                q.sideB = {0, s.h};
                q.uv = s.uv;
                q.uvA = s.uvA;
                q.uvB = s.uvB;
                Frame rowWise(240, 160, {40, 200, 90, 255}, isBgra),
                    each(240, 160, {40, 200, 90, 255}, isBgra);
                ASSERT_TRUE(SoftwareRaster::Draw(rowWise.Target(), s.clip, &look.source, q, look.tint));
                ASSERT_TRUE(SoftwareRaster::DrawEachPixel(each.Target(), s.clip, &look.source, q, look.tint));
                int changed = 0;
                for (int y = 0; y < 160; ++y)
                    for (int x = 0; x < 240; ++x)
                        changed += rowWise.At(x, y).g != 200 || rowWise.At(x, y).r != 40;
                EXPECT_GT(changed, 100) << "the stretch drew";
                EXPECT_TRUE(rowWise.bytes == each.bytes);
            }
}
