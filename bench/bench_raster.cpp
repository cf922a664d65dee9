// The software pixel loops on their own, in nanoseconds per pixel drawn:
// a translucent bar copied one texel a pixel, the same faded, an opaque
// picture copied, a dimmer fill, and the clear show's rays (a 512 x 512
// picture turned 20 degrees at about its own size, faded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/SoftwareRaster.h"

using platform::RectInt;
using platform::SoftwareRaster;
using platform::Vec2;

namespace {

struct Pixels {
    int width, height;
    std::vector<std::uint8_t> bytes;
    Pixels(int w, int h, bool isTranslucent) : width(w), height(h), bytes(std::size_t(w) * h * 4) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &bytes[(std::size_t(y) * w + x) * 4];
                p[0] = std::uint8_t(x * 7), p[1] = std::uint8_t(y * 3), p[2] = std::uint8_t(x ^ y);
                // Art-like alpha: clear and solid areas with soft edges between.
                const double wave = 2.5 * std::sin(x / 23.0) * std::cos(y / 17.0);
                p[3] = isTranslucent ? std::uint8_t(std::clamp(128 + 127 * wave, 0.0, 255.0)) : 255;
            }
    }
    SoftwareRaster::Target AsTarget() { return {bytes.data(), width, height, width * 4, false}; }
    SoftwareRaster::Source AsSource() const { return {bytes.data(), width, height, width * 4}; }
};

// Time per pixel drawn, in nanoseconds.
void Report(benchmark::State& state, double pixels) {
    state.counters["ns_per_px"] = benchmark::Counter(
        pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CopyBlended(benchmark::State& state) {
    Pixels frame(1080, 2340, false), bar(1080, 480, true);
    const bool isTinted = state.range(0) != 0;
    const SoftwareRaster::Tint tint =
        isTinted ? SoftwareRaster::Tint{255, 255, 255, 160} : SoftwareRaster::Tint{};
    for (auto _ : state) {
        SoftwareRaster::Copy(frame.AsTarget(), {0, 0, 1080, 2340}, bar.AsSource(), {0, 0, 1080, 480}, 0, 100,
                             false, false, tint, true);
        benchmark::ClobberMemory();
    }
    Report(state, 1080.0 * 480);
}
BENCHMARK(BM_CopyBlended)->Arg(0)->Arg(1);

void BM_CopyOpaque(benchmark::State& state) {
    Pixels frame(1080, 2340, false), picture(1080, 2340, false);
    for (auto _ : state) {
        SoftwareRaster::Copy(frame.AsTarget(), {0, 0, 1080, 2340}, picture.AsSource(), {0, 0, 1080, 2340}, 0,
                             0, false, false, {}, false);
        benchmark::ClobberMemory();
    }
    Report(state, 1080.0 * 2340);
}
BENCHMARK(BM_CopyOpaque);

void BM_FillBlended(benchmark::State& state) {
    Pixels frame(640, 960, false);
    for (auto _ : state) {
        SoftwareRaster::Fill(frame.AsTarget(), {0, 0, 640, 960}, {0, 0, 0, 199});
        benchmark::ClobberMemory();
    }
    Report(state, 640.0 * 960);
}
BENCHMARK(BM_FillBlended);

// Args: the picture's side, the side drawn, premultiplied beforehand (1) or
// not, tinted orange (1) or faded only: the clear show's rays (512 -> 500,
// faded) and one of its eight lights (256 -> 100, tinted).
void BM_TurnedQuad(benchmark::State& state) {
    const int n = int(state.range(0));
    const float side = float(state.range(1));
    Pixels frame(640, 960, false), art(n, n, true);
    const float angle = 20.0f * 3.14159265f / 180.0f;
    const Vec2 a(std::cos(angle) * side, std::sin(angle) * side), b(-a.y, a.x);
    SoftwareRaster::Parallelogram q;
    q.origin = Vec2(320, 400) - (a + b) * 0.5f;
    q.sideA = a;
    q.sideB = b;
    q.uv = {0, 0};
    q.uvA = {1, 0};
    q.uvB = {0, 1};
    SoftwareRaster::Source source = art.AsSource();
    std::vector<std::uint8_t> premultiplied;
    if (state.range(2)) {
        premultiplied = SoftwareRaster::Premultiply(source);
        source.pixels = premultiplied.data();
        source.isPremultiplied = true;
    }
    const SoftwareRaster::Tint tint =
        state.range(3) ? SoftwareRaster::Tint{255, 128, 0, 128} : SoftwareRaster::Tint{255, 255, 255, 153};
    for (auto _ : state) {
        SoftwareRaster::Draw(frame.AsTarget(), {0, 0, 640, 960}, &source, q, tint);
        benchmark::ClobberMemory();
    }
    Report(state, double(side) * side);
}
BENCHMARK(BM_TurnedQuad)->Args({512, 500, 0, 0})->Args({512, 500, 1, 0})->Args({256, 100, 1, 1});

// A stage picture (1200 x 750, opaque) in its 600 x 375 frame during a pinch:
// arg 0 zoomed to 1.3 (the full-size texels), arg 1 drawn at 0.8 of the
// frame; the second arg 1 samples each pixel on its own (as turned art is),
// the reference the row-wise stretch is held to; the third draws into a
// frame of B-first pixels (a window's).
void BM_PictureStretch(benchmark::State& state) {
    Pixels frame(640, 960, true), art(1200, 750, false);
    const float zoom = state.range(0) ? 0.8f : 1.3f;
    const bool isEachPixel = state.range(1) != 0;
    SoftwareRaster::Target target = frame.AsTarget();
    target.isBgra = state.range(2) != 0;
    SoftwareRaster::Parallelogram q;
    q.origin = {20 + 300 * (1 - zoom), 100 + 187.5f * (1 - zoom)};
    q.sideA = {600 * zoom, 0};
    q.sideB = {0, 375 * zoom};
    q.uv = {0, 0};
    q.uvA = {1, 0};
    q.uvB = {0, 1};
    SoftwareRaster::Source source = art.AsSource();
    source.isPremultiplied = source.isOpaque = true;
    for (auto _ : state) {
        if (isEachPixel)
            SoftwareRaster::DrawEachPixel(target, {20, 100, 600, 375}, &source, q, {});
        else
            SoftwareRaster::Draw(target, {20, 100, 600, 375}, &source, q, {});
        benchmark::ClobberMemory();
    }
    Report(state, 600.0 * 375.0);
}
BENCHMARK(BM_PictureStretch)
    ->ArgNames({"out", "each", "bgra"})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1});

// An opaque picture copied one texel a pixel into a frame of B-first pixels
// (a window's): red and blue trade places (a picture dragged at its size).
void BM_CopyOpaqueIntoBgra(benchmark::State& state) {
    Pixels frame(1080, 2340, false), picture(1080, 2340, false);
    SoftwareRaster::Target target = frame.AsTarget();
    target.isBgra = true;
    for (auto _ : state) {
        SoftwareRaster::Copy(target, {0, 0, 1080, 2340}, picture.AsSource(), {0, 0, 1080, 2340}, 0, 0, false,
                             false, {}, false);
        benchmark::ClobberMemory();
    }
    Report(state, 1080.0 * 2340);
}
BENCHMARK(BM_CopyOpaqueIntoBgra);

}  // namespace

BENCHMARK_MAIN();
