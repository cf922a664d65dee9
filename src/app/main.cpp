#include "app/App.h"
#include "app/AppOptions.h"
#include "app/WebHost.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pixel buffers (several MB each) come and go with every scene. By default
    // glibc raises its mmap threshold after the first such free, so later ones
    // land in the heap and stay there once freed; a fixed threshold keeps
    // every large buffer in a mapping of its own, returned when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);  // NOLINT(concurrency-mt-unsafe): before any thread starts
#endif
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: the game runs a frame per animation frame.
    return WebHost::Run(argc, argv);
#else
    AppOptions options;
    if (auto code = AppOptions::Parse(argc, argv, options)) return *code;
    return App(std::move(options)).Run();
#endif
}
