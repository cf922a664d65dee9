/*
 * Tells from a window's X display whether GL would run on hardware, by asking the server which
 * extensions it has. The rule takes the lookup as a function, so it can be run without a display.
 */
#include "platform/sdl/DisplayProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform {

DisplayGl DisplayGlFromExtensions(const std::function<bool(const char* extension)>& hasExtension) {
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
        if (hasExtension(direct)) return DisplayGl::Hardware;
    return DisplayGl::SoftwareOnly;
}

DisplayGl ProbeDisplayGl(SDL_Window* window) {
#if defined(SL_HAS_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return DisplayGl::Unknown;
    Display* display = info.info.x11.display;
    return DisplayGlFromExtensions([display](const char* extension) {
        int opcode = 0, event = 0, error = 0;
        return XQueryExtension(display, extension, &opcode, &event, &error) != 0;
    });
#else
    (void)window;
    return DisplayGl::Unknown;
#endif
}

}  // namespace platform
