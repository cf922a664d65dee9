#pragma once

// Pixel loops are built for the processors the game meets: on x86-64 each
// marked function is compiled for the baseline (SSE2, the fallback), for
// x86-64-v2 (SSE4.2, wider byte shuffles) and for x86-64-v3 (AVX2), and the
// loader picks the best one the machine runs. Elsewhere (the browser build,
// ARM) it is compiled once for the target. So it is under ThreadSanitizer:
// the loader runs the picking resolvers before the sanitizer's runtime is
// up, and their instrumented entry crashes the program at load.
#if defined(__SANITIZE_THREAD__)
#define SL_PIXEL_LOOP_ONCE 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SL_PIXEL_LOOP_ONCE 1
#endif
#endif
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__) && \
    !defined(SL_PIXEL_LOOP_ONCE)
#define SL_PIXEL_LOOP __attribute__((target_clones("default", "arch=x86-64-v2", "arch=x86-64-v3")))
#else
#define SL_PIXEL_LOOP
#endif
