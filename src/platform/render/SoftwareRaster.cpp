#include "platform/render/SoftwareRaster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/render/PixelLoops.h"

// The wide vectors below never cross a call between files (every helper is
// local and inlined), so the note that their passing would differ without
// AVX does not apply.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wunknown-warning-option"
#pragma clang diagnostic ignored "-Wpsabi"
#elif defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace platform {

namespace {

// The channels of two pixels in the 16-bit lanes of one vector (lanes 0-3
// the first pixel in memory order, 4-7 the second), so one instruction works
// on eight channels; the compiler maps it onto the machine's vector unit.
typedef std::uint16_t Pair __attribute__((vector_size(16)));
typedef std::uint8_t PairBytes __attribute__((vector_size(8)));
// Four pixels the same way, for runs where every texel is worked on.
typedef std::uint16_t Quad __attribute__((vector_size(32)));
typedef std::uint8_t QuadBytes __attribute__((vector_size(16)));

constexpr Pair Splat(std::uint16_t v) {
    return Pair{v, v, v, v, v, v, v, v};
}
constexpr Pair kAlphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
constexpr Quad kQuadAlphaLanes = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};

// Runs f(i, isPair) over count pixels two at a time, then the odd one left
// (isPair false), so the loads and stores inside have a fixed size.
template <class F>
inline void ForPairs(int count, F&& f) {
    int i = 0;
    for (; i + 1 < count; i += 2) f(i, std::true_type{});
    if (i < count) f(i, std::false_type{});
}
inline Pair Widen(const std::uint8_t* first, const std::uint8_t* second) {
    PairBytes b;
    std::memcpy(&b, first, 4);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&b) + 4, second, 4);
    return __builtin_convertvector(b, Pair);
}
// The pixels at d (two, or one in the first half).
template <bool isPair>
inline Pair Load(const std::uint8_t* d) {
    PairBytes b{};
    std::memcpy(&b, d, isPair ? 8 : 4);
    return __builtin_convertvector(b, Pair);
}
// Both pixels back to bytes at d (or only the first).
template <bool isPair>
inline void Store(std::uint8_t* d, Pair v) {
    const PairBytes b = __builtin_convertvector(v, PairBytes);
    std::memcpy(d, &b, isPair ? 8 : 4);
}
// x / 255 rounded, for x up to 255 * 255 and a little over: a number, or
// each lane of a vector.
template <class V>
inline V Div255(V x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}
inline Pair Alphas(Pair c) {
    return __builtin_shufflevector(c, c, 3, 3, 3, 3, 7, 7, 7, 7);
}
inline Quad Alphas(Quad c) {
    return __builtin_shufflevector(c, c, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
}
// Texels (always R first) in the target's byte order.
template <bool isBgra>
inline Pair InOrder(Pair c) {
    if constexpr (isBgra)
        return __builtin_shufflevector(c, c, 2, 1, 0, 3, 6, 5, 4, 7);
    else
        return c;
}
template <bool isBgra>
inline Quad InOrder(Quad c) {
    if constexpr (isBgra)
        return __builtin_shufflevector(c, c, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    else
        return c;
}
inline Pair AlphaLanes(Pair) {
    return kAlphaLanes;
}
inline Quad AlphaLanes(Quad) {
    return kQuadAlphaLanes;
}
// Straight texels times their alpha (which stays in its lanes).
template <class V>
inline V Premultiplied(V e) {
    const V a = Alphas(e);
    return (Div255(e * a) & ~AlphaLanes(e)) | (a & AlphaLanes(e));
}
// Premultiplied colour (each channel at most its alpha) over what lies under it.
template <class V>
inline V Over(V under, V colour) {
    return colour + Div255(under * (255 - Alphas(colour)));
}
// What a tint does to premultiplied colour: each channel times its own tint
// and the tint's alpha, alpha times the tint's alpha (each over 255).
template <bool isBgra>
Pair TintFactors(SoftwareRaster::Tint t) {
    const auto r = std::uint16_t(Div255(t.r * t.a)), g = std::uint16_t(Div255(t.g * t.a)),
               b = std::uint16_t(Div255(t.b * t.a)), a = std::uint16_t(t.a);
    return InOrder<isBgra>(Pair{r, g, b, a, r, g, b, a});
}

template <bool isBgra, bool isPremultiplied>
[[gnu::always_inline]] inline void CopyRows(const SoftwareRaster::Target& target,
                                            const SoftwareRaster::Source& source, const RectInt& out,
                                            int srcX, int srcY, int stepX, int stepY,
                                            SoftwareRaster::Tint tint, bool isBlended) {
    const bool isWhite = tint.IsWhite();
    const Pair factors = TintFactors<isBgra>(tint);
    // Unblended, the tint multiplies straight texels.
    const Pair straightFactors =
        InOrder<isBgra>(Pair{tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a});
    const int sStep = stepX * 4;
    const Quad quadFactors =
        __builtin_shufflevector(factors, factors, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7);
    for (int row = 0; row < out.height; ++row) {
        std::uint8_t* d = target.pixels + std::size_t(out.y + row) * target.pitch + std::size_t(out.x) * 4;
        const std::uint8_t* s =
            source.pixels + std::size_t(srcY + row * stepY) * source.pitch + std::size_t(srcX) * 4;
        if (!isBlended && isWhite && stepX == 1 && !isBgra) {
            std::memcpy(d, s, std::size_t(out.width) * 4);
            continue;
        }
        if (!isBlended && isWhite && isBgra && std::endian::native == std::endian::little) {
            // A picture into a B-first frame: red and blue trade places, a
            // plain loop over whole pixels the compiler runs in wide vectors.
            for (int i = 0; i < out.width; ++i) {
                std::uint32_t p;
                std::memcpy(&p, s + i * sStep, 4);
                p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
                std::memcpy(d + std::size_t(i) * 4, &p, 4);
            }
            continue;
        }
        auto pairs = [&](int from, int count) {
            ForPairs(count, [&](int at, auto pair) {
                constexpr bool isPair = decltype(pair)::value;
                const int i = from + at;
                std::uint8_t* o = d + std::size_t(i) * 4;
                const std::uint8_t* first = s + i * sStep;
                const std::uint8_t* second = isPair ? first + sStep : first;
                if (!isBlended) {
                    const Pair texels = InOrder<isBgra>(Widen(first, second));
                    Store<isPair>(o, isWhite ? texels : Div255(texels * straightFactors));
                    return;
                }
                // Runs of clear and of solid texels are the common case in art.
                const unsigned a0 = first[3], a1 = second[3];
                if ((a0 | a1) == 0) return;
                const Pair texels = InOrder<isBgra>(Widen(first, second));
                if (isWhite && (a0 & a1) == 255) {
                    Store<isPair>(o, texels);
                    return;
                }
                Pair colour = isPremultiplied ? texels : Premultiplied(texels);
                if (!isWhite) colour = Div255(colour * factors);
                Store<isPair>(o, Over(Load<isPair>(o), colour));
            });
        };
        if (!isBlended || stepX != 1 || std::endian::native != std::endian::little) {
            pairs(0, out.width);
            continue;
        }
        // Blended and in order: four texels at a time skip a clear run or,
        // untinted and in the texels' own byte order, copy a solid one.
        constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;  // each texel's alpha, read little-endian
        int i = 0;
        for (; i + 4 <= out.width; i += 4) {
            std::uint64_t lo, hi;
            std::memcpy(&lo, s + std::size_t(i) * 4, 8);
            std::memcpy(&hi, s + std::size_t(i) * 4 + 8, 8);
            if (((lo | hi) & kAlphas) == 0) continue;
            if (!isBgra && isWhite && (lo & hi & kAlphas) == kAlphas) {
                std::memcpy(d + std::size_t(i) * 4, s + std::size_t(i) * 4, 16);
                continue;
            }
            // Four texels in one wide vector: the same sums as two pairs
            // (a clear texel leaves what lies under it, a solid untinted one
            // replaces it), half the instructions on a wide vector unit.
            QuadBytes texelBytes, underBytes;
            std::memcpy(&texelBytes, s + std::size_t(i) * 4, 16);
            std::memcpy(&underBytes, d + std::size_t(i) * 4, 16);
            const Quad texels = InOrder<isBgra>(__builtin_convertvector(texelBytes, Quad));
            Quad colour = isPremultiplied ? texels : Premultiplied(texels);
            if (!isWhite) colour = Div255(colour * quadFactors);
            const Quad under = __builtin_convertvector(underBytes, Quad);
            const QuadBytes blended = __builtin_convertvector(Over(under, colour), QuadBytes);
            std::memcpy(d + std::size_t(i) * 4, &blended, 16);
        }
        pairs(i, out.width - i);
    }
}

// One premultiplied colour (the same in both halves) over count pixels.
[[gnu::always_inline]] inline void OverSpan(std::uint8_t* d, int count, Pair colour) {
    const bool isSolid = colour[3] == 255;
    ForPairs(count, [&](int i, auto pair) {
        constexpr bool isPair = decltype(pair)::value;
        std::uint8_t* o = d + std::size_t(i) * 4;
        Store<isPair>(o, isSolid ? colour : Over(Load<isPair>(o), colour));
    });
}

template <bool isBgra>
[[gnu::always_inline]] inline void FillRows(const SoftwareRaster::Target& target, const RectInt& r,
                                            SoftwareRaster::Tint c) {
    const Pair colour = Premultiplied(InOrder<isBgra>(Pair{c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a}));
    for (int row = 0; row < r.height; ++row)
        OverSpan(target.pixels + std::size_t(r.y + row) * target.pitch + std::size_t(r.x) * 4, r.width,
                 colour);
}

// The run of pixel columns [first, end) whose centres c satisfy
// 0 <= f0 + slope * c < 1, narrowed from the run given.
void NarrowRun(double f0, double slope, int& first, int& end) {
    constexpr double kFlat = 1e-12;
    if (std::abs(slope) < kFlat) {
        if (f0 < 0 || f0 >= 1) end = first;
        return;
    }
    double lo = -f0 / slope, hi = (1 - f0) / slope;
    if (lo > hi) std::swap(lo, hi);
    // Centre x + 0.5 in [lo, hi).
    first = std::max(first, int(std::ceil(lo - 0.5)));
    end = std::min(end, int(std::ceil(hi - 0.5)));
}

// One row of a sampled quad: where it starts in the output and in texel
// space (16.16 fixed point, texel centres on whole numbers), the step per
// pixel, and what the tint does (TintFactors).
struct Run {
    std::uint8_t* out;
    int count;
    std::int32_t u, v, du, dv;
    Pair factors;
};

// The texels between the four nearest to each pixel, in premultiplied colour
// (so clear texels lend no colour to an edge), tinted, over the pixels; two
// pixels at a time. isHeld: some samples fall past the last texel, which is
// held there.
template <bool isBgra, bool isPremultiplied, bool isHeld, bool isReplacing = false>
[[gnu::always_inline]] inline void SampleRun(const SoftwareRaster::Source& source, const Run& run) {
    const std::uint8_t* texels = source.pixels;
    const std::size_t pitch = std::size_t(source.pitch);
    const int w = source.width, h = source.height;
    // The four texels round a sample: top left, top right, bottom left, bottom right.
    auto taps = [&](std::int32_t u, std::int32_t v, const std::uint8_t*(&p)[4]) {
        const int ix = u >> 16, iy = v >> 16;
        if constexpr (isHeld) {
            const int x0 = std::clamp(ix, 0, w - 1) * 4, x1 = std::clamp(ix + 1, 0, w - 1) * 4;
            const std::uint8_t* r0 = texels + std::size_t(std::clamp(iy, 0, h - 1)) * pitch;
            const std::uint8_t* r1 = texels + std::size_t(std::clamp(iy + 1, 0, h - 1)) * pitch;
            p[0] = r0 + x0, p[1] = r0 + x1, p[2] = r1 + x0, p[3] = r1 + x1;
        } else {
            const std::uint8_t* r0 = texels + std::size_t(iy) * pitch + std::size_t(ix) * 4;
            p[0] = r0, p[1] = r0 + 4, p[2] = r0 + pitch, p[3] = r0 + pitch + 4;
        }
    };
    auto widen = [](const std::uint8_t* a, const std::uint8_t* b) {
        const Pair e = Widen(a, b);
        if constexpr (isPremultiplied)
            return e;
        else
            return Premultiplied(e);
    };
    ForPairs(run.count, [&](int i, auto pair) {
        constexpr bool isPair = decltype(pair)::value;
        const std::int32_t u0 = run.u + run.du * i, v0 = run.v + run.dv * i;
        const std::int32_t u1 = isPair ? u0 + run.du : u0, v1 = isPair ? v0 + run.dv : v0;
        const std::uint8_t *p[4], *q[4];
        taps(u0, v0, p);
        taps(u1, v1, q);
        const auto fx0 = std::uint16_t((u0 >> 8) & 0xFF), fy0 = std::uint16_t((v0 >> 8) & 0xFF);
        const auto fx1 = std::uint16_t((u1 >> 8) & 0xFF), fy1 = std::uint16_t((v1 >> 8) & 0xFF);
        const Pair fx = {fx0, fx0, fx0, fx0, fx1, fx1, fx1, fx1},
                   fy = {fy0, fy0, fy0, fy0, fy1, fy1, fy1, fy1};
        const Pair top = (widen(p[0], q[0]) * (Splat(256) - fx) + widen(p[1], q[1]) * fx) >> 8;
        const Pair bottom = (widen(p[2], q[2]) * (Splat(256) - fx) + widen(p[3], q[3]) * fx) >> 8;
        const Pair mixed = InOrder<isBgra>((top * (Splat(256) - fy) + bottom * fy) >> 8);
        std::uint8_t* o = run.out + std::size_t(i) * 4;
        if constexpr (isReplacing) {
            // Opaque and untinted: the tint's factors are all 255 and alpha
            // stays 255, so the blend below would give these very pixels.
            Store<isPair>(o, mixed);
        } else {
            Store<isPair>(o, Over(Load<isPair>(o), Div255(mixed * run.factors)));
        }
    });
}

// A stretch whose rows each keep to one texel row pair (v the same along
// the row: a picture zoomed or moved, mirrored or not) samples in two
// passes with the very sums of SampleRun. Each texel row is first mixed
// across, once per draw rather than once per pixel row that uses it (the
// columns' texels and weights are worked out once, too); then each pixel
// row mixes its two texel rows, the same weight all along, in a loop the
// compiler runs in wide vectors.
struct RowWise {
    // Per pixel of the run: byte offsets of its left and right texels in a
    // texel row (held at the edges) and the weight of the right one.
    std::vector<std::uint32_t> left, right;
    std::vector<std::uint16_t> weight;
    int first = 0, end = 0;
    std::int32_t u = 0, du = 0;
    bool hasColumns = false;
    // Two texel rows mixed across: premultiplied, in the target's order,
    // four 16-bit lanes a pixel.
    struct Mixed {
        int row = -1;
        std::vector<std::uint16_t> lanes;
    } mixed[2];

    void SetColumns(int runFirst, int runEnd, std::int32_t runU, std::int32_t runDu, int texelsWide) {
        if (hasColumns && runFirst == first && runEnd == end && runU == u && runDu == du) return;
        hasColumns = true;
        first = runFirst, end = runEnd, u = runU, du = runDu;
        const int count = end - first;
        left.resize(std::size_t(count));
        right.resize(std::size_t(count));
        weight.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const std::int32_t at = u + du * i;
            const int ix = at >> 16;
            left[std::size_t(i)] = std::uint32_t(std::clamp(ix, 0, texelsWide - 1) * 4);
            right[std::size_t(i)] = std::uint32_t(std::clamp(ix + 1, 0, texelsWide - 1) * 4);
            weight[std::size_t(i)] = std::uint16_t((at >> 8) & 0xFF);
        }
        for (Mixed& m : mixed) {
            m.row = -1;
            m.lanes.resize(std::size_t(count) * 4);
        }
    }

    // Texel row `row` mixed across, into a slot that does not hold `keep`.
    template <bool isBgra, bool isPremultiplied>
    const std::uint16_t* Across(const SoftwareRaster::Source& source, int row, int keep) {
        for (const Mixed& m : mixed)
            if (m.row == row) return m.lanes.data();
        Mixed& m = mixed[0].row == keep ? mixed[1] : mixed[0];
        m.row = row;
        const std::uint8_t* texels = source.pixels + std::size_t(row) * std::size_t(source.pitch);
        std::uint16_t* lanes = m.lanes.data();
        ForPairs(end - first, [&](int i, auto pair) {
            constexpr bool isPair = decltype(pair)::value;
            const int j = isPair ? i + 1 : i;
            Pair a = Widen(texels + left[std::size_t(i)], texels + left[std::size_t(j)]);
            Pair b = Widen(texels + right[std::size_t(i)], texels + right[std::size_t(j)]);
            if constexpr (!isPremultiplied) {
                a = Premultiplied(a);
                b = Premultiplied(b);
            }
            const std::uint16_t f0 = weight[std::size_t(i)], f1 = weight[std::size_t(j)];
            const Pair fx = {f0, f0, f0, f0, f1, f1, f1, f1};
            const Pair across = InOrder<isBgra>((a * (Splat(256) - fx) + b * fx) >> 8);
            std::memcpy(lanes + std::size_t(i) * 4, &across, isPair ? 16 : 8);
        });
        return lanes;
    }

    // One pixel row between texel rows (held at the edges) at v.
    template <bool isBgra, bool isPremultiplied, bool isReplacing>
    void Row(const SoftwareRaster::Source& source, std::uint8_t* out, std::int32_t v, Pair factors) {
        const int iy = v >> 16, h = source.height;
        const int r0 = std::clamp(iy, 0, h - 1), r1 = std::clamp(iy + 1, 0, h - 1);
        const std::uint16_t* top = Across<isBgra, isPremultiplied>(source, r0, r1);
        const std::uint16_t* bottom = Across<isBgra, isPremultiplied>(source, r1, r0);
        const auto fy = std::uint16_t((v >> 8) & 0xFF), gy = std::uint16_t(256 - fy);
        const int count = end - first;
        if constexpr (isReplacing) {
            const std::size_t lanes = std::size_t(count) * 4;
            for (std::size_t k = 0; k < lanes; ++k)
                out[k] = std::uint8_t(std::uint16_t(top[k] * gy + bottom[k] * fy) >> 8);
        } else {
            ForPairs(count, [&](int i, auto pair) {
                constexpr bool isPair = decltype(pair)::value;
                Pair a{}, b{};
                std::memcpy(&a, top + std::size_t(i) * 4, isPair ? 16 : 8);
                std::memcpy(&b, bottom + std::size_t(i) * 4, isPair ? 16 : 8);
                const Pair mixedRow = (a * gy + b * fy) >> 8;
                std::uint8_t* o = out + std::size_t(i) * 4;
                Store<isPair>(o, Over(Load<isPair>(o), Div255(mixedRow * factors)));
            });
        }
    }
};

// Narrows [lo, hi) to the steps i at which start + step * i lies in
// [0, limit) (16.16 fixed point).
void InsideSteps(std::int32_t start, std::int32_t step, std::int32_t limit, int& lo, int& hi) {
    if (step == 0) {
        if (start < 0 || start >= limit) hi = lo;
        return;
    }
    const double first = (0 - double(start)) / step, last = (double(limit) - 1 - start) / step;
    const double a = std::min(first, last), b = std::max(first, last);
    lo = std::max(lo, int(std::ceil(std::max(a, -1e9))));
    hi = std::min(hi, int(std::floor(std::min(b, 1e9))) + 1);
}

template <bool isBgra>
[[gnu::always_inline]] inline void DrawRows(const SoftwareRaster::Target& target, const RectInt& area,
                                            const SoftwareRaster::Source* source,
                                            const SoftwareRaster::Parallelogram& q, double det,
                                            SoftwareRaster::Tint tint, bool isRowWise) {
    const Vec2 o = q.origin, A = q.sideA, B = q.sideB;
    // Quad coordinates (s along side A, t along side B) of a pixel centre:
    // s = sRow + sX * cx, t = tRow + tX * cx on a row.
    const double sX = B.y / det, tX = -A.y / det;
    const int w = source ? source->width : 1, h = source ? source->height : 1;
    // Texel coordinates (texel centres on whole numbers) per unit of s and t.
    const double uS = double(q.uvA.x) * w, uT = double(q.uvB.x) * w, u0 = double(q.uv.x) * w - 0.5;
    const double vS = double(q.uvA.y) * h, vT = double(q.uvB.y) * h, v0 = double(q.uv.y) * h - 0.5;
    const double uX = uS * sX + uT * tX, vX = vS * sX + vT * tX;
    constexpr double kFixed = 65536.0;
    const std::int32_t du = std::int32_t(std::lround(uX * kFixed)),
                       dv = std::int32_t(std::lround(vX * kFixed));
    const Pair factors = TintFactors<isBgra>(tint);
    const Pair flat =
        Premultiplied(InOrder<isBgra>(Pair{tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a}));
    // A picture zoomed or moved (a pinch, a drag): no blend, no tint.
    const bool isReplacing = source && source->isOpaque && tint.IsWhite();
    RowWise rowWise;
    // Row-wise pays for pictures (no blend after the sampling); small art
    // costs little either way and needs no tables.
    isRowWise = isRowWise && isReplacing && area.width >= 64 && area.height >= 16;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const double cy = y + 0.5 - o.y;
        const double sRow = (-double(o.x) * B.y - cy * B.x) / det;
        const double tRow = (cy * A.x + double(o.x) * A.y) / det;
        int first = area.x, end = area.x + area.width;
        NarrowRun(sRow, sX, first, end);
        NarrowRun(tRow, tX, first, end);
        if (first >= end) continue;
        std::uint8_t* d = target.pixels + std::size_t(y) * target.pitch + std::size_t(first) * 4;
        if (!source) {
            OverSpan(d, end - first, flat);
            continue;
        }
        const double cx = first + 0.5, s = sRow + sX * cx, t = tRow + tX * cx;
        std::int32_t u = std::int32_t(std::lround((u0 + uS * s + uT * t) * kFixed));
        std::int32_t v = std::int32_t(std::lround((v0 + vS * s + vT * t) * kFixed));
        if (isRowWise && dv == 0) {
            rowWise.SetColumns(first, end, u, du, w);
            if (isReplacing)
                rowWise.Row<isBgra, true, true>(*source, d, v, factors);
            else if (source->isPremultiplied)
                rowWise.Row<isBgra, true, false>(*source, d, v, factors);
            else
                rowWise.Row<isBgra, false, false>(*source, d, v, factors);
            continue;
        }
        // The middle of the run samples inside the texture (the run is
        // straight in texel space); only its ends may need texels held.
        int lo = 0, hi = end - first;
        InsideSteps(u, du, (w - 1) << 16, lo, hi);
        InsideSteps(v, dv, (h - 1) << 16, lo, hi);
        if (lo >= hi) lo = hi = 0;
        auto sample = [&](int from, int to, bool isHeld) __attribute__((always_inline)) {
            if (from >= to) return;
            const Run run{
                d + std::size_t(from) * 4, to - from, u + du * from, v + dv * from, du, dv, factors};
            if (isReplacing)
                isHeld ? SampleRun<isBgra, true, true, true>(*source, run)
                       : SampleRun<isBgra, true, false, true>(*source, run);
            else if (source->isPremultiplied)
                isHeld ? SampleRun<isBgra, true, true>(*source, run)
                       : SampleRun<isBgra, true, false>(*source, run);
            else
                isHeld ? SampleRun<isBgra, false, true>(*source, run)
                       : SampleRun<isBgra, false, false>(*source, run);
        };
        sample(0, lo, true);
        sample(lo, hi, false);
        sample(hi, end - first, true);
    }
}

// The entry points of the loops above, one build per processor level
// (PixelLoops.h); the templates are inlined into each.
SL_PIXEL_LOOP
void CopyAny(const SoftwareRaster::Target& target, const SoftwareRaster::Source& source, const RectInt& out,
             int srcX, int srcY, int stepX, int stepY, SoftwareRaster::Tint tint, bool isBlended) {
    if (target.isBgra && source.isPremultiplied)
        CopyRows<true, true>(target, source, out, srcX, srcY, stepX, stepY, tint, isBlended);
    else if (target.isBgra)
        CopyRows<true, false>(target, source, out, srcX, srcY, stepX, stepY, tint, isBlended);
    else if (source.isPremultiplied)
        CopyRows<false, true>(target, source, out, srcX, srcY, stepX, stepY, tint, isBlended);
    else
        CopyRows<false, false>(target, source, out, srcX, srcY, stepX, stepY, tint, isBlended);
}

SL_PIXEL_LOOP
void FillAny(const SoftwareRaster::Target& target, const RectInt& r, SoftwareRaster::Tint c) {
    if (target.isBgra)
        FillRows<true>(target, r, c);
    else
        FillRows<false>(target, r, c);
}

SL_PIXEL_LOOP
void DrawAny(const SoftwareRaster::Target& target, const RectInt& area, const SoftwareRaster::Source* source,
             const SoftwareRaster::Parallelogram& q, double det, SoftwareRaster::Tint tint, bool isRowWise) {
    if (target.isBgra)
        DrawRows<true>(target, area, source, q, det, tint, isRowWise);
    else
        DrawRows<false>(target, area, source, q, det, tint, isRowWise);
}

}  // namespace

SoftwareRaster::Tint SoftwareRaster::Tint::Times(const std::uint8_t rgba[4]) const {
    return {std::uint8_t(Div255(r * rgba[0])), std::uint8_t(Div255(g * rgba[1])),
            std::uint8_t(Div255(b * rgba[2])), std::uint8_t(Div255(a * rgba[3]))};
}

void SoftwareRaster::Copy(const Target& target, const RectInt& clip, const Source& source,
                          const RectInt& from, int x, int y, bool isFlippedX, bool isFlippedY, Tint tint,
                          bool isBlended) {
    if (!target.pixels || !source.pixels || (isBlended && tint.a == 0)) return;
    // Texels outside the source draw nothing.
    const RectInt inSource = Intersect(from, {0, 0, source.width, source.height});
    if (inSource.width <= 0 || inSource.height <= 0) return;
    // Output pixel (x + i, y + j) shows texel (from.x + i, from.y + j), or the mirrored one.
    const RectInt whole{x, y, from.width, from.height};
    RectInt out = Intersect(Intersect(whole, clip), {0, 0, target.width, target.height});
    // Keep to the pixels whose texels exist.
    auto texelX = [&](int px) { return isFlippedX ? from.x + from.width - 1 - (px - x) : from.x + (px - x); };
    auto texelY = [&](int py) {
        return isFlippedY ? from.y + from.height - 1 - (py - y) : from.y + (py - y);
    };
    while (out.width > 0 && (texelX(out.x) < inSource.x || texelX(out.x) >= inSource.x + inSource.width))
        ++out.x, --out.width;
    while (out.width > 0 && (texelX(out.x + out.width - 1) < inSource.x ||
                             texelX(out.x + out.width - 1) >= inSource.x + inSource.width))
        --out.width;
    while (out.height > 0 && (texelY(out.y) < inSource.y || texelY(out.y) >= inSource.y + inSource.height))
        ++out.y, --out.height;
    while (out.height > 0 && (texelY(out.y + out.height - 1) < inSource.y ||
                              texelY(out.y + out.height - 1) >= inSource.y + inSource.height))
        --out.height;
    if (out.width <= 0 || out.height <= 0) return;
    const int stepX = isFlippedX ? -1 : 1, stepY = isFlippedY ? -1 : 1;
    CopyAny(target, source, out, texelX(out.x), texelY(out.y), stepX, stepY, tint, isBlended);
}

std::vector<std::uint8_t> SoftwareRaster::Premultiply(const Source& source) {
    std::vector<std::uint8_t> out(std::size_t(source.width) * source.height * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* s = source.pixels + std::size_t(y) * source.pitch;
        std::uint8_t* d = &out[std::size_t(y) * source.width * 4];
        ForPairs(source.width, [&](int x, auto pair) {
            constexpr bool isPair = decltype(pair)::value;
            Store<isPair>(d + x * 4, Premultiplied(Load<isPair>(s + x * 4)));
        });
    }
    return out;
}

void SoftwareRaster::Fill(const Target& target, const RectInt& rect, Tint colour) {
    if (!target.pixels || colour.a == 0) return;
    const RectInt r = Intersect(rect, {0, 0, target.width, target.height});
    if (r.width <= 0 || r.height <= 0) return;
    FillAny(target, r, colour);
}

bool SoftwareRaster::Draw(const Target& target, const RectInt& clip, const Source* source,
                          const Parallelogram& quad, Tint tint) {
    return DrawSampled(target, clip, source, quad, tint, true);
}

bool SoftwareRaster::DrawEachPixel(const Target& target, const RectInt& clip, const Source* source,
                                   const Parallelogram& quad, Tint tint) {
    return DrawSampled(target, clip, source, quad, tint, false);
}

bool SoftwareRaster::DrawSampled(const Target& target, const RectInt& clip, const Source* source,
                                 const Parallelogram& quad, Tint tint, bool isRowWise) {
    const double det = double(quad.sideA.x) * quad.sideB.y - double(quad.sideA.y) * quad.sideB.x;
    if (std::abs(det) < 1e-6 || !target.pixels) return false;
    if (source && (!source->pixels || source->width <= 0 || source->height <= 0)) return false;
    if (tint.a == 0) return true;
    // The rows and columns the quad's bounds reach, inside the clip.
    const Vec2 corners[4] = {quad.origin, quad.origin + quad.sideA, quad.origin + quad.sideA + quad.sideB,
                             quad.origin + quad.sideB};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    const RectInt bounds{int(std::floor(x0)), int(std::floor(y0)),
                         int(std::ceil(x1)) - int(std::floor(x0)) + 1,
                         int(std::ceil(y1)) - int(std::floor(y0)) + 1};
    const RectInt area = Intersect(Intersect(bounds, clip), {0, 0, target.width, target.height});
    if (area.width <= 0 || area.height <= 0) return true;
    DrawAny(target, area, source, quad, det, tint, isRowWise);
    return true;
}

}  // namespace platform
